#pragma once

#include <utility>

#include "utility/XCatchChain.h"

// Runs an action when its scope ends, however it ends. An action that throws is logged and
// swallowed, for the scope may be ending by another exception, and nothing may leave a destructor.
template <class Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action, Here where = {})
        : m_action(std::move(action)), m_where(where) {}
    ~ScopeExit() {
        if (!m_armed) return;
        try {
            m_action();
        } catch (...) {
            LogSwallowed(CXLogLevel::Warning, m_where);
        }
    }

    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

    // Calls the action off, for a roll-back that is no longer wanted.
    void Dismiss() { m_armed = false; }

private:
    Action m_action;
    Here m_where;
    bool m_armed = true;
};
