#include "utility/XTimer.h"

#include <windows.h>

#include <utility>

namespace {

std::int64_t CurrentTicks() {
    LARGE_INTEGER ticks{};
    QueryPerformanceCounter(&ticks);
    return ticks.QuadPart;
}

double ToMilliseconds(std::int64_t ticks) {
    LARGE_INTEGER perSecond{};
    QueryPerformanceFrequency(&perSecond);
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(perSecond.QuadPart);
}

}  // namespace

CXTimer::CXTimer(std::wstring_view name, double thresholdMs, bool infoLevel)
    : m_record(infoLevel ? CXLogLevel::Info : CXLogLevel::Debug), m_thresholdMs(thresholdMs) {
    Start(name);
}

void CXTimer::Start(std::wstring_view name) {
    if (m_record.IsEnabled()) m_name = name;
    m_stopped = false;
    m_start = CurrentTicks();
}

double CXTimer::Stop() noexcept {
    if (std::exchange(m_stopped, true)) return 0.0;
    const double elapsedMs = ToMilliseconds(CurrentTicks() - m_start);
    if (elapsedMs > m_thresholdMs) {
        m_record.Print(L"==TIMER==\t%s\t%.8f\tms\n\n", m_name.c_str(), elapsedMs);
    }
    return elapsedMs;
}
