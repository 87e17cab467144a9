/*
 * Reduces an event to three integers, so that tests can compare whole sequences of events with
 * expected ones. Triple::Of makes them from recorded events, while the constants and functions
 * below supply the expected values. PrintTo makes a mismatch readable, as in (1,5,2).
 */
#pragma once

#include <ostream>
#include <vector>

#include "standins/client/Event.h"

// What kind of event it is, as the numbers that hosts rely on: Method, EventType and ItemStatus.
struct Triple {
    static Triple Of(const client::Event& event) {
        return {static_cast<int>(event.method), static_cast<int>(event.type),
                static_cast<int>(event.status)};
    }

    int method;
    int type;
    // The functions below leave it out, so their triples equal just those events whose status
    // converts to 0.
    int status = 0;  // of an event that has none

    bool operator==(const Triple&) const = default;
};

using Triples = std::vector<Triple>;

// Within one operation the last number tells the result: sending gives {1, 5, 1} when done, {1, 5,
// 2} when failed and {1, 5, 4} when skipped. Type alone is not enough, since kListed and kFetched
// share type 6 and differ in method.
inline constexpr Triple kSent{1, 5, 1};
inline constexpr Triple kSendFailed{1, 5, 2};
inline constexpr Triple kSendSkipped{1, 5, 4};
inline constexpr Triple kListed{2, 6, 1};
inline constexpr Triple kFullRefresh{4, 10, 1};
inline constexpr Triple kFetched{3, 6, 1};
inline constexpr Triple kFetchFailed{3, 6, 2};
inline constexpr Triple kFetchSkipped{3, 6, 4};
inline constexpr Triple kDeleted{4, 7, 1};
inline constexpr Triple kDeleteFailed{4, 7, 2};
inline constexpr Triple kDeleteSkipped{4, 7, 4};

// This and the next three differ only in the type, 1 to 4, and take the method from the caller.
constexpr Triple Completed(client::Method method) {
    return {static_cast<int>(method), 1};
}
constexpr Triple Progressed(client::Method method) {
    return {static_cast<int>(method), 2};
}
constexpr Triple EndedInError(client::Method method) {
    return {static_cast<int>(method), 3};
}
constexpr Triple Cancelled(client::Method method) {
    return {static_cast<int>(method), 4};
}

inline void PrintTo(const Triple& triple, std::ostream* stream) {
    *stream << '(' << triple.method << ',' << triple.type << ',' << triple.status << ')';
}
