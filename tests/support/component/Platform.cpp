/*
 * Sets up the surroundings of a component test and checks at the end that nothing remains. The
 * constructor points TMP at the test's own folder and clears old state. The destructor looks for
 * leftovers first, then deletes the refresh records and restores TMP. Ends that no event announces
 * are polled for.
 */
#include "tests/support/component/Platform.h"

#include <functional>
#include <iterator>

#include "tests/support/Signal.h"

namespace {

constexpr wchar_t kTempVariable[] = L"TMP";
constexpr wchar_t kRefreshRecords[] = LR"(Software\Quorvane\KorvidPlatform\Refresh_Time)";
constexpr wchar_t kLastRefresh[] = L"LastRefresh";

std::wstring RecordKeyOf(const std::wstring& serialNumber) {
    // The parentheses matter: without them the backslash would be added to a pointer as a number,
    // not appended as a character.
    return kRefreshRecords + (L'\\' + serialNumber);
}

// For a count that announces its end through no event.
bool PollUntil(const std::function<bool()>& condition) {
    const ULONGLONG deadline = GetTickCount64() + kDeadlineMs;
    while (!condition()) {
        if (GetTickCount64() > deadline) return false;
        Sleep(1);
    }
    return true;
}

}  // namespace

Platform::Platform() {
    wchar_t former[MAX_PATH];
    // The call returns the length, or 0 when TMP is unset. The empty string then tells the
    // destructor to remove the variable again.
    m_formerTemp.assign(former, GetEnvironmentVariableW(kTempVariable, former, std::size(former)));
    // m_temp was created before this line, so it lies in the former temporary folder.
    SetEnvironmentVariableW(kTempVariable, m_temp.Path().c_str());
    Reset();
}

Platform::~Platform() {
    // Must run in the body, while the members still exist. They end afterwards in reverse order:
    // component, API, host, folder.
    ExpectNothingLeft();
    RegDeleteTreeW(HKEY_CURRENT_USER, kRefreshRecords);
    SetEnvironmentVariableW(kTempVariable, m_formerTemp.empty() ? nullptr : m_formerTemp.c_str());
}

bool Platform::WaitUntilUnloadable() const {
    return PollUntil([this] { return CanUnloadNow() == S_OK; });
}

void Platform::ExpectNothingLeft() const {
    EXPECT_TRUE(phone::WaitForNotifications());
    // Leaves the function on failure, as a living object would upset the checks below as well.
    ASSERT_TRUE(WaitUntilUnloadable()) << "An object of the component is alive.";
    EXPECT_TRUE(PollUntil([] { return host::LiveObjects() == 0; }))
        << host::LiveObjects() << " host objects are alive.";
    // Complaints taken here are not reported a second time by InstalledHost.
    for (const std::string& line : host::TakeComplaints()) ADD_FAILURE() << "The host: " << line;
    for (const std::string& line : phone::Audit()) ADD_FAILURE() << "The API: " << line;
}

void Platform::Reset() const {
    host::Reset();
    phone::Reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, kRefreshRecords);
    // Removes just the subfolder for fetched files; a missing one is no error.
    std::filesystem::remove_all(FetchFolder());
}

std::optional<std::wstring> RefreshRecordOf(const std::wstring& serialNumber) {
    wchar_t text[MAX_PATH];
    DWORD size = sizeof text;
    // A value of another type, or one too long for the buffer, gives an error and thus nothing.
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, RecordKeyOf(serialNumber).c_str(),
                                        kLastRefresh, RRF_RT_REG_SZ, nullptr, text, &size);
    if (status != ERROR_SUCCESS) return std::nullopt;
    return text;
}

void WriteRefreshRecord(const std::wstring& serialNumber, const std::wstring& text) {
    // Creates the key if needed. The size is in bytes and includes the null: "abc" takes (3 + 1) *
    // 2 = 8.
    EXPECT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, RecordKeyOf(serialNumber).c_str(), kLastRefresh,
                              REG_SZ, text.c_str(), (text.size() + 1) * sizeof text[0]),
              ERROR_SUCCESS);
}
