#pragma once

#include <cstdint>
#include <string>

#include "utility/XLogRecord.h"

// What is logged where. Each level is the highest that its back end writes.
struct CXLogConfig {
    // Both are static texts. The name is that of the event source and of the settings' key.
    const wchar_t* name = L"Quorvane software";
    const wchar_t* version = L"";

    CXLogLevel eventLogLevel = CXLogLevel::Warning;
    CXLogLevel fileLogLevel = CXLogLevel::None;
    std::wstring file;                     // empty for no log file
    std::uint32_t fileMaxSize = 0x100000;  // bytes

    // Keeps the name and the version.
    void SetDefaults() noexcept;
    // From the current user's registry. What cannot be read has its default.
    void ReadConfig() noexcept;
};
