#include "kfilesystemtransfer/operations/KRefreshRecord.h"

#include "utility/XException.h"
#include "utility/XRegistry.h"
#include "utility/XText.h"

namespace {

constexpr wchar_t kRecordsKey[] =
    LR"(HKEY_CURRENT_USER\Software\Quorvane\KorvidPlatform\Refresh_Time\)";
constexpr wchar_t kLastRefresh[] = L"LastRefresh";
constexpr std::size_t kMaxKeyNameLength = 255;

}  // namespace

CKRefreshRecord::CKRefreshRecord(std::wstring_view serialNumber) {
    if (serialNumber.empty() || serialNumber.size() > kMaxKeyNameLength ||
        serialNumber.find(L'\\') != std::wstring_view::npos) {
        return;
    }
    m_keyPath.append(kRecordsKey).append(serialNumber);
}

std::int64_t CKRefreshRecord::Read() const try {
    if (m_keyPath.empty()) return 0;
    if (CXRegistry::Exists(m_keyPath)) {
        return LeadingInteger(CXRegistry::GetStringValue(m_keyPath, kLastRefresh));
    }
    Write(0);
    return 0;
} catch (const CXException&) {
    return 0;
}

void CKRefreshRecord::Write(std::int64_t position) const {
    if (!m_keyPath.empty())
        CXRegistry::SetValue(m_keyPath, kLastRefresh, std::to_wstring(position));
}

void CKRefreshRecord::Delete() const {
    if (!m_keyPath.empty()) CXRegistry::Delete(m_keyPath);
}
