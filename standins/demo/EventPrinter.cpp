/*
 * Turns transfer events into console output. Print handles one event at a time and ends either in
 * PrintLine, which writes a row of its own, or in PrintProgress, which adds to a line that stays
 * open. The two share m_inProgressLine: progress sets it, and the next row clears it and first
 * ends the open line.
 */
#include "standins/demo/EventPrinter.h"

#include <iostream>
#include <utility>

#include "standins/client/Outcome.h"
#include "standins/demo/Text.h"

namespace demo {

using namespace client;

namespace {

constexpr int kPercentPerStep = 10;

std::wstring_view VerbOf(const Event& event) {
    // The status is asked before the method, so a failed send reads "not done" and not "sent".
    if (event.status == ItemStatus::Failed) return L"not done";
    if (event.status == ItemStatus::Skipped) return L"skipped";
    if (event.method == Method::Send) return L"sent";
    if (event.method == Method::Fetch) return L"fetched";
    if (event.method == Method::Delete) return L"deleted";
    return L"listed";
}

std::wstring DetailsOf(const Item& item) {
    if (item.Flag(prop::ThumbnailOnly)) return L"thumbnail";
    if (const Collection tracks = item.CollectionIn(prop::References)) {
        return std::to_wstring(tracks.Count()) + L" tracks";
    }
    std::wstring details = SizeText(item.Integer(prop::Size));
    if (const Property width = Metadata(L"PixelXDimension"); item.Has(width)) {
        details += L", " + item.Text(width) + L" x " + item.Text(Metadata(L"PixelYDimension"));
    }
    if (const Property seconds = Metadata(L"Duration"); item.Has(seconds)) {
        details += L", " + item.Text(seconds) + L" s";
    }
    return details;
}

}  // namespace

// A whole percentage, rounded down. A total of 0 gives 0 instead of a division by zero.
std::int64_t PercentOf(const Progress& progress) {
    return progress.total == 0 ? 0 : progress.done * 100 / progress.total;
}

void EventPrinter::Print(const Event& event) {
    const std::lock_guard lock(m_mutex);
    switch (event.type) {
        case EventType::Progress:
            // The progress of a copy under way names no item.
            if (!event.item && event.progress.totalItem != 0) PrintProgress(event.progress);
            break;
        case EventType::Completed:
            PrintLine(L"completed");
            break;
        case EventType::Cancelled:
            PrintLine(L"cancelled");
            break;
        case EventType::Error:
            PrintLine(L"error", ErrorMessage(event.errorXml));
            break;
        case EventType::FullRefresh:
            PrintLine(L"refresh", L"a full one: this is all that the phone holds");
            break;
        default:
            PrintLine(VerbOf(event),
                      event.item.Text(prop::StoragePath) + L"  (" + DetailsOf(event.item) + L')');
    }
    // Without this, the next transfer would show no progress until it passed the last step of this
    // one.
    if (event.IsFinal()) m_stepsShown = 0;
}

void EventPrinter::PrintProgress(const Progress& progress) {
    const std::int64_t steps = PercentOf(progress) / kPercentPerStep;
    // Only a step not yet shown is printed: 37 percent is step 3 and prints 30%, 39 percent is
    // step 3 again and prints nothing, and a jump to 58 prints 50% next.
    if (steps <= m_stepsShown) return;
    m_stepsShown = steps;
    std::wcout << (std::exchange(m_inProgressLine, true) ? L" " : LabelText(L"progress"))
               << steps * kPercentPerStep << L'%' << std::flush;
}

void EventPrinter::PrintLine(std::wstring_view label, std::wstring_view text) {
    if (std::exchange(m_inProgressLine, false)) std::wcout << L'\n';
    PrintRow(label, text);
}

}  // namespace demo
