/*
 * Bridges the desktop commands, which use std::string, to the engine's path rules, which change a
 * Utf8String in place. Copying uses the error-code forms of the filesystem calls, so failures come
 * back as false rather than as filesystem exceptions.
 */
#include "engine/platform/DesktopPaths.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"

bool DesktopPaths::ResolveReadPath(std::string& path)
{
    Utf8String resolved(path.c_str());
    // On failure the caller's path keeps its old text.
    if (!EngineCommands::ResolveReadPath(resolved))
        return false;
    path = resolved.GetStr();
    return true;
}

std::string DesktopPaths::WriteFolderFile(const std::string& name)
{
    Utf8String path(name.c_str());
    EngineCommands::PlatformMakeWritePath(path);
    return path.GetStr();
}

bool DesktopPaths::CopyFileReplacing(const std::string& from, const std::string& to)
{
    std::error_code error;
    const std::filesystem::path destination(to);
    if (destination.has_parent_path())
        std::filesystem::create_directories(destination.parent_path(), error);
    // A failed folder creation is not judged here; the copy then fails and reports it.
    error.clear();
    if (!std::filesystem::is_regular_file(from, error))
        return false;
    std::filesystem::copy_file(from, destination, std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}
