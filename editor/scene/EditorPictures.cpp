/*
 * Resolves a picture's name under GUI/ to an absolute path marked "raw:", or to the plain relative
 * path when the file is not found.
 */
#include "editor/scene/EditorPictures.h"

#include <filesystem>
#include <system_error>

#include <wx/string.h>

#include "editor/ResourcePath.h"

std::string EditorPicturePath(const char* fileName)
{
    const std::string relative = std::string("GUI/") + fileName;
    const std::string found = GetResourcePath(wxString::FromUTF8(relative)).utf8_string();
    std::error_code error;
    // With an error code passed, a failed lookup counts as not found instead of throwing.
    if (!std::filesystem::exists(found, error))
        return relative;
    const std::filesystem::path absolute = std::filesystem::absolute(found, error);
    if (error)
        return relative;
    return "raw:" + absolute.lexically_normal().string();
}
