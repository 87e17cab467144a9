#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "connectivity/api/TelaContent.h"
#include "utility/XSourcePosition.h"

// Visits the entries of a phone's change log that follow `position`, and moves it behind the last.
// A log that was not read to its end leaves it: the phone's own answer might lie behind entries
// that nobody has seen.
//
// A phone that was reset or had its software updated has started its log again and knows nothing
// of the positions that it gave before: it refuses them, or ends the reading below them, after no
// entry or after the entries of its new log, which still miss what changed before it started.
// Either way `position` becomes 0, also when the refusal is then raised. A refusal of the
// connection, or of an API that was released, says nothing about the log and leaves it.
void ReadChangeLog(TelaHandle access, std::int64_t& position,
                   const std::function<void(const MED_CHANGE_LOG_ITEM&)>& visit,
                   const std::atomic<bool>& cancelled, Here where = {});
