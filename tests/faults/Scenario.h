#pragma once

#include <ostream>
#include <vector>

#include "standins/client/Event.h"
#include "standins/client/Transfer.h"
#include "tests/faults/Stage.h"

// One small piece of work of a host, from creating the enumerator to the last release.
struct Scenario {
    const char* name;
    client::Method method;
    client::Flags flags;
    // The command's items, made afresh for each command; Enum has none.
    std::vector<client::Item> (stage::Stage::*input)() const = nullptr;
    // A refresh through content access comes first, and the phone changes after it.
    bool refreshedBefore = false;

    bool IsSynchronous() const { return !(flags & client::kAsynchronous); }
};

// Each way of Enum, Fetch whole files and thumbnails, Send with a playlist, and Delete.
const std::vector<Scenario>& Scenarios();

inline void PrintTo(const Scenario& scenario, std::ostream* stream) {
    *stream << scenario.name;
}
