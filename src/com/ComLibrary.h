#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The library, or program, that this code is linked into.

HMODULE GetLibraryHandle() noexcept;

// Keeps the library loaded until a matching FreeLibrary.
bool AddLibraryReference() noexcept;

HRESULT GetLibraryPath(std::wstring& path) noexcept;

// The bytes stay valid while the library is loaded.
HRESULT FindLibraryResource(const wchar_t* type, WORD id, std::string_view& bytes) noexcept;
