/*
 * Runs one scenario against the phone as a host would and turns what came back into plain values.
 * Perform takes a transfer from a short-lived enumerator, hooks up the event log, gives the
 * command, waits for the end where one is still due, and reads the events only after it has
 * released the transfer. A failure before the command returns early with `commanded` still false,
 * and Completed relies on that.
 */
#include "tests/faults/Performance.h"

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "kfilesystemtransfer/KFileSystemTransferLib.h"
#include "standins/host/Host.h"
#include "tests/support/component/EventLog.h"
#include "tests/support/component/Inputs.h"
#include "tests/support/component/Outcomes.h"

using namespace client;

namespace {

Report ReportOf(const Event& event) {
    Report report{.kind = Triple::Of(event)};
    if (!event.errorXml.empty()) report.codes = CodesOf(event.errorXml);
    // An event without an item leaves these fields at their defaults, empty or zero.
    if (const Item& item = event.item) {
        report.storagePath = item.Text(prop::StoragePath);
        report.uri = item.Text(prop::URI);
        report.title = item.Text(prop::Title);
        report.type = item.Text(prop::ItemType);
        report.deviceItemID = item.Text(prop::DeviceItemID);
        report.size = item.Integer(prop::Size);
        report.changeType = item.Integer(prop::ChangeType);
        report.thumbnailOnly = item.Flag(prop::ThumbnailOnly);
    }
    return report;
}

// Through an enumerator that is released again at once. No transfer when that fails.
Transfer TakeTransfer(const std::wstring& serialNumber, Performance& performance) {
    Enumerator enumerator;
    try {
        enumerator = Enumerator(CLSID_KFileSystemTransferEnum);
    } catch (const ComError& error) {
        performance.result = error.result;
        return {};
    }
    Item filter;
    {
        // The block ends this stretch before GetTransfers, so that the component's own work is not
        // covered by it.
        const host::Unsteered ownCalls;
        filter = Item::Create().SetText(config::SerialNumber, serialNumber);
    }
    const Outcome outcome = enumerator.GetTransfers(filter);
    const host::Unsteered ownCalls;
    performance.result = outcome.result;
    if (outcome.result != S_OK) {
        performance.codes = CodesOf(outcome);
        return {};
    }
    const std::vector<Transfer> transfers = TransfersIn(outcome.items);
    // An empty list leaves the result at S_OK without a transfer; `commanded` then tells that
    // nothing was done.
    return transfers.empty() ? Transfer() : transfers.front();
}

Outcome Command(const Scenario& scenario, const stage::Stage& stage, const Transfer& transfer) {
    const Collection input =
        scenario.input ? CollectionOf((stage.*scenario.input)()) : Collection();
    switch (scenario.method) {
        case Method::Send:
            return transfer.Send(input, scenario.flags);
        case Method::Enum:
            return transfer.Enum(scenario.flags);
        case Method::Fetch:
            return transfer.Fetch(input, scenario.flags);
        default:
            return transfer.Delete(input, scenario.flags);
    }
}

}  // namespace

bool Performance::Completed(const Scenario& scenario) const {
    if (!commanded) return false;
    if (scenario.IsSynchronous()) return result == S_OK;
    // IsFinal also accepts types 3 and 4, so a last final event of type 3 means not completed,
    // even after an earlier one of type 1.
    const Report* last = LastFinal();
    return last && last->kind.type == 1;
}

// Points into `reports`, so the result holds only until that vector changes or goes. Null when no
// final event came.
const Report* Performance::LastFinal() const {
    const auto last = std::ranges::find_if(reports.rbegin(), reports.rend(), &Report::IsFinal);
    return last == reports.rend() ? nullptr : &*last;
}

Performance Perform(const Scenario& scenario, const stage::Stage& stage, Fault* fault,
                    const Signal& ended) {
    Performance performance;
    Transfer transfer = TakeTransfer(stage.Phone().SerialNumber(), performance);
    if (!transfer.Get()) return performance;

    std::optional<EventLog> events;
    try {
        events.emplace(transfer.Get());
    } catch (const ComError& error) {
        // The host could not set up its own dispatcher.
        performance.result = error.result;
        return performance;
    }
    // Set up before the command, since an event may come before the call returns.
    events->OnEach([&](const Event& event) {
        if (event.IsFinal()) ended.Set();
    });
    // Must precede the command, since an abort does nothing while no transfer is attached.
    if (fault) fault->Attach(transfer);
    const Outcome outcome = Command(scenario, stage, transfer);
    performance.commanded = true;
    performance.result = outcome.result;
    if (outcome.result == kErrorWithXml) performance.codes = CodesOf(outcome);
    // A synchronous caller may hear of an abort before the worker has ended.
    if (outcome.result == E_ABORT || (outcome.result == S_OK && !scenario.IsSynchronous())) {
        EXPECT_TRUE(fault ? fault->WaitForEnd(ended) : ended.Wait());
    }
    // Joins the abort threads, which hold references of their own, and drops the fault's
    // reference. Without this, the release below might not be the last.
    if (fault) fault->AfterCommand();
    // The last reference: the worker has ended once this returns.
    transfer.Release();

    const host::Unsteered ownCalls;
    for (const Event& event : events->All()) performance.reports.push_back(ReportOf(event));
    return performance;
}
