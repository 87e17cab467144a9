// Whether an Enum's time per item stays the same as the phone fills up.

#include <optional>

#include "bench/Lines.h"
#include "bench/Measure.h"
#include "bench/Photos.h"
#include "bench/Scene.h"

namespace bench {
namespace {

constexpr int kDeepFolders = 50;
constexpr double kPerItemLimit = 1.3;

// Each turn begins with the last one's result gone, as it would be in a host that has taken it.
Spread SecondsPerItem(int turns, int files, int depth) {
    Scene scene;
    PutPhotos(scene.Phone(), files, depth);
    std::optional<client::Collection> listed;
    const Step walk{[&] { listed = Require(scene.Transfer().Enum()); },
                    [&] {
                        Expect(listed->Count() == files, "The Enum did not list every file.");
                        listed.reset();
                    }};
    return SecondsOver(turns, {walk}, [&] { scene.DropResult(); }) / files;
}

}  // namespace

Line EnumPerItem(const Scale& scale, bool deep) {
    const int depth = deep ? kDeepFolders : 1;
    // In the order in which a phone fills up, so that the smaller count does not run in the heap
    // that the larger one has left.
    const double few = SecondsPerItem(scale.quickTurns, scale.fewFiles, depth).median;
    const Spread many = SecondsPerItem(scale.scalingTurns, scale.manyFiles, depth);
    return ScalingLine(scale,
                       L"Enum's time per item at " + std::to_wstring(scale.manyFiles) +
                           L" files against " + std::to_wstring(scale.fewFiles) +
                           (deep ? L", 50 folders deep" : L", flat"),
                       many / few, kPerItemLimit);
}

}  // namespace bench
