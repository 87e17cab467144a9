#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The order of every map keyed by a GUID: field by field, as unsigned numbers.
struct CompareGUIDLess {
    bool operator()(const GUID& a, const GUID& b) const;
};

class CXGUID {
public:
    // In capitals.
    static std::wstring GUIDToString(const GUID& guid, bool stripBraces = false);
    // Takes the text with or without its braces. An empty text is GUID_NULL.
    static GUID StringToGUID(std::wstring_view text);
};
