#pragma once

#include <string_view>

// Tells a debugger, if there is one, the first 31 characters of the calling thread's name.
void AnnounceThreadName(std::wstring_view name) noexcept;
