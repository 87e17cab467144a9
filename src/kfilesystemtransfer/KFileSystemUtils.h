#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "connectivity/XTelaCore.h"
#include "host/KHostFactory.h"
#include "kfilesystemtransfer/KTargetPaths.h"

struct IXMLDOMDocument2;

// The steps of a transfer that need none of its state. The sections name their source files,
// KFileSystemUtils.<subject>.cpp.
class CKFileSystemUtils {
public:
    // With the other tables, in KMediaTypes.cpp

    // Takes the extension with its dot.
    static std::wstring_view FileExtensionToMimeType(std::wstring_view extension);
    // The kind of media folder, as the phone names it, or "__Other__".
    static std::wstring_view MimeTypeToFolderType(std::wstring_view type);

    // Items

    // An item for each of the folder's own files.
    static CKItemList GetFilesFromFolder(const CXFSFolderContent& folder, CKHostFactory& factory);
    // The same for the folder and, depth first, for all that lies below it.
    static CKItemList LoadMetadata(const CXFSFolderContent& folder, CKHostFactory& factory);
    // Writes where on the phone an item lies.
    static void SetPhoneLocation(const CKItem& item, std::wstring_view folder,
                                 std::wstring_view name);
    // The items' sizes added up; a sum too large to hold stops at the largest figure.
    static std::int64_t GetTotalSize(const CKItemList& items);

    // Copy. The sink, which may be null, hears the progress of this one copy.

    // Returns the path of the copy.
    static std::wstring CopyFileFromPhone(CXTelaCore& core, const std::wstring& phonePath,
                                          const std::wstring& serialNumber,
                                          const std::wstring& pcTarget, IVOLAPINotify* sink);
    // Whether the phone has the file, and it holds no byte.
    static bool IsEmptyOnPhone(CXTelaCore& core, const std::wstring& phonePath,
                               const std::wstring& serialNumber);
    // False when nothing was copied, because only a newer file was wanted and this one is not.
    static bool CopyFileToPhone(CXTelaCore& core, const std::wstring& pcPath,
                                const std::wstring& serialNumber, const std::wstring& phoneFolder,
                                bool onlyNewer, IVOLAPINotify* sink);
    // Creates the folder first, and always copies.
    static void CopyFileToPhone(CXTelaCore& core, const std::wstring& pcPath,
                                const std::wstring& serialNumber, const std::wstring& phoneFolder,
                                IVOLAPINotify* sink);

    // Storages

    // Writes the storages that the capability document lists, and their sums.
    static void UpdateMemoryInfoFromDevice(CXTelaCore& core, const std::wstring& serialNumber,
                                           const CKItem& configuration,
                                           const std::wstring& capability);
    // A new collection of the same items.
    static CKItemList OrderStoragesByPreference(const CKItemList& storages);
    // A phone without any media folder is an error.
    static std::vector<SMediaFolder> GetTargetFolderInfo(CXTelaCore& core,
                                                         const std::wstring& serialNumber);
    // For the storages of the configuration that have a location. May create folders on the phone.
    static TargetPathMap GetKCTargetPaths(CXTelaCore& core, const std::wstring& serialNumber,
                                          const CKItem& configuration);
    // None when the host chose no storage; one that does not exist is an error.
    static CKItem GetTargetStorageFromConfiguration(const CKItem& configuration);

    // Capability

    // The capability document, ready for XPath queries. Given no text, it reads the phone's.
    static ComPtr<IXMLDOMDocument2> GetCapabilityObject(CXTelaCore& core,
                                                        const std::wstring& serialNumber,
                                                        std::wstring capability);
};
