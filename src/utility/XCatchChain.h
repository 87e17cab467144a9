#pragma once

#include "utility/XException.h"
#include "utility/XLogRecord.h"

// The chain costs nothing while nothing is thrown only where exceptions unwind by tables that lie
// beside the code. With setjmp and longjmp, every method would pay for its try at each call.
#ifdef __USING_SJLJ_EXCEPTIONS__
#error "The catch chain needs table-driven exceptions."
#endif

// What a method does with an error. Each of these is called inside a `catch (...)`:
//
//     void CXThing::Open() try {
//         ...
//     } catch (...) {
//         RethrowTraced();
//     }

// The exception in flight as a CXException whose last entry names the calling method.
CXException CaptureTraced(Here where = {});

// Passes the exception on as CaptureTraced gives it.
[[noreturn]] void RethrowTraced(Here where = {});

// Ends the exception in a destructor or a callback: logs where it was caught, then its full text.
void LogSwallowed(CXLogLevel level = CXLogLevel::Warning, Here where = {}) noexcept;

// The same, with the full text alone.
void LogSwallowedText(Here where = {}) noexcept;
