#pragma once

#include "utility/XHandle.h"

// Runs a function in a new process of this test program, which inherits the environment. The
// destructor waits for the process; a failed expectation in it, a crash or a hang fails the test.
class FreshProcess {
public:
    explicit FreshProcess(void (*action)());
    ~FreshProcess();

    FreshProcess(const FreshProcess&) = delete;
    FreshProcess& operator=(const FreshProcess&) = delete;

private:
    UniqueHandle m_process;
};
