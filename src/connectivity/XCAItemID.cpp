#include "connectivity/XCAItemID.h"

#include <algorithm>

#include "connectivity/XTelaArray.h"
#include "utility/XGUID.h"

CXCAItemID::CXCAItemID(const MED_ITEM_ID* id) {
    if (!id) return;
    structSize = id->size;
    folderID = id->folderID;
    idValue1 = id->idValue1;
    const std::span given = ArrayOrEmpty(id->bytes, id->byteCount);
    bytes.assign(given.begin(), given.end());
    idValue2 = id->idValue2;
}

std::wstring CXCAItemID::Text() const {
    GUID guid{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), sizeof guid), reinterpret_cast<BYTE*>(&guid));
    return CXGUID::GUIDToString(guid);
}

MED_ITEM_ID CXCAItemID::ToApi() const {
    return {.size = structSize,
            .folderID = folderID,
            .idValue1 = idValue1,
            .byteCount = bytes.size(),
            .bytes = bytes.empty() ? nullptr : bytes.data(),
            .idValue2 = idValue2};
}

CXCAIDInfo::CXCAIDInfo(const MED_ID_LIST* list)
    : ids(RecordsOf<CXCAItemID>(list->ids, list->count)) {}
