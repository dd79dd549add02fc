#include "engine/platform/FileHooks.h"

namespace FileHooks {

bool FileExists(const char*)
{
    return false;
}

bool CreateFileWithBytes(const char*, const unsigned char*, std::size_t)
{
    return false;
}

} // namespace FileHooks
