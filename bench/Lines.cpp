#include "bench/Lines.h"

namespace bench {
namespace {

// "1.034 x, quarters 0.998 x and 1.071 x"
std::wstring SpreadText(const Spread& ratio) {
    return RatioText(ratio.median) + L", quarters " + RatioText(ratio.lower) + L" and " +
           RatioText(ratio.upper);
}

}  // namespace

Line RatioLine(const Scale& scale, std::wstring work, double ratio, double limit) {
    return {std::move(work), RatioText(ratio), L"at most " + RatioText(limit),
            !scale.judgesFigures || ratio <= limit};
}

Line FloorLine(const Scale& scale, std::wstring work, const Spread& ratio,
               const FloorLimits& limits) {
    return {std::move(work), SpreadText(ratio),
            L"median at most " + RatioText(limits.median) + L", upper quarter under " +
                RatioText(limits.upper),
            !scale.judgesFigures || (ratio.median <= limits.median && ratio.upper < limits.upper)};
}

Line ScalingLine(const Scale& scale, std::wstring work, const Spread& ratio, double limit) {
    return {std::move(work), SpreadText(ratio), L"median at most " + RatioText(limit),
            !scale.judgesFigures || ratio.median <= limit};
}

}  // namespace bench
