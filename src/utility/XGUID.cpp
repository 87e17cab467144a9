#include "utility/XGUID.h"

#include <objbase.h>

#include <array>
#include <tuple>

#include "utility/XScopeExit.h"
#include "utility/XSystemError.h"
#include "utility/XText.h"

bool CompareGUIDLess::operator()(const GUID& a, const GUID& b) const {
    const auto fields = [](const GUID& guid) {
        return std::tuple(guid.Data1, guid.Data2, guid.Data3, std::to_array(guid.Data4));
    };
    return fields(a) < fields(b);
}

std::wstring CXGUID::GUIDToString(const GUID& guid, bool stripBraces) {
    wchar_t* text = nullptr;
    const ScopeExit release([&] { CoTaskMemFree(text); });
    CheckHResult(StringFromCLSID(guid, &text));
    return std::wstring(stripBraces ? TrimText(text, L"{}") : text);
}

GUID CXGUID::StringToGUID(std::wstring_view text) {
    GUID guid{};
    if (text.empty()) return guid;

    std::wstring braced(text);
    if (!text.starts_with(L'{') && !text.ends_with(L'}')) braced = L'{' + braced + L'}';
    CheckHResult(CLSIDFromString(braced.c_str(), &guid));
    return guid;
}
