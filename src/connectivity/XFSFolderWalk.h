#pragma once

#include <cstddef>
#include <exception>
#include <memory_resource>
#include <vector>

#include "connectivity/XFSRecords.h"

// Follows the API while it fills a folder's structure, and keeps one record of the tree in step
// with it. The API's callback does not say which folder it is about; the walk knows by the order.
//
// The API may hand out an array before it writes into it, so a folder's files are read again at
// its own turn, and the whole tree at the end. Between these, a record is read again only where
// the structure has changed, and a folder that has not changed is not descended into. So the cost
// is linear in the tree, however far the API reads ahead.
//
// A structure that nests too deeply, or that leads back into itself, fails the walk.
class CXFSFolderWalk {
public:
    // Both must outlive the walk. The listener may be null.
    CXFSFolderWalk(const TELA_FOLDER_CONTENT& root, CXGetFolderContentNotify* listener);

    CXFSFolderWalk(const CXFSFolderWalk&) = delete;
    CXFSFolderWalk& operator=(const CXFSFolderWalk&) = delete;

    // For the callback. Hands the next folder to the listener, if one is left.
    void ReportNextFolder();
    // For the callback, through which no error may pass. Nothing more is reported afterwards.
    void HoldError(std::exception_ptr error) noexcept;

    // For the time after the API has returned.
    void RaiseHeldError() const;
    CXFSFolderContent TakeResult();

private:
    // A folder's structure as it was when its record was last read.
    struct SSnapshot {
        TELA_FOLDER_CONTENT content{};
        std::vector<SSnapshot> subfolders;
    };

    struct SFolder {
        SFolder Subfolder(size_t index) const;

        const TELA_FOLDER_CONTENT& source;
        SSnapshot& snapshot;
        CXFSFolderContent& record;
        int depth = 1;  // the folder asked for is at 1
    };

    enum class Descend { WhereChanged, Everywhere };

    static constexpr std::size_t kFirstTextBlockBytes = std::size_t{64} << 10;

    void Update(const SFolder& folder, Descend descend);

    const TELA_FOLDER_CONTENT& m_root;
    CXGetFolderContentNotify* m_listener;
    SSnapshot m_snapshot;
    // Of the texts of the records' files; only a copy of the result leaves the walk.
    std::pmr::monotonic_buffer_resource m_texts{kFirstTextBlockBytes};
    CXFSFolderContent m_result;
    // The next folder is the last. Their parents have been reported, so their records stay put.
    std::vector<SFolder> m_pending;
    std::exception_ptr m_error;
};
