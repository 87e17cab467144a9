#include <bit>
#include <filesystem>

#include "tests/support/Program.h"
#include "tests/support/RegistryTree.h"
#include "tests/support/component/ComponentTest.h"

namespace {

const std::wstring kTransferId = L"{FE8E70D8-8542-450F-A1BD-56E917F9E694}";
const std::wstring kEnumeratorId = L"{C391D95E-6606-4B31-A2D5-0AA6EF482E77}";
const std::wstring kApplicationId = L"{301348FA-7806-4446-B228-7F054A4C5856}";
const std::wstring kLibraryId = L"{F81FDDE2-7C27-43EC-BE17-022B45FE87CC}";
const std::wstring kProgId = L"KFileSystemTransfer.KFileSystemTransf.1";
const std::wstring kVersionlessProgId = L"KFileSystemTransfer.KFileSystemTransfer";
const std::wstring kTransfersKey = LR"(SOFTWARE\Quorvane\KorvidPlatform\Transfers)";

RegistryTree ClassesKey(const std::wstring& path) {
    return ReadRegistryTree(HKEY_CLASSES_ROOT, path);
}

RegistryTree ClassEntry(const wchar_t* title, const std::wstring& file, const wchar_t* threading) {
    return {{L"", title},
            {L"@AppID", kApplicationId},
            {L"InprocServer32", file},
            {L"InprocServer32@ThreadingModel", threading},
            {L"ProgID", kProgId},
            {L"VersionIndependentProgID", kVersionlessProgId},
            {L"Programmable", L""},
            {L"TypeLib", kLibraryId}};
}

// By their paths below HKEY_CLASSES_ROOT; all but the type library.
std::map<std::wstring, RegistryTree> EntriesFor(const std::wstring& file) {
    const wchar_t* transferTitle = L"KFileSystemTransfer Class";
    return {
        {L"AppID\\" + kApplicationId, {{L"", L"KFileSystemTransfer"}}},
        {L"AppID\\KFileSystemTransfer.DLL", {{L"", L""}, {L"@AppID", kApplicationId}}},
        {L"CLSID\\" + kTransferId, ClassEntry(transferTitle, file, L"Both")},
        {L"CLSID\\" + kEnumeratorId, ClassEntry(L"KFileSystemTransferEnum Class", file, L"Free")},
        {kProgId, {{L"", transferTitle}, {L"CLSID", kTransferId}}},
        {kVersionlessProgId, {{L"", transferTitle}, {L"CLSID", kTransferId}, {L"CurVer", kProgId}}},
    };
}

void ExpectRegistered(const std::filesystem::path& file) {
    for (const auto& [path, entry] : EntriesFor(file)) EXPECT_EQ(ClassesKey(path), entry) << path;

    RegistryTree library = ClassesKey(L"TypeLib\\" + kLibraryId + L"\\1.0");
    EXPECT_EQ(library[L"409\\win32"], file.native());
    EXPECT_EQ(library[L"HELPDIR"], file.parent_path().native());

    EXPECT_EQ(
        ReadRegistryTree(HKEY_LOCAL_MACHINE, kTransfersKey + L'\\' + kEnumeratorId),
        (RegistryTree{{L"", L""}, {L"@Name", L"Quorvane KorvidPlatform File System transfer"}}));
}

void ExpectUnregistered() {
    for (const auto& entry : EntriesFor(L"")) EXPECT_EQ(ClassesKey(entry.first), RegistryTree());
    EXPECT_EQ(ClassesKey(L"TypeLib\\" + kLibraryId), RegistryTree());
    EXPECT_EQ(ReadRegistryTree(HKEY_LOCAL_MACHINE, kTransfersKey), (RegistryTree{{L"", L""}}));
}

TEST(Registration, Regsvr32WritesAndRemovesEveryEntryFromAnyFolder) {
    const TempFolder temp;
    for (const wchar_t* folder : {L"Program Files", L"Ann's 100% %APPID% \u65E5"}) {
        SCOPED_TRACE(testing::PrintToString(folder));
        const std::filesystem::path file = std::filesystem::path(temp / folder) / kComponentName;
        create_directory(file.parent_path());
        copy_file(BesideTestProgram(kComponentName), file);

        EXPECT_EQ(RunProgram(L"regsvr32 /s \"" + file.native() + L'"'), 0U);
        ExpectRegistered(file);
        EXPECT_EQ(RunProgram(L"regsvr32 /s /u \"" + file.native() + L'"'), 0U);
        ExpectUnregistered();
    }
}

TEST(Registration, StopsAtTheFirstFailureAndAlwaysRestoresTheThreadsLocale) {
    constexpr LCID kFinnish = 0x040B;
    const HMODULE library = LoadLibraryW(kComponentName);
    const auto call = [&](const char* name) {
        SetThreadLocale(kFinnish);
        const HRESULT result = std::bit_cast<HRESULT(WINAPI*)()>(GetProcAddress(library, name))();
        EXPECT_EQ(GetThreadLocale(), kFinnish) << name;
        return result;
    };

    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    ASSERT_EQ(UnRegisterTypeLib(LIBID_KFileSystemTransferLib, 1, 0, 0x409, SYS_WIN32), S_OK);
    EXPECT_TRUE(FAILED(call("DllUnregisterServer")));
    EXPECT_EQ(ClassesKey(L"CLSID\\" + kTransferId), RegistryTree());
    EXPECT_NE(ClassesKey(L"AppID\\" + kApplicationId), RegistryTree());

    EXPECT_EQ(call("DllRegisterServer"), S_OK);
    EXPECT_EQ(call("DllUnregisterServer"), S_OK);
    ExpectUnregistered();
    FreeLibrary(library);
}

}  // namespace
