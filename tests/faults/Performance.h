#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "standins/client/Outcome.h"
#include "tests/faults/Fault.h"
#include "tests/faults/Scenario.h"
#include "tests/support/Errors.h"
#include "tests/support/component/Triple.h"

// What an event said, read out of its host items, so that none of them is kept.
struct Report {
    Triple kind;
    std::wstring storagePath;
    std::wstring uri;
    std::wstring title;
    std::wstring type;
    std::wstring deviceItemID;
    std::int64_t size = 0;
    std::int64_t changeType = 0;
    bool thumbnailOnly = false;
    Codes codes;  // of an error event

    bool IsFinal() const { return kind.type == 1 || kind.type == 3 || kind.type == 4; }
    bool IsCancelled() const { return kind.type == 4; }
    bool IsPlaylist() const { return type == L"audio/mpegurl"; }
};

// One performance of a scenario, from creating the enumerator to the last release. It holds no
// host object.
struct Performance {
    // Whether there was a transfer to give the command to.
    bool commanded = false;
    // Of the command; or of whatever failed before it.
    HRESULT result = S_OK;
    Codes codes;
    std::vector<Report> reports;
    // An item whose read failed with a file error that says that it is gone or refused; the null
    // GUID when none did. By the rule of the connectivity layer a refresh drops that one change
    // and goes on.
    GUID unreadItem{};

    // What a host learns: the last final event, or the synchronous result.
    bool Completed(const Scenario& scenario) const;
    const Report* LastFinal() const;
};

// Performs the scenario on the stage's phone, with the fault if there is one. `ended` is set by
// the final event.
Performance Perform(const Scenario& scenario, const stage::Stage& stage, Fault* fault,
                    const Signal& ended);
