#include "connectivity/XPhoneTime.h"

#include "utility/XException.h"
#include "utility/XTime.h"

namespace {

constexpr FILETIME kNoDate{};

}  // namespace

std::optional<DATE> ConvertedPhoneTime(const FILETIME& time) {
    try {
        return CXTime::FileTimeToVariantTime(time);
    } catch (const CXException&) {
        return std::nullopt;  // its only error is that the time cannot be converted
    }
}

DATE PhoneTimeOrNoDate(const FILETIME& time) {
    if (const std::optional<DATE> date = ConvertedPhoneTime(time)) return *date;
    return CXTime::FileTimeToVariantTime(kNoDate);
}
