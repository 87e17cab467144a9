#pragma once

#include <array>
#include <string>

#include "bench/FloorHost.h"
#include "connectivity/api/TelaMetadata.h"

namespace bench {

// A photo's metadata, copied out of the API's structure.
struct ImageMetadata {
    // Of content access, whose structure has every slot.
    explicit ImageMetadata(const MED_IMAGE_DATA& image);
    // Of the file system, whose structure has only the texts that the floor writes and ends after
    // its word at 0x100. The same layout otherwise.
    static ImageMetadata OfFileSystem(const MED_IMAGE_DATA& image);

    std::array<DWORD, std::size(MED_IMAGE_DATA{}.exifValues)> words;
    std::array<std::wstring, std::size(MED_IMAGE_DATA{}.texts)> texts;
    std::string thumbnail;

private:
    ImageMetadata() = default;
};

// Writes a photo's metadata into its item as the product must: every word of the table, and each
// text that is not empty.
void WriteImageMetadata(const Bag& bag, const ImageMetadata& image);

}  // namespace bench
