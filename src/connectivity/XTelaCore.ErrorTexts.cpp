#include "connectivity/XTelaCore.h"

#include <algorithm>

#include "utility/XCatchChain.h"

namespace {

struct SErrorText {
    TelaResult result;
    const wchar_t* text;
};

// Hosts see these texts, so their spelling and their trailing spaces stay as they are.
constexpr SErrorText kErrorTexts[] = {
    {0x80100000, L"DLL initialization failed"},
    {0x80100002, L"Failed to get connection to System."},
    {0x80100004, L"API is not initialized"},
    {0x80100005, L"Failed, not supported API version"},
    {0x80100006, L"Failed, not supported manufacturer"},
    {0x80100010, L"Failed, unknown error"},
    {0x80100011, L"Failed, unknown error from Device"},
    {0x80100012, L"Required pointer is invalid"},
    {0x80100013, L"Invalid Parameter value "},
    {0x80100014, L"Invalid HANDLE"},
    {0x80100015, L"Memory allocation failed in PC"},
    {0x80100016, L"Failed, Called interface was marshalled for a different thread."},
    {0x80100020, L"Operation cancelled by TelaAPI-User"},
    {0x80100021, L"No running functions"},
    {0x80100022, L"Operation failed because of timeout"},
    {0x80100023, L"Device do not support operation"},
    {0x80100024, L"TelaAPI do not support operation (not implemented)"},
    {0x80200000, L"Given phone is not connected (refresh device list)"},
    {0x80200001, L"Phone is connected but not via given Media"},
    {0x80200002, L"Phone is not connected with given DevID"},
    {0x80200003, L"Connection type was invalid"},
    {0x80200004, L"Device do not support connection type"},
    {0x80200005, L"Other application is recerved connection"},
    {0x80200006, L"Connection is lost to Device"},
    {0x80200007, L"Connection removed, other application is reserved connection."},
    {0x80200008, L"Connection failed, unknown reason"},
    {0x80200009, L"Connection removed, PC goes suspend state"},
    {0x8020000A, L"Friendly name already exist"},
    {0x8020000B,
     L"Failed, target media is active but it is not working (e.g. BT-hardware stopped or removed)"},
    {0x8020000C, L"Failed, cache is not available (TELASearchDevices)"},
    {0x8020000D, L"Failed, target media is active (or ready yet)"},
    {0x80200100, L"Failed, pairing failed"},
    {0x80200101, L"Failed, wrong password on device. "},
    {0x80200102, L"Failed, password includes invalid characters or missing. "},
    {0x80300000, L"All items are listed"},
    {0x80300001, L"Device memory full"},
    {0x80400001, L"File name includes invalid characters in Device or PC"},
    {0x80400002, L"Max unicode charaters in File name (includes current/target path) "},
    {0x80400003, L"File is already exits in Device or PC"},
    {0x80400004, L"File does not exits in Device or PC"},
    {0x80400005, L"Not allow to perform required operation to file in Device "},
    {0x80400006, L"Not allow to perform required operation to file in Device"},
    {0x80400007, L"Other application is recerved file in Device or PC"},
    {0x80400008, L"Device reject the operation because file size is too big"},
    {0x80400009, L"Device reject the operation because file unsupported type"},
    {0x8040000A, L"Not allow to perform required operation to file in PC "},
    {0x8040000B,
     L"File move or rename: File is copied to target path with new name but remove the source file "
     L"failed. "},
    {0x80500000, L"Device's folder contain invalid data"},
    {0x80500001, L"Current/Target folder is invalid in device (e.g MMC card removed). "},
    {0x80500002, L"Current/Target folder max unicode charaters count is limited to "},
    {0x80500003, L"Folder name includes invalid characters in Device or PC"},
    {0x80500004, L"Folder already exits in target folder"},
    {0x80500005, L"Folder not found (PC/Device)"},
    {0x80500006, L"Not allow to perform required operation to folder in Devic"},
    {0x80500007, L"Not allow to perform required operation because folder is not empty"},
    {0x80500008, L"Not allow to perform required operation to folder in PC"},
    {0x80600000, L"Can not start Device's installer"},
    {0x80700000, L"Failed, device rejects the operation. Maybe device's UI was not IDLE-state."},
    {0x80700001, L"Failed, device's SA sync client is busy."},
    {0x80700002, L"Failed, device rejects the operation. No permission."},
    {0x80700003, L"Failed, device rejects the operation. Device is locked."},
    {0x80700004,
     L"Failed, device rejects the operation. Maybe settings in Sync profile are wrong on Device."},
};

}  // namespace

std::wstring CXTelaCore::GetErrorDescription(TelaResult result) try {
    const auto* const found = std::ranges::find(kErrorTexts, result, &SErrorText::result);
    return found != std::end(kErrorTexts) ? found->text : L"No error description available.";
} catch (...) {
    RethrowTraced();
}
