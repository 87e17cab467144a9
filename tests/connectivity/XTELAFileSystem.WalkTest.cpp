#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <future>
#include <new>

#include "connectivity/XFSFolderWalk.h"
#include "tests/connectivity/FileSystemTest.h"
#include "utility/XTime.h"

namespace {

// While it is this thread's, every allocation through new of this program fails. Those of the
// phone, and those of the C++ runtime for its exceptions, do not.
std::atomic<DWORD> g_starvedThread = 0;

}  // namespace

// NOLINTNEXTLINE(misc-new-delete-overloads): the runtime's delete frees what malloc gave
void* operator new(size_t size) {
    const bool starved = g_starvedThread == GetCurrentThreadId();
    void* const block = starved ? nullptr : std::malloc(std::max<size_t>(size, 1));
    if (!block) throw std::bad_alloc();
    return block;
}

namespace {

using phone::Function;
using Texts = std::vector<std::wstring>;

// "R(r.txt A(...) B())"
std::wstring Outline(const CXFSFolderContent& folder) {
    std::wstring inside;
    for (const CXFSFileInfo& file : folder.files) inside += file.name + L" ";
    for (const CXFSFolderContent& sub : folder.subfolders) inside += Outline(sub) + L" ";
    if (!inside.empty()) inside.pop_back();
    return folder.info.name + L"(" + inside + L")";
}

// The levels of the tree, the folder itself being one.
int DepthOf(const CXFSFolderContent& folder) {
    int below = 0;
    for (const CXFSFolderContent& sub : folder.subfolders) below = std::max(below, DepthOf(sub));
    return below + 1;
}

class FolderListener final : public CXGetFolderContentNotify {
public:
    void OnFolderContentReceived(const CXFSFolderContent& folder) override {
        names.push_back(folder.info.name);
        if (action) action(folder);
    }

    Texts names;
    std::function<void(const CXFSFolderContent&)> action;
};

class XTELAFileSystemWalk : public FileSystemTest {
protected:
    XTELAFileSystemWalk() {
        m_phone.AddFile(LR"(C:\R\r)", {.bytes = phone::Bytes::Generated(3'000'000'000),
                                       .contentType = L"video/mp4"});
        m_phone.AddFile(LR"(C:\R\A\A1\x)");
        m_phone.AddFolder(LR"(C:\R\A\A2)");
        m_phone.AddFile(LR"(C:\R\B\y)");
    }

    CXFSFolderContent Walk() { return m_files.GetFolderContent(LR"(C:\R\)", true, &m_listener); }

    static constexpr wchar_t kTree[] = L"R(r A(A1(x) A2()) B(y))";
    const Texts kOrder{L"R", L"A", L"A1", L"A2", L"B"};
    FolderListener m_listener;
};

// Also when the API hands out the arrays of the whole tree first and writes each folder's files
// only as it reaches that folder, and when the walk keeps no record of the whole tree.
TEST_F(XTELAFileSystemWalk, ReportsEachFolderWithItsFilesDepthFirst) {
    for (const bool keepsTree : {true, false}) {
        for (const bool publishesAhead : {false, true}) {
            SCOPED_TRACE(testing::Message() << keepsTree << publishesAhead);
            m_phone.Alter([&](phone::Description& d) { d.publishesAhead = publishesAhead; });
            m_listener.names.clear();
            Texts files;
            m_listener.action = [&](const CXFSFolderContent& folder) {
                for (const CXFSFileInfo& file : folder.files) {
                    files.push_back(std::wstring(folder.info.name).append(file.name));
                }
            };
            if (keepsTree) {
                EXPECT_EQ(Outline(Walk()), kTree);
            } else {
                m_files.WalkFolderTree(LR"(C:\R\)", m_listener);
            }
            EXPECT_EQ(m_listener.names, kOrder);
            EXPECT_EQ(files, (Texts{L"Rr", L"A1x", L"By"}));
        }
    }
}

TEST_F(XTELAFileSystemWalk, ReportsTheSubtreeThatTheApiHasReadAhead) {
    m_phone.Alter([](phone::Description& d) { d.walksAhead = true; });
    Texts outlines;
    m_listener.action = [&](const CXFSFolderContent& folder) {
        outlines.push_back(Outline(folder));
    };
    EXPECT_EQ(Outline(Walk()), kTree);
    EXPECT_EQ(outlines, (Texts{kTree, L"A(A1(x) A2())", L"A1(x)", L"A2()", L"B(y)"}));
}

TEST_F(XTELAFileSystemWalk, RereadsAFolderThatHasNotChangedOnlyAtItsOwnTurnAndAtTheEnd) {
    m_phone.Alter([](phone::Description& d) { d.walksAhead = true; });
    std::vector<const CXFSFileInfo*> sightings;
    const auto sight = [&](const CXFSFolderContent& folder) {
        const CXFSFolderContent* deepest = &folder;
        while (!deepest->subfolders.empty()) deepest = deepest->subfolders.data();
        if (deepest->info.name == L"A1") sightings.push_back(deepest->files.data());
    };
    m_listener.action = sight;
    sight(Walk());
    // At the turns of R, A and A1, and at the end.
    ASSERT_EQ(sightings.size(), 4U);
    EXPECT_EQ(sightings[1], sightings[0]);
    EXPECT_NE(sightings[2], sightings[1]);
}

TEST_F(XTELAFileSystemWalk, ListsOneFolderOrATreeWithoutCallingBack) {
    const CXFSFolderContent folder = m_files.GetFolderContent(LR"(C:\R\)", false, &m_listener);
    EXPECT_EQ(m_listener.names, Texts{});
    EXPECT_NE(folder.name.find(LR"(C:\R)"), std::wstring::npos);
    ASSERT_EQ(folder.files.size(), 1U);
    EXPECT_EQ(std::int64_t{folder.files[0].byteSize}, 3'000'000'000);
    EXPECT_EQ(folder.files[0].contentType, L"video/mp4");
    EXPECT_NEAR(folder.files[0].modified, 40505.5, CXTime::kMillisecond);

    EXPECT_EQ(Outline(m_files.GetFolderContent(LR"(C:\R\)", true, nullptr)), kTree);
}

// The walk's own memory for the texts of its records goes with the walk.
TEST_F(XTELAFileSystemWalk, ReturnsATreeWhoseTextsOutliveTheWalk) {
    const CXFSFolderContent tree = Walk();
    ASSERT_EQ(tree.files.size(), 1U);
    EXPECT_EQ(tree.files[0].name.get_allocator().resource(), std::pmr::get_default_resource());
    EXPECT_EQ(tree.files[0].contentType.get_allocator().resource(),
              std::pmr::get_default_resource());
    EXPECT_EQ(Outline(tree), kTree);
}

TEST_F(XTELAFileSystemWalk, ToleratesMissingFolderInfoAndASurplusCallback) {
    m_phone.Alter([](phone::Description& d) { d.givesFolderInfo = false; });
    phone::Amend(phone::Next(Function::TELAGetFolderInfo), [](const phone::Call& call) {
        EXPECT_EQ(call.Argument<TelaFolderCallback>(5)(0), kTelaOk);
    });
    EXPECT_EQ(Outline(Walk()), L"(r ((x) ()) (y))");
    EXPECT_EQ(m_listener.names.size(), kOrder.size());
}

TEST_F(XTELAFileSystemWalk, HoldsAListenersErrorUntilTheApiHasReturned) {
    m_listener.action = [](const CXFSFolderContent& folder) {
        if (folder.info.name == L"A") throw CXException(L"Listener", 77);
    };
    bool apiReturned = false;
    phone::Amend(phone::Next(Function::TELAGetFolderInfo),
                 [&](const phone::Call&) { apiReturned = true; });

    const CXException error = ErrorOf([&] { Walk(); });
    EXPECT_EQ(CodesOf(error), Codes{77});
    EXPECT_TRUE(
        error.HasAttribute(L"sourcefunction", L"CXTELAFileSystem::TELAGetFolderInfoCallback"));
    EXPECT_TRUE(apiReturned);
    EXPECT_EQ(m_listener.names, (Texts{L"R", L"A"}));
}

TEST_F(XTELAFileSystemWalk, HoldsAnErrorThatCannotBeTracedForWantOfMemory) {
    m_listener.action = [](const CXFSFolderContent& folder) {
        if (folder.info.name != L"A") return;
        g_starvedThread = GetCurrentThreadId();
        throw std::bad_alloc();
    };
    phone::During(phone::AfterFolder(2), [] { g_starvedThread = 0; });

    const CXException error = ErrorOf([&] { Walk(); });
    EXPECT_EQ(CodesOf(error), Codes{XErrorCode::StdException.code});
    EXPECT_EQ(m_listener.names, (Texts{L"R", L"A"}));
}

TEST_F(XTELAFileSystemWalk, LetsAnotherThreadWalkAfterAFailure) {
    phone::Fail(phone::AfterFolder(2), kTelaConnectionLost);
    EXPECT_EQ(TelaResultOf(ErrorOf([&] { Walk(); })), kTelaConnectionLost);
    EXPECT_EQ(Outline(std::async(std::launch::async, [&] { return Walk(); }).get()), kTree);
}

TEST_F(XTELAFileSystemWalk, KeepsTheWalksOfTwoThreadsApart) {
    const auto walkOften = [&] {
        CXTelaCore core;
        CXTELAFileSystem& files = core.GetFileSystem(m_phone.SerialNumber(), kTelaAnyMedium);
        for (int round = 0; round < 200; ++round) {
            FolderListener listener;
            listener.action = [](const CXFSFolderContent&) { SwitchToThread(); };
            files.GetFolderContent(LR"(C:\R\)", true, &listener);
            ASSERT_EQ(listener.names, kOrder);
        }
    };
    auto other = std::async(std::launch::async, walkOften);
    walkOften();
    other.get();
}

// Found at the first folder, before anything is reported.
TEST_F(XTELAFileSystemWalk, FailsAWalkWhoseStructureLeadsBackIntoItself) {
    m_phone.Alter([](phone::Description& d) { d.walksInACircle = true; });
    for (FolderListener* const listener : {&m_listener, static_cast<FolderListener*>(nullptr)}) {
        SCOPED_TRACE(listener ? "with a listener" : "without");
        const CXException error =
            ErrorOf([&] { m_files.GetFolderContent(LR"(C:\R\)", true, listener); });
        EXPECT_EQ(CodesOf(error), Codes{XErrorCode::Undefined.code});
        EXPECT_EQ(m_listener.names, Texts{});
    }
}

// The API may fill each folder at its turn, so that the walk goes down one level at each callback,
// or the whole tree ahead.
TEST_F(XTELAFileSystemWalk, FailsAWalkOfFoldersThatNestMoreThan256Deep) {
    std::wstring deepest = LR"(C:\Deep\)";
    for (int depth = 2; depth <= 256; ++depth) deepest += LR"(d\)";
    m_phone.AddFile(deepest + L"f");
    const auto walkEachWay = [&](const std::function<void(CXGetFolderContentNotify*)>& walk) {
        for (const bool walksAhead : {false, true}) {
            m_phone.Alter([&](phone::Description& d) { d.walksAhead = walksAhead; });
            for (CXGetFolderContentNotify* const listener :
                 {static_cast<CXGetFolderContentNotify*>(&m_listener),
                  static_cast<CXGetFolderContentNotify*>(nullptr)}) {
                SCOPED_TRACE(testing::Message()
                             << "ahead " << walksAhead << ", listener " << listener);
                walk(listener);
            }
        }
    };
    walkEachWay([&](CXGetFolderContentNotify* listener) {
        EXPECT_EQ(DepthOf(m_files.GetFolderContent(LR"(C:\Deep\)", true, listener)), 256);
    });
    m_phone.AddFolder(deepest + L"d");
    walkEachWay([&](CXGetFolderContentNotify* listener) {
        const CXException error =
            ErrorOf([&] { m_files.GetFolderContent(LR"(C:\Deep\)", true, listener); });
        EXPECT_EQ(CodesOf(error), Codes{XErrorCode::Undefined.code});
    });
}

TEST(XFSFolderWalk, FailsAtItsBoundHoweverDeepTheStructureGoes) {
    std::vector<TELA_FOLDER_CONTENT> chain(20'000);
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        chain[i] = {.subfolderCount = 1, .subfolders = &chain[i + 1]};
    }
    const CXException error = ErrorOf([&] { CXFSFolderWalk(chain[0], nullptr).TakeResult(); });
    EXPECT_EQ(CodesOf(error), Codes{XErrorCode::Undefined.code});
}

TEST(XFSFolderWalk, TakesAnArrayForEmptyWhenItIsNullOrItsCountNegative) {
    TELA_FILE_INFO file{.name = L"f"};
    TELA_FOLDER_CONTENT subfolders[] = {{.fileCount = 3, .subfolderCount = 3},
                                        {.fileCount = -1, .files = &file, .subfolderCount = -1}};
    subfolders[1].subfolders = subfolders;
    const TELA_FOLDER_CONTENT root{.subfolderCount = 2, .subfolders = subfolders};
    EXPECT_EQ(Outline(CXFSFolderWalk(root, nullptr).TakeResult()), L"(() ())");
}

}  // namespace
