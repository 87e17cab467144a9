// What the product's refresh through content access costs in calls, in time and in memory.

#include <cstdint>
#include <optional>

#include "bench/HeapCount.h"
#include "bench/Lines.h"
#include "bench/Measure.h"
#include "bench/Photos.h"
#include "bench/Scene.h"
#include "standins/phone/Calls.h"

namespace bench {
namespace {

constexpr double kPeakHeapLimit = 1.2;
constexpr double kPerItemLimit = 1.3;

client::Collection Refresh(const Scene& scene) {
    return Require(scene.Transfer().Enum(client::kEnumUseContentAccess));
}

// Lets the product refresh the phone in full, and then its owner take photos. The record that the
// product wrote makes its next refresh read the change log from there; it is returned.
std::wstring RefreshThenChange(Scene& scene, int files, int changes) {
    PutPhotos(scene.Phone(), files);
    Expect(Refresh(scene).Count() == files, "The full refresh did not list every photo.");
    scene.DropResult();
    std::wstring record = scene.RefreshRecord();
    Expect(!record.empty(), "The full refresh left no record.");
    TakePhotos(scene.Phone(), changes);
    return record;
}

void ExpectChanges(const client::Collection& listed, int changes) {
    Expect(listed.Count() == changes, "The refresh did not list just the changes.");
}

// The calls that the refresh of the changes makes of the API.
std::size_t CallsOfRefresh(int files, int changes) {
    Scene scene;
    RefreshThenChange(scene, files, changes);
    phone::ResetCounts();
    const client::Collection listed = Refresh(scene);
    const std::size_t calls = phone::CallCount();
    ExpectChanges(listed, changes);
    return calls;
}

// Each turn begins with the product's record back as it wrote it, and with the last result gone,
// as it would be in a host that has taken it.
Spread SecondsPerChange(int turns, int files, int changes) {
    Scene scene;
    const std::wstring record = RefreshThenChange(scene, files, changes);
    std::optional<client::Collection> listed;
    const Step refresh{[&] { listed = Refresh(scene); },
                       [&] {
                           ExpectChanges(*listed, changes);
                           listed.reset();
                       }};
    return SecondsOver(turns, {refresh},
                       [&] {
                           scene.DropResult();
                           scene.WriteRefreshRecord(record);
                       }) /
           changes;
}

// What the host's result holds: the bytes that go back once neither the host nor the transfer
// holds it. What the product itself keeps after the work stays, and so counts against it, as it
// would not if the peak were set against all that the work left held.
std::int64_t BytesOfResult(const Scene& scene, client::Collection& result) {
    const HeapGrowth dropped = HeapGrowthDuring([&] {
        result = {};
        scene.DropResult();
    });
    return -dropped.held;
}

}  // namespace

Line RefreshCalls(const Scale& scale) {
    const std::size_t few = CallsOfRefresh(scale.fewestFiles, scale.changes);
    const std::size_t many = CallsOfRefresh(scale.manyFiles, scale.changes);
    return {L"API calls of a refresh with " + std::to_wstring(scale.changes) + L" changes, at " +
                std::to_wstring(scale.manyFiles) + L" files against " +
                std::to_wstring(scale.fewestFiles),
            std::to_wstring(many) + L" against " + std::to_wstring(few), L"the same number",
            many == few};
}

// The smaller phone first, so that it does not run in the heap that the larger one has left.
Line RefreshPerItem(const Scale& scale) {
    const double few =
        SecondsPerChange(scale.quickTurns, scale.fewestFiles, scale.timedChanges).median;
    const Spread many = SecondsPerChange(scale.quickTurns, scale.manyFiles, scale.timedChanges);
    return ScalingLine(scale,
                       L"refresh's time per change, " + std::to_wstring(scale.timedChanges) +
                           L" changes at " + std::to_wstring(scale.manyFiles) + L" files against " +
                           std::to_wstring(scale.fewestFiles),
                       many / few, kPerItemLimit);
}

Line RefreshPeakHeap(const Scale& scale) {
    constexpr DWORD kThumbnailBytes = 16 << 10;
    Scene scene;
    PutPhotos(scene.Phone(), scale.photos, 1, kThumbnailBytes);
    const auto refresh = [&] {
        return Require(scene.Transfer().Enum(client::kEnumUseContentAccess));
    };
    // What the product keeps from its first use of content access is not the refresh's.
    refresh();
    scene.DropResult();
    scene.DeleteRefreshRecord();

    client::Collection listed;
    const HeapGrowth growth = HeapGrowthDuring([&] { listed = refresh(); });
    Expect(listed.Count() == scale.photos, "The full refresh did not list every photo.");
    const std::int64_t result = BytesOfResult(scene, listed);
    Expect(result > 0, "The result of the refresh held no memory.");
    return RatioLine(scale,
                     L"peak heap of a full refresh of " + std::to_wstring(scale.photos) +
                         L" photos with 16 KB thumbnails, against what the host holds",
                     static_cast<double>(growth.peak) / static_cast<double>(result),
                     kPeakHeapLimit);
}

}  // namespace bench
