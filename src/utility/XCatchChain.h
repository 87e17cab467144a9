#pragma once

#include "utility/XException.h"
#include "utility/XLogRecord.h"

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
