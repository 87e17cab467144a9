#include "connectivity/XTELAFileSystem.h"

#include "connectivity/XTelaError.h"
#include "connectivity/api/TelaStubs.h"
#include "utility/XBufMalloc.h"
#include "utility/XCatchChain.h"
#include "utility/XFileUtilities.h"
#include "utility/XScopeExit.h"
#include "utility/XText.h"
#include "utility/XVariant.h"
#include "utility/XXmlNode.h"

namespace {

constexpr std::wstring_view kPhoneMemory = L"DEV";
constexpr std::wstring_view kCardMemory = L"MMC";

std::wstring ChildText(const CXXmlNode& node, std::wstring_view name) {
    return std::wstring(TextOrEmpty(node.GetChildText(name)));
}

std::int64_t ChildNumber(const CXXmlNode& node, std::wstring_view name) {
    return CXVariant::ToInt(CXVariant::FromXSDString(ChildText(node, name), L"integer"));
}

}  // namespace

std::wstring CXTELAFileSystem::GetCapabilityObject() try {
    const CTelaModulePin pin(TelaFamily::VOLAPI);
    const CTelaModulePin commonPin(TelaFamily::GLUEAPI);
    TELA_FILE_INFO info{.contentType = TELAAllocString(L"x-obex/capability")};
    BYTE* data = nullptr;
    const ScopeExit release([&] {
        info.name = nullptr;  // The API gives this object a name that is not to be freed.
        TELAFreeFileInfoStructure(&info);
        if (data) TELAFreeFileDataMemory(data);
    });
    if (const TelaResult result = TELAReadFile(m_handle, &info, &data, 0, 0); result != kTelaOk) {
        throw TelaError(result).AddParameter(L"Filename", L"OBEX capability object");
    }

    CXBufMalloc bytes;
    bytes.Copy(data, info.byteSize);
    return CXFileUtilities::FileContentToString(bytes, XENC_ANSI);
} catch (...) {
    RethrowTraced();
}

std::vector<CXFSMemoryInfo> CXTELAFileSystem::GetMemoryInfos(
    const std::wstring& capabilityText) try {
    // Whatever can be read of a malformed document is used.
    const std::wstring text = capabilityText.empty() ? GetCapabilityObject() : capabilityText;
    CXXmlNode root;
    CXXmlParseInfo settings;
    root.Parse(text.c_str(), settings);
    const CXXmlNode* general = root.FindChild(L"General");
    if (!general) return {};

    std::vector<CXFSMemoryInfo> memories;
    for (const CXXmlNode* element : general->GetChildrenByName(L"Memory")) {
        CXFSMemoryInfo memory{.memoryType = ChildText(*element, L"MemType"),
                              .freeBytes = ChildNumber(*element, L"Free"),
                              .usedBytes = ChildNumber(*element, L"Used")};
        memory.location = GetMemoryLocation(memory.memoryType, ChildText(*element, L"Location"));
        const bool overflow =
            __builtin_add_overflow(memory.freeBytes, memory.usedBytes, &memory.totalBytes);
        if (!overflow && memory.totalBytes > 0) memories.push_back(std::move(memory));
    }
    return memories;
} catch (...) {
    RethrowTraced();
}

std::wstring CXTELAFileSystem::GetMemoryLocation(std::wstring_view memoryType,
                                                 std::wstring_view statedLocation) {
    if (IsRooted(statedLocation)) return std::wstring(statedLocation);
    if (statedLocation.empty()) {
        if (memoryType == kPhoneMemory) return LR"(C:\)";
        if (memoryType == kCardMemory) return LR"(E:\)";
        return {};
    }
    // The phone has stated a name for the memory, not a path.
    constexpr std::wstring_view kCardFolder = LR"(\\Memory card\)";
    const bool onCard = memoryType == kCardMemory && FolderExists(kCardFolder);
    return std::wstring(onCard ? kCardFolder : kDeviceRoot);
}
