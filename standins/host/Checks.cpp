/*
 * Checks how callers pass texts and optional arguments, and throws a Complaint when a rule is
 * broken.
 */
#include "standins/host/Checks.h"

#include <oleauto.h>

namespace host {

std::wstring_view TextOf(BSTR text) {
    // A null BSTR counts as empty: both lengths are 0.
    const std::wstring_view characters = text ? text : L"";
    Require(SysStringByteLen(text) == characters.size() * sizeof(wchar_t),
            "a BSTR with a wrong length prefix");
    return characters;
}

void RequireMissing(const VARIANT& argument) {
    Require(argument.vt == VT_ERROR && argument.scode == DISP_E_PARAMNOTFOUND,
            "an optional argument that is not the missing-argument VARIANT");
}

}  // namespace host
