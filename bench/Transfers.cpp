// Fetch, Send and Delete against their floor, and what a copy does once it has been aborted.

#include <condition_variable>
#include <mutex>

#include "bench/FloorTransfer.h"
#include "bench/Lines.h"
#include "bench/Measure.h"
#include "bench/Scene.h"
#include "standins/client/Event.h"
#include "standins/phone/Calls.h"

namespace bench {
namespace {

using client::Collection;
using client::Item;

constexpr double kLargeCopyLimit = 1.05;
constexpr double kSmallCopyLimit = 1.15;

constexpr wchar_t kSentFolder[] = LR"(E:\Sent\)";
constexpr wchar_t kFileType[] = L"video/mp4";

// Files of one size in one folder of the phone, and the items that name them.
Collection PutFiles(phone::Phone& phone, const std::wstring& folder, int count, DWORD size) {
    Collection items = Collection::Of({});
    for (int number = 0; number < count; ++number) {
        const std::wstring path = folder + L"File" + std::to_wstring(number) + L".mp4";
        phone.AddFile(path, {.bytes = phone::Bytes::Generated(size, static_cast<DWORD>(number))});
        items.Add(Item::Create()
                      .SetText(client::prop::StoragePath, path)
                      .SetText(client::prop::ItemType, kFileType)
                      .SetInteger(client::prop::Size, size));
    }
    return items;
}

// Items that send the local files back to the phone, into one folder.
Collection SendsOf(const std::vector<std::wstring>& pcPaths, DWORD size) {
    Collection items = Collection::Of({});
    for (const std::wstring& pcPath : pcPaths) {
        items.Add(Item::Create()
                      .SetText(client::prop::URI, pcPath)
                      .SetText(client::prop::StorageFolderPath, kSentFolder)
                      .SetText(client::prop::ItemType, kFileType)
                      .SetInteger(client::prop::Size, size));
    }
    return items;
}

std::vector<std::wstring> FloorPathsOf(const Collection& phoneFiles, const std::wstring& folder) {
    std::vector<std::wstring> paths;
    for (const std::wstring& phonePath : phoneFiles.Texts(client::prop::StoragePath)) {
        paths.push_back(folder + L'\\' + phonePath.substr(phonePath.rfind(L'\\') + 1));
    }
    return paths;
}

// The product's copies and the floor's, of the same files, each followed by its checks.
class CopyRace {
public:
    CopyRace(int count, DWORD size, bool withDelete);
    double Ratio(int trials);

private:
    void RunProduct();
    void RunFloor();
    void ForgetFetchedFiles() const;
    std::wstring FetchFolder() const { return m_scene.Folder() / L"FileSystemTemp"; }

    Scene m_scene;
    const int m_count;
    const DWORD m_size;
    const bool m_withDelete;
    const Collection m_phoneFiles;
    const Collection m_productSends;
    FloorHost m_floorHost;
    FloorPhone m_floorPhone;
    const std::wstring m_floorFolder;
    FloorTransfer m_floor;
    Collection m_floorSends;
};

// Opens all that the product uses, and learns where it puts what it fetches. The sends of these
// files are what it returns.
Collection WarmUp(const Scene& scene, const Collection& phoneFiles, DWORD size) {
    Require(scene.Transfer().Fetch(phoneFiles));
    const Collection fetched = Require(scene.Transfer().Fetch(phoneFiles));
    return SendsOf(fetched.Texts(client::prop::URI), size);
}

// A folder beside the one that the product fetched into, and as deep: how long a copy takes
// depends on the depth of its path.
std::wstring BesideTheProducts(const Collection& productSends) {
    const std::wstring fetched = productSends.Texts(client::prop::URI).front();
    return fetched.substr(0, fetched.rfind(L'\\')) + L" floor";
}

phone::Description PhoneForCopies() {
    phone::Description description = phone::DrivePhone();
    description.keepsSentBytes = false;
    return description;
}

CopyRace::CopyRace(int count, DWORD size, bool withDelete)
    : m_scene(PhoneForCopies()),
      m_count(count),
      m_size(size),
      m_withDelete(withDelete),
      m_phoneFiles(PutFiles(m_scene.Phone(), LR"(E:\Videos\)", count, size)),
      m_productSends(WarmUp(m_scene, m_phoneFiles, size)),
      m_floorHost(m_scene.Phone().SerialNumber()),
      m_floorPhone(m_scene.Phone().SerialNumber()),
      m_floorFolder(BesideTheProducts(m_productSends)),
      m_floor(m_floorHost, m_floorPhone, m_floorFolder) {
    m_scene.Phone().AddFolder(kSentFolder);
    m_floorSends = SendsOf(FloorPathsOf(m_phoneFiles, m_floorFolder), size);
}

double CopyRace::Ratio(int trials) {
    return RatioOfMedians(
        trials, [this] { RunProduct(); }, [this] { RunFloor(); }, [this] { ForgetFetchedFiles(); });
}

void CopyRace::RunProduct() {
    const Collection fetched = Require(m_scene.Transfer().Fetch(m_phoneFiles));
    Expect(fetched.Count() == m_count, "Fetch did not give every file.");
    Require(m_scene.Transfer().Send(m_productSends));
    for (const std::wstring& phonePath : m_productSends.Texts(client::prop::StoragePath)) {
        const std::optional<phone::File> file = m_scene.Phone().FindFile(phonePath);
        Expect(file && file->bytes.Size() == m_size, "Send did not put every file on the phone.");
    }
    if (!m_withDelete) return;
    Require(m_scene.Transfer().Delete(m_productSends));
    for (const std::wstring& phonePath : m_productSends.Texts(client::prop::StoragePath)) {
        Expect(!m_scene.Phone().FindFile(phonePath), "Delete left a file on the phone.");
    }
}

void CopyRace::RunFloor() {
    const ComPtr<IKEnum> fetched = m_floorHost.NewCollection();
    m_floor.Fetch(m_phoneFiles.Get(), fetched.Get());
    m_floor.Send(m_floorSends.Get());
    if (m_withDelete) m_floor.Delete(m_floorSends.Get());
}

// An earlier copy would make the next one a replacement, which is not the work measured here.
void CopyRace::ForgetFetchedFiles() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(FetchFolder())) {
        if (entry.is_regular_file()) std::filesystem::remove(entry.path());
    }
}

// Tells the bench of a copy's first progress, and of the operation's end.
class CopyWatch {
public:
    void Note(const client::Event& event);
    void WaitForProgress();
    client::EventType WaitForEnd();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_progressed = false;
    client::EventType m_end = client::EventType::None;
};

void CopyWatch::Note(const client::Event& event) {
    const std::lock_guard lock(m_mutex);
    if (event.type == client::EventType::Progress && !event.item && event.progress.doneItem > 0) {
        m_progressed = true;
    }
    if (event.IsFinal() && m_end == client::EventType::None) m_end = event.type;
    m_changed.notify_all();
}

void CopyWatch::WaitForProgress() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_progressed; });
}

client::EventType CopyWatch::WaitForEnd() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_end != client::EventType::None; });
    return m_end;
}

// The bytes that the phone copied after Abort had returned.
std::uint64_t BytesCopiedAfterAbort(const Scene& scene, const Collection& file) {
    CopyWatch watch;
    const client::Connection connection(scene.Transfer().Get(), [&](const Item& eventItem) {
        watch.Note(client::Event(eventItem));
    });
    Require(scene.Transfer().Fetch(file, client::kAsynchronous));
    watch.WaitForProgress();
    Require(scene.Transfer().Abort());
    const std::uint64_t copiedAtAbort = phone::BytesCopied();
    Expect(watch.WaitForEnd() == client::EventType::Cancelled,
           "The aborted Fetch did not end as cancelled.");
    return phone::BytesCopied() - copiedAtAbort;
}

}  // namespace

Line LargeCopies(const Scale& scale) {
    CopyRace race(scale.largeFiles, scale.largeFileBytes, /*withDelete=*/false);
    const double ratio = race.Ratio(scale.quickTrials);
    return RatioLine(scale,
                     L"Fetch and Send of " + std::to_wstring(scale.largeFiles) + L" files of " +
                         SizeText(scale.largeFileBytes),
                     ratio, kLargeCopyLimit);
}

Line SmallCopies(const Scale& scale) {
    constexpr DWORD kSmallFileBytes = 4 << 10;
    CopyRace race(scale.smallFiles, kSmallFileBytes, /*withDelete=*/true);
    const double ratio = race.Ratio(scale.trials);
    return RatioLine(scale,
                     L"Fetch, Send and Delete of " + std::to_wstring(scale.smallFiles) +
                         L" files of " + SizeText(kSmallFileBytes),
                     ratio, kSmallCopyLimit);
}

Line CopyAfterAbort(const Scale& scale) {
    Scene scene;
    const Collection file = PutFiles(scene.Phone(), LR"(E:\Videos\)", 1, scale.largeFileBytes);
    std::uint64_t most = 0;
    for (int trial = 0; trial < scale.trials; ++trial) {
        most = std::max(most, BytesCopiedAfterAbort(scene, file));
    }
    const DWORD block = phone::DrivePhone().blockSize;
    return {L"bytes copied after Abort has returned", std::to_wstring(most) + L" bytes",
            L"at most one block", most <= block};
}

}  // namespace bench
