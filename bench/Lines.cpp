#include "bench/Lines.h"

namespace bench {

Line RatioLine(const Scale& scale, std::wstring work, double ratio, double limit) {
    return {std::move(work), RatioText(ratio), L"at most " + RatioText(limit),
            !scale.judgesFigures || ratio <= limit};
}

}  // namespace bench
