#pragma once

#include <windows.h>

#include "utility/XSourcePosition.h"

// What the `catch (...)` of every COM method returns: XE_EXCEPTION_XML, with the XML of the
// exception in flight in the thread's error object. Logs nothing.
HRESULT ReportComError(REFCLSID source, REFIID failedInterface, Here where = {}) noexcept;
