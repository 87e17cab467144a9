#include "standins/phone/inside/PcFile.h"

#include "standins/phone/inside/Lock.h"

namespace phone {
namespace {

std::wstring Join(std::wstring_view folder, std::wstring_view name) {
    std::wstring path(folder);
    if (!path.empty() && !path.ends_with(L'\\') && !path.ends_with(L'/')) path += L'\\';
    return path.append(name);
}

TelaResult LastFailure() {
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
            return kTelaFileNotFound;
        case ERROR_PATH_NOT_FOUND:
            return kTelaFolderNotFound;
        case ERROR_INVALID_NAME:
            return kTelaFileNameInvalid;
        default:
            return kTelaPcFileDenied;
    }
}

}  // namespace

PcFile::~PcFile() {
    const Unlocked unlocked;
    if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
    if (!m_unfinished.empty()) DeleteFileW(m_unfinished.c_str());
}

TelaResult PcFile::Open(std::wstring_view folder, std::wstring_view name) {
    const Unlocked unlocked;
    m_handle = CreateFileW(Join(folder, name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (m_handle == INVALID_HANDLE_VALUE) return LastFailure();
    if (!GetFileInformationByHandle(m_handle, &m_info)) return LastFailure();
    return m_info.nFileSizeHigh == 0 ? kTelaOk : kTelaFileDenied;
}

bool PcFile::Read(std::span<char> bytes) {
    const Unlocked unlocked;
    DWORD read = 0;
    return ReadFile(m_handle, bytes.data(), bytes.size(), &read, nullptr) && read == bytes.size();
}

TelaResult PcFile::Create(const std::wstring& target, std::wstring_view name) {
    const Unlocked unlocked;
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool isFolder = target.ends_with(L'\\') || (attributes != INVALID_FILE_ATTRIBUTES &&
                                                      (attributes & FILE_ATTRIBUTE_DIRECTORY));
    std::wstring path = isFolder ? Join(target, name) : target;
    m_handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (m_handle == INVALID_HANDLE_VALUE) return LastFailure();
    m_unfinished = std::move(path);
    return kTelaOk;
}

bool PcFile::Write(std::string_view bytes) {
    const Unlocked unlocked;
    DWORD written = 0;
    return WriteFile(m_handle, bytes.data(), bytes.size(), &written, nullptr) &&
           written == bytes.size();
}

void PcFile::Finish(const FILETIME& modified) {
    const Unlocked unlocked;
    SetFileTime(m_handle, nullptr, nullptr, &modified);
    m_unfinished.clear();
}

}  // namespace phone
