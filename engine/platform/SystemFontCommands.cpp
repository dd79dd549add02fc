// System font lookup (fontconfig) and the folder walk that hands every entry
// to the write-folder hook.

#include <string>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/PlatformText.h"
#include "engine/platform/linux/FontConfigLookup.h"
#include "engine/platform/linux/PosixFiles.h"

int EngineCommands::PlatformFindSystemFont(const Utf8String& name, Utf8String& path)
{
    // A file name such as "DejaVu Sans.ttf" is looked up as its face name.
    std::string faceName(TextOf(name));
    const size_t dot = faceName.find_last_of('.');
    if (dot != std::string::npos) faceName.resize(dot);

    const auto file = FontConfigLookup::FindFontFile(faceName);
    if (!file) return 0;
    path = PathString(*file);
    return 1;
}

void EngineCommands::PlatformWalkFolder(const char* path)
{
    if (!path || !*path) return;
    PosixFiles::WalkFolder(path, [](const std::string& entry) { NotifyWriteFolderFile(entry.c_str()); });
}
