#include "bench/Lines.h"

namespace bench {
namespace {

constexpr double kFloorMedianLimit = 1.10;
constexpr double kFloorUpperLimit = 1.15;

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

Line FloorLine(const Scale& scale, std::wstring work, const Spread& ratio) {
    return {std::move(work), SpreadText(ratio),
            L"median at most " + RatioText(kFloorMedianLimit) + L", upper quarter under " +
                RatioText(kFloorUpperLimit),
            !scale.judgesFigures ||
                (ratio.median <= kFloorMedianLimit && ratio.upper < kFloorUpperLimit)};
}

Line ScalingLine(const Scale& scale, std::wstring work, const Spread& ratio, double limit) {
    return {std::move(work), SpreadText(ratio), L"median at most " + RatioText(limit),
            !scale.judgesFigures || ratio.median <= limit};
}

}  // namespace bench
