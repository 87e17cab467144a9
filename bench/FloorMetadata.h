#pragma once

#include "bench/FloorHost.h"
#include "connectivity/api/TelaMetadata.h"

namespace bench {

// Writes a photo's metadata into its item as the product must: every word of the table, and each
// text that is not empty.
void WriteImageMetadata(const Bag& bag, const MED_IMAGE_DATA& image);

}  // namespace bench
