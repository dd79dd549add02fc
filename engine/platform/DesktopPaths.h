#pragma once
// What the desktop commands ask of the file family: the read-path rules
// for programs and documents, and where a chosen file is copied so that the
// app can open it by its bare name.

#include <string>

namespace DesktopPaths {

/// Resolves a name like a file to read (raw path, write folder, read
/// folder); true with the full path when it names an existing file.
bool ResolveReadPath(std::string& path);
/// The write folder's current folder joined with a bare file name.
std::string WriteFolderFile(const std::string& name);
/// Copies a file, replacing the destination; false when it failed.
bool CopyFileReplacing(const std::string& from, const std::string& to);

} // namespace DesktopPaths
