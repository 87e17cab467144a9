#pragma once

#include "standins/phone/Content.h"
#include "standins/phone/inside/Loan.h"

namespace phone {

// Builds the structure of the metadata's kind in the loan's memory; null for ContentKind::Other.
// The picture is shared with the phone, not copied. Content access's structures may differ from
// their own.
void* LayOut(Loan& loan, const Metadata& metadata, Layout layout, const MetadataSizes& sizes);

}  // namespace phone
