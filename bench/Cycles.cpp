// Whether a transfer object gives back all that it took.

#include "bench/Lines.h"
#include "bench/Measure.h"
#include "bench/Photos.h"
#include "bench/Scene.h"
#include "standins/client/Heap.h"

namespace bench {
namespace {

constexpr int kPhotos = 3;
constexpr int kWarmUpCycles = 5;
constexpr std::int64_t kGrowthLimit = 64;

// A host's whole use of a transfer: it is found, lists the phone, fetches a photo, and goes.
void Cycle(const phone::Phone& phone) {
    const client::Transfer transfer = TransferOf(phone);
    const client::Collection listed = Require(transfer.Enum());
    Expect(listed.Count() == kPhotos, "The Enum did not list every photo.");
    const client::Collection fetched = Require(transfer.Fetch(client::Collection::Of({listed[0]})));
    Expect(fetched.Count() == 1, "The Fetch did not give the photo.");
}

}  // namespace

Line CycleGrowth(const Scale& scale) {
    Scene scene;
    PutPhotos(scene.Phone(), kPhotos);
    for (int cycle = 0; cycle < kWarmUpCycles; ++cycle) Cycle(scene.Phone());

    const std::int64_t before = client::HeapBytes();
    for (int cycle = 0; cycle < scale.cycles; ++cycle) Cycle(scene.Phone());
    const std::int64_t growth = (client::HeapBytes() - before) / scale.cycles;
    return {L"heap growth over " + std::to_wstring(scale.cycles) +
                L" cycles of create, operate, release",
            std::to_wstring(growth) + L" bytes a cycle",
            L"under " + std::to_wstring(kGrowthLimit) + L" bytes a cycle",
            !scale.judgesFigures || growth < kGrowthLimit};
}

}  // namespace bench
