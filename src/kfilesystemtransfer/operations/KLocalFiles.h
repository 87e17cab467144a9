#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

// The files in the local folders of one Fetch: what earlier Fetches left there, listed once per
// folder, and what this one has added. Asking the file system for a name that a folder lacks can
// cost a search of the whole folder, so a Fetch of many files into one folder would cost the
// square of their number if each copy asked whether its file was there already.
class CKLocalFiles {
public:
    bool Holds(const std::wstring& folder, const std::wstring& name);
    void Add(const std::wstring& folder, const std::wstring& name);

private:
    using Names = std::unordered_set<std::wstring>;
    Names& NamesIn(const std::wstring& folder);

    // By the lower-cased folder path and file name, for Windows compares names without case.
    std::unordered_map<std::wstring, Names> m_folders;
};
