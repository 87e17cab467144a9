#pragma once

#include <windows.h>

#include <map>
#include <string>

// A key and everything below it. Each key appears as its relative path ("", "Sub", "Sub\Deeper")
// with its default value, each named value as "<path>@<name>". Empty when the key is missing.
using RegistryTree = std::map<std::wstring, std::wstring>;

// A value that is no REG_SZ fails the test.
RegistryTree ReadRegistryTree(HKEY root, const std::wstring& path);
