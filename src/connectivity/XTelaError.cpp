#include "connectivity/XTelaError.h"

#include "connectivity/XTelaCore.h"
#include "utility/XString.h"

namespace {

constexpr std::wstring_view kDescriptionParameter = L"TELAPI_errordesc";
constexpr std::wstring_view kResultParameter = L"TELAPI_errorcode";

std::int32_t EntryCodeOf(TelaResult result) {
    constexpr std::int32_t kApiFailed = 47001;
    constexpr std::int32_t kDeviceMemoryFull = 47005;
    constexpr std::int32_t kConnectionLost = 47006;

    switch (result) {
        case kTelaDeviceMemoryFull:
            return kDeviceMemoryFull;
        case kTelaConnectionLost:
            return kConnectionLost;
        case kTelaTimeout:
        case kTelaFolderExists:
            return static_cast<std::int32_t>(result);
        default:
            return kApiFailed;
    }
}

}  // namespace

CXException CreateTelaAPIException(std::wstring_view description, TelaResult result, Here where) {
    return CXException(description, EntryCodeOf(result), where)
        .AddParameter(kDescriptionParameter, description)
        .AddParameter(kResultParameter, static_cast<std::int32_t>(result), /*hexadecimal=*/true);
}

CXException TelaError(TelaResult result, Here where) {
    return CreateTelaAPIException(CXTelaCore::GetErrorDescription(result), result, where);
}

TelaResult TelaResultOf(const CXException& error) {
    return static_cast<TelaResult>(
        CXStringHelper::HexStringToInt(error.GetAttribute(kResultParameter)));
}

bool HasTelaResult(const CXException& error, TelaResult result) {
    return error.HasAttributeValue(kResultParameter, static_cast<std::int32_t>(result));
}
