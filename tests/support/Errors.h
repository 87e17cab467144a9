#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "utility/XException.h"

// The error that the action raises. An action that raises none fails the test.
CXException ErrorOf(const std::function<void()>& action);

using Codes = std::vector<std::int32_t>;

// The codes of the entries, oldest first, without the trace entries.
Codes CodesOf(const CXException& error);
