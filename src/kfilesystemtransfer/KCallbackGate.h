#pragma once

#include <windows.h>

// Lets an object outlive the callbacks that reach it on threads which hold no reference to it.
class CKCallbackGate {
public:
    // Held by a callback for as long as it uses the object. False once the gate is closed.
    class CPass {
    public:
        explicit CPass(CKCallbackGate& gate) : m_gate(gate), m_admitted(gate.Enter()) {}
        ~CPass() {
            if (m_admitted) m_gate.Leave();
        }

        CPass(const CPass&) = delete;
        CPass& operator=(const CPass&) = delete;

        explicit operator bool() const { return m_admitted; }

    private:
        CKCallbackGate& m_gate;
        const bool m_admitted;
    };

    void Close();
    // Not from inside a callback, which would wait for itself.
    void WaitUntilEmpty();

private:
    bool Enter();
    void Leave();

    SRWLOCK m_lock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_emptied = CONDITION_VARIABLE_INIT;
    int m_inside = 0;
    bool m_closed = false;
};
