#include "bench/FloorWorker.h"

#include <objbase.h>

#include <iterator>
#include <stdexcept>
#include <utility>

namespace bench {
namespace {

constexpr DWORD kThreadNameException = 0x406D1388;
constexpr ULONG_PTR kThreadNameRecord = 0x1000;
constexpr ULONG_PTR kCallingThread = 0xFFFFFFFF;
constexpr wchar_t kThreadName[] = L"FloorWorker::Run";
constexpr size_t kMaxBytesPerCharacter = 3;

LONG WINAPI IgnoreThreadName(EXCEPTION_POINTERS* exception) {
    return exception->ExceptionRecord->ExceptionCode == kThreadNameException
               ? EXCEPTION_CONTINUE_EXECUTION
               : EXCEPTION_CONTINUE_SEARCH;
}

void AnnounceThreadName() {
    char narrow[std::size(kThreadName) * kMaxBytesPerCharacter]{};
    WideCharToMultiByte(CP_THREAD_ACP, 0, kThreadName, -1, narrow, sizeof narrow - 1, nullptr,
                        nullptr);
    const ULONG_PTR arguments[] = {kThreadNameRecord, reinterpret_cast<ULONG_PTR>(narrow),
                                   kCallingThread, 0};
    void* handler = AddVectoredExceptionHandler(TRUE, IgnoreThreadName);
    if (!handler) return;
    RaiseException(kThreadNameException, 0, std::size(arguments), arguments);
    RemoveVectoredExceptionHandler(handler);
}

HANDLE NewEvent() {
    const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!event) throw std::runtime_error("The floor could not create an event.");
    return event;
}

}  // namespace

FloorWorker::FloorWorker() : m_done(NewEvent()) {}

FloorWorker::~FloorWorker() {
    Stop();
    CloseHandle(m_done);
}

void FloorWorker::Run(std::function<void()> work) {
    Stop();
    m_work = std::move(work);
    m_error = nullptr;
    m_stop = NewEvent();
    ResetEvent(m_done);
    DWORD threadId = 0;
    m_thread = CreateThread(nullptr, 0, Runner, this, CREATE_SUSPENDED, &threadId);
    if (!m_thread) throw std::runtime_error("The floor could not start its worker.");
    ResumeThread(m_thread);
    WaitForSingleObject(m_done, INFINITE);
    if (m_error) std::rethrow_exception(m_error);
}

// As the product's worker does at the start of the next command.
void FloorWorker::Stop() {
    if (m_thread) {
        SetEvent(m_stop);
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(std::exchange(m_thread, nullptr));
    }
    if (m_stop) CloseHandle(std::exchange(m_stop, nullptr));
}

DWORD WINAPI FloorWorker::Runner(void* worker) {
    auto& self = *static_cast<FloorWorker*>(worker);
    AnnounceThreadName();
    const HRESULT apartment = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    try {
        self.m_work();
    } catch (...) {
        self.m_error = std::current_exception();
    }
    SetEvent(self.m_done);
    if (SUCCEEDED(apartment)) CoUninitialize();
    return 0;
}

}  // namespace bench
