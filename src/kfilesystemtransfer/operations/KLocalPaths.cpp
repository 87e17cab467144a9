#include "kfilesystemtransfer/operations/KLocalPaths.h"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <array>

#include "kfilesystemtransfer/KPhonePaths.h"
#include "utility/XFileUtilities.h"
#include "utility/XScopeExit.h"
#include "utility/XSystemError.h"
#include "utility/XText.h"

namespace {

using Digest = std::array<BYTE, 32>;

// Of the digest; twice as many characters.
constexpr size_t kFolderNameBytes = 12;

constexpr std::wstring_view kReservedCharacters = LR"(<>:"/\|?*)";
constexpr std::wstring_view kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
constexpr std::wstring_view kNumberedDevices[] = {L"COM", L"LPT"};
constexpr std::wstring_view kDeviceNumbers = L"0123456789\u00B9\u00B2\u00B3";

void CheckStatus(NTSTATUS status, Here where = {}) {
    if (!BCRYPT_SUCCESS(status)) throw SystemError(HRESULT_FROM_NT(status), where);
}

Digest Sha256(std::wstring text) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    CheckStatus(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0));
    const ScopeExit closeAlgorithm([&] { BCryptCloseAlgorithmProvider(algorithm, 0); });

    BCRYPT_HASH_HANDLE hash = nullptr;
    CheckStatus(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0));
    const ScopeExit destroyHash([&] { BCryptDestroyHash(hash); });

    Digest digest{};
    CheckStatus(BCryptHashData(hash, reinterpret_cast<BYTE*>(text.data()),
                               text.size() * sizeof(wchar_t), 0));
    CheckStatus(BCryptFinishHash(hash, digest.data(), digest.size(), 0));
    return digest;
}

// Windows looks only at what stands before the first dot: "COM1 .jpg" is a device.
bool IsDeviceName(std::wstring_view name) {
    const std::wstring_view stem = TrimText(name.substr(0, name.find(L'.')), L" ");
    const bool numbered = !stem.empty() && kDeviceNumbers.find(stem.back()) != stem.npos;
    const std::wstring_view device = numbered ? stem.substr(0, stem.size() - 1) : stem;
    const auto matches = [device](std::wstring_view listed) {
        return EqualsNoCase(device, listed);
    };
    return numbered ? std::ranges::any_of(kNumberedDevices, matches)
                    : std::ranges::any_of(kDevices, matches);
}

}  // namespace

std::wstring LocalFolderName(std::wstring_view serialNumber, std::wstring_view phonePath,
                             FetchedContent content) {
    // Neither text can hold the NUL that keeps them apart.
    std::wstring identity(content == FetchedContent::Thumbnail ? L"thumbnail " : L"file ");
    identity.append(serialNumber).push_back(L'\0');
    identity += ComparablePath(CXFileUtilities::GetPathFromFilename(phonePath));
    const Digest digest = Sha256(std::move(identity));

    constexpr wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring name;
    for (size_t at = 0; at < kFolderNameBytes; ++at) {
        name += {kDigits[digest[at] >> 4], kDigits[digest[at] & 0xF]};
    }
    return name;
}

bool IsPlainFileName(std::wstring_view name) {
    // Windows drops dots and blanks at the end, which also rules out "." and "..".
    if (name.empty() || name.back() == L'.' || name.back() == L' ') return false;
    const auto isReserved = [](wchar_t character) {
        return character < L' ' || kReservedCharacters.find(character) != std::wstring_view::npos;
    };
    return std::ranges::none_of(name, isReserved) && !IsDeviceName(name);
}
