#pragma once

#include <string_view>

#include "utility/XBuf.h"

// Replaces the bytes of the buffer by the decoded text. Foreign characters are skipped.
void DecodeBase64(std::wstring_view text, CXBuf& bytes);
