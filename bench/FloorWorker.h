#pragma once

#include <windows.h>

#include <exception>
#include <functional>

namespace bench {

// Runs each command of the floor on a thread of its own, with the calls that the product's worker
// makes around its work: a stop event and a suspended thread for each command, the thread's name
// announced, the multithreaded apartment entered and left, and a done event that the caller waits
// for. Like the product, a command waits for the thread of the one before it to end. One thread
// gives commands at a time.
class FloorWorker {
public:
    FloorWorker();
    ~FloorWorker();

    FloorWorker(const FloorWorker&) = delete;
    FloorWorker& operator=(const FloorWorker&) = delete;

    // Returns once the work has ended, and throws what it threw.
    void Run(std::function<void()> work);

private:
    static DWORD WINAPI Runner(void* worker);
    void Stop();

    HANDLE m_done;
    HANDLE m_stop = nullptr;
    HANDLE m_thread = nullptr;
    // Written by the worker thread before it sets the done event, read by the caller after it.
    std::function<void()> m_work;
    std::exception_ptr m_error;
};

}  // namespace bench
