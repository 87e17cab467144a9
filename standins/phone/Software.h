#pragma once

#include <optional>
#include <string>
#include <vector>

#include "connectivity/api/TelaApi.h"
#include "standins/phone/Export.h"

// The connectivity software on the PC: its installation, its requests and its books. Every wait
// has a deadline, and answers false when that has passed.
namespace phone {

// The full path of TelaCore.dll or TelaMedia.dll. They lie off the search path.
PHONE_API std::wstring ModulePath(TelaFamily family);

// The registry entries through which the modules are found, for as long as it lives.
class PHONE_API Installation {
public:
    Installation();
    ~Installation();

    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;
};

// Signal the machine-wide events once. A watcher that has only just started may miss that.
PHONE_API void RequestRelease();
PHONE_API void RequestReload();
// Repeat the request until no family is initialised, or until every released one is again.
// A released family whose last user has left has no watcher, so Reload waits for it in vain.
[[nodiscard]] PHONE_API bool Release();
[[nodiscard]] PHONE_API bool Reload();

// What the family was initialised with; nothing while it is not initialised.
PHONE_API std::optional<LONG> VersionOf(TelaFamily family);
PHONE_API bool IsInitialized(TelaFamily family);
[[nodiscard]] PHONE_API bool WaitUntilInitialized(TelaFamily family);
[[nodiscard]] PHONE_API bool WaitUntilTerminated(TelaFamily family);

// Until every arrival and removal so far has been delivered. Unregistering a listener or closing
// its handle does not wait for a notification to end: it only gives one that has just been started
// 50 ms to get inside the listener. No further one starts.
[[nodiscard]] PHONE_API bool WaitForNotifications();
// Of devices and of file systems.
PHONE_API size_t ListenerCount();

// The API complains about:
// - a structure given back twice or never handed out, or whose size word is wrong;
// - a handle used after it was closed, or closed while another call is inside it;
// - a family initialised twice, called while not initialised, or terminated with a call inside it
//   or a handle open;
// - a handle of a module that a release ended, which it answers as invalid;
// - a listener taken off a handle that it is not registered on, which it refuses.
// It does not complain about freeing a zeroed structure, handle 0, or operations and listeners that
// end with their handle. What is out when a requested release ends its family is written off: its
// handles and listeners are gone, and its memory stays readable and may still be freed.

// The complaints so far, which are then forgotten.
PHONE_API std::vector<std::string> TakeComplaints();
// The same, and a line for each structure, handle, listener and family that has not been given
// back.
[[nodiscard]] PHONE_API std::vector<std::string> Audit();

// From now on a released family gives the numbers of its handles again, as a module that starts
// afresh may: a handle of before may then name another's. Until the next Reset.
PHONE_API void NumberHandlesAfresh();

// Forgets the rules, counts and books, and frees their memory. Phones stay. No call may be running.
PHONE_API void Reset();

}  // namespace phone
