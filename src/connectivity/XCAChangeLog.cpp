#include "connectivity/XCAChangeLog.h"

#include "connectivity/XTelaCoreBase.h"
#include "connectivity/XTelaError.h"
#include "connectivity/api/TelaStubs.h"
#include "utility/XScopeExit.h"

namespace {

// The reading's handle is noted with the load of the module that gave it, so that no later call of
// the reading hands on one that a release has ended.
TelaResult BeginReading(TelaHandle access, LARGE_INTEGER start, CXTelaHandle& log) {
    const CTelaModulePin pin(TelaFamily::MEDAPI);
    // As a wrapper's open refuses, in CheckPinned.
    if (!pin.Module()) return kTelaNotInitialized;
    TelaHandle opened = 0;
    const TelaResult begun =
        MEDChangeLogReadBegin(access, nullptr, start.LowPart, start.HighPart, &opened);
    log.Set(opened, pin);
    return begun;
}

// Whether the end was reached. The phone can break off early with a result that is no failure.
bool ReadEntries(const CXTelaHandle& log,
                 const std::function<void(const MED_CHANGE_LOG_ITEM&)>& visit,
                 const std::atomic<bool>& cancelled, Here where) {
    TelaResult result = kTelaOk;
    while (result == kTelaOk && !cancelled) {
        const CTelaModulePin pin(TelaFamily::MEDAPI);
        MED_CHANGE_LOG_ITEM entry{.size = sizeof entry};
        const ScopeExit release([&] { MEDFreeChangeLogItem(log, &entry); });
        result = MEDChangeLogReadNext(log, &entry);
        if (result == kTelaAllListed) return true;
        if (IsTelaFailure(result)) throw TelaError(result, where);
        visit(entry);
    }
    return false;
}

// Whether a phone that will not begin a reading at a position has no log of it.
bool MeansPositionUnknown(TelaResult refusal) {
    return GroupOf(refusal) != TelaErrorGroup::Connection && !MeansApiReleased(refusal);
}

}  // namespace

void ReadChangeLog(TelaHandle access, std::int64_t& position,
                   const std::function<void(const MED_CHANGE_LOG_ITEM&)>& visit,
                   const std::atomic<bool>& cancelled, Here where) {
    const std::int64_t from = position;
    const LARGE_INTEGER start{.QuadPart = from};
    LONGLONG reached = from;
    CXTelaHandle log(TelaFamily::MEDAPI);
    const TelaResult begun = BeginReading(access, start, log);
    if (begun == kTelaNoChanges) {
        if (IsTelaFailure(MEDChangeLogReadEnd(log, &reached))) return;
    } else {
        ScopeExit abandon([&] {
            if (const TelaHandle reading = log.Take()) MEDChangeLogReadEnd(reading, &reached);
        });
        if (IsTelaFailure(begun)) {
            if (MeansPositionUnknown(begun)) position = 0;
            throw TelaError(begun, where);
        }
        if (begun != kTelaOk || !ReadEntries(log, visit, cancelled, where)) return;

        abandon.Dismiss();
        CheckTela(MEDChangeLogReadEnd(log, &reached), where);
    }
    const bool startedAgain = from != 0 && reached < from;
    position = startedAgain ? 0 : reached;
}
