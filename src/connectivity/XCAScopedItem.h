#pragma once

#include "connectivity/api/TelaStubs.h"

// An item of the API's, for one read. It goes back at the end of the scope, also after a failure.
class CXCAScopedItem {
public:
    explicit CXCAScopedItem(TelaHandle access) : m_access(access) {}
    ~CXCAScopedItem() { MEDFreeItemData(m_access, kTelaItemFormat, &m_item); }

    CXCAScopedItem(const CXCAScopedItem&) = delete;
    CXCAScopedItem& operator=(const CXCAScopedItem&) = delete;

    TelaResult Read(TelaHandle operation, const MED_ITEM_ID& id, ItemReadOptions options) {
        return MEDReadItem(operation, &id, static_cast<DWORD>(options), kTelaItemFormat, &m_item);
    }

    // Empty until it has been read.
    const MED_ITEM& Get() const { return m_item; }

private:
    CTelaModulePin m_pin{TelaFamily::MEDAPI};
    TelaHandle m_access;
    MED_ITEM m_item{.size = sizeof m_item};
};
