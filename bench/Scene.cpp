/*
 * Builds the surroundings of a benchmark and takes them down again, and turns failed calls into
 * exceptions. Construction points TMP at a folder of this process, then creates the phone and
 * searches the installed enumerators for the transfer with its serial number. Destruction deletes
 * the registry record and the folder and puts TMP back.
 */
#include "bench/Scene.h"

#include <stdexcept>

namespace bench {
namespace {

constexpr wchar_t kRefreshRecords[] = LR"(Software\Quorvane\KorvidPlatform\Refresh_Time\)";
constexpr wchar_t kLastRefresh[] = L"LastRefresh";

constexpr wchar_t kTempVariable[] = L"TMP";

std::wstring TempVariable() {
    wchar_t value[MAX_PATH];
    return {value, GetEnvironmentVariableW(kTempVariable, value, std::size(value))};
}

// Must run after TempVariable, since it overwrites the value read there. Process 4120 gets the
// folder bench-4120.
std::filesystem::path NewFolder() {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   (L"bench-" + std::to_wstring(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    SetEnvironmentVariableW(kTempVariable, folder.c_str());
    return folder;
}

}  // namespace

Scene::Scene(phone::Description description)
    : m_formerTemp(TempVariable()),
      m_folder(NewFolder()),
      m_phone(std::move(description)),
      m_transfer(TransferOf(m_phone)),
      m_connection(m_transfer.Get(), [](const client::Item&) {}) {
    DeleteRefreshRecord();
}

Scene::~Scene() {
    DeleteRefreshRecord();
    // With an error code, a file still in use does not make remove_all throw out of the
    // destructor, which would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
    // An empty former value means that TMP was not set; null deletes the variable again.
    SetEnvironmentVariableW(kTempVariable, m_formerTemp.empty() ? nullptr : m_formerTemp.c_str());
}

std::wstring Scene::RefreshRecord() const {
    const std::wstring key = kRefreshRecords + m_phone.SerialNumber();
    wchar_t text[64];
    // Counted in bytes: 128, so 63 characters and the terminator fit. A longer value fails the
    // call and reads as no record.
    DWORD bytes = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), kLastRefresh, RRF_RT_REG_SZ, nullptr, text,
                     &bytes) != ERROR_SUCCESS) {
        return {};
    }
    return text;
}

void Scene::WriteRefreshRecord(const std::wstring& record) const {
    const std::wstring key = kRefreshRecords + m_phone.SerialNumber();
    // The size is in bytes and includes the terminator: 10 characters make 22 bytes.
    RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), kLastRefresh, REG_SZ, record.c_str(),
                    (record.size() + 1) * sizeof record[0]);
}

// The phone is new at each run, so the product must not remember it.
void Scene::DeleteRefreshRecord() const {
    RegDeleteTreeW(HKEY_CURRENT_USER, (kRefreshRecords + m_phone.SerialNumber()).c_str());
}

void Scene::DropResult() const {
    // An empty fetch counts as the next operation, so the former result is let go without copying
    // files.
    Require(m_transfer.Fetch(client::Collection::Of({})));
}

client::Transfer TransferOf(const phone::Phone& phone) {
    for (const CLSID& component : client::Enumerator::Installed()) {
        const client::Enumerator enumerator(component);
        for (const client::Transfer& transfer :
             client::TransfersIn(Require(enumerator.GetTransfers()))) {
            if (transfer.Configuration().Text(client::config::SerialNumber) ==
                phone.SerialNumber()) {
                return transfer;
            }
        }
    }
    throw std::runtime_error("The product offers no transfer for the phone. Is it registered?");
}

client::Collection Require(const client::Outcome& outcome) {
    if (outcome.result == client::kErrorWithXml) {
        throw std::runtime_error(
            std::filesystem::path(client::ErrorMessage(outcome.errorXml)).string());
    }
    client::Check(outcome.result, "The operation");
    return outcome.items;
}

void Expect(bool holds, const std::string& otherwise) {
    if (!holds) throw std::runtime_error(otherwise);
}

}  // namespace bench
