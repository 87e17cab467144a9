#include "standins/phone/inside/Loan.h"

#include <algorithm>
#include <utility>

#include "standins/phone/inside/Layout.h"

namespace phone {
namespace {

constexpr size_t kChunkSize = 1000;
constexpr size_t kAlignment = 8;
constexpr std::byte kFreed{0xDD};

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

void* Loan::Describe(const Metadata& metadata, Layout layout, const MetadataSizes& sizes) {
    m_metadata = metadata;
    return LayOut(*this, metadata, layout, sizes);
}

ContentKind KindOf(const Metadata& metadata) {
    if (metadata.As<Image>()) return ContentKind::Image;
    if (metadata.As<Audio>()) return ContentKind::Audio;
    return metadata.As<Video>() ? ContentKind::Video : ContentKind::Other;
}

}  // namespace phone
