#include "connectivity/XCAChangeLog.h"

#include "connectivity/XTelaError.h"
#include "connectivity/api/TelaStubs.h"
#include "utility/XScopeExit.h"

namespace {

// Whether the end was reached. The phone can break off early with a result that is no failure.
bool ReadEntries(TelaHandle log, const std::function<void(const MED_CHANGE_LOG_ITEM&)>& visit,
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

}  // namespace

std::int64_t ReadChangeLog(TelaHandle access, std::int64_t from,
                           const std::function<void(const MED_CHANGE_LOG_ITEM&)>& visit,
                           const std::atomic<bool>& cancelled, Here where) {
    const LARGE_INTEGER start{.QuadPart = from};
    LONGLONG reached = from;
    TelaHandle log = 0;
    const TelaResult begun =
        MEDChangeLogReadBegin(access, nullptr, start.LowPart, start.HighPart, &log);
    if (begun == kTelaNoChanges) {
        return IsTelaFailure(MEDChangeLogReadEnd(log, &reached)) ? from : reached;
    }

    ScopeExit abandon([&] {
        if (log) MEDChangeLogReadEnd(log, &reached);
    });
    if (IsTelaFailure(begun)) throw TelaError(begun, where);
    if (begun != kTelaOk || !ReadEntries(log, visit, cancelled, where)) return from;

    abandon.Dismiss();
    CheckTela(MEDChangeLogReadEnd(log, &reached), where);
    return reached;
}
