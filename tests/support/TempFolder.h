#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A new, empty folder that is removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Without a closing backslash.
    std::wstring Path() const { return m_path; }
    std::wstring operator/(std::wstring_view name) const { return m_path / name; }

    // Writes a file below the folder and returns its path.
    std::wstring Write(std::wstring_view name, std::string_view bytes) const;

private:
    std::filesystem::path m_path;
};

// The bytes of a file; one that cannot be read fails the test.
std::string BytesOf(const std::filesystem::path& file);
