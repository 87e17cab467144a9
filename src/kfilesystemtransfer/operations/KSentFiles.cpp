#include "kfilesystemtransfer/operations/KSentFiles.h"

#include "connectivity/XTelaError.h"
#include "kfilesystemtransfer/KPhonePaths.h"

void CKSentFiles::CheckFree(std::wstring_view pcPath, std::wstring_view phonePath) const {
    if (HoldsOther(pcPath, phonePath)) throw TelaError(kTelaFileExists);
}

void CKSentFiles::Add(std::wstring_view pcPath, const std::wstring& phonePath) {
    std::wstring pcFile = ComparablePath(pcPath);
    m_phonePaths[pcFile] = phonePath;
    m_pcFiles[ComparablePath(phonePath)] = std::move(pcFile);
}

const std::wstring* CKSentFiles::Find(std::wstring_view pcPath) const {
    const auto sent = m_phonePaths.find(ComparablePath(pcPath));
    return sent == m_phonePaths.end() ? nullptr : &sent->second;
}

bool CKSentFiles::HoldsOther(std::wstring_view pcPath, std::wstring_view phonePath) const {
    const auto held = m_pcFiles.find(ComparablePath(phonePath));
    return held != m_pcFiles.end() && held->second != ComparablePath(pcPath);
}
