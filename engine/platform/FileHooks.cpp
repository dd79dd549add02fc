/*
 * Answers the core's file requests through cFile, using a local object for each creation.
 */
#include "engine/platform/FileHooks.h"

#include "engine/platform/File.h"

namespace FileHooks {

bool FileExists(const char* path)
{
    return cFile::Exists(path);
}

bool CreateFileWithBytes(const char* path, const unsigned char* bytes, std::size_t size)
{
    cFile file;
    if (!file.OpenToWrite(path, false)) return false;
    // Size 0 leaves an empty file and bytes unread.
    if (size > 0) file.WriteData(bytes, static_cast<uint32_t>(size));
    return true;
}

} // namespace FileHooks
