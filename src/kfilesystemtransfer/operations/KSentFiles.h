#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

// Where one Send has put each PC file on the phone. A copy replaces a phone file of its name, so
// two PC files of one name sent into one folder would leave only the second, and both would pass
// for sent: the second is refused instead. A file that an earlier Send left there is replaced as
// ever, and one PC file may be sent twice.
//
// Phone paths are told apart as the API tells them apart, and PC paths as Windows does, so that
// neither another spelling of a phone folder nor of a PC file can get past.
class CKSentFiles {
public:
    // Raises the API's file-exists error when this Send has put another PC file at the phone path,
    // and notes the PC file as refused.
    void CheckFree(std::wstring_view pcPath, std::wstring_view phonePath);
    // The file is at the phone path now, copied or found there. False when this Send had put it
    // there already.
    bool Add(std::wstring_view pcPath, const std::wstring& phonePath);

    // Where this Send put the file; null when it did not.
    const std::wstring* Find(std::wstring_view pcPath) const;
    // Whether this Send has put another PC file at the phone path.
    bool HoldsOther(std::wstring_view pcPath, std::wstring_view phonePath) const;
    // Whether CheckFree has refused the PC file.
    bool WasRefused(std::wstring_view pcPath) const;

private:
    // By the key of the PC path.
    std::unordered_map<std::wstring, std::wstring> m_phonePaths;
    // The keys of the PC paths by those of the phone paths.
    std::unordered_map<std::wstring, std::wstring> m_pcFiles;
    std::unordered_set<std::wstring> m_refused;
};
