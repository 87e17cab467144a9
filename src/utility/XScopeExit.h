#pragma once

#include <utility>

// Runs an action when its scope ends, however it ends. The action must not throw.
template <class Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) : m_action(std::move(action)) {}
    ~ScopeExit() {
        if (m_armed) m_action();
    }

    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

    // Calls the action off, for a roll-back that is no longer wanted.
    void Dismiss() { m_armed = false; }

private:
    Action m_action;
    bool m_armed = true;
};
