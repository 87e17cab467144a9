// Whether a transfer object gives back all that it took.

#include <fstream>

#include "bench/AbortedFetch.h"
#include "bench/Census.h"
#include "bench/Lines.h"
#include "bench/Photos.h"
#include "bench/Scene.h"

namespace bench {
namespace {

using client::Collection;
using client::Item;

constexpr int kPhotos = 3;
constexpr int kWarmUpCycles = 5;
constexpr std::int64_t kHeapGrowthLimit = 64;
constexpr DWORD kTrackBytes = 64 << 10;
constexpr DWORD kVideoBytes = 64 << 20;
constexpr wchar_t kVideo[] = LR"(E:\Videos\Concert.mp4)";

// The phone and the PC file that every cycle works on.
class CycleScene {
public:
    CycleScene();
    void Cycle();

private:
    Collection SendTrackWithPlaylist(const client::Transfer& transfer);

    Scene m_scene;
    const std::filesystem::path m_track;
    const Collection m_video;
};

CycleScene::CycleScene()
    : m_track(m_scene.Folder() / L"Track.mp3"),
      m_video(Collection::Of({Item::Create()
                                  .SetText(client::prop::StoragePath, kVideo)
                                  .SetText(client::prop::ItemType, L"video/mp4")
                                  .SetInteger(client::prop::Size, kVideoBytes)})) {
    PutPhotos(m_scene.Phone(), kPhotos);
    m_scene.Phone().AddFile(kVideo, {.bytes = phone::Bytes::Generated(kVideoBytes)});
    std::ofstream(m_track, std::ios::binary) << phone::Bytes::Generated(kTrackBytes).All();
}

// A host's whole use of a transfer: it is found, lists the phone in each way, fetches a photo,
// sends a track with a playlist and deletes both, aborts a copy, and goes. What the phone noted
// of it is forgotten, for the phone is no part of the product.
void CycleScene::Cycle() {
    const client::Transfer transfer = TransferOf(m_scene.Phone());
    const Collection listed = Require(transfer.Enum());
    Expect(listed.Count() == kPhotos + 1, "The walk did not list every file.");

    m_scene.DeleteRefreshRecord();
    Expect(Require(transfer.Enum(client::kEnumUseContentAccess)).Count() == kPhotos + 1,
           "The full refresh did not list every file.");
    TakePhotos(m_scene.Phone(), 1);
    Expect(Require(transfer.Enum(client::kEnumUseContentAccess)).Count() == 1,
           "The refresh did not list just the change.");

    Expect(Require(transfer.Fetch(Collection::Of({listed[0]}))).Count() == 1,
           "The Fetch did not give the photo.");
    const Collection sent = SendTrackWithPlaylist(transfer);
    Require(transfer.Delete(sent));
    Expect(m_scene.Phone().Playlists().empty(), "The Delete left the playlist on the phone.");
    Expect(m_scene.Phone().Files().size() == kPhotos + 2, "The Delete left the track.");
    AbortFetch(transfer, m_video);

    m_scene.Phone().RemoveFile(std::wstring(kPhotoFolder) + L"New0.jpg");
    m_scene.Phone().ForgetChanges();
}

// Returns the items as the Send left them, which tell where they went.
Collection CycleScene::SendTrackWithPlaylist(const client::Transfer& transfer) {
    const auto track = [&] {
        return Item::Create()
            .SetText(client::prop::URI, m_track.wstring())
            .SetText(client::prop::Title, L"Track")
            .SetText(client::prop::ItemType, L"audio/mpeg")
            .SetInteger(client::prop::Size, kTrackBytes);
    };
    Collection items = Collection::Of({track()});
    items.Add(Item::Create()
                  .SetText(client::prop::Title, L"Road trip")
                  .SetText(client::prop::ItemType, L"audio/mpegurl")
                  .SetCollection(client::prop::References, Collection::Of({track()})));
    Require(transfer.Send(items, client::kSendToMusicFolder));
    Expect(m_scene.Phone().Playlists().size() == 1, "The Send made no playlist.");
    return items;
}

std::wstring PerCycle(std::int64_t growth, int cycles, const wchar_t* unit) {
    return std::to_wstring(growth) + L" " + unit + L" (" + std::to_wstring(growth / cycles) +
           L" a cycle)";
}

}  // namespace

// Handles and threads that the product keeps from one cycle to the next are a leak however few
// they are; a few bytes of heap may be the host's or the system's.
Line CycleGrowth(const Scale& scale) {
    ExpectHandlesCounted();
    CycleScene scene;
    for (int cycle = 0; cycle < kWarmUpCycles; ++cycle) scene.Cycle();

    const Census before = Census::Now();
    for (int cycle = 0; cycle < scale.cycles; ++cycle) scene.Cycle();
    const Census growth = Census::Now() - before;
    return {L"growth over " + std::to_wstring(scale.cycles) +
                L" cycles of create, walk, refresh in full and in part, Fetch, Send with a "
                L"playlist, Delete, aborted copy, release",
            PerCycle(growth.heapBytes, scale.cycles, L"bytes") + L", " +
                std::to_wstring(growth.handles) + L" handles, " + std::to_wstring(growth.threads) +
                L" threads",
            L"under " + std::to_wstring(kHeapGrowthLimit) + L" bytes a cycle, no handle, no thread",
            (!scale.judgesFigures || growth.heapBytes / scale.cycles < kHeapGrowthLimit) &&
                growth.handles <= 0 && growth.threads <= 0};
}

}  // namespace bench
