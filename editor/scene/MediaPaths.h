#pragma once
// Paths of media files as the scene compares them: without the engine's
// "raw:" prefix, with '/' separators and no trailing '/'. A file or folder
// matches a path when it is that path or a folder that holds it; a name
// never matches on part of a file or folder name ("a.png" is not
// "ba.png", "img" is not "img2/...").

#include <optional>
#include <string>
#include <string_view>

namespace MediaPaths {

/// '\' to '/', without "raw:" and without trailing '/'.
std::string Normalise(std::string_view path);
/// Whether path is the file or folder `target`, or lies under the folder.
bool IsSameOrUnder(std::string_view path, std::string_view target);
/// The path moved from `from` to `to` (a file renamed, or a folder renamed
/// with everything under it); nothing when the path is not at or under
/// `from`. All three normalised.
std::optional<std::string> Moved(std::string_view path, std::string_view from, std::string_view to);
/// Whether a media name from a project file stays inside the media folder:
/// not empty, not absolute (no leading '/', no drive, no "raw:" outside
/// the folder) and without ".." parts. A "raw:" name counts when it lies
/// under the media folder given.
bool StaysInMediaFolder(std::string_view name, std::string_view mediaFolder);

} // namespace MediaPaths
