#include "connectivity/XTelaFamilyReference.h"

#include <utility>

#include "connectivity/XTelaError.h"
#include "connectivity/api/TelaBinding.h"

CXTelaFamilyReference::CXTelaFamilyReference(TelaFamily family, LONG version, Here where)
    : m_family(family) {
    const TelaResult result = InitializeTelaFamily(family, version, nullptr);
    // The binding counts a failed attempt too.
    if (result != kTelaOk) Reset();
    CheckTela(result, where);
}

CXTelaFamilyReference::CXTelaFamilyReference(CXTelaFamilyReference&& other) noexcept
    : m_family(std::exchange(other.m_family, std::nullopt)) {}

CXTelaFamilyReference& CXTelaFamilyReference::operator=(CXTelaFamilyReference&& other) noexcept {
    Reset();
    m_family = std::exchange(other.m_family, std::nullopt);
    return *this;
}

void CXTelaFamilyReference::Reset() noexcept {
    if (const auto family = std::exchange(m_family, std::nullopt)) TerminateTelaFamily(*family, 0);
}
