#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "connectivity/XFSRecords.h"
#include "connectivity/XTelaCoreBase.h"

// One phone's file system. It takes no lock and serves one thread at a time; only Cancel may come
// from another. A phone folder may be given in any form that GetT70Path accepts.
class CXTELAFileSystem : public CXTelaCoreBase {
public:
    explicit CXTELAFileSystem(CXTelaCore* owner) : CXTelaCoreBase(owner, TelaFamily::VOLAPI) {}
    ~CXTELAFileSystem() override;

    // Does nothing when it is open on this phone, whatever the medium.
    void Init(const std::wstring& serialNumber, TelaMedium medium);
    // Closes also when the listener cannot be unregistered, and then raises that error.
    void Clear();
    // Closes and opens again on this phone and medium. The family stays initialised in between,
    // so that the API need not stop and start its file-system part and its watcher.
    void Reopen(const std::wstring& serialNumber, TelaMedium medium);
    // Of the phone that it was last opened on.
    const std::wstring& GetSerialNumber() const { return m_serialNumber; }

    // Replaces the listener, which is not owned.
    void StartListening(IVOLAPINotify* listener);
    void StopListening();
    // Ends the call that is running, if there is one.
    void Cancel();

    // Folders: XTELAFileSystem.Folders.cpp.

    // The form in which the API takes a folder: "C:\Data\" becomes "\\C:\Data".
    static std::wstring GetT70Path(std::wstring_view path);
    // The same with the device's root in front of a folder that has neither it nor a drive, which
    // the API takes for the same folder: "Images" becomes "\\Images", "E:\Data\" "\\E:\Data".
    static std::wstring GetRootedT70Path(std::wstring_view path);
    void SetCurrentFolder(std::wstring_view folder);
    std::wstring GetCurrentFolder();
    bool FolderExists(std::wstring_view folder);
    void CreateFolder(const std::wstring& name, std::wstring_view parent);
    // Creates the folder and whichever of its parents are missing.
    void BuildDirectory(const std::wstring& path);

    // The walk: XTELAFileSystem.Walk.cpp.

    // The listener may be null, and hears nothing without the subtree. One walk runs at a time in
    // the process.
    CXFSFolderContent GetFolderContent(std::wstring_view folder, bool includeSubtree,
                                       CXGetFolderContentNotify* listener);
    // The same walk of the subtree for a listener that needs no record of the whole tree at the
    // end, which then is not built.
    void WalkFolderTree(std::wstring_view folder, CXGetFolderContentNotify& listener);

    // Files: XTELAFileSystem.Files.cpp.

    // The options are the kTelaCopy... bits. The copy keeps the file's name.
    void CopyFileW(DWORD options, const std::wstring& name, std::wstring_view sourceFolder,
                   std::wstring_view targetFolder);
    void DeleteFileW(const std::wstring& name, std::wstring_view folder);
    // When the file was last modified; nothing when it or its folder is not there, or when the
    // phone gives no date.
    std::optional<DATE> CheckFileTime(const std::wstring& name, std::wstring_view folder);
    struct SPhoneFile {
        bool found = false;
        std::optional<DATE> modified;
        DWORD byteSize = 0;
    };
    // The same with the file's size, telling a file that is not there from one without a date.
    SPhoneFile FindFile(const std::wstring& name, std::wstring_view folder);

    // Metadata: XTELAFileSystem.MetaData.cpp.

    // Writes an image's thumbnail or an audio file's album picture. False when no file was written.
    bool GetThumbnail(const std::wstring& phonePath, const std::wstring& pcPath);
    // Of the API's failures, raises only those that mean that the phone is out of reach.
    FSMetaData GetImageAudioVideoMetaData(const std::wstring& phonePath);

    // Memories: XTELAFileSystem.Memories.cpp.

    // The phone's capability document, an XML text.
    std::wstring GetCapabilityObject();
    // The memories that the document lists. Given an empty text, reads the document first.
    std::vector<CXFSMemoryInfo> GetMemoryInfos(const std::wstring& capabilityText);

private:
    static constexpr std::wstring_view kDeviceRoot = LR"(\\)";

    // Whether the path has a drive or begins at the device's root.
    static bool IsRooted(std::wstring_view path);
    // With the device's root in front when it is not rooted.
    static std::wstring Rooted(std::wstring_view path);
    static TelaResult __stdcall TELAGetFolderInfoCallback(DWORD detail);
    // Fills the tree, when one is given, once the API has returned.
    void WalkFolder(std::wstring_view folder, bool includeSubtree,
                    CXGetFolderContentNotify* listener, CXFSFolderContent* tree);
    std::wstring GetMemoryLocation(std::wstring_view memoryType, std::wstring_view statedLocation);

    IVOLAPINotify* m_listener = nullptr;
    std::wstring m_serialNumber;
    // The API is given the addresses of these two.
    TelaMedium m_medium = 0;
    DWORD m_openResult = 0;
};
