#pragma once

// Macros, because the resource compiler reads them too.
// NOLINTBEGIN(modernize-macro-to-enum)
#define IDS_PROJECT_NAME 100
#define IDR_APPLICATION_SCRIPT 101
#define IDR_TRANSFER_SCRIPT 103
#define IDR_ENUMERATOR_SCRIPT 104
// NOLINTEND(modernize-macro-to-enum)
