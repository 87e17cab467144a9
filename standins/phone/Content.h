#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "connectivity/api/TelaMetadata.h"
#include "standins/phone/Export.h"

// What a phone stores. The API hands every empty text and picture out as a null pointer.
namespace phone {

// The bytes of a file. Copies share them.
class PHONE_API Bytes {
public:
    Bytes() = default;
    Bytes(std::string bytes);
    Bytes(const char* text) : Bytes(std::string(text)) {}
    // Made up as they are read, so any size is free. Another seed gives other bytes.
    static Bytes Generated(DWORD size, DWORD seed = 0);

    DWORD Size() const { return m_size; }
    std::string All() const;
    // From an offset below the size: at least one byte, at most `limit`.
    std::string_view Piece(DWORD offset, DWORD limit) const;

private:
    std::shared_ptr<const std::string> m_stored;
    DWORD m_size = 0;
    DWORD m_seed = 0;
};

struct Image {
    std::map<ImageText, std::wstring> texts;
    std::map<ExifWord, DWORD> words;
    std::string thumbnail;
};

struct Audio {
    std::map<AudioText, std::wstring> texts;
    DWORD durationMs = 0;
    std::string albumArt;
};

struct Video {
    DWORD frameRate = 0;
    DWORD durationMs = 0;
    std::string thumbnail;
};

// An image's, a track's or a clip's metadata, or none. Copies share it.
class Metadata {
public:
    Metadata() = default;
    Metadata(Image image) : m_kinds(std::make_shared<Kinds>(std::move(image))) {}
    Metadata(Audio audio) : m_kinds(std::make_shared<Kinds>(std::move(audio))) {}
    Metadata(Video video) : m_kinds(std::make_shared<Kinds>(std::move(video))) {}

    // Null when it is of another kind.
    template <class Kind>
    const Kind* As() const {
        return std::get_if<Kind>(m_kinds.get());
    }

private:
    using Kinds = std::variant<Image, Audio, Video>;
    std::shared_ptr<const Kinds> m_kinds;
};

// 23 November 2010, 12:00 UTC; as an OLE date, 40505.5.
inline constexpr FILETIME kDefaultTime{0xF44D6000, 0x01CB8B05};

struct File {
    Bytes bytes;
    Metadata metadata;  // without it, the API reports the file's kind as ContentKind::Other
    FILETIME modified = kDefaultTime;
    std::wstring contentType;
};

// Only content access shows playlists. They take no memory.
struct Playlist {
    std::wstring name;
    std::vector<std::wstring> tracks;
    std::wstring mimeType = L"audio/mpegurl";
    std::wstring path;  // when empty, the phone chooses: <playlist folder><name>.vir
    GUID id{};          // given by the phone
    // What a read of it answers in place of the playlist; it may still be deleted.
    TelaResult refusesReadWith = kTelaOk;
};

// The codes that the phone itself writes into its change log.
inline constexpr DWORD kAdded = 1;
inline constexpr DWORD kRemoved = 2;
inline constexpr DWORD kChanged = 3;

// An entry of the change log.
struct Change {
    GUID item{};
    GUID folder{};
    DWORD code = kChanged;
    DWORD kind = 1;  // about an item
};

}  // namespace phone
