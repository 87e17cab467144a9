#pragma once

#include <string_view>

// Owns one file descriptor of the C runtime. Others may open the same file meanwhile.
class CXFile {
public:
    CXFile() = default;
    virtual ~CXFile() { Close(); }

    CXFile(const CXFile&) = delete;
    CXFile& operator=(const CXFile&) = delete;

    // Binary. Writing creates a missing file, and does not truncate one that exists.
    void Open(std::wstring_view path, bool write);
    // Takes the flags of _wopen, and closes the previous file first. For writing it creates the
    // folder, which the path must carry.
    void OpenEx(std::wstring_view path, int flags);
    void Close() noexcept;

    // Returns the number of bytes written.
    int WriteBytes(const void* data, unsigned count);
    void CheckFileOpen() const;

private:
    static constexpr int kClosed = -1;

    int m_descriptor = kClosed;
};
