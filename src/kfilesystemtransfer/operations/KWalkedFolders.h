#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kfilesystemtransfer/KTargetPaths.h"

// The target folders that an Enum must walk: a walk covers all that lies below its folder, so no
// path of the list lies in another.
std::vector<std::wstring> FoldersToWalk(const TargetPathMap& targetPaths);

// Which walk of an Enum met each folder first. Walks can overlap in ways that their paths do not
// show: the root of a phone with named storages may hold the memory card.
class CKWalkedFolders {
public:
    void BeginWalk() { ++m_walk; }
    // False when an earlier walk has met the folder, which is named as a walk names it.
    bool Claim(std::wstring_view folder);

private:
    std::unordered_map<std::wstring, int> m_firstWalks;
    int m_walk = 0;
};
