#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "standins/client/Item.h"

namespace client {

// The result of a call that failed and left an error object with error XML.
inline constexpr HRESULT kErrorWithXml = static_cast<HRESULT>(0x80045D53);

// What a call of the component gave.
struct Outcome {
    // Takes the thread's error object if the call failed, so it must follow that call at once.
    static Outcome Of(HRESULT result);

    HRESULT result;
    // From the error object.
    std::wstring errorXml;
    std::wstring errorSource;
    IID errorInterface;
    // The result of Enum, Fetch or GetTransfers.
    Collection items;
};

struct ErrorEntry {
    // A trace entry only names a method that the error passed through.
    bool IsTrace() const { return code == 1005; }

    std::int32_t code;
    std::wstring description;
    // Every child element by name: also sourcefunction, and parameters such as TELAPI_errorcode.
    std::map<std::wstring, std::wstring> attributes;
};

// The entries of error XML, oldest first, as MSXML reads them. Throws if it is not well-formed.
std::vector<ErrorEntry> ErrorEntries(const std::wstring& errorXml);

// The text for a user: that of the newest entry that is no trace entry.
std::wstring ErrorMessage(const std::wstring& errorXml);

}  // namespace client
