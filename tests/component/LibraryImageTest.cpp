#include <algorithm>
#include <map>
#include <set>

#include "tests/support/Program.h"
#include "tests/support/component/ComponentTest.h"

namespace {

constexpr WORD kEnglish = 0x0409;

// The DLL as a file: what it offers, what it needs and what it carries.
class LibraryImage : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(m_library, nullptr); }
    ~LibraryImage() override { FreeLibrary(m_library); }

    template <class Type>
    const Type* At(DWORD offset) const {
        return reinterpret_cast<const Type*>(reinterpret_cast<const BYTE*>(m_library) + offset);
    }

    template <class Type>
    const Type* Directory(int entry) const {
        const auto* headers = At<IMAGE_NT_HEADERS>(At<IMAGE_DOS_HEADER>(0)->e_lfanew);
        return At<Type>(headers->OptionalHeader.DataDirectory[entry].VirtualAddress);
    }

    // Empty when there is none.
    std::string Resource(const wchar_t* type, WORD id) const {
        const HRSRC found = FindResourceExW(m_library, type, MAKEINTRESOURCEW(id), kEnglish);
        if (!found) return {};
        return {static_cast<const char*>(LockResource(LoadResource(m_library, found))),
                SizeofResource(m_library, found)};
    }

    const HMODULE m_library = LoadLibraryW(kComponentName);
};

TEST_F(LibraryImage, ExportsFourFunctionsByOrdinalAndNothingElse) {
    const auto* exports = Directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
    std::map<DWORD, std::string> names;
    for (DWORD index = 0; index < exports->NumberOfNames; ++index) {
        const DWORD ordinal = exports->Base + At<WORD>(exports->AddressOfNameOrdinals)[index];
        names[ordinal] = At<char>(At<DWORD>(exports->AddressOfNames)[index]);
    }
    EXPECT_EQ(exports->NumberOfFunctions, 4U);
    EXPECT_EQ(names, (std::map<DWORD, std::string>{{1, "DllCanUnloadNow"},
                                                   {2, "DllGetClassObject"},
                                                   {3, "DllRegisterServer"},
                                                   {4, "DllUnregisterServer"}}));
}

TEST_F(LibraryImage, ImportsOnlyLibrariesOfWindows) {
    const std::set<std::string> ofWindows{"advapi32.dll", "bcrypt.dll", "kernel32.dll",
                                          "msvcrt.dll",   "ole32.dll",  "oleaut32.dll",
                                          "user32.dll"};
    const auto* imported = Directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT);
    ASSERT_NE(imported->Name, 0U);
    for (; imported->Name != 0; ++imported) {
        std::string name = At<char>(imported->Name);
        EXPECT_TRUE(ofWindows.contains(CharLowerA(name.data()))) << name;
    }
}

TEST_F(LibraryImage, HoldsNoPathOfTheBuildMachine) {
    // Without its zeros, wide text is found like narrow text.
    std::string image = BytesOf(BesideTestProgram(kComponentName));
    std::erase(image, '\0');
    std::ranges::replace(image, '\\', '/');

    ASSERT_NE(image.find("Quorvane Korvid Platform"), std::string::npos);
    for (const char* folder : {SOURCE_FOLDER "/", BUILD_FOLDER "/", "/usr/"}) {
        EXPECT_EQ(image.find(folder), std::string::npos) << folder;
    }
}

TEST_F(LibraryImage, CarriesItsScriptsTypeLibraryManifestAndName) {
    const struct {
        const wchar_t* type;
        WORD id;
        const char* content;
    } resources[] = {
        {L"REGISTRY", 101, "NoRemove AppID"},
        {L"REGISTRY", 103, "'Both'"},
        {L"REGISTRY", 104, "'Free'"},
        {L"TYPELIB", 1, "KFileSystemTransferLib"},
        {RT_MANIFEST, 2, R"(manifestVersion="1.0")"},
    };
    for (const auto& [type, id, content] : resources) {
        EXPECT_NE(Resource(type, id).find(content), std::string::npos) << id;
    }

    wchar_t name[MAX_PATH]{};
    LoadStringW(m_library, 100, name, MAX_PATH);
    EXPECT_STREQ(name, L"KFileSystemTransfer");
}

TEST_F(LibraryImage, StatesItsVersion) {
    const std::string version = Resource(RT_VERSION, 1);
    ASSERT_FALSE(version.empty());
    const auto query = [&](const std::wstring& path) {
        void* value = nullptr;
        UINT size = 0;
        if (!VerQueryValueW(version.data(), path.c_str(), &value, &size)) {
            throw std::runtime_error(testing::PrintToString(path) + " is missing");
        }
        return value;
    };
    const auto text = [&](const std::wstring& name) {
        return std::wstring(static_cast<wchar_t*>(query(L"\\StringFileInfo\\040904E4\\" + name)));
    };

    const auto& fixed = *static_cast<VS_FIXEDFILEINFO*>(query(L"\\"));
    EXPECT_EQ((std::vector{fixed.dwFileVersionMS, fixed.dwFileVersionLS, fixed.dwProductVersionMS,
                           fixed.dwProductVersionLS, fixed.dwFileOS, fixed.dwFileType}),
              (std::vector<DWORD>{0x20007, 44 << 16, 0x20007, 44 << 16, 0x40004, 1}));
    EXPECT_EQ(*static_cast<DWORD*>(query(L"\\VarFileInfo\\Translation")), 0x04E40409U);
    EXPECT_EQ(text(L"CompanyName"), L"Quorvane");
    for (const wchar_t* name : {L"FileVersion", L"ProductVersion"}) {
        EXPECT_EQ(text(name), L"2.7.44.0") << name;
    }
    for (const wchar_t* name : {L"FileDescription", L"InternalName", L"ProductName"}) {
        EXPECT_EQ(text(name), L"Quorvane Korvid Platform") << name;
    }
}

}  // namespace
