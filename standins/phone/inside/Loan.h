#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "standins/phone/Content.h"
#include "standins/phone/Function.h"

namespace phone {

// Content access and the file system hand out metadata in structures of their own.
enum class Layout { ContentAccess, FileSystem };

// How content access's structures differ from their own: the length of each kind where it is not
// the structure's, and whether their size word is left 0.
struct MetadataSizes {
    std::optional<size_t> image;
    std::optional<size_t> audio;
    std::optional<size_t> video;
    bool zeroWord = false;
};

// The memory behind one structure that the API has handed out. It is overwritten when the loan
// ends, so that reading it afterwards shows.
class Loan {
public:
    Loan() = default;
    ~Loan();

    Loan(const Loan&) = delete;
    Loan& operator=(const Loan&) = delete;

    // Zeroed. Never null, even for a count of 0.
    template <class Type>
    Type* New(size_t count = 1) {
        return static_cast<Type*>(Allocate(count * sizeof(Type)));
    }
    wchar_t* Copy(std::wstring_view text);
    const wchar_t* CopyOrNull(std::wstring_view text) {
        return text.empty() ? nullptr : Copy(text);
    }

    // Builds the structure of the metadata's kind; null for ContentKind::Other. The picture is
    // shared with the phone, not copied. Content access's structures may differ from their own.
    void* Describe(const Metadata& metadata, Layout layout, const MetadataSizes& sizes = {});

    // For a structure's reserved word, by which the loan is found again.
    DWORD Ticket() const { return ToWord(this); }

private:
    void* Allocate(size_t size);

    std::vector<std::vector<std::byte>> m_chunks;
    std::span<std::byte> m_unused;
    Metadata m_metadata;
};

ContentKind KindOf(const Metadata& metadata);

}  // namespace phone
