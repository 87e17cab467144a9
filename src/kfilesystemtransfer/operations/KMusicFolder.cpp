#include "kfilesystemtransfer/operations/KMusicFolder.h"

#include <algorithm>

#include "kfilesystemtransfer/KPhonePaths.h"
#include "utility/XFileUtilities.h"
#include "utility/XText.h"

namespace {

constexpr size_t kMaxPathLength = 160;
constexpr std::wstring_view kReplacedCharacters = L"./\\*?!<>\"|:";
constexpr wchar_t kLastControlCharacter = 0x1F;

// Characters that no folder name may hold, control characters among them.
bool IsReplaced(wchar_t c) {
    return (c != 0 && c <= kLastControlCharacter) ||
           kReplacedCharacters.find(c) != std::wstring_view::npos;
}

std::wstring FolderName(std::wstring_view text, std::wstring_view whenUnknown) {
    if (text.empty()) return std::wstring(whenUnknown);
    if (text == L"." || text == L"..") return {};

    std::wstring name(TrimText(text, L" "));
    std::ranges::replace_if(name, IsReplaced, L'_');
    return name;
}

}  // namespace

std::wstring MusicFolderPath(std::wstring_view plainFolder, std::wstring_view artist,
                             std::wstring_view album) {
    const std::wstring artistName = FolderName(artist, L"Unknown Artist");
    const std::wstring albumName = FolderName(album, L"Unknown Album");
    if (artistName.empty() || albumName.empty()) return {};

    const std::wstring_view base = plainFolder.substr(0, kNamedRoot.size());
    const std::wstring musicRoot =
        base == kNamedRoot ? std::wstring(plainFolder) : std::wstring(base) + L"\\Music";
    return CXFileUtilities::ConcatPathname(musicRoot, artistName + L'\\' + albumName)
        .substr(0, kMaxPathLength);
}
