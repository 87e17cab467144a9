#pragma once

#include <windows.h>

#include <cstdint>

// Returned by a COM method whose error object holds the XML of a CXException.
inline constexpr HRESULT XE_EXCEPTION_XML = static_cast<HRESULT>(0x80045D53);

// A numbered error with its fixed text. Hosts match both, so neither may change.
struct SXError {
    std::int32_t code;
    const wchar_t* text;
};

namespace XErrorCode {

inline constexpr SXError Unhandled{
    1001, L"Unhandled exception caught (Possibly caused by access violation)"};
inline constexpr SXError StdException{1002, L"std exception caught: "};
inline constexpr SXError NarrowStringException{1003, L"char* exception caught: "};
inline constexpr SXError WideStringException{1004, L"wchar_t* exception caught: "};
inline constexpr SXError Stacktrace{1005, L"Stacktrace."};
inline constexpr SXError Undefined{1006, L"Undefined error."};
inline constexpr SXError InvalidParameter{1010, L"Invalid function parameter."};
inline constexpr SXError NotInitialized{1013, L"Object not initialized."};
inline constexpr SXError InvalidVariantType{1015, L"Invalid variant type"};
inline constexpr SXError OpenFile{1016, L"Failed to open file."};
inline constexpr SXError CreateFolder{2001, L"Failed to create directory."};
inline constexpr SXError TimeConversion{2002, L"Time conversion failed."};
inline constexpr SXError OpenRegistryKey{2004, L"Failed to open registry key."};
inline constexpr SXError FileNotOpen{2006, L"File not open."};
inline constexpr SXError ArrayNotLocked{2007, L"Array not locked."};
inline constexpr SXError FileMove{2008, L"Failed to move file."};
inline constexpr SXError LockMismatch{2011, L"GlobalMem locking failed, Lock/Unlock mismatch."};
inline constexpr SXError FileDelete{2012, L"Failed to delete file."};
inline constexpr SXError FileTime{2013, L"Failed to get file time."};
inline constexpr SXError ReadRegistryValue{2014, L"Failed to read registry value."};
inline constexpr SXError WriteRegistryValue{2015, L"Failed to write registry value."};
inline constexpr SXError UnsupportedXSDType{2018, L"Unsupported XSD type for VARIANT conversion."};
inline constexpr SXError DeleteRegistryKey{2019, L"Failed to delete registry key."};
inline constexpr SXError DeleteRegistryValue{2020, L"Failed to delete registry value."};

}  // namespace XErrorCode
