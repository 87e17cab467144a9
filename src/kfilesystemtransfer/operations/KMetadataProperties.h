#pragma once

#include "connectivity/XCAMetaData.h"
#include "host/KItem.h"

// Write what the phone tells about a file into its item, for both kinds of Enum. A property that
// the phone has no value for stays as it was.

void WriteMetadata(const CKItem& item, const SImageFields& image);
void WriteMetadata(const CKItem& item, const SAudioFields& audio);
void WriteMetadata(const CKItem& item, const CXCAVideoMetaData& video);

// Writes nothing for an empty one.
void WriteThumbnail(const CKItem& item, const CXBuf& thumbnail);
