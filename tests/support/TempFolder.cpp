/*
 * Gives a test a numbered folder under the system's temporary directory and deletes it at the end.
 * Files are written and read in binary mode, so line ends stay as they are.
 */
#include "tests/support/TempFolder.h"

#include <windows.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

TempFolder::TempFolder() {
    static std::atomic<int> count;
    // The process ID separates test programs that run at once, the counter the folders within one:
    // "test-1234-1", "test-1234-2".
    m_path = std::filesystem::temp_directory_path() /
             (L"test-" + std::to_wstring(GetCurrentProcessId()) + L'-' + std::to_wstring(++count));
    // An earlier process with the same ID may have left this folder behind.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder() {
    // With an error code the removal reports failure instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::wstring TempFolder::Write(std::wstring_view name, std::string_view bytes) const {
    const std::filesystem::path file = m_path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

std::string BytesOf(const std::filesystem::path& file) {
    const std::ifstream stream(file, std::ios::binary);
    EXPECT_TRUE(stream.is_open()) << "cannot read " << file;
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}
