// Whether an Enum's time per item stays the same as the phone fills up.

#include "bench/Lines.h"
#include "bench/Measure.h"
#include "bench/Photos.h"
#include "bench/Scene.h"

namespace bench {
namespace {

constexpr int kDeepFolders = 50;
constexpr double kPerItemLimit = 1.3;

double SecondsPerItem(const Scale& scale, int files, int depth) {
    Scene scene;
    PutPhotos(scene.Phone(), files, depth);
    std::vector<double> times;
    times.reserve(scale.trials);
    for (int trial = 0; trial < scale.trials; ++trial) {
        times.push_back(SecondsOf([&] {
            Expect(Require(scene.Transfer().Enum()).Count() == files,
                   "The Enum did not list every file.");
        }));
    }
    return Median(times) / files;
}

}  // namespace

Line EnumPerItem(const Scale& scale, bool deep) {
    const int depth = deep ? kDeepFolders : 1;
    const double ratio = SecondsPerItem(scale, scale.manyFiles, depth) /
                         SecondsPerItem(scale, scale.fewFiles, depth);
    return RatioLine(scale,
                     L"Enum's time per item at " + std::to_wstring(scale.manyFiles) +
                         L" files against " + std::to_wstring(scale.fewFiles) +
                         (deep ? L", 50 folders deep" : L", flat"),
                     ratio, kPerItemLimit);
}

}  // namespace bench
