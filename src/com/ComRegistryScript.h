#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

// A registry script describes trees of keys with string values:
//
//     HKCR {
//         NoRemove CLSID {
//             ForceRemove '%CLSID%' = s 'the default value' {
//                 val Name = s 'a named value'
//             }
//         }
//     }
//
// Words are set apart by white space. Inside apostrophes, two of them stand for one.

// What each %NAME% stands for; "%%" is a percent sign. A replacement is never read as script, so it
// may hold any character.
using ComReplacements = std::map<std::wstring, std::wstring, std::less<>>;

struct SComRegistryKey {
    enum class Mark { None, NoRemove, ForceRemove };

    struct SValue {
        std::wstring name;  // Empty for the default value.
        std::wstring text;
    };

    std::wstring name;
    Mark mark = Mark::None;
    std::vector<SValue> values;
    std::vector<SComRegistryKey> subkeys;
};

struct SComRegistryTree {
    HKEY root;
    std::vector<SComRegistryKey> keys;
};

// E_INVALIDARG for a malformed script or an unknown replacement.
HRESULT ParseRegistryScript(std::wstring_view script, const ComReplacements& replacements,
                            std::vector<SComRegistryTree>& trees) noexcept;
