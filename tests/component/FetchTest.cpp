#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <optional>
#include <set>

#include "standins/host/Host.h"
#include "standins/phone/Calls.h"
#include "tests/support/component/ComponentTest.h"
#include "tests/utility/ImportHook.h"

namespace {

using namespace client;

constexpr std::int32_t kInvalidVariantType = 1015;

// The component's writes of these bytes fail after the file is opened, as on a full disk.
std::string_view g_refusedWrite;

BOOL WINAPI WriteFileUnlessRefused(HANDLE file, LPCVOID bytes, DWORD size, LPDWORD written,
                                   LPOVERLAPPED overlapped) {
    if (std::string_view(static_cast<const char*>(bytes), size) == g_refusedWrite) {
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    return WriteFile(file, bytes, size, written, overlapped);
}

class RefusedWrite {
public:
    explicit RefusedWrite(std::string_view bytes) { g_refusedWrite = bytes; }
    ~RefusedWrite() { g_refusedWrite = {}; }

    RefusedWrite(const RefusedWrite&) = delete;
    RefusedWrite& operator=(const RefusedWrite&) = delete;

private:
    const ImportHook<decltype(WriteFile)> m_hook{WriteFile, WriteFileUnlessRefused,
                                                 GetModuleHandleW(kComponentName)};
};

class Fetch : public EitherPhoneTest {
protected:
    void AddPhoto(const std::wstring& name, const char* bytes, std::string thumbnail = {}) {
        m_phone.AddFile(ImagesFolder() + name,
                        {bytes, phone::Image{.thumbnail = std::move(thumbnail)}});
    }

    // The result, in the order of the items, or nothing when the call failed.
    std::vector<Item> Fetched(const std::vector<Item>& items, Flags flags = 0) {
        m_events.Clear();
        return ItemsOf(m_transfer.Fetch(CollectionOf(items), flags)).Items();
    }

    // What the fetched files hold. Each lies in the folder for fetched files and keeps its name.
    Texts ContentOf(const std::vector<Item>& fetched) const {
        const host::Unsteered ownCalls;
        Texts contents;
        for (const Item& item : fetched) {
            const std::filesystem::path path = item.Text(prop::URI);
            EXPECT_TRUE(path.wstring().starts_with(m_platform.FetchFolder() + L'\\')) << path;
            EXPECT_EQ(path.filename().wstring(),
                      std::filesystem::path(item.Text(prop::StoragePath)).filename().wstring());
            EXPECT_FALSE(item.Flag(prop::FileMissing));
            const std::string bytes = BytesOf(path);
            contents.emplace_back(item.Flag(prop::ThumbnailOnly) ? L"thumbnail " : L"file ");
            contents.back().append(bytes.begin(), bytes.end());
        }
        return contents;
    }

    // Every file that Fetch stores, wherever it lies in its folder.
    std::set<std::wstring> FetchedFiles() const {
        std::set<std::wstring> files;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(m_platform.FetchFolder())) {
            if (entry.is_regular_file()) files.insert(entry.path().wstring());
        }
        return files;
    }

    std::wstring LocalPathOf(const Item& fetched) const {
        const host::Unsteered ownCalls;
        return fetched.Text(prop::URI);
    }

    // Every file below the temporary folder but those that Fetch stores.
    std::set<std::wstring> FilesBesideTheFetched() const {
        std::set<std::wstring> files;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(m_platform.Temp().Path())) {
            if (!entry.path().wstring().starts_with(m_platform.FetchFolder())) {
                files.insert(entry.path().wstring());
            }
        }
        return files;
    }
};

INSTANTIATE_TEST_SUITE_P(, Fetch, BothPathKinds(), testing::PrintToStringParamName());

TEST_P(Fetch, AThumbnailComesWithTheItemAfterContentAccessAndFromThePhoneOtherwise) {
    AddPhoto(L"a.jpg", "whole a", "small a");
    AddPhoto(L"b.png", "whole b", "small b");
    AddPhoto(L"c.jpg", "whole c");

    const struct {
        Flags way;
        Texts contents;
    } cases[] = {
        {0, {L"thumbnail small a", L"file whole b", L"file whole c"}},
        {kEnumUseContentAccess, {L"thumbnail small a", L"thumbnail small b", L"file whole c"}},
    };
    for (const auto& [way, contents] : cases) {
        SCOPED_TRACE(way);
        const Collection listed = ItemsOf(m_transfer.Enum(way));
        const std::vector<Item> fetched = Fetched(listed.Items(), kFetchThumbnails);
        EXPECT_EQ(ContentOf(fetched), contents);
        EXPECT_EQ(m_events.Reports(),
                  (Triples{kFetched, kFetched, kFetched, Completed(Method::Fetch)}));

        const host::Unsteered ownCalls;
        for (const Item& item : fetched) EXPECT_FALSE(item.Has(prop::ThumbnailData));
        EXPECT_FALSE(listed[0].Has(prop::URI));
        EXPECT_EQ(listed[0].Has(prop::ThumbnailData), way == kEnumUseContentAccess);
        EXPECT_EQ(ContentOf(Fetched(listed.Items())),
                  (Texts{L"file whole a", L"file whole b", L"file whole c"}));
    }
}

// A library may leave the size word of its images 0, and hands them out whole; one of another
// version may give a longer image than ours, or a shorter one that ends before its thumbnail.
TEST_P(Fetch, AThumbnailAfterContentAccessIsTakenAsFarAsItsImageReaches) {
    AddPhoto(L"a.jpg", "whole a", "small a");
    const struct {
        const char* image;
        bool zeroWord;
        std::optional<size_t> size;
        const wchar_t* content;
    } cases[] = {
        {"size word 0", true, {}, L"thumbnail small a"},
        {"its own", false, {}, L"thumbnail small a"},
        {"longer", false, sizeof(MED_IMAGE_DATA) + sizeof(DWORD), L"thumbnail small a"},
        {"shorter", false, offsetof(MED_IMAGE_DATA, thumbnail), L"file whole a"},
    };
    for (const auto& [image, zeroWord, size, content] : cases) {
        SCOPED_TRACE(image);
        m_phone.Alter([&](phone::Description& description) {
            description.leavesMetadataSizeZero = zeroWord;
            description.shortImageSize = size;
        });
        WriteRefreshRecord(m_phone.SerialNumber(), L"0");
        const Collection listed = ItemsOf(m_transfer.Enum(kEnumUseContentAccess));
        EXPECT_EQ(ContentOf(Fetched(listed.Items(), kFetchThumbnails)), Texts{content});
    }
}

TEST_P(Fetch, AnItemWithoutAPhonePathIsSkippedButCounted) {
    AddPhoto(L"a.jpg", "whole a");
    const std::vector<Item> fetched =
        Fetched({PhoneFileItem(L"", L"image/jpeg", 500), PhoneFileItem(ImagesFolder() + L"a.jpg")});
    EXPECT_EQ(ContentOf(fetched), Texts{L"file whole a"});
    EXPECT_EQ(m_events.Reports(), (Triples{kFetchSkipped, kFetched, Completed(Method::Fetch)}));
    ASSERT_FALSE(m_events.Progress().empty());
    EXPECT_EQ(m_events.Progress().front(), (Progress{500, 500, 500, 500, 1, 2}));
}

TEST_P(Fetch, CountsSizesUpToTheLargestFigureThatTheHostCanRead) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    const Item largestUnsigned = PhoneFileItem(L"");
    {
        const host::Unsteered ownCalls;
        largestUnsigned.Set(prop::Size, _variant_t(std::numeric_limits<ULONGLONG>::max()));
    }
    for (const Item& large : {PhoneFileItem(L"", L"image/jpeg", kLargest), largestUnsigned}) {
        Fetched({large, PhoneFileItem(L"", L"image/jpeg", 2)});
        EXPECT_EQ(m_events.Progress(),
                  (std::vector<Progress>{{kLargest, kLargest, kLargest, kLargest, 1, 2},
                                         {kLargest, kLargest, 2, 2, 2, 2}}));
    }
}

TEST_P(Fetch, NoTwoFilesOrPhonesShareALocalPathAndAFileKeepsItsOwn) {
    AddPhoto(L"x.jpg", "first x", "small x");
    AddPhoto(LR"(Sub\x.jpg)", "second x");
    const std::vector<Item> items{PhoneFileItem(ImagesFolder() + L"x.jpg"),
                                  PhoneFileItem(ImagesFolder() + LR"(Sub\x.jpg)")};

    const std::vector<Item> files = Fetched(items);
    ASSERT_EQ(ContentOf(files), (Texts{L"file first x", L"file second x"}));
    const std::vector<Item> thumbnail = Fetched({items[0]}, kFetchThumbnails);
    ASSERT_EQ(ContentOf(thumbnail), Texts{L"thumbnail small x"});
    const std::vector<Item> again = Fetched(items);
    ASSERT_EQ(ContentOf(again), (Texts{L"file first x", L"file second x"}));
    EXPECT_EQ(ContentOf(thumbnail), Texts{L"thumbnail small x"});

    phone::Phone other(GetParam() == PathKind::Drive ? phone::DrivePhone(L"350000000000009")
                                                     : phone::NamedPhone(L"350000000000009"));
    other.AddFile(ImagesFolder() + L"x.jpg", {"other x"});
    const std::vector<Item> fromOther =
        ItemsOf(OpenTransfer(other).Fetch(CollectionOf({items[0]}))).Items();
    ASSERT_EQ(ContentOf(fromOther), Texts{L"file other x"});
    EXPECT_EQ(ContentOf(again), (Texts{L"file first x", L"file second x"}));

    const host::Unsteered ownCalls;
    const std::set<std::wstring> paths{files[0].Text(prop::URI), files[1].Text(prop::URI),
                                       thumbnail[0].Text(prop::URI), fromOther[0].Text(prop::URI)};
    EXPECT_EQ(paths.size(), 4);
    EXPECT_EQ(again[0].Text(prop::URI), files[0].Text(prop::URI));
}

TEST_P(Fetch, ANameThatWindowsWouldReadOtherwiseFailsOnlyItsItem) {
    std::vector<Item> items;
    for (const wchar_t* name : {L"ok.jpg", L"CON.jpg", L"a:b.jpg", L"..", L"COM1.jpg", L"x. "}) {
        AddPhoto(name, "bytes", "small");
        items.push_back(PhoneFileItem(ImagesFolder() + name));
    }
    // The first fetch also sets the component's logging up.
    ASSERT_EQ(Fetched({items[0]}).size(), 1);
    const std::set<std::wstring> besideAtFirst = FilesBesideTheFetched();

    for (const Flags flags : {Flags{0}, kFetchThumbnails}) {
        EXPECT_EQ(ContentOf(Fetched(items, flags)).size(), 1);
        EXPECT_EQ(m_events.Reports(),
                  (Triples{kFetched, kFetchFailed, kFetchFailed, kFetchFailed, kFetchFailed,
                           kFetchFailed, Completed(Method::Fetch)}));
        ASSERT_FALSE(m_events.Progress().empty());
        EXPECT_EQ(m_events.Progress().back().doneItemCount, items.size());
    }
    EXPECT_EQ(FilesBesideTheFetched(), besideAtFirst);
}

TEST_P(Fetch, AThumbnailThatCannotBeStoredGivesWayToTheWholeFile) {
    AddPhoto(L"a.jpg", "whole a", "small a");
    const Collection listed = ItemsOf(m_transfer.Enum(kEnumUseContentAccess));
    const std::vector<Item> thumbnail = Fetched(listed.Items(), kFetchThumbnails);
    ASSERT_EQ(ContentOf(thumbnail), Texts{L"thumbnail small a"});

    const std::wstring blocked = [&] {
        const host::Unsteered ownCalls;
        return thumbnail[0].Text(prop::URI);
    }();
    std::filesystem::remove(blocked);
    std::filesystem::create_directory(blocked);
    EXPECT_EQ(ContentOf(Fetched(listed.Items(), kFetchThumbnails)), Texts{L"file whole a"});
}

TEST_P(Fetch, AThumbnailThatCannotBeRewrittenLeavesTheOneOfAnEarlierFetch) {
    const Item file = PhoneFileItem(ImagesFolder() + L"a.jpg");
    for (const Flags way : {Flags{0}, kEnumUseContentAccess}) {
        SCOPED_TRACE(way);
        // The thumbnail as the phone gives it now.
        const auto items = [&](const char* thumbnail) {
            AddPhoto(L"a.jpg", "whole a", thumbnail);
            return way == 0 ? std::vector{file} : ItemsOf(m_transfer.Enum(way)).Items();
        };
        const std::vector<Item> earlier = Fetched(items("small a"), kFetchThumbnails);
        ASSERT_EQ(ContentOf(earlier), Texts{L"thumbnail small a"});

        const std::vector<Item> changed = items("small b");
        const RefusedWrite diskFull("small b");
        EXPECT_EQ(ContentOf(Fetched(changed, kFetchThumbnails)), Texts{L"file whole a"});
        EXPECT_EQ(ContentOf(earlier), Texts{L"thumbnail small a"});
    }
}

TEST_P(Fetch, ACopyThatLeavesNoFileFailsItsItem) {
    AddPhoto(L"a.jpg", "whole a");
    AddPhoto(L"b.jpg", "whole b");
    phone::Fail(phone::Next(phone::Function::TELACopyFile), kTelaOk);
    const std::vector<Item> fetched = Fetched(
        {PhoneFileItem(ImagesFolder() + L"a.jpg"), PhoneFileItem(ImagesFolder() + L"b.jpg")});
    EXPECT_EQ(ContentOf(fetched), Texts{L"file whole b"});
    EXPECT_EQ(m_events.Reports(), (Triples{kFetchFailed, kFetched, Completed(Method::Fetch)}));
}

// A phone that gives a file no date leaves the time of the local file as the copy found it, so
// that an empty file looks as if no copy had come.
TEST_P(Fetch, AnEmptyFileArrivesFromAPhoneThatGivesItNoDate) {
    m_phone.AddFile(ImagesFolder() + L"empty.jpg", {.modified = FILETIME{}});
    const std::vector<Item> fetched = Fetched({PhoneFileItem(ImagesFolder() + L"empty.jpg")});
    EXPECT_EQ(ContentOf(fetched), Texts{L"file "});
    EXPECT_EQ(m_events.Reports(), (Triples{kFetched, Completed(Method::Fetch)}));
}

TEST_P(Fetch, AnEarlierCopyNeverPassesForANewOneAndOutlivesACopyThatFails) {
    AddPhoto(L"a.jpg", "whole a");
    const Item file = PhoneFileItem(ImagesFolder() + L"a.jpg");
    const std::vector<Item> first = Fetched({file});
    ASSERT_EQ(ContentOf(first), Texts{L"file whole a"});

    phone::Fail(phone::Next(phone::Function::TELACopyFile), kTelaOk);
    EXPECT_TRUE(Fetched({file}).empty());
    EXPECT_EQ(m_events.Reports(), (Triples{kFetchFailed, Completed(Method::Fetch)}));
    EXPECT_EQ(ContentOf(first), Texts{L"file whole a"});
}

// The phone leaves what a failed copy wrote: it goes where no earlier Fetch left the file, and
// the earlier file takes its place where one did.
TEST_P(Fetch, ACopyThatFailsHalfWayLeavesNoPartOfItBehind) {
    m_phone.Alter([](phone::Description& description) {
        description.leavesPartOnPc = true;
        description.blockSize = 2;
    });
    AddPhoto(L"a.jpg", "whole a");
    const Item file = PhoneFileItem(ImagesFolder() + L"a.jpg");
    phone::Fail(phone::AfterBlock(1), kTelaPcFileDenied);
    EXPECT_TRUE(Fetched({file}).empty());
    EXPECT_EQ(m_events.Reports(), (Triples{kFetchFailed, Completed(Method::Fetch)}));
    EXPECT_EQ(FetchedFiles(), std::set<std::wstring>{});

    const std::vector<Item> first = Fetched({file});
    ASSERT_EQ(ContentOf(first), Texts{L"file whole a"});
    AddPhoto(L"a.jpg", "whole b");
    phone::Fail(phone::AfterBlock(1), kTelaPcFileDenied);
    EXPECT_TRUE(Fetched({file}).empty());
    EXPECT_EQ(ContentOf(first), Texts{L"file whole a"});
    EXPECT_EQ(FetchedFiles(), std::set{LocalPathOf(first[0])});
}

// A file that reaches an item's local path while the Fetch copies an earlier item, from the host or
// from another transfer of the phone, was there before the item's copy: a copy that fails leaves
// it.
TEST_P(Fetch, AFileThatReachesTheLocalPathBeforeItsCopyOutlivesTheCopyFailing) {
    AddPhoto(L"x.jpg", "whole x");
    AddPhoto(L"a.jpg", "whole a");
    const Item x = PhoneFileItem(ImagesFolder() + L"x.jpg");
    const Item a = PhoneFileItem(ImagesFolder() + L"a.jpg");
    const std::vector<Item> earlier = Fetched({x});
    ASSERT_EQ(ContentOf(earlier), Texts{L"file whole x"});
    const std::filesystem::path localA =
        std::filesystem::path(LocalPathOf(earlier[0])).replace_filename(L"a.jpg");

    const struct {
        const char* writer;
        // Writes the file while the copy of x is held, and gives what it holds.
        std::function<std::string()> write;
        // Of the copies since x's was held, the one of this Fetch's item a.
        size_t copyOfA;
    } cases[] = {
        {"host",
         [&] {
             std::ofstream(localA, std::ios::binary) << "host's a";
             return std::string("host's a");
         },
         2},
        {"other transfer",
         [&] {
             const std::vector<Item> theirs =
                 ItemsOf(OpenTransfer(m_phone).Fetch(CollectionOf({a}))).Items();
             EXPECT_EQ(ContentOf(theirs), Texts{L"file whole a"});
             EXPECT_EQ(LocalPathOf(theirs.at(0)), localA.wstring());
             return std::string("whole a");
         },
         3},
    };
    for (const auto& [writer, write, copyOfA] : cases) {
        SCOPED_TRACE(writer);
        std::filesystem::remove(localA);
        phone::Hold copyOfX(phone::Next(phone::Function::TELACopyFile));
        phone::Fail(phone::Nth(copyOfA, phone::Function::TELACopyFile), kTelaFileDenied);
        auto fetching = std::async(std::launch::async, [&] { return Fetched({x, a}); });
        ASSERT_TRUE(copyOfX.WaitUntilHeld());
        const std::string written = write();
        copyOfX.Release();

        EXPECT_EQ(ContentOf(fetching.get()), Texts{L"file whole x"});
        EXPECT_EQ(m_events.Reports(), (Triples{kFetched, kFetchFailed, Completed(Method::Fetch)}));
        EXPECT_EQ(std::filesystem::exists(localA) ? BytesOf(localA) : "no file", written);
    }
}

// The host or its user may have made a fetched file read-only. The next Fetch replaces it all the
// same, and leaves nothing of it behind.
TEST_P(Fetch, AReadOnlyEarlierCopyGivesWayToTheNewOne) {
    // So that the platform's folder can be removed, however the test ends.
    struct Writable {
        std::function<std::set<std::wstring>()> files;
        ~Writable() {
            for (const std::wstring& path : files()) {
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            }
        }
    } const writable{[this] { return FetchedFiles(); }};
    const Item file = PhoneFileItem(ImagesFolder() + L"a.jpg");
    for (const std::string bytes : {"whole a", "whole b", "whole c"}) {
        AddPhoto(L"a.jpg", bytes.c_str());
        const std::vector<Item> fetched = Fetched({file});
        ASSERT_EQ(ContentOf(fetched), Texts{L"file " + std::wstring(bytes.begin(), bytes.end())});
        const std::wstring localPath = LocalPathOf(fetched[0]);
        EXPECT_EQ(FetchedFiles(), std::set{localPath});
        ASSERT_TRUE(SetFileAttributesW(localPath.c_str(), FILE_ATTRIBUTE_READONLY));
    }
}

TEST_P(Fetch, ThumbnailDataThatIsNoByteArrayEndsTheFetch) {
    AddPhoto(L"a.jpg", "whole a", "small a");
    const Collection listed = ItemsOf(m_transfer.Enum(kEnumUseContentAccess));
    {
        const host::Unsteered ownCalls;
        listed[0].SetText(prop::ThumbnailData, L"small a");
    }
    m_events.Clear();
    const Codes codes = CodesOf(m_transfer.Fetch(listed, kFetchThumbnails));
    EXPECT_EQ(codes, Codes{kInvalidVariantType});
    EXPECT_EQ(m_events.Reports(), Triples{EndedInError(Method::Fetch)});
}

// The host hears that a Fetch did not succeed only once nothing more is written to the PC, so its
// worker has sent the last event by then.
TEST_P(Fetch, ThatIsAbortedOrFailsReturnsOnlyAfterItsWorkerHasEnded) {
    AddPhoto(L"a.jpg", "whole a");
    const Collection items = CollectionOf({PhoneFileItem(ImagesFolder() + L"a.jpg")});
    for (const bool aborted : {true, false}) {
        m_events.Clear();
        phone::Hold copy(phone::Next(phone::Function::TELACopyFile));
        if (!aborted) phone::Fail(phone::Next(phone::Function::TELACopyFile), kTelaTimeout);
        auto fetching = std::async(std::launch::async, [&] { return m_transfer.Fetch(items); });
        ASSERT_TRUE(copy.WaitUntilHeld());
        if (aborted) {
            EXPECT_TRUE(Succeeded(m_transfer.Abort()));
            EXPECT_EQ(fetching.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
        }
        copy.Release();

        const Outcome fetched = fetching.get();
        EXPECT_EQ(fetched.result, aborted ? E_ABORT : kErrorWithXml);
        EXPECT_EQ(m_events.Reports(),
                  (Triples{kFetchFailed,
                           aborted ? Cancelled(Method::Fetch) : EndedInError(Method::Fetch)}))
            << aborted;
    }
}

}  // namespace
