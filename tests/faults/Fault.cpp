#include "tests/faults/Fault.h"

#include <cstring>
#include <iterator>

#include <gtest/gtest.h>

#include "connectivity/api/TelaContent.h"
#include "standins/phone/Software.h"

namespace {

constexpr TelaFamily kFamilies[] = {TelaFamily::GLUEAPI, TelaFamily::HUBAPI, TelaFamily::VOLAPI,
                                    TelaFamily::MEDAPI};
// A failure of each kind that the API knows. Only a file error that says that the item itself is
// gone or refused lets a refresh drop that item's change and go on; after any other one, a file
// held by another application among them, a refresh must still find every change, then or the
// next time.
struct OnceFailure {
    TelaResult result;
    bool dropsItem;
};
constexpr OnceFailure kOnceFailures[] = {
    {kTelaFileDenied, true},        {kTelaFileReserved, false},     {kTelaFolderNotFound, false},
    {kTelaConnectionFailed, false}, {kTelaDeviceMemoryFull, false}, {kTelaPcMemoryFull, false},
    {kTelaUnknownError, false},     {kTelaCancelled, false},        {kTelaTimeout, false},
};

// The API call that fails once for the sweep's Nth fault, counted from 1, and how it fails: each
// call fails once with each failure, in turn.
std::size_t OnceFailingCall(std::size_t n) {
    return (n - 1) / std::size(kOnceFailures) + 1;
}
const OnceFailure& OnceFailureOf(std::size_t n) {
    return kOnceFailures[(n - 1) % std::size(kOnceFailures)];
}

constexpr HRESULT kHostFailure = E_OUTOFMEMORY;

// Under Wine, a class object that fails sends COM on to start dllhost.exe as the class's surrogate,
// since the product asks for any context. Windows starts one only for a class whose AppID names a
// surrogate, and the host's classes have none; the surrogate would also outlive the test. So while
// this lives, Wine has no surrogate to start on this machine.
class NoSurrogate {
public:
    NoSurrogate() {
        RegSetKeyValueW(HKEY_CURRENT_USER, kOverrides, kSurrogate, REG_SZ, L"", sizeof L"");
    }
    ~NoSurrogate() { RegDeleteKeyValueW(HKEY_CURRENT_USER, kOverrides, kSurrogate); }

    NoSurrogate(const NoSurrogate&) = delete;
    NoSurrogate& operator=(const NoSurrogate&) = delete;

private:
    // An empty load order turns the program off.
    static constexpr wchar_t kOverrides[] = LR"(Software\Wine\DllOverrides)";
    static constexpr wchar_t kSurrogate[] = L"dllhost.exe";
};

// For the end of a wait on any of the handles.
bool WaitForAny(std::initializer_list<HANDLE> handles) {
    return WaitForMultipleObjects(handles.size(), std::data(handles), FALSE, kDeadlineMs) !=
           WAIT_TIMEOUT;
}

}  // namespace

void PrintTo(FaultKind kind, std::ostream* stream) {
    constexpr const char* kNames[] = {"ApiFailsOnce", "ConnectionLost", "HostFails", "AbortDuring",
                                      "ReleaseAndReload"};
    *stream << kNames[static_cast<int>(kind)];
}

Fault::Fault(FaultKind kind, std::size_t n) : m_kind(kind), m_n(n) {
    Arm();
}

Fault::~Fault() {
    Detach();
    phone::ClearRules();
}

void Fault::Arm() {
    const auto failWith = [this](TelaResult result) {
        return [this, result](const phone::Call&) -> std::optional<TelaResult> {
            Fire();
            return result;
        };
    };
    switch (m_kind) {
        case FaultKind::ApiFailsOnce:
            return phone::Intercept(phone::Nth(OnceFailingCall(m_n)),
                                    [this, failure = OnceFailureOf(m_n)](const phone::Call& call) {
                                        if (failure.dropsItem) NoteUnreadItem(call);
                                        Fire();
                                        return std::optional(failure.result);
                                    });
        case FaultKind::ConnectionLost:
            return phone::Intercept(phone::From(m_n), failWith(kTelaConnectionLost));
        case FaultKind::HostFails: {
            static const NoSurrogate noSurrogate;
            m_interception.emplace([this](const host::Call& call) { return OnHostCall(call); });
            return;
        }
        case FaultKind::AbortDuring:
            return phone::During(phone::Nth(m_n), [this] {
                Fire();
                AbortFromAnotherThread();
            });
        case FaultKind::ReleaseAndReload:
            return phone::During(phone::Nth(m_n), [this] {
                Fire();
                phone::RequestRelease();
            });
    }
}

// Set before the call fails, and so before anyone can ask.
void Fault::NoteUnreadItem(const phone::Call& call) {
    if (call.function != phone::Function::MEDReadItem) return;
    const auto* const id = call.Argument<const MED_ITEM_ID*>(1);
    if (id && id->byteCount == sizeof m_unreadItem) {
        std::memcpy(&m_unreadItem, id->bytes, id->byteCount);
    }
}

// Only the first call of a lost connection counts.
void Fault::Fire() {
    if (m_fired.exchange(true)) return;
    m_faultThread.reset(OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId()));
    m_firedSignal.Set();
}

void Fault::Attach(const client::Transfer& transfer) {
    const std::lock_guard lock(m_mutex);
    m_transfer = transfer;
}

// The host gives up its reference only once no abort can reach the transfer any more.
void Fault::Detach() {
    std::vector<std::thread> aborts;
    {
        const std::lock_guard lock(m_mutex);
        m_transfer.Release();
        aborts.swap(m_aborts);
    }
    for (std::thread& abort : aborts) abort.join();
}

bool Fault::WaitForEnd(const Signal& ended) const {
    if (m_kind != FaultKind::HostFails) return ended.Wait();
    if (!WaitForAny({ended.Handle(), m_firedSignal.Handle()})) return false;
    return ended.IsSet() || WaitForAny({ended.Handle(), m_faultThread.get()});
}

void Fault::AfterCommand() {
    Detach();
    if (m_kind != FaultKind::ReleaseAndReload || !m_fired) return;
    // These have a user, who expects them back.
    std::vector<TelaFamily> held;
    for (const TelaFamily family : kFamilies) {
        if (phone::IsInitialized(family)) held.push_back(family);
    }
    ASSERT_TRUE(phone::Release());
    phone::RequestReload();
    for (const TelaFamily family : held) EXPECT_TRUE(phone::WaitUntilInitialized(family));
}

// The API's thread goes on at once, as it would when a host's thread aborts at that moment.
void Fault::AbortFromAnotherThread() {
    const std::lock_guard lock(m_mutex);
    if (!m_transfer.Get()) return;
    m_aborts.emplace_back([transfer = m_transfer]() mutable {
        if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return;
        transfer.Abort();
        transfer.Release();
        CoUninitialize();
    });
}

HRESULT Fault::OnHostCall(const host::Call& call) {
    if (m_fired && call.method == host::Method::DispatchEvent) m_dispatchedSince = true;
    if (++m_hostCalls != m_n) return S_OK;
    Fire();
    return kHostFailure;
}
