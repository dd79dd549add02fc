#pragma once
// A new name typed over a media tree item's label. The item keeps its
// folder: the new path is the old path's folder, '/', and the name, so a
// name that holds a separator or a parent step would move the file or
// folder elsewhere (or out of the project), and "." names the folder
// itself. Such names are refused before anything on disk changes.

#include <string_view>

namespace MediaRules {

/// Whether the name can replace an item's label on disk: not empty, not
/// ".", and holding no '/', no '\', no ".." and no NUL byte.
bool IsAllowedRenameLabel(std::string_view label);

} // namespace MediaRules
