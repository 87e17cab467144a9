#include "connectivity/XFSFolderWalk.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "connectivity/XTelaArray.h"
#include "utility/XException.h"
#include "utility/XText.h"

namespace {

// The structure comes from the API, which may nest it without end, and every level takes frames of
// the host's stack, here and wherever the record goes. Both of the walk's ways down count levels.
constexpr int kMaxDepth = 256;

std::span<const TELA_FILE_INFO> FilesOf(const TELA_FOLDER_CONTENT& folder) {
    return ArrayOrEmpty(folder.files, std::max(folder.fileCount, 0L));
}

size_t SubfolderCountOf(const TELA_FOLDER_CONTENT& folder) {
    return ArrayOrEmpty(folder.subfolders, std::max(folder.subfolderCount, 0L)).size();
}

bool Differ(const TELA_FOLDER_CONTENT& a, const TELA_FOLDER_CONTENT& b) {
    return std::memcmp(&a, &b, sizeof a) != 0;
}

}  // namespace

CXFSFolderWalk::CXFSFolderWalk(const TELA_FOLDER_CONTENT& root, CXGetFolderContentNotify* listener)
    : m_root(root), m_listener(listener) {
    if (m_listener) m_pending.push_back({m_root, m_snapshot, m_result});
}

void CXFSFolderWalk::ReportNextFolder() {
    if (m_pending.empty()) return;
    const SFolder folder = m_pending.back();
    m_pending.pop_back();

    Update(folder, Descend::WhereChanged);
    m_listener->OnFolderContentReceived(folder.record);
    for (size_t i = folder.record.subfolders.size(); i > 0; --i) {
        m_pending.push_back(folder.Subfolder(i - 1));
    }
}

void CXFSFolderWalk::HoldError(std::exception_ptr error) noexcept {
    m_pending.clear();
    m_error = std::move(error);
}

void CXFSFolderWalk::RaiseHeldError() const {
    if (m_error) std::rethrow_exception(m_error);
}

CXFSFolderContent CXFSFolderWalk::TakeResult() {
    m_pending.clear();
    Update({m_root, m_snapshot, m_result}, Descend::Everywhere);
    return m_result;
}

CXFSFolderWalk::SFolder CXFSFolderWalk::SFolder::Subfolder(size_t index) const {
    return {source.subfolders[index], snapshot.subfolders[index], record.subfolders[index],
            depth + 1};
}

void CXFSFolderWalk::Update(const SFolder& folder, Descend descend) {
    const auto& [source, snapshot, record, depth] = folder;
    if (depth > kMaxDepth) {
        throw CXException(L"Folders nest too deeply.", XErrorCode::Undefined.code);
    }
    record.name = TextOrEmpty(source.name);
    record.info = source.info ? CXFSFolderInfo(*source.info) : CXFSFolderInfo();
    const std::span files = FilesOf(source);
    std::vector<CXFSFileInfo> read;
    read.reserve(files.size());
    for (const TELA_FILE_INFO& file : files) read.emplace_back(file, &m_texts);
    record.files = std::move(read);
    snapshot.content = source;

    const size_t count = SubfolderCountOf(source);
    snapshot.subfolders.resize(count);
    record.subfolders.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const SFolder subfolder = folder.Subfolder(i);
        if (descend == Descend::Everywhere ||
            Differ(subfolder.source, subfolder.snapshot.content)) {
            Update(subfolder, descend);
        }
    }
}
