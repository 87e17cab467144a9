/*
 * Plays the PC's side of the connectivity software. It enters the modules in the registry, asks
 * for release and reload through named events, and reports on the shared books. The events only
 * ask; the answer shows in the books as a family's version and released state, which the waits
 * here look at under the lock. Release and Reload therefore repeat their request until the books
 * show the wanted state or the deadline passes.
 */
#include "standins/phone/Software.h"

#include <algorithm>

#include "standins/phone/Calls.h"
#include "standins/phone/inside/Books.h"
#include "standins/phone/inside/Hub.h"
#include "standins/phone/inside/Lock.h"

namespace phone {
namespace {

constexpr const wchar_t* kMakerKey = L"SOFTWARE\\Telabridge";
constexpr const wchar_t* kApiKey = L"SOFTWARE\\Telabridge\\API";
// The Global prefix makes the event one for all sessions of the machine.
constexpr const wchar_t* kReleaseEvent = L"Global\\9D14093C-8B2C-49aa-A328-35C1BDB2BC15";
constexpr const wchar_t* kReloadEvent = L"Global\\8427ACED-9495-4cb7-A13D-B98012DF6654";
constexpr DWORD kRepeatMs = 20;

// An event that does not exist has no watcher.
void Signal(const wchar_t* name) {
    if (const HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name)) {
        SetEvent(event);
        CloseHandle(event);
    }
}

// Each round sends the request and then gives the families 20 ms to follow it. The deadline is
// counted in rounds, not by the clock: one of 100 ms would allow five. The request goes out before
// this function takes the lock, which is dropped again at the end of the round.
bool RepeatUntilEveryFamily(void (&request)(), bool (*isDone)(const Books::Family&)) {
    for (DWORD waited = 0; waited < kDeadlineMs; waited += kRepeatMs) {
        request();
        const Locked lock;
        const auto allDone = [&] { return std::ranges::all_of(TheBooks().Families(), isDone); };
        if (WaitUntil(allDone, kRepeatMs)) return true;
    }
    return false;
}

template <class Kind>
bool HasListener(const Session& session) {
    // The cast gives null for a session of another kind, so any session can be asked about any
    // kind.
    const auto* kind = dynamic_cast<const Kind*>(&session);
    return kind && kind->listener;
}

}  // namespace

std::wstring ModulePath(TelaFamily family) {
    wchar_t ownPath[MAX_PATH]{};
    GetModuleFileNameW(GetModuleHandleW(L"SimulatedPhone.dll"), ownPath, MAX_PATH);
    std::wstring path = ownPath;
    // Cuts after the last backslash, so "D:\bin\SimulatedPhone.dll" leads to
    // "D:\bin\phone\TelaCore.dll", wherever the running program lies.
    path.erase(path.rfind(L'\\') + 1);
    return path + (family == TelaFamily::MEDAPI ? L"phone\\TelaMedia.dll" : L"phone\\TelaCore.dll");
}

Installation::Installation() {
    for (size_t i = 0; i < kFamilyCount; ++i) {
        // The index serves both as a place in the names and as a TelaFamily value, so the two must
        // keep the same order.
        const std::string_view name = kFamilyNames[i];
        const std::wstring path = ModulePath(static_cast<TelaFamily>(i));
        // The size is in bytes and includes the closing null: a path of 20 characters takes 42.
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, kApiKey, std::wstring(name.begin(), name.end()).c_str(),
                        REG_SZ, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
    }
}

Installation::~Installation() {
    // The inner key goes first, since RegDeleteKeyW refuses a key that still has subkeys.
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kApiKey);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kMakerKey);
}

void RequestRelease() {
    const Locked lock;
    // Marked ahead of the signal and under the lock, so that a family which ends in answer to it
    // already counts as asked to.
    for (Books::Family& family : TheBooks().Families()) family.releaseRequested = true;
    Signal(kReleaseEvent);
}

void RequestReload() {
    Signal(kReloadEvent);
}

bool Release() {
    if (!RepeatUntilEveryFamily(RequestRelease,
                                [](const auto& family) { return !family.version; })) {
        return false;
    }
    // The request is over, so later terminations are ordinary ones.
    const Locked lock;
    for (Books::Family& family : TheBooks().Families()) family.releaseRequested = false;
    return true;
}

// A family that was never released counts as done, so with none released this succeeds in the
// first round.
bool Reload() {
    return RepeatUntilEveryFamily(RequestReload,
                                  [](const auto& family) { return !family.released; });
}

std::optional<LONG> VersionOf(TelaFamily family) {
    const Locked lock;
    return TheBooks()[family].version;
}

bool IsInitialized(TelaFamily family) {
    return VersionOf(family).has_value();
}

bool WaitUntilInitialized(TelaFamily family) {
    const Locked lock;
    return WaitUntil([&] { return TheBooks()[family].version.has_value(); });
}

// True at once for a family that is not initialised.
bool WaitUntilTerminated(TelaFamily family) {
    const Locked lock;
    return WaitUntil([&] { return !TheBooks()[family].version; });
}

bool WaitForNotifications() {
    const Locked lock;
    return WaitUntil([] { return !hub::IsNotifying(); });
}

size_t ListenerCount() {
    const Locked lock;
    return std::ranges::count_if(TheBooks().Sessions(), [](const auto& entry) {
        return HasListener<Manager>(*entry.second) || HasListener<FileSystem>(*entry.second);
    });
}

std::vector<std::string> TakeComplaints() {
    const Locked lock;
    return TheBooks().TakeComplaints();
}

// Complaints and balance are read under one lock, so no call changes the books between them.
std::vector<std::string> Audit() {
    const Locked lock;
    std::vector<std::string> lines = TheBooks().TakeComplaints();
    for (std::string& line : TheBooks().Balance()) lines.push_back(std::move(line));
    return lines;
}

void NumberHandlesAfresh() {
    const Locked lock;
    TheBooks().NumberHandlesAfresh();
}

void Reset() {
    ClearRules();
    ResetCounts();
    const Locked lock;
    // Fresh books also end the effect of NumberHandlesAfresh.
    TheBooks() = Books();
}

}  // namespace phone
