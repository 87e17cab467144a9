#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "connectivity/api/TelaResult.h"
#include "standins/phone/Function.h"

// Watches and disturbs the calls that reach the API, of all phones alike:
//
//     phone::Fail(phone::Next(Function::TELACopyFile), kTelaTimeout);
//     phone::Fail(phone::From(7), kTelaConnectionLost);
//     phone::During(phone::Nth(7), [&] { transfer->Abort(); });
//     phone::Hold hold(phone::AfterBlock(2));
//
// Rules may be set from any thread. They run on the calling thread, outside the stand-in's lock,
// in the order in which they were set, and must not throw. Meanwhile the call counts as inside its
// family and handle, and a copy or a walk can be cancelled.
namespace phone {

// Which calls a rule is for. They are counted from 1, from the moment the rule is set.
struct Calls {
    std::optional<Function> function;  // nothing: of any function
    size_t first = 1;
    size_t last = SIZE_MAX;
};

constexpr Calls Nth(size_t n) {
    return {.first = n, .last = n};
}
constexpr Calls Nth(size_t n, Function function) {
    return {function, n, n};
}
constexpr Calls Next(Function function) {
    return Nth(1, function);
}
constexpr Calls From(size_t n) {
    return {.first = n};
}
constexpr Calls From(size_t n, Function function) {
    return {function, n};
}
constexpr Calls Every(Function function) {
    return {function};
}
// Inside a copy, once the block and its progress have been delivered.
constexpr Calls AfterBlock(size_t n) {
    return Nth(n, Function::BlockCopied);
}
// Inside a walk, once the folder's callback has returned.
constexpr Calls AfterFolder(size_t n) {
    return Nth(n, Function::FolderWalked);
}

struct Call {
    Function function;
    size_t number;  // among all calls since the counts were reset, from 1
    Arguments arguments;

    // Counted from 0, in the order of TelaFunctions.inc.
    template <class Type>
    Type Argument(size_t index) const {
        return FromWord<Type>(arguments.at(index));
    }
};

// Runs ahead of the call. A result answers it in place of its work (TELAAllocString gives null);
// kTelaOk thus makes a call that reports success and does nothing. But:
// - what frees, closes, ends or terminates still does so, though a log then gives no position;
// - a commit drops the operation's changes.
// A listener whose unregistering failed stays registered until its handle is closed.
using Interceptor = std::function<std::optional<TelaResult>(const Call&)>;
PHONE_API void Intercept(Calls calls, Interceptor interceptor);

PHONE_API void Fail(Calls calls, TelaResult result);
PHONE_API void During(Calls calls, std::function<void()> action);

// Runs after a call that succeeded, and may alter what it handed out: null a pointer, change a
// count, call a walk's callback once more. The altered structure can still be freed.
PHONE_API void Amend(Calls calls, std::function<void(const Call&)> amend);

PHONE_API void ClearRules();

// Keeps the chosen calls waiting ahead of their work until it is released or destroyed.
class PHONE_API Hold {
public:
    explicit Hold(Calls calls);
    ~Hold();

    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    // False when the deadline passed.
    [[nodiscard]] bool WaitUntilHeld() const;
    // For a call that must not come meanwhile: false when it has not come within the time.
    [[nodiscard]] bool WaitUntilHeld(DWORD milliseconds) const;
    void Release();

private:
    struct Gate;
    std::shared_ptr<Gate> m_gate;
};

// Notes which functions are called from now on, in order.
class PHONE_API Recording {
public:
    Recording();
    std::vector<Function> Functions() const;

private:
    std::shared_ptr<std::vector<Function>> m_functions;
};

// A call counts as soon as it arrives, however it ends.
PHONE_API size_t CallCount();
PHONE_API size_t CallCount(Function function);
// Of all copies, in both directions.
PHONE_API std::uint64_t BytesCopied();
PHONE_API void ResetCounts();

}  // namespace phone
