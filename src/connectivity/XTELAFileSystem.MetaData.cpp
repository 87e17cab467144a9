#include "connectivity/XTELAFileSystem.h"

#include <algorithm>
#include <span>
#include <tuple>
#include <utility>

#include "connectivity/XTelaError.h"
#include "connectivity/api/TelaStubs.h"
#include "utility/XBufMalloc.h"
#include "utility/XCatchChain.h"
#include "utility/XFileUtilities.h"
#include "utility/XScopeExit.h"

namespace {

// The API's metadata of one file. It goes back at the end of the scope, also after a failure.
class CScopedMetaData {
public:
    CScopedMetaData() = default;
    ~CScopedMetaData() { TELAFreeFileMetadataStructure(m_kind, &m_data); }

    CScopedMetaData(const CScopedMetaData&) = delete;
    CScopedMetaData& operator=(const CScopedMetaData&) = delete;

    // The name, the path's tail, goes to the API in place: an Enum reads every file's metadata.
    TelaResult Read(TelaHandle fileSystem, const std::wstring& phonePath) {
        const auto nameStart = static_cast<size_t>(FindLastPathSeparator(phonePath) + 1);
        const std::wstring folder =
            CXTELAFileSystem::GetT70Path(std::wstring_view(phonePath).substr(0, nameStart));
        return TELAGetFileMetadata(fileSystem, phonePath.c_str() + nameStart,
                                   kTelaMetadataWithPicture, &m_kind, &m_data, folder.c_str());
    }

    // Nothing when the phone gave no metadata, or metadata of another kind. Made in place: an Enum
    // reads one for every file.
    FSMetaData Record() const {
        if (!m_data) return {};
        if (m_kind == ContentKind::Image) {
            return FSMetaData(std::in_place_type<CXFSImageMetaData>, m_data);
        }
        if (m_kind == ContentKind::Audio) {
            return FSMetaData(std::in_place_type<CXFSAudioMetaData>, m_data);
        }
        return {};
    }

    std::span<const BYTE> Picture() const {
        return m_data ? FileSystemPicture(m_kind, m_data) : std::span<const BYTE>();
    }

private:
    CTelaModulePin m_pin{TelaFamily::VOLAPI};
    ContentKind m_kind = ContentKind::Other;
    void* m_data = nullptr;
};

// Such a failure is not the file's: every file after it would be listed without its metadata.
bool MeansPhoneOutOfReach(TelaResult result) {
    constexpr TelaResult kResults[] = {kTelaDeviceNotConnected, kTelaConnectionReserved,
                                       kTelaConnectionLost,     kTelaConnectionRemoved,
                                       kTelaConnectionFailed,   kTelaConnectionSuspended};
    return std::ranges::find(kResults, result) != std::end(kResults) || MeansApiReleased(result);
}

}  // namespace

bool CXTELAFileSystem::GetThumbnail(const std::wstring& phonePath, const std::wstring& pcPath) try {
    CScopedMetaData metaData;
    CheckTela(metaData.Read(m_handle, phonePath));
    const std::span picture = metaData.Picture();
    if (picture.empty()) return false;

    // The buffer only borrows the bytes.
    CXBufMalloc buffer;
    buffer.Attach(const_cast<BYTE*>(picture.data()), picture.size());
    const ScopeExit giveBack([&] { std::ignore = buffer.Detach(); });
    return WriteBufferToFile(buffer, pcPath);
} catch (...) {
    RethrowTraced();
}

FSMetaData CXTELAFileSystem::GetImageAudioVideoMetaData(const std::wstring& phonePath) try {
    CScopedMetaData metaData;
    const TelaResult result = metaData.Read(m_handle, phonePath);
    if (MeansPhoneOutOfReach(result)) throw TelaError(result);
    if (result != kTelaOk) return {};
    return metaData.Record();
} catch (...) {
    RethrowTraced();
}
