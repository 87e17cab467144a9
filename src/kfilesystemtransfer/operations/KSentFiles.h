#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

// Where one Send has put each PC file on the phone. A copy replaces a phone file of its name, so
// two PC files of one name sent into one folder would leave only the second, and both would pass
// for sent: the second is refused instead. A file that an earlier Send left there is replaced as
// ever, and one PC file may be sent twice.
class CKSentFiles {
public:
    // Raises the API's file-exists error when this Send has put another PC file at the phone path.
    void CheckFree(std::wstring_view pcPath, std::wstring_view phonePath) const;
    // The file is at the phone path now, copied or found there.
    void Add(std::wstring_view pcPath, const std::wstring& phonePath);

    // Where this Send put the file; null when it did not.
    const std::wstring* Find(std::wstring_view pcPath) const;
    // Whether this Send has put another PC file at the phone path.
    bool HoldsOther(std::wstring_view pcPath, std::wstring_view phonePath) const;

private:
    // By the comparable form of the PC path.
    std::unordered_map<std::wstring, std::wstring> m_phonePaths;
    // The comparable forms of the PC paths by those of the phone paths, which the phone tells apart
    // only as they are told apart here.
    std::unordered_map<std::wstring, std::wstring> m_pcFiles;
};
