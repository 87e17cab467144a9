#pragma once

#include <optional>

#include "connectivity/api/TelaApi.h"
#include "utility/XSourcePosition.h"

// Owns one reference on a family of the API, or none.
class CXTelaFamilyReference {
public:
    CXTelaFamilyReference() = default;
    // Initialises the family. A failure is raised, and leaves no reference behind.
    CXTelaFamilyReference(TelaFamily family, LONG version, Here where = {});
    CXTelaFamilyReference(CXTelaFamilyReference&& other) noexcept;
    CXTelaFamilyReference& operator=(CXTelaFamilyReference&& other) noexcept;
    ~CXTelaFamilyReference() { Reset(); }

    explicit operator bool() const { return m_family.has_value(); }
    void Reset() noexcept;

private:
    std::optional<TelaFamily> m_family;
};
