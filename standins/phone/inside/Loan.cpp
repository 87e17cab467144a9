#include "standins/phone/inside/Loan.h"

#include <algorithm>
#include <utility>

namespace phone {
namespace {

constexpr size_t kChunkSize = 1000;
constexpr size_t kAlignment = 8;
constexpr std::byte kFreed{0xDD};

const BYTE* PictureOrNull(const std::string& picture) {
    return picture.empty() ? nullptr : reinterpret_cast<const BYTE*>(picture.data());
}

template <class Index>
void CopyTexts(Loan& loan, const std::map<Index, std::wstring>& texts, const wchar_t** target) {
    for (const auto& [index, text] : texts) {
        target[static_cast<size_t>(index)] = loan.CopyOrNull(text);
    }
}

void* Build(Loan& loan, const Image& image) {
    auto* data = loan.New<MED_IMAGE_DATA>();
    data->size = sizeof *data;
    CopyTexts(loan, image.texts, data->texts);
    for (const auto& [index, word] : image.words) {
        data->exifValues[static_cast<size_t>(index)] = word;
    }
    data->thumbnailSize = image.thumbnail.size();
    data->thumbnail = PictureOrNull(image.thumbnail);
    return data;
}

void* Build(Loan& loan, const Audio& audio) {
    auto* data = loan.New<MED_AUDIO_DATA>();
    data->size = sizeof *data;
    CopyTexts(loan, audio.texts, data->texts);
    data->durationMs = audio.durationMs;
    data->albumArtSize = audio.albumArt.size();
    data->albumArt = PictureOrNull(audio.albumArt);
    return data;
}

void* Build(Loan& loan, const Video& video) {
    auto* data = loan.New<MED_VIDEO_DATA>();
    data->size = sizeof *data;
    data->videoValues[static_cast<size_t>(VideoWord::FrameRate)] = video.frameRate;
    data->videoValues[static_cast<size_t>(VideoWord::DurationMs)] = video.durationMs;
    data->thumbnailSize = video.thumbnail.size();
    data->thumbnail = PictureOrNull(video.thumbnail);
    return data;
}

}  // namespace

Loan::~Loan() {
    for (std::vector<std::byte>& chunk : m_chunks) std::ranges::fill(chunk, kFreed);
}

void* Loan::Allocate(size_t size) {
    size = (size / kAlignment + 1) * kAlignment;
    if (size > m_unused.size()) m_unused = m_chunks.emplace_back(std::max(size, kChunkSize));
    return std::exchange(m_unused, m_unused.subspan(size)).data();
}

wchar_t* Loan::Copy(std::wstring_view text) {
    auto* copy = New<wchar_t>(text.size() + 1);
    std::ranges::copy(text, copy);
    return copy;
}

void* Loan::Describe(const Metadata& metadata) {
    m_metadata = metadata;
    if (const auto* image = metadata.As<Image>()) return Build(*this, *image);
    if (const auto* audio = metadata.As<Audio>()) return Build(*this, *audio);
    if (const auto* video = metadata.As<Video>()) return Build(*this, *video);
    return nullptr;
}

ContentKind KindOf(const Metadata& metadata) {
    if (metadata.As<Image>()) return ContentKind::Image;
    if (metadata.As<Audio>()) return ContentKind::Audio;
    return metadata.As<Video>() ? ContentKind::Video : ContentKind::Other;
}

}  // namespace phone
