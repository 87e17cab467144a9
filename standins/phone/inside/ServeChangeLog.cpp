// The change log.

#include "standins/phone/inside/Visit.h"

namespace phone {
namespace {

// Position 0 is only read to find the log's end, so it gives no more than the latest entries.
constexpr int kEntriesFromZero = 2;

}  // namespace

TelaResult Visit::MEDChangeLogReadBegin(TelaHandle access, void*, DWORD positionLow,
                                        DWORD positionHigh, TelaHandle* log) {
    const auto [session, failure] = Connected<Access>(access);
    if (failure) return failure;
    const auto position =
        static_cast<std::int64_t>(std::uint64_t{positionHigh} << 32 | positionLow);

    const Device& device = *session->device;
    const bool unknown = position > device.LogPosition();
    const TelaResult answer = device.AnswerToUnknownPosition();
    if (unknown && answer != kTelaNoChanges && IsTelaFailure(answer)) return answer;

    const auto reading = Open<LogReading>(session->device, log);
    reading->owner = access;
    reading->end = device.LogPosition();
    std::span<const Change> changes =
        device.ChangesSince(position == 0 ? reading->end - kEntriesFromZero : position);
    if (unknown && device.ListsLogForUnknownPosition()) changes = device.Changes();
    reading->unread.assign(changes.begin(), changes.end());
    if (unknown) return answer;
    return position != 0 && changes.empty() ? kTelaNoChanges : kTelaOk;
}

TelaResult Visit::MEDChangeLogReadNext(TelaHandle log, MED_CHANGE_LOG_ITEM* entry) {
    const auto [reading, failure] = Connected<LogReading>(log);
    if (failure) return failure;
    CheckSize(*entry);
    if (reading->unread.empty()) return kTelaAllListed;

    const Change& change = reading->unread.front();
    const auto loan = std::make_shared<Loan>();
    *entry = {.size = sizeof *entry,
              .item = change.item,
              .reserved20 = loan->Ticket(),
              .changeCode = change.code,
              .entryKind = change.kind,
              .folder = change.folder};
    reading->unread.pop_front();
    Lend(Lent::LogEntry, loan->Ticket(), entry, loan);
    return kTelaOk;
}

TelaResult Visit::MEDFreeChangeLogItem(TelaHandle log, MED_CHANGE_LOG_ITEM* entry) {
    const TelaResult result = TakeBack(Lent::LogEntry, entry->reserved20, entry);
    return Find<LogReading>(log) ? result : kTelaInvalidHandle;
}

// Gives the end of the log as it was when the reading began, however far that has come.
TelaResult Visit::MEDChangeLogReadEnd(TelaHandle log, LONGLONG* position) {
    const auto reading = Find<LogReading>(log);
    if (!reading) return kTelaInvalidHandle;
    Close(reading);
    if (reading->IsLost()) return kTelaConnectionLost;
    *position = reading->end;
    return kTelaOk;
}

}  // namespace phone
