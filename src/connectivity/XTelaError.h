#pragma once

#include <string_view>

#include "connectivity/api/TelaResult.h"
#include "utility/XException.h"

// The error for a failed API call. It carries the API's code in the parameter TELAPI_errorcode,
// whatever code its entry has.
CXException CreateTelaAPIException(std::wstring_view description, TelaResult result,
                                   Here where = {});

// The same, with the API's own text for the code.
CXException TelaError(TelaResult result, Here where = {});

inline void CheckTela(TelaResult result, Here where = {}) {
    if (result != kTelaOk) throw TelaError(result, where);
}

// The API code of the oldest entry that has one; 0 for an error that did not come from the API.
TelaResult TelaResultOf(const CXException& error);

// Whether any entry carries this API code.
bool HasTelaResult(const CXException& error, TelaResult result);
