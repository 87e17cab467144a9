#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "connectivity/api/TelaContent.h"
#include "utility/XSourcePosition.h"

// Visits the entries of a phone's change log that follow the position `from`, and returns the
// position behind the last. A log that was not read to its end returns `from` again: the phone's
// own answer might lie behind entries that nobody has seen.
std::int64_t ReadChangeLog(TelaHandle access, std::int64_t from,
                           const std::function<void(const MED_CHANGE_LOG_ITEM&)>& visit,
                           const std::atomic<bool>& cancelled, Here where = {});
