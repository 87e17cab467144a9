// Fetch, Send and Delete against their floor, and what a copy does once it has been aborted.

#include "bench/AbortedFetch.h"
#include "bench/FloorTransfer.h"
#include "bench/Lines.h"
#include "bench/Measure.h"
#include "bench/Scene.h"
#include "standins/phone/Calls.h"

namespace bench {
namespace {

using client::Collection;
using client::Item;

constexpr DWORD kSmallFileBytes = 4 << 10;
constexpr double kPerItemLimit = 1.3;

constexpr wchar_t kSentFolder[] = LR"(E:\Sent\)";
constexpr wchar_t kFileType[] = L"video/mp4";

// Files of one size in folders of the phone that hold `perFolder` each, and the items that name
// them. The first folder is the one given, the others lie beside it: "E:\Videos1\".
Collection PutFiles(phone::Phone& phone, const std::wstring& folder, int count, DWORD size,
                    int perFolder) {
    Collection items = Collection::Of({});
    for (int number = 0; number < count; ++number) {
        const int set = number / perFolder;
        const std::wstring setFolder =
            set == 0 ? folder : folder.substr(0, folder.size() - 1) + std::to_wstring(set) + L'\\';
        const std::wstring path = setFolder + L"File" + std::to_wstring(number) + L".mp4";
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

// The product's copies and the floor's, of the same files, each followed by its checks. The floor
// puts all that it fetches into one folder, so it races only over the files of one folder.
class CopyRace {
public:
    CopyRace(int count, DWORD size, bool withDelete, int perFolder);
    Spread Ratio(int rounds);
    // The product's time per file.
    Spread SecondsPerFile(int turns);

private:
    Side ProductSide();
    Side FloorSide();
    void ExpectOnPc(const Collection& fetched) const;
    std::vector<std::wstring> SentFiles() const;
    void ExpectOnPhone(const Collection& sends, bool present) const;
    void ForgetCopies();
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
    std::optional<Collection> m_productFetched;
    ComPtr<IKEnum> m_floorFetched;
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

CopyRace::CopyRace(int count, DWORD size, bool withDelete, int perFolder)
    : m_scene(PhoneForCopies()),
      m_count(count),
      m_size(size),
      m_withDelete(withDelete),
      m_phoneFiles(PutFiles(m_scene.Phone(), LR"(E:\Videos\)", count, size, perFolder)),
      m_productSends(WarmUp(m_scene, m_phoneFiles, size)),
      m_floorHost(m_scene.Phone().SerialNumber()),
      m_floorPhone(m_scene.Phone().SerialNumber()),
      m_floorFolder(BesideTheProducts(m_productSends)),
      m_floor(m_floorHost, m_floorPhone, m_floorFolder) {
    m_scene.Phone().AddFolder(kSentFolder);
    m_floorSends = SendsOf(FloorPathsOf(m_phoneFiles, m_floorFolder), size);
}

Spread CopyRace::Ratio(int rounds) {
    return PairedRatios(rounds, ProductSide(), FloorSide(), [this] { ForgetCopies(); });
}

Spread CopyRace::SecondsPerFile(int turns) {
    return SecondsOver(turns, ProductSide(), [this] { ForgetCopies(); }) / m_count;
}

// The last result of each is let go before the next turn: holding it is no work of the turn.
Side CopyRace::ProductSide() {
    Side side{{[this] { m_productFetched = Require(m_scene.Transfer().Fetch(m_phoneFiles)); },
               [this] {
                   ExpectOnPc(*m_productFetched);
                   m_productFetched.reset();
               }},
              {[this] { Require(m_scene.Transfer().Send(m_productSends)); },
               [this] { ExpectOnPhone(m_productSends, true); }}};
    if (m_withDelete) {
        side.push_back({[this] { Require(m_scene.Transfer().Delete(m_productSends)); },
                        [this] { ExpectOnPhone(m_productSends, false); }});
    }
    return side;
}

Side CopyRace::FloorSide() {
    Side side{{[this] {
                   m_floorFetched = m_floorHost.NewCollection();
                   m_floor.Fetch(m_phoneFiles.Get(), m_floorFetched.Get());
               },
               [this] {
                   ExpectOnPc(Collection(m_floorFetched.Get()));
                   m_floorFetched = nullptr;
               }},
              {[this] { m_floor.Send(m_floorSends.Get()); },
               [this] { ExpectOnPhone(m_floorSends, true); }}};
    if (m_withDelete) {
        side.push_back({[this] { m_floor.Delete(m_floorSends.Get()); },
                        [this] { ExpectOnPhone(m_floorSends, false); }});
    }
    return side;
}

// The files that a turn fetched are taken away before the next, so each of the result must be
// one that this turn's Fetch put on the PC.
void CopyRace::ExpectOnPc(const Collection& fetched) const {
    const std::vector<std::wstring> pcPaths = fetched.Texts(client::prop::URI);
    Expect(std::ssize(pcPaths) == m_count, "Fetch did not give every file.");
    for (const std::wstring& pcPath : pcPaths) {
        std::error_code missing;
        Expect(std::filesystem::file_size(pcPath, missing) == m_size && !missing,
               "Fetch did not put every file on the PC.");
    }
}

std::vector<std::wstring> CopyRace::SentFiles() const {
    std::vector<std::wstring> files = m_scene.Phone().Files();
    std::erase_if(files, [](const std::wstring& path) { return !path.starts_with(kSentFolder); });
    return files;
}

// Both sides send into the same folder of the phone, under the same names. Each turn begins with
// that folder empty, so whatever lies there is what this turn's Send put there.
void CopyRace::ExpectOnPhone(const Collection& sends, bool present) const {
    const std::vector<std::wstring> pcPaths = sends.Texts(client::prop::URI);
    const std::vector<std::wstring> sent = SentFiles();
    if (!present) return Expect(sent.empty(), "Delete left a file on the phone.");
    Expect(sent.size() == pcPaths.size(), "Send did not put just the files sent on the phone.");
    for (const std::wstring& pcPath : pcPaths) {
        const std::wstring phonePath = kSentFolder + pcPath.substr(pcPath.rfind(L'\\') + 1);
        const std::optional<phone::File> file = m_scene.Phone().FindFile(phonePath);
        Expect(file && file->bytes.Size() == m_size, "Send did not put every file on the phone.");
    }
}

// An earlier copy would make the next one a replacement, which is not the work measured here; and
// a file that an earlier turn sent would pass for one that this turn sent.
void CopyRace::ForgetCopies() {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(FetchFolder())) {
        if (entry.is_regular_file()) std::filesystem::remove(entry.path());
    }
    for (const std::wstring& path : SentFiles()) m_scene.Phone().RemoveFile(path);
}

}  // namespace

Line LargeCopies(const Scale& scale) {
    CopyRace race(scale.largeFiles, scale.largeFileBytes, /*withDelete=*/false, scale.largeFiles);
    return FloorLine(scale,
                     L"Fetch and Send of " + std::to_wstring(scale.largeFiles) + L" files of " +
                         SizeText(scale.largeFileBytes),
                     race.Ratio(scale.largeRounds));
}

Line SmallCopies(const Scale& scale) {
    CopyRace race(scale.smallFiles, kSmallFileBytes, /*withDelete=*/true, scale.smallFiles);
    return FloorLine(scale,
                     L"Fetch, Send and Delete of " + std::to_wstring(scale.smallFiles) +
                         L" files of " + SizeText(kSmallFileBytes),
                     race.Ratio(scale.smallRounds));
}

// In the order in which a phone fills up, so that the smaller count does not run in the heap that
// the larger one has left. The PC's folders hold as many files at both counts: under Wine, making
// a file takes as long as its folder holds files, which is the PC's time and not the product's.
Line CopiesPerItem(const Scale& scale) {
    const auto secondsPerFile = [&](int count) {
        return CopyRace(count, kSmallFileBytes, /*withDelete=*/true, scale.smallFiles)
            .SecondsPerFile(scale.copyTurns);
    };
    const double few = secondsPerFile(scale.smallFiles).median;
    const Spread many = secondsPerFile(scale.manyCopies);
    return ScalingLine(scale,
                       L"Fetch, Send and Delete's time per file at " +
                           std::to_wstring(scale.manyCopies) + L" files against " +
                           std::to_wstring(scale.smallFiles),
                       many / few, kPerItemLimit);
}

// The file is large enough at any scale that no copy can end before Abort reaches it.
Line CopyAfterAbort(const Scale& scale) {
    constexpr DWORD kAbortedFileBytes = 64 << 20;
    Scene scene;
    const Collection file = PutFiles(scene.Phone(), LR"(E:\Videos\)", 1, kAbortedFileBytes, 1);
    AbortedCopy most{0, 0};
    for (int trial = 0; trial < scale.abortTrials; ++trial) {
        const AbortedCopy aborted = AbortFetch(scene.Transfer(), file);
        most = {std::max(most.afterAbort, aborted.afterAbort),
                std::max(most.copied, aborted.copied)};
    }
    const DWORD block = phone::DrivePhone().blockSize;
    return {L"bytes copied after `Abort` has returned, and of the file in all",
            std::to_wstring(most.afterAbort) + L" bytes, at most " + SizeText(most.copied) +
                L" of " + SizeText(kAbortedFileBytes),
            L"at most one block, and short of the end",
            most.afterAbort <= block && most.copied < kAbortedFileBytes};
}

}  // namespace bench
