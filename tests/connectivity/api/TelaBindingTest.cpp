#include <atomic>
#include <future>

#include "tests/connectivity/api/BindingTest.h"
#include "tests/support/TempFolder.h"

namespace {

using TelaBinding = BindingTest;

TEST_F(TelaBinding, LoadsForTheFirstUserAndUnloadsAfterTheLast) {
    EXPECT_EQ(VOLAPI_Initialize(32, nullptr), kTelaOk);
    EXPECT_EQ(VOLAPI_Initialize(33, nullptr), kTelaOk);
    EXPECT_EQ(VOLAPI_Terminate(1), kTelaOk);
    EXPECT_EQ(TakeEvents(), Events{"VOLAPI_Initialize(32)"});

    OnNext("VOLAPI_Terminate(2)", [] { return kTelaUnknownError; });
    EXPECT_EQ(VOLAPI_Terminate(2), kTelaOk);
    EXPECT_EQ(VOLAPI_Terminate(3), kTelaNotInitialized);
    EXPECT_EQ(TakeEvents(), (Events{"VOLAPI_Terminate(2)", "unloaded"}));
}

TEST_F(TelaBinding, FindsEachFamilyByItsOwnValueOrElseByItsFallbackName) {
    const struct {
        TelaFamily family;
        std::string name;
        const char* fallback;
    } cases[] = {
        {TelaFamily::GLUEAPI, "GLUEAPI", "TelaCore.dll"},
        {TelaFamily::HUBAPI, "HUBAPI", "TelaCore.dll"},
        {TelaFamily::VOLAPI, "VOLAPI", "TelaCore.dll"},
        {TelaFamily::MEDAPI, "MEDAPI", "TelaMedia.dll"},
        {TelaFamily::ReplAPI, "ReplAPI", "TelaCore.dll"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto bindAndUnbind = [&] {
            const TelaResult result = InitializeTelaFamily(test.family, 5, nullptr);
            EXPECT_EQ(TerminateTelaFamily(test.family, 0), kTelaOk);
            return result;
        };
        const Events life{test.name + "_Initialize(5)", test.name + "_Terminate(0)", "unloaded"};

        Register(test.name.c_str(), "Probe.dll");
        EXPECT_EQ(bindAndUnbind(), kTelaOk);
        EXPECT_EQ(TakeEvents(), life);

        Register(test.name.c_str(), "Missing.dll");
        EXPECT_EQ(bindAndUnbind(), kTelaModuleNotFound);

        const TempFolder searched;
        std::filesystem::copy(PathOf("Probe.dll"),
                              std::filesystem::path(searched.Path()) / test.fallback);
        SetDllDirectoryW(searched.Path().c_str());
        EXPECT_EQ(bindAndUnbind(), kTelaOk);
        EXPECT_EQ(TakeEvents(), life);
        SetDllDirectoryW(nullptr);
    }
}

TEST_F(TelaBinding, IgnoresARegisteredPathThatDoesNotFitItsBuffer) {
    std::string path = PathOf("Probe.dll").string() + '\0';
    path.resize(MAX_PATH + 1);
    SetValue("VOLAPI", REG_BINARY, path);
    EXPECT_EQ(VOLAPI_Initialize(32, nullptr), kTelaModuleNotFound);

    path.resize(MAX_PATH);
    SetValue("VOLAPI", REG_BINARY, path);
    EXPECT_EQ(VOLAPI_Initialize(32, nullptr), kTelaOk);
}

TEST_F(TelaBinding, UnloadsAfterAFailedInitialisationButCountsIt) {
    OnNext("VOLAPI_Initialize(1)", [] { return kTelaUnsupportedVersion; });
    EXPECT_EQ(VOLAPI_Initialize(1, nullptr), kTelaUnsupportedVersion);
    EXPECT_EQ(TakeEvents(), (Events{"VOLAPI_Initialize(1)", "unloaded"}));

    OnNext("VOLAPI_Initialize(2)", [] { return 7; });  // Only a negative result is a failure.
    EXPECT_EQ(VOLAPI_Initialize(2, nullptr), kTelaOk);
    EXPECT_EQ(VOLAPI_Terminate(0), kTelaOk);
    EXPECT_EQ(TELACancel(1), kTelaOk);
}

TEST_F(TelaBinding, NeverReportsSuccessForAModuleThatCannotBeInitialised) {
    Register("VOLAPI", "ProbeWithoutInitialize.dll");
    EXPECT_EQ(VOLAPI_Initialize(32, nullptr), kTelaExportNotFound);
    EXPECT_EQ(VOLAPI_Initialize(32, nullptr), kTelaExportNotFound);
    EXPECT_EQ(TELACancel(1), kTelaNotInitialized);
    EXPECT_EQ(TakeEvents(), (Events{"unloaded", "unloaded"}));
}

TEST_F(TelaBinding, StubsForwardArgumentsAndResultsOrSayWhyTheyCannot) {
    EXPECT_EQ(TELACancel(1), kTelaNotInitialized);
    EXPECT_EQ(TELAAllocFileDataMemory(1), nullptr);

    ASSERT_EQ(VOLAPI_Initialize(32, nullptr), kTelaOk);
    OnNext("TELACancel(17)", [] { return kTelaNothingRunning; });
    EXPECT_EQ(TELACancel(17), kTelaNothingRunning);
    OnNext("TELARenameFile(43)", [] { return kTelaFileExists; });
    EXPECT_EQ(TELARenameFile(1, FILETIME{2, 40}, 3), kTelaFileExists);

    EXPECT_EQ(TELADeleteFile(1, L"a", L"b"), kTelaExportNotFound);
    EXPECT_EQ(TELAAllocFileDataMemory(1), nullptr);
    EXPECT_EQ(TELACloseDM(1), kTelaNotInitialized);  // of another family in the same module
}

// The last call may be on a thread of the module, inside a callback.
TEST_F(TelaBinding, HandsTheUnloadingAfterTheLastCallInsideToTheWatcher) {
    ASSERT_EQ(VOLAPI_Initialize(32, nullptr), kTelaOk);
    TakeEvents();

    std::atomic<DWORD> terminatingThread = 0;
    OnNext("VOLAPI_Terminate(9)", [&] {
        terminatingThread = GetCurrentThreadId();
        return kTelaOk;
    });
    OnNext("TELACloseFS(1)", [&] {
        EXPECT_EQ(VOLAPI_Terminate(9), kTelaOk);
        return TELACancel(1);
    });
    EXPECT_EQ(TELACloseFS(1), kTelaOk);
    ASSERT_TRUE(Await("unloaded"));
    EXPECT_EQ(TakeEvents(),
              (Events{"TELACloseFS(1)", "TELACancel(1)", "VOLAPI_Terminate(9)", "unloaded"}));
    EXPECT_NE(terminatingThread, GetCurrentThreadId());
}

TEST_F(TelaBinding, StaysLoadedForAUserWhoArrivesWhileTheTerminationWaits) {
    ASSERT_EQ(VOLAPI_Initialize(32, nullptr), kTelaOk);
    {
        const CTelaModulePin pin(TelaFamily::VOLAPI);
        VOLAPI_Terminate(0);
        EXPECT_EQ(VOLAPI_Initialize(32, nullptr), kTelaOk);
    }
    EXPECT_EQ(TakeEvents(), Events{"VOLAPI_Initialize(32)"});

    Request(kReleaseRequest);
    EXPECT_TRUE(Await("unloaded"));
}

TEST_F(TelaBinding, ServesUsersThatComeAndGoOnManyThreads) {
    const auto use = [] {
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(VOLAPI_Initialize(32, nullptr), kTelaOk);
            EXPECT_EQ(TELACancel(1), kTelaOk);
            EXPECT_EQ(VOLAPI_Terminate(0), kTelaOk);
        }
    };
    {
        const std::future<void> users[] = {std::async(std::launch::async, use),
                                           std::async(std::launch::async, use),
                                           std::async(std::launch::async, use)};
    }

    bool initialized = false;
    for (const std::string& event : TakeEvents()) {
        if (event == "unloaded") continue;
        ASSERT_EQ(initialized, event != "VOLAPI_Initialize(32)") << event;
        initialized = event != "VOLAPI_Terminate(0)";
    }
    EXPECT_FALSE(initialized);
}

}  // namespace
