/*
 * Converts between strings and buffers, so that tests can state and compare contents as text.
 */
#pragma once

#include <string>
#include <string_view>

#include "utility/XBufMalloc.h"

inline CXBufMalloc BufferOf(std::string_view bytes) {
    CXBufMalloc buffer;
    buffer.Copy(bytes.data(), bytes.size());
    return buffer;
}

/* The result is a string of its own and may outlive the buffer. */
inline std::string BytesIn(const CXBuf& buffer) {
    return std::string(CXBufReader(buffer).Bytes());
}
