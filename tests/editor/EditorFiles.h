/*
 * Writes and reads whole files in binary mode, so the bytes pass through without line-end
 * translation.
 */
#pragma once
// Small file helpers for the editor's tests.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zntest {

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    // An output stream creates the file but not its missing folders.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace zntest
