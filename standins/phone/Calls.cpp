#include "standins/phone/Calls.h"

#include "standins/phone/inside/Books.h"
#include "standins/phone/inside/Lock.h"
#include "standins/phone/inside/Rules.h"

namespace phone {
namespace {

// Longer than a test waits, so that the test gives up first.
constexpr DWORD kLongestHoldMs = 2 * kDeadlineMs;

struct Counts {
    size_t calls = 0;
    std::array<size_t, static_cast<size_t>(Function::FolderWalked) + 1> byFunction{};
    std::uint64_t bytesCopied = 0;
};

Counts g_counts;
std::vector<std::shared_ptr<Rule>> g_rules;

bool IsCall(Function function) {
    return function < Function::BlockCopied;
}

void Add(Rule rule) {
    const Locked lock;
    if (rule.after) TheBooks().ExpectAmendments();
    g_rules.push_back(std::make_shared<Rule>(std::move(rule)));
}

void Watch(Calls calls, std::function<void(const Call&)> watch) {
    Intercept(calls, [watch = std::move(watch)](const Call& call) {
        watch(call);
        return std::nullopt;
    });
}

}  // namespace

DueRules::DueRules(Function function, const Arguments& arguments) {
    if (IsCall(function)) ++g_counts.calls;
    ++g_counts.byFunction[static_cast<size_t>(function)];
    m_call = {function, g_counts.calls, arguments};

    for (const std::shared_ptr<Rule>& rule : g_rules) {
        const Calls& calls = rule->calls;
        if (calls.function ? calls.function != function : !IsCall(function)) continue;
        ++rule->seen;
        if (rule->seen >= calls.first && rule->seen <= calls.last) m_rules.push_back(rule);
    }
}

std::optional<TelaResult> DueRules::RunBefore() const {
    std::optional<TelaResult> decision;
    for (const auto& rule : m_rules) {
        if (!rule->before) continue;
        const Unlocked unlocked;
        const std::optional<TelaResult> result = rule->before(m_call);
        if (!decision) decision = result;
    }
    return decision;
}

void DueRules::RunAfter() const {
    for (const auto& rule : m_rules) {
        if (!rule->after) continue;
        const Unlocked unlocked;
        rule->after(m_call);
    }
}

void CountBytesCopied(size_t bytes) {
    g_counts.bytesCopied += bytes;
}

void Intercept(Calls calls, Interceptor interceptor) {
    Add({.calls = calls, .before = std::move(interceptor)});
}

void Fail(Calls calls, TelaResult result) {
    Intercept(calls, [result](const Call&) { return result; });
}

void During(Calls calls, std::function<void()> action) {
    Watch(calls, [action = std::move(action)](const Call&) { action(); });
}

void Amend(Calls calls, std::function<void(const Call&)> amend) {
    Add({.calls = calls, .after = std::move(amend)});
}

void ClearRules() {
    // What the rules have captured dies outside the lock.
    std::vector<std::shared_ptr<Rule>> rules;
    const Locked lock;
    rules.swap(g_rules);
}

struct Hold::Gate {
    bool reached = false;
    bool open = false;
};

Hold::Hold(Calls calls) : m_gate(std::make_shared<Gate>()) {
    Watch(calls, [gate = m_gate](const Call& call) {
        const Locked lock;
        gate->reached = true;
        WakeWaiters();
        if (!WaitUntil([&] { return gate->open; }, kLongestHoldMs)) {
            TheBooks().Complain(call.function, "it was held and never released");
        }
    });
}

Hold::~Hold() {
    Release();
}

bool Hold::WaitUntilHeld() const {
    return WaitUntilHeld(kDeadlineMs);
}

bool Hold::WaitUntilHeld(DWORD milliseconds) const {
    const Locked lock;
    return WaitUntil([&] { return m_gate->reached; }, milliseconds);
}

void Hold::Release() {
    const Locked lock;
    m_gate->open = true;
    WakeWaiters();
}

Recording::Recording() : m_functions(std::make_shared<std::vector<Function>>()) {
    Watch(From(1), [notes = std::weak_ptr(m_functions)](const Call& call) {
        const Locked lock;
        if (const auto functions = notes.lock()) functions->push_back(call.function);
    });
}

std::vector<Function> Recording::Functions() const {
    const Locked lock;
    return *m_functions;
}

size_t CallCount() {
    const Locked lock;
    return g_counts.calls;
}

size_t CallCount(Function function) {
    const Locked lock;
    return g_counts.byFunction[static_cast<size_t>(function)];
}

std::uint64_t BytesCopied() {
    const Locked lock;
    return g_counts.bytesCopied;
}

void ResetCounts() {
    const Locked lock;
    g_counts = {};
}

}  // namespace phone
