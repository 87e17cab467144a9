#pragma once

#include <cstdint>

namespace client {

// What all heaps of the process hold at this moment, in bytes. A walk locks each heap in turn.
std::int64_t HeapBytes();

}  // namespace client
