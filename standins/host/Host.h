#pragma once

#include <windows.h>

#include <oaidl.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef KorvidHost_EXPORTS
#define HOST_API __declspec(dllexport)
#else
#define HOST_API __declspec(dllimport)
#endif

// Steers KorvidHost.dll, the stand-in for the host platform's items, collections and event
// dispatcher. The objects themselves are reached through COM. Any thread may call anything here.
namespace host {

inline constexpr wchar_t kServerName[] = L"KorvidHost.dll";

// The calls that are counted and can be made to fail. Those of IUnknown are not among them.
enum class Method {
    GetClassObject,
    CreateItem,
    CreateCollection,
    CreateDispatcher,
    // IKItem
    ToText,
    GetProperties,
    Clone,
    // IKItemProperties
    GetValue,
    SetValue,
    AddValue,
    RemoveValue,
    HasValue,
    // IKEnum
    GetItem,
    PutItem,
    Add,
    Remove,
    GetCount,
    Clear,
    Append,
    Find,
    // IKEventDispatcher
    AddListener,
    RemoveListener,
    DispatchEvent,
};

// A call that is about to run. What it does not carry is empty.
struct Call {
    Method method;
    std::wstring_view property;
    // The value, the element or the event.
    const VARIANT* value;
    DWORD cookie;
    // The interface that a new object is asked for.
    const IID* iid;
};

// While it lives, its handler runs ahead of each matching call, on the caller's thread, unsteered
// and with no lock held. The handler may look, block, or return a failure, which the call then
// returns without having done anything. It must not throw.
class HOST_API Interception {
public:
    using Handler = std::function<HRESULT(const Call&)>;

    explicit Interception(Handler handler);
    Interception(Method method, Handler handler);
    Interception(Method method, std::wstring property, Handler handler);
    // Waits until the handler runs on no thread.
    ~Interception();

    Interception(const Interception&) = delete;
    Interception& operator=(const Interception&) = delete;

    // Runs the handlers that match, oldest first, up to the first failure.
    static HRESULT Run(const Call& call);

private:
    Interception(std::optional<Method> method, std::wstring property, Handler handler);
    bool Matches(const Call& call) const;

    std::optional<Method> m_method;
    std::wstring m_property;
    Handler m_handler;
    int m_running = 0;
};

// A handler that fails every call.
inline Interception::Handler FailWith(HRESULT failure) {
    return [failure](const Call&) { return failure; };
}

// While it lives, the calls of this thread are not counted, intercepted or failed. It is for a
// test's own reads and writes; they are checked as strictly as any.
class HOST_API Unsteered {
public:
    Unsteered();
    ~Unsteered();

    Unsteered(const Unsteered&) = delete;
    Unsteered& operator=(const Unsteered&) = delete;

private:
    void* m_outer;
};

// Makes the Nth call from now fail, once; 1 is the next. 0 calls a pending failure off.
HOST_API void FailNthCall(std::size_t n, HRESULT failure = E_OUTOFMEMORY);
// Whether that call is still to come.
HOST_API bool IsFailurePending();

HOST_API std::size_t CallCount();
HOST_API std::size_t CallCount(Method method);

// Items, collections, dispatchers, class objects and server locks.
HOST_API long LiveObjects();

// What callers did wrong since this was last asked. A call that is complained of fails.
HOST_API std::vector<std::string> TakeComplaints();

// Forgets the counts, the complaints and a pending failure.
HOST_API void Reset();

}  // namespace host
