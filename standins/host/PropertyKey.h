#pragma once

#include <windows.h>

#include <wtypes.h>

#include <string>

namespace host {

// A property's name and namespace. Each pair is stored once for all items, so an item stays small
// and tells its properties apart by address.
struct PropertyKey {
    // The result lives as long as the library.
    static const PropertyKey& Of(BSTR name, BSTR ns);

    std::wstring name;
    std::wstring ns;
};

}  // namespace host
