#pragma once

#include <array>
#include <string>

#include "bench/FloorHost.h"
#include "connectivity/api/TelaMetadata.h"

namespace bench {

// A photo's metadata, copied out of the API's structure.
struct ImageMetadata {
    explicit ImageMetadata(const MED_IMAGE_DATA& image);

    std::array<DWORD, std::size(MED_IMAGE_DATA{}.exifValues)> words;
    std::array<std::wstring, std::size(MED_IMAGE_DATA{}.texts)> texts;
    std::string thumbnail;
};

// Writes a photo's metadata into its item as the product must: every word of the table, and each
// text that is not empty.
void WriteImageMetadata(const Bag& bag, const ImageMetadata& image);

}  // namespace bench
