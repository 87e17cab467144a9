#include "utility/XEventMessageModule.h"

#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

constexpr DWORD kFileAlignment = 0x200;
constexpr DWORD kSectionAlignment = 0x1000;
constexpr DWORD kPeHeadersOffset = 0xB0;
constexpr WORD kOldestWindows = 4;

// The headers and the two sections each take one block of the file and one page of the image.
enum Block : DWORD { kHeaderBlock, kResourceBlock, kRelocationBlock, kBlockCount };

constexpr DWORD FileOffset(Block block) {
    return block * kFileAlignment;
}

constexpr DWORD Address(Block block) {
    return block * kSectionAlignment;
}

struct SDosProgram {
    IMAGE_DOS_HEADER header;
    BYTE code[6];
};

struct SPeHeaders {
    IMAGE_NT_HEADERS32 image;
    IMAGE_SECTION_HEADER sections[2];
};

// One level of the resource tree, with a single entry.
struct SResourceLevel {
    IMAGE_RESOURCE_DIRECTORY directory;
    DWORD id;
    DWORD offset;  // from the start of the section
};

struct SMessageTable {
    MESSAGE_RESOURCE_DATA blocks;
    struct SEntry {
        WORD length;
        WORD flags;
        wchar_t text[6];
    } entry;
};

struct SResources {
    SResourceLevel type;
    SResourceLevel name;
    SResourceLevel language;
    IMAGE_RESOURCE_DATA_ENTRY data;
    BYTE padding[8];
    SMessageTable messages;
};

static_assert(kPeHeadersOffset + sizeof(SPeHeaders) <= kFileAlignment);
static_assert(offsetof(SResources, messages) == 0x60 && sizeof(SResources) == 0x80);

SDosProgram DosProgram() {
    constexpr WORD kParagraph = 16;
    return {.header = {.e_magic = IMAGE_DOS_SIGNATURE,
                       .e_cblp = kPeHeadersOffset,
                       .e_cp = 1,
                       .e_cparhdr = sizeof(IMAGE_DOS_HEADER) / kParagraph,
                       .e_maxalloc = 0xFFFF,
                       .e_sp = 0xB8,
                       .e_lfarlc = sizeof(IMAGE_DOS_HEADER),
                       .e_lfanew = kPeHeadersOffset},
            .code = {0xB8, 0x01, 0x4C, 0xCD, 0x21}};  // mov ax, 4C01h; int 21h: exit with 1
}

IMAGE_SECTION_HEADER Section(const char* name, Block block, DWORD size, DWORD flags = 0) {
    IMAGE_SECTION_HEADER section{
        .Misc = {.VirtualSize = size},
        .VirtualAddress = Address(block),
        .SizeOfRawData = kFileAlignment,
        .PointerToRawData = FileOffset(block),
        .Characteristics = IMAGE_SCN_CNT_INITIALIZED_DATA | IMAGE_SCN_MEM_READ | flags};
    std::memcpy(section.Name, name, std::strlen(name));
    return section;
}

SPeHeaders PeHeaders() {
    SPeHeaders headers{
        .image = {.Signature = IMAGE_NT_SIGNATURE,
                  .FileHeader = {.Machine = IMAGE_FILE_MACHINE_I386,
                                 .NumberOfSections = std::size(headers.sections),
                                 .SizeOfOptionalHeader = sizeof(IMAGE_OPTIONAL_HEADER32),
                                 .Characteristics = IMAGE_FILE_EXECUTABLE_IMAGE |
                                                    IMAGE_FILE_32BIT_MACHINE | IMAGE_FILE_DLL},
                  .OptionalHeader = {.Magic = IMAGE_NT_OPTIONAL_HDR32_MAGIC,
                                     .SizeOfInitializedData = 2 * kFileAlignment,
                                     .ImageBase = 0x10000000,
                                     .SectionAlignment = kSectionAlignment,
                                     .FileAlignment = kFileAlignment,
                                     .MajorOperatingSystemVersion = kOldestWindows,
                                     .MajorSubsystemVersion = kOldestWindows,
                                     .SizeOfImage = Address(kBlockCount),
                                     .SizeOfHeaders = kFileAlignment,
                                     .Subsystem = IMAGE_SUBSYSTEM_WINDOWS_GUI,
                                     .NumberOfRvaAndSizes = IMAGE_NUMBEROF_DIRECTORY_ENTRIES}},
        .sections = {Section(".rsrc", kResourceBlock, sizeof(SResources)),
                     Section(".reloc", kRelocationBlock, sizeof(IMAGE_BASE_RELOCATION),
                             IMAGE_SCN_MEM_DISCARDABLE)}};

    auto& directories = headers.image.OptionalHeader.DataDirectory;
    directories[IMAGE_DIRECTORY_ENTRY_RESOURCE] = {Address(kResourceBlock), sizeof(SResources)};
    directories[IMAGE_DIRECTORY_ENTRY_BASERELOC] = {Address(kRelocationBlock),
                                                    sizeof(IMAGE_BASE_RELOCATION)};
    return headers;
}

SResourceLevel Level(DWORD id, DWORD offset) {
    return {{.NumberOfIdEntries = 1}, id, offset};
}

SResources Resources() {
    constexpr DWORD kMessageTableType = 11;
    constexpr DWORD kMessageTableName = 1;
    constexpr DWORD kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    constexpr DWORD kDirectory = IMAGE_RESOURCE_DATA_IS_DIRECTORY;
    return {.type = Level(kMessageTableType, offsetof(SResources, name) | kDirectory),
            .name = Level(kMessageTableName, offsetof(SResources, language) | kDirectory),
            .language = Level(kEnglish, offsetof(SResources, data)),
            .data = {.OffsetToData = Address(kResourceBlock) + offsetof(SResources, messages),
                     .Size = sizeof(SMessageTable)},
            .messages = {
                .blocks = {.NumberOfBlocks = 1,
                           .Blocks = {{.LowId = kEventMessageId,
                                       .HighId = kEventMessageId,
                                       .OffsetToEntries = offsetof(SMessageTable, entry)}}},
                .entry = {sizeof(SMessageTable::SEntry), MESSAGE_RESOURCE_UNICODE, L"%1\r\n"}}};
}

}  // namespace

std::vector<BYTE> BuildEventMessageModule() {
    std::vector<BYTE> file(FileOffset(kBlockCount));
    const auto place = [&](DWORD offset, const auto& part) {
        std::memcpy(&file[offset], &part, sizeof part);
    };
    place(FileOffset(kHeaderBlock), DosProgram());
    place(kPeHeadersOffset, PeHeaders());
    place(FileOffset(kResourceBlock), Resources());
    // One empty block: the image may be loaded anywhere, and nothing in it moves.
    place(FileOffset(kRelocationBlock),
          IMAGE_BASE_RELOCATION{.SizeOfBlock = sizeof(IMAGE_BASE_RELOCATION)});
    return file;
}
