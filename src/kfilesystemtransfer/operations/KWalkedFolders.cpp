#include "kfilesystemtransfer/operations/KWalkedFolders.h"

#include <algorithm>

#include "kfilesystemtransfer/KPhonePaths.h"

namespace {

bool LiesIn(std::wstring_view path, std::wstring_view folder) {
    return ComparablePath(path).starts_with(ComparablePath(folder));
}

}  // namespace

std::vector<std::wstring> FoldersToWalk(const TargetPathMap& targetPaths) {
    std::vector<std::wstring> folders;
    for (const auto& entry : targetPaths) {
        const std::wstring& path = entry.second;
        if (path.empty()) continue;
        std::erase_if(folders, [&](const auto& listed) { return LiesIn(listed, path); });
        if (std::ranges::none_of(folders,
                                 [&](const auto& listed) { return LiesIn(path, listed); })) {
            folders.push_back(path);
        }
    }
    return folders;
}

bool CKWalkedFolders::Claim(std::wstring_view folder) {
    const auto entry = m_firstWalks.try_emplace(ComparablePath(ItemFolderOfWalk(folder)), m_walk);
    return entry.first->second == m_walk;
}
