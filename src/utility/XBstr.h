#pragma once

#include <windows.h>

#include <oleauto.h>

#include <memory>
#include <new>
#include <string_view>

struct SBstrFreer {
    void operator()(BSTR text) const { SysFreeString(text); }
};

// Owns a BSTR.
using UniqueBstr = std::unique_ptr<OLECHAR, SBstrFreer>;

// A new BSTR with the text; never a null one.
inline UniqueBstr MakeBstr(std::wstring_view text) {
    UniqueBstr copy(SysAllocStringLen(text.data(), text.size()));
    if (!copy) throw std::bad_alloc();
    return copy;
}
