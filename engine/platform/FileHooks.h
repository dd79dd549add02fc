#pragma once
// What the core's small file command asks of the file family (paths under
// the engine's read and write folder rules), answered through cFile.

#include <cstddef>

namespace FileHooks {

bool FileExists(const char* path);
/// Creates the file (replacing none) with the given bytes; false on failure.
bool CreateFileWithBytes(const char* path, const unsigned char* bytes, std::size_t size);

} // namespace FileHooks
