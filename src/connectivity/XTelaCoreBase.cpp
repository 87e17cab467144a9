#include "connectivity/XTelaCoreBase.h"

#include "connectivity/XTelaError.h"
#include "connectivity/api/TelaBinding.h"

CXTelaHandle::operator TelaHandle() const {
    return IfCurrent(m_value);
}

void CXTelaHandle::Set(TelaHandle handle, const CTelaModulePin& pin) {
    m_value = handle ? std::uint64_t{pin.Load()} << 32 | handle : 0;
}

TelaHandle CXTelaHandle::Take() {
    return IfCurrent(m_value.exchange(0));
}

TelaHandle CXTelaHandle::IfCurrent(std::uint64_t value) const {
    return LoadOf(value) == GetTelaLoadCount(m_family) ? HandleOf(value) : 0;
}

void CheckPinned(const CTelaModulePin& pin, Here where) {
    if (!pin.Module()) throw TelaError(kTelaNotInitialized, where);
}
