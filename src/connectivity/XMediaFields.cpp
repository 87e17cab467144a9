#include "connectivity/XMediaFields.h"

#include <algorithm>

#include "utility/XText.h"

SImageFields::SImageFields(const MED_IMAGE_DATA& data)
    : structSize(data.size), exifValues(std::to_array(data.exifValues)) {
    std::ranges::transform(data.texts, texts.begin(), TextOrEmpty);
}

SAudioFields::SAudioFields(const MED_AUDIO_DATA& data)
    : structSize(data.size),
      audioValue1(data.audioValue1),
      durationMs(data.durationMs),
      albumArtSize(data.albumArtSize),
      audioValue2(data.audioValue2) {
    std::ranges::transform(data.texts, texts.begin(), TextOrEmpty);
}
