/*
 * Compares and rewrites media paths as plain text, without touching the disk. Normalise comes
 * first, because the matching works character by character and knows only '/' as separator.
 */
#include "editor/scene/MediaPaths.h"

namespace MediaPaths {

std::string Normalise(std::string_view path)
{
    if (path.substr(0, 4) == "raw:")
        path.remove_prefix(4);
    std::string normal(path);
    for (char& c : normal)
        if (c == '\\')
            c = '/';
    // A lone "/" is kept, since the root has no other spelling.
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

bool IsSameOrUnder(std::string_view path, std::string_view target)
{
    if (target.empty() || path.size() < target.size() || path.substr(0, target.size()) != target)
        return false;
    // The match must end at a separator: "img2/a.png" begins with "img", but the next character is
    // '2', so it is refused.
    return path.size() == target.size() || path[target.size()] == '/' || target.back() == '/';
}

std::optional<std::string> Moved(std::string_view path, std::string_view from, std::string_view to)
{
    if (!IsSameOrUnder(path, from))
        return std::nullopt;
    // Moving "img/a.png" from "img" to "art" keeps "/a.png" and gives "art/a.png".
    return std::string(to) + std::string(path.substr(from.size()));
}

bool StaysInMediaFolder(std::string_view name, std::string_view mediaFolder)
{
    if (name.empty())
        return false;
    std::string normal = Normalise(name);
    if (name.substr(0, 4) == "raw:") {
        const std::string folder = Normalise(mediaFolder);
        if (!IsSameOrUnder(normal, folder) || normal.size() == folder.size())
            return false;
        normal = normal.substr(folder.size() + 1);
    } else if (normal.front() == '/' || (normal.size() > 1 && normal[1] == ':')) {
        return false;
    }
    size_t start = 0;
    while (start <= normal.size()) {
        size_t end = normal.find('/', start);
        if (end == std::string::npos)
            end = normal.size();
        // Only a whole part equal to ".." is refused: "a/../b" fails, "a..b" passes.
        if (normal.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace MediaPaths
