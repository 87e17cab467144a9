#include "standins/host/Steering.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <utility>

namespace host {
namespace {

constexpr std::size_t kMethodCount = static_cast<std::size_t>(Method::DispatchEvent) + 1;

// Every call passes here, the benchmark's too: without an interception it takes no lock.
std::array<std::atomic<std::size_t>, kMethodCount> callCounts;
std::atomic<std::size_t> callsUntilFailure;
std::atomic<HRESULT> pendingFailure;
std::atomic<bool> intercepting;

// Holds the thread's innermost Unsteered. This compiler's thread_local is several times slower.
const DWORD kUnsteeredSlot = TlsAlloc();

std::mutex mutex;
std::condition_variable handlerEnded;
std::vector<Interception*> interceptions;
std::vector<std::string> complaints;

bool IsTheFailingCall() {
    std::size_t left = callsUntilFailure;
    while (left != 0 && !callsUntilFailure.compare_exchange_weak(left, left - 1)) {
    }
    return left == 1;
}

}  // namespace

Interception::Interception(Handler handler) : Interception(std::nullopt, {}, std::move(handler)) {}

Interception::Interception(Method method, Handler handler)
    : Interception(method, {}, std::move(handler)) {}

Interception::Interception(Method method, std::wstring property, Handler handler)
    : Interception(std::optional(method), std::move(property), std::move(handler)) {}

Interception::Interception(std::optional<Method> method, std::wstring property, Handler handler)
    : m_method(method), m_property(std::move(property)), m_handler(std::move(handler)) {
    const std::lock_guard lock(mutex);
    interceptions.push_back(this);
    intercepting = true;
}

Interception::~Interception() {
    std::unique_lock lock(mutex);
    std::erase(interceptions, this);
    intercepting = !interceptions.empty();
    handlerEnded.wait(lock, [this] { return m_running == 0; });
}

bool Interception::Matches(const Call& call) const {
    return (!m_method || m_method == call.method) &&
           (m_property.empty() || m_property == call.property);
}

HRESULT Interception::Run(const Call& call) {
    const Unsteered handlersOwnCalls;
    std::unique_lock lock(mutex);
    // The list may change while a handler runs.
    for (Interception* const each : std::vector(interceptions)) {
        if (std::ranges::count(interceptions, each) == 0 || !each->Matches(call)) continue;
        ++each->m_running;
        lock.unlock();
        const HRESULT result = each->m_handler(call);
        lock.lock();
        --each->m_running;
        handlerEnded.notify_all();
        if (FAILED(result)) return result;
    }
    return S_OK;
}

Unsteered::Unsteered() : m_outer(TlsGetValue(kUnsteeredSlot)) {
    TlsSetValue(kUnsteeredSlot, this);
}

Unsteered::~Unsteered() {
    TlsSetValue(kUnsteeredSlot, m_outer);
}

HRESULT Admit(const Call& call) {
    if (TlsGetValue(kUnsteeredSlot)) return S_OK;
    ++callCounts[static_cast<std::size_t>(call.method)];
    if (IsTheFailingCall()) return pendingFailure;
    return intercepting ? Interception::Run(call) : S_OK;
}

void FailNthCall(std::size_t n, HRESULT failure) {
    pendingFailure = failure;
    callsUntilFailure = n;
}

bool IsFailurePending() {
    return callsUntilFailure != 0;
}

std::size_t CallCount() {
    return std::accumulate(callCounts.begin(), callCounts.end(), std::size_t{0});
}

std::size_t CallCount(Method method) {
    return callCounts[static_cast<std::size_t>(method)];
}

long LiveObjects() {
    return liveObjects;
}

void Complain(std::string complaint) {
    const std::lock_guard lock(mutex);
    complaints.push_back(std::move(complaint));
}

std::vector<std::string> TakeComplaints() {
    const std::lock_guard lock(mutex);
    return std::exchange(complaints, {});
}

void Reset() {
    FailNthCall(0);
    std::ranges::fill(callCounts, 0);
    TakeComplaints();
}

}  // namespace host
