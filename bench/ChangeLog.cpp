// What the product's refresh through content access costs in calls and in memory.

#include "bench/Lines.h"
#include "bench/Measure.h"
#include "bench/Photos.h"
#include "bench/Scene.h"
#include "standins/client/Heap.h"
#include "standins/phone/Calls.h"

namespace bench {
namespace {

constexpr double kPeakHeapLimit = 1.2;

// A refresh after the owner has taken a few photos: the calls that it makes of the API.
std::size_t CallsOfRefresh(int files, int changes) {
    Scene scene;
    PutPhotos(scene.Phone(), files);
    scene.WriteRefreshRecord(scene.Phone().LogPosition());
    TakePhotos(scene.Phone(), changes);

    phone::ResetCounts();
    const client::Collection changed =
        Require(scene.Transfer().Enum(client::kEnumUseContentAccess));
    const std::size_t calls = phone::CallCount();
    Expect(changed.Count() == changes, "The refresh did not list just the changes.");
    return calls;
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

    const std::int64_t before = client::HeapBytes();
    client::Collection listed;
    const std::int64_t peak = PeakHeapBytesDuring([&] { listed = refresh(); });
    const std::int64_t held = client::HeapBytes() - before;
    Expect(listed.Count() == scale.photos, "The full refresh did not list every photo.");
    return RatioLine(scale,
                     L"peak heap of a full refresh of " + std::to_wstring(scale.photos) +
                         L" photos with 16 KB thumbnails, against what the host holds",
                     static_cast<double>(peak - before) / static_cast<double>(held),
                     kPeakHeapLimit);
}

}  // namespace bench
