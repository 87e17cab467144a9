#pragma once

#include "standins/phone/Calls.h"

namespace phone {

// One of its two actions is set.
struct Rule {
    Calls calls;
    Interceptor before;
    std::function<void(const Call&)> after;
    size_t seen = 0;
};

// The rules that apply to one call.
class DueRules {
public:
    // Counts the call, also for each rule.
    DueRules(Function function, const Arguments& arguments);

    // Both let go of the lock. The first rule to give a result decides.
    std::optional<TelaResult> RunBefore() const;
    void RunAfter() const;

private:
    Call m_call;
    std::vector<std::shared_ptr<const Rule>> m_rules;
};

void CountBytesCopied(size_t bytes);

}  // namespace phone
