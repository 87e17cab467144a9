// Whether an Enum's time per item stays the same as the phone fills up.

#include "bench/Lines.h"
#include "bench/Measure.h"
#include "bench/Photos.h"
#include "bench/Scene.h"

namespace bench {
namespace {

constexpr int kDeepFolders = 50;
constexpr double kPerItemLimit = 1.3;

// Each turn begins with the last one's result gone, as it would be in a host that has taken it.
double SecondsPerItem(int turns, int files, int depth) {
    Scene scene;
    PutPhotos(scene.Phone(), files, depth);
    const double seconds = MedianSeconds(
        turns,
        [&] {
            Expect(Require(scene.Transfer().Enum()).Count() == files,
                   "The Enum did not list every file.");
        },
        [&] { scene.DropResult(); });
    return seconds / files;
}

}  // namespace

Line EnumPerItem(const Scale& scale, bool deep) {
    const int depth = deep ? kDeepFolders : 1;
    // In the order in which a phone fills up, so that the smaller count does not run in the heap
    // that the larger one has left.
    const double few = SecondsPerItem(scale.quickTrials, scale.fewFiles, depth);
    const double many = SecondsPerItem(scale.trials, scale.manyFiles, depth);
    const double ratio = many / few;
    return RatioLine(scale,
                     L"Enum's time per item at " + std::to_wstring(scale.manyFiles) +
                         L" files against " + std::to_wstring(scale.fewFiles) +
                         (deep ? L", 50 folders deep" : L", flat"),
                     ratio, kPerItemLimit);
}

}  // namespace bench
