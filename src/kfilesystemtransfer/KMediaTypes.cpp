#include "kfilesystemtransfer/KMediaTypes.h"

#include <algorithm>
#include <span>

#include "kfilesystemtransfer/KFileSystemUtils.h"
#include "utility/XText.h"

namespace {

using Types = std::span<const std::wstring_view>;

constexpr struct {
    std::wstring_view extension;
    std::wstring_view type;
} kExtensionMimeTable[] = {
    {L".jpg", L"image/jpeg"},  {L".tif", L"image/tiff"}, {L".tiff", L"image/tiff"},
    {L".png", L"image/png"},   {L".gif", L"image/gif"},  {L".bmp", L"image/bmp"},
    {L".amr", L"audio/amr"},   {L".3gp", L"video/3gpp"}, {L".mp4", L"video/mp4"},
    {L".avi", L"video/avi"},   {L".mpg", L"video/mpeg"}, {L".wmv", L"video/x-ms-wmv"},
    {L".txt", L"text/plain"},  {L".mp3", L"audio/mpeg"}, {L".m4a", L"audio/mp4"},
    {L".wav", L"audio/x-wav"}, {L".wma", L"audio/wma"},  {L".aac", L"audio/aac"},
    {L".jpeg", L"image/jpeg"},
};

constexpr std::wstring_view kPlaylistItemTypes[] = {
    L"audio/mpegurl", L"<Abstract Audio Video Playlist>", L"", L"audio/Playlist"};
constexpr std::wstring_view kImageItemTypes[] = {L"image/jpeg", L"image/tiff", L"image/png",
                                                 L"image/gif",  L"image/bmp",  L"image/jpg"};
constexpr std::wstring_view kMusicFolderAudioTypes[] = {
    L"audio/amr", L"audio/mpeg", L"audio/x-ms-wma", L"audio/wav", L"audio/mp4", L"audio/aac"};
constexpr std::wstring_view kMediaMajorTypes[] = {L"audio/", L"image/", L"video/"};

constexpr std::wstring_view kPhotos[] = {L"image/jpeg", L"image/tiff"};
constexpr std::wstring_view kGraphics[] = {L"image/gif", L"image/png", L"image/bmp"};
constexpr std::wstring_view kRecordings[] = {L"audio/amr"};
constexpr std::wstring_view kVideos[] = {L"video/3gpp", L"video/mp4", L"video/avi", L"video/mpeg",
                                         L"video/x-ms-wmv"};
constexpr std::wstring_view kMusic[] = {L"audio/mpeg",      L"audio/x-ms-wma", L"audio/wav",
                                        L"audio/mp4",       L"audio/aac",      L"audio/wma",
                                        L"audio/mp4a-latm", L"audio/x-wav",    L"audio/m4a"};

constexpr struct {
    std::wstring_view name;
    Types types;
} kFolderTypeNames[] = {
    {L"Images", kPhotos}, {L"Graphics", kGraphics}, {L"Recordings", kRecordings},
    {L"Videos", kVideos}, {L"Music", kMusic},       {L"Music", kPlaylistItemTypes},
};

bool IsOneOf(std::wstring_view type, Types types) {
    return std::ranges::any_of(types, [type](auto listed) { return EqualsNoCase(type, listed); });
}

}  // namespace

std::wstring_view CKFileSystemUtils::FileExtensionToMimeType(std::wstring_view extension) {
    for (const auto& row : kExtensionMimeTable) {
        if (EqualsNoCase(extension, row.extension)) return row.type;
    }
    return L"application/octet-stream";
}

std::wstring_view CKFileSystemUtils::MimeTypeToFolderType(std::wstring_view type) {
    for (const auto& [name, types] : kFolderTypeNames) {
        if (IsOneOf(type, types)) return name;
    }
    return L"__Other__";
}

bool IsPlaylistType(std::wstring_view type) {
    return IsOneOf(type, kPlaylistItemTypes);
}

bool IsImageTypeItem(std::wstring_view type) {
    return IsOneOf(type, kImageItemTypes);
}

bool IsJpegType(std::wstring_view type) {
    return EqualsNoCase(type, L"image/jpeg");
}

bool IsMusicFolderType(std::wstring_view type) {
    return IsOneOf(type, kMusicFolderAudioTypes);
}

bool IsMediaType(std::wstring_view type) {
    return IsOneOf(type.substr(0, type.find(L'/') + 1), kMediaMajorTypes);
}
