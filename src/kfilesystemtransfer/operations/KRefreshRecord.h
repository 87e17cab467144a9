#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The registry key that tells up to which position of a phone's change log the host has been
// informed. Position 0 asks for a full refresh.
//
// A phone whose serial number is empty, too long for a key's name or would name another key has
// no record: it always reads as 0, and nothing is written or deleted.
class CKRefreshRecord {
public:
    explicit CKRefreshRecord(std::wstring_view serialNumber);

    // Creates a record that is missing. One that cannot be read counts as 0.
    std::int64_t Read() const;
    void Write(std::int64_t position) const;
    void Delete() const;

private:
    std::wstring m_keyPath;  // empty: no record
};
