#include "connectivity/api/TelaBinding.h"

#include <atomic>
#include <utility>

#include "connectivity/api/TelaLock.h"
#include "connectivity/api/TelaModule.h"
#include "connectivity/api/TelaWatcher.h"

namespace {

// One family's module, with the references on it and the pins in it.
class CFamilyBinding final : ITelaRequestHandler {
public:
    constexpr explicit CFamilyBinding(const STelaFamilyNames& names) : m_names(names) {}

    TelaResult Initialize(LONG version, void* reserved);
    TelaResult Terminate(DWORD argument);
    HMODULE Pin(TelaCallKind kind, unsigned& load);
    void Unpin();
    unsigned LoadCount() const { return m_loads; }

private:
    enum class State {
        Unloaded,
        Loading,
        Loaded,
        // In these two, only finishing calls get through, and the watcher keeps watching.
        ReleaseWaiting,      // the watcher waits for the last pin to go
        TerminationWaiting,  // whoever gives back the last pin hands the unloading over
        // The last pin has gone. The watcher unloads, for that pin may be on an API thread.
        ReleaseDue,
        TerminationDue,
        Unloading,
    };

    void OnReleaseRequest() override;
    void OnReloadRequest() override;
    void OnTerminationDue() override;

    // These need the lock, and those that take its holder let go of it for a while.
    bool HoldsModule() const;
    bool IsChanging() const;
    bool Admits(TelaCallKind kind) const;
    void SetState(State state);
    TelaResult Load(CTelaLockHolder& holder, LONG version, void* reserved);
    void Unload(CTelaLockHolder& holder, DWORD argument);
    void RenewWatcher(CTelaLockHolder& holder);
    void StopWatcher(CTelaLockHolder& holder);
    void AwaitReload(CTelaLockHolder& holder);

    TelaResult LoadAndInitialize(LONG version, void* reserved);

    const STelaFamilyNames m_names;
    SRWLOCK m_lock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_stateChanged = CONDITION_VARIABLE_INIT;
    State m_state = State::Unloaded;
    int m_references = 0;
    int m_pins = 0;
    DWORD m_terminationArgument = 0;
    // Written with the lock, and read without it by whoever checks a handle.
    std::atomic<unsigned> m_loads = 0;
    CTelaWatcher m_watcher;

    // Written without the lock, but only by the one thread that is loading.
    HMODULE m_module = nullptr;
    TelaTerminateFunction* m_terminate = nullptr;
    LONG m_savedVersion = 0;
};

TelaResult CFamilyBinding::Initialize(LONG version, void* reserved) {
    // The wait has an end because a terminating API may be waiting for this very thread, when the
    // thread is its own and the call comes from a notification.
    constexpr DWORD kChangeWaitMs = 60'000;

    CTelaLockHolder holder(m_lock);
    ++m_references;
    // The module was never terminated, and its watcher still watches.
    if (m_state == State::TerminationWaiting || m_state == State::TerminationDue) {
        SetState(State::Loaded);
        return kTelaOk;
    }
    while (IsChanging()) {
        if (!holder.Wait(m_stateChanged, kChangeWaitMs)) return kTelaNotInitialized;
    }
    // A newcomer to a release that waits is released with the others.
    if (m_state == State::Loaded || m_state == State::ReleaseWaiting) return kTelaOk;

    if (const TelaResult result = Load(holder, version, reserved); result != kTelaOk) {
        return result;
    }
    RenewWatcher(holder);
    return kTelaOk;
}

TelaResult CFamilyBinding::Terminate(DWORD argument) {
    CTelaLockHolder holder(m_lock);
    if (m_references == 0) return kTelaNotInitialized;
    if (--m_references > 0) return kTelaOk;

    // The release unloads, and its watcher then ends.
    if (m_state == State::ReleaseWaiting || m_state == State::ReleaseDue) return kTelaOk;
    if (m_state == State::Loading) {
        AwaitReload(holder);
        return kTelaOk;
    }
    if (m_pins > 0) {
        // Waiting here would never end when one of the pins is this thread's own. The watcher
        // stays, since a release may still be requested before the module goes.
        m_terminationArgument = argument;
        SetState(State::TerminationWaiting);
        return kTelaOk;
    }
    if (m_state == State::Loaded) Unload(holder, argument);
    StopWatcher(holder);
    return kTelaOk;
}

HMODULE CFamilyBinding::Pin(TelaCallKind kind, unsigned& load) {
    const CTelaLockHolder holder(m_lock);
    if (!Admits(kind)) return nullptr;
    ++m_pins;
    load = m_loads;
    return m_module;
}

void CFamilyBinding::Unpin() {
    CTelaLockHolder holder(m_lock);
    if (--m_pins > 0) return;
    if (m_state == State::ReleaseWaiting) SetState(State::ReleaseDue);
    if (m_state != State::TerminationWaiting) return;
    // This may be a thread of the API, inside a callback, which its module must not end.
    SetState(State::TerminationDue);
    if (m_watcher.PassOnTermination()) return;
    Unload(holder, m_terminationArgument);
    StopWatcher(holder);
}

void CFamilyBinding::OnReleaseRequest() {
    CTelaLockHolder holder(m_lock);
    while (m_state == State::Loading) holder.Wait(m_stateChanged);
    // A module that cannot be terminated is not taken away from its users.
    const bool held = m_state == State::Loaded || m_state == State::TerminationWaiting;
    if (!held || !m_terminate) return;

    SetState(m_pins > 0 ? State::ReleaseWaiting : State::ReleaseDue);
    while (m_state == State::ReleaseWaiting) holder.Wait(m_stateChanged);
    if (m_state == State::ReleaseDue) Unload(holder, 0);
    // The users may all have left while the release waited.
    if (m_references == 0) StopWatcher(holder);
}

void CFamilyBinding::OnReloadRequest() {
    CTelaLockHolder holder(m_lock);
    if (m_state != State::Unloaded || m_references == 0) return;
    const bool loaded = Load(holder, m_savedVersion, nullptr) == kTelaOk;
    // The last user may have left meanwhile, and left the rest to this reload.
    if (m_references > 0) return;
    if (loaded) Unload(holder, 0);
    // A newcomer may have come while it unloaded.
    if (m_references == 0) StopWatcher(holder);
}

void CFamilyBinding::OnTerminationDue() {
    CTelaLockHolder holder(m_lock);
    // A newcomer may have taken the module over meanwhile.
    if (m_state != State::TerminationDue) return;
    Unload(holder, m_terminationArgument);
    StopWatcher(holder);
}

bool CFamilyBinding::HoldsModule() const {
    return m_state == State::Loaded || m_state == State::ReleaseWaiting ||
           m_state == State::TerminationWaiting;
}

bool CFamilyBinding::IsChanging() const {
    return m_state != State::Unloaded && !HoldsModule();
}

bool CFamilyBinding::Admits(TelaCallKind kind) const {
    return m_state == State::Loaded || (HoldsModule() && kind == TelaCallKind::Finishing);
}

void CFamilyBinding::SetState(State state) {
    m_state = state;
    WakeAllConditionVariable(&m_stateChanged);
}

TelaResult CFamilyBinding::Load(CTelaLockHolder& holder, LONG version, void* reserved) {
    SetState(State::Loading);
    // Counted as it begins, so that a handle of the last load is not used while this one waits.
    ++m_loads;
    TelaResult result = kTelaOk;
    holder.RunUnlocked([&] { result = LoadAndInitialize(version, reserved); });
    SetState(result == kTelaOk ? State::Loaded : State::Unloaded);
    return result;
}

TelaResult CFamilyBinding::LoadAndInitialize(LONG version, void* reserved) {
    const HMODULE module = LoadTelaModule(m_names);
    if (!module) return kTelaModuleNotFound;

    TelaResult result = kTelaExportNotFound;
    if (auto* const initialize =
            FindTelaExport<TelaInitializeFunction>(module, m_names.initialize)) {
        m_savedVersion = version;
        result = initialize(version, reserved);
    }
    if (IsTelaFailure(result)) {
        FreeLibrary(module);
        return result;
    }
    m_module = module;
    m_terminate = FindTelaExport<TelaTerminateFunction>(module, m_names.terminate);
    return kTelaOk;
}

void CFamilyBinding::Unload(CTelaLockHolder& holder, DWORD argument) {
    SetState(State::Unloading);
    holder.RunUnlocked([&] {
        if (m_terminate) m_terminate(argument);
        FreeLibrary(m_module);
    });
    SetState(State::Unloaded);
}

void CFamilyBinding::RenewWatcher(CTelaLockHolder& holder) {
    bool wanted = false;
    holder.RunUnlocked([&] { wanted = !(GetTelaOptions() & kTelaOptionNoWatcher); });
    // One that still watches goes on. A successor would leave an instant in which no request
    // reaches the family, or carry requests out beside it and out of their order.
    if (wanted && m_watcher.Watches()) return;
    CTelaWatcher watcher;
    if (wanted) holder.RunUnlocked([&] { watcher = CTelaWatcher::Start(*this); });
    // A release and another thread's initialisation may have put a watcher there meanwhile.
    std::swap(watcher, m_watcher);
    holder.RunUnlocked([&] { watcher.Stop(); });
}

void CFamilyBinding::StopWatcher(CTelaLockHolder& holder) {
    CTelaWatcher watcher = std::move(m_watcher);
    holder.RunUnlocked([&] { watcher.Stop(); });
}

// A reload that the last user leaves unloads again and stops its watcher, which watches until then,
// for a newcomer may yet find the family loaded. The user waits for that as long as a stop of the
// watcher would, but not on the watcher's own thread, which is the one that reloads.
void CFamilyBinding::AwaitReload(CTelaLockHolder& holder) {
    if (m_watcher.IsCurrentThread()) return;
    while (IsChanging()) {
        if (!holder.Wait(m_stateChanged, kTelaWatcherStopWaitMs)) return;
    }
}

// In the order of TelaFamily.
constinit CFamilyBinding g_families[] = {
    CFamilyBinding({"GLUEAPI", "TelaCore.dll", "GLUEAPI_Initialize", "GLUEAPI_Terminate"}),
    CFamilyBinding({"HUBAPI", "TelaCore.dll", "HUBAPI_Initialize", "HUBAPI_Terminate"}),
    CFamilyBinding({"VOLAPI", "TelaCore.dll", "VOLAPI_Initialize", "VOLAPI_Terminate"}),
    CFamilyBinding({"MEDAPI", "TelaMedia.dll", "MEDAPI_Initialize", "MEDAPI_Terminate"}),
    CFamilyBinding({"ReplAPI", "TelaCore.dll", "ReplAPI_Initialize", "ReplAPI_Terminate"}),
};

CFamilyBinding& BindingOf(TelaFamily family) {
    return g_families[static_cast<size_t>(family)];
}

}  // namespace

TelaResult InitializeTelaFamily(TelaFamily family, LONG version, void* reserved) noexcept {
    return BindingOf(family).Initialize(version, reserved);
}

TelaResult TerminateTelaFamily(TelaFamily family, DWORD argument) noexcept {
    return BindingOf(family).Terminate(argument);
}

unsigned GetTelaLoadCount(TelaFamily family) noexcept {
    return BindingOf(family).LoadCount();
}

CTelaModulePin::CTelaModulePin(TelaFamily family, TelaCallKind kind) noexcept
    : m_family(family), m_module(BindingOf(family).Pin(kind, m_load)) {}

CTelaModulePin::~CTelaModulePin() {
    if (m_module) BindingOf(m_family).Unpin();
}
