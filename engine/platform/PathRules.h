#pragma once
// The engine's file-name rules as pure text functions, so that they can be
// checked without touching the disk. Names are UTF-8 byte strings; both
// separators are accepted on input and '/' is produced. A path is absolute
// when it begins with '/', after an optional "raw:" prefix.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PathRules {

bool HasRawPrefix(std::string_view path);
std::string_view WithoutRawPrefix(std::string_view path);
bool EndsWithSeparator(std::string_view path);
bool IsAbsolute(std::string_view path);
void ToForwardSlashes(std::string& path);
// True when a component of the name is exactly "..", with either separator.
bool HasParentComponent(std::string_view name);

// The tests a relative name must pass before it is looked for in the write
// or read folder: not empty, no "raw:", no ':', no ".." component, not
// ending in a separator.
bool IsPlaceableName(std::string_view name);

// A relative name as a full path under root (the read or write folder, with
// its trailing '/'): a leading '/' means root itself, any other name lies in
// currentFolder. A name that climbs with ".." keeps only its last component
// (dropped too when it is ".." itself), so no name leads out of root.
std::string MapRelativeName(std::string_view root, std::string_view currentFolder,
                            std::string_view name);

enum class FolderChange { Changed, NotRelative, Backwards };
// Moves currentFolder as SetFolder does: "" is the root, ".." one folder up,
// a leading separator starts again from the root; anything holding ':' or
// (other than exactly "..") ".." is refused and changes nothing.
FolderChange ChangeFolder(std::string& currentFolder, std::string_view path);

// A single folder name for MakeFolder and DeleteFolder: no ':', '/', '\'
// and no "..".
bool IsPlainFolderName(std::string_view name);

// The executable's name as used in the write folder: separators become '_',
// then separators, '.', ':', blanks, tabs and '*' go, cut to 30 characters.
std::string AppFolderNameFrom(std::string_view executableName);
// The app name as stored: '/', '\', '.' and ':' become '_'.
std::string StoredAppName(std::string_view name);
// The app name as a folder of the write folder: as AppFolderNameFrom, uncut.
std::string AppNameFolderFrom(std::string_view appName);
// The file name of a path without its folder and its extension.
std::string ExecutableBaseName(std::string_view executablePath);
// The folder of a path including its trailing '/'.
std::string FolderOf(std::string_view path);

struct Simplified {
    std::string path;       // empty after an invalid folder name
    bool emptyFolderName;   // two separators in a row, or one after the root
};
// Resolves "." and ".." lexically; nullopt for an empty path. A "raw:"
// prefix is kept. ".." at the root of an absolute path is dropped; a
// relative path keeps the ".." it cannot resolve.
std::optional<Simplified> Simplify(std::string_view path);
// Joins two paths with one '/' between them ('\' become '/').
std::string JoinText(std::string_view first, std::string_view second);
// JoinText, then Simplify.
std::optional<Simplified> Join(std::string_view first, std::string_view second);

// An archive entry name that stays inside the folder it is extracted to:
// not empty, no leading separator, no drive letter, no "raw:" prefix, no
// ".." component and no "../" anywhere (a folder named "a.." included;
// either separator counts).
bool IsContainedEntryName(std::string_view name);

struct CreationPlan {
    enum class Problem { None, NotAbsolute, EmptyFolderName } problem = Problem::None;
    // Each folder to make sure of, outermost first, without trailing '/'.
    std::vector<std::string> folders;
};
// The folders PlatformCreatePath makes for an absolute path: one per '/'
// after the root; the text after the last '/' is a file name and is left.
CreationPlan PlanFolderCreation(std::string_view path);

}  // namespace PathRules
