// Fuzzes the file-name rules with arbitrary text: whatever the current
// folder and the name, a mapped write path must stay inside the write
// folder, and simplifying or joining must never fail in other ways than
// the rules allow.
//
// covers: engine/platform/PathRules.cpp

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/PathRules.h"

namespace {

bool StaysBelow(const std::string& root, const std::string& path)
{
    if (path.compare(0, root.size(), root) != 0) return false;
    int depth = 0;
    size_t start = root.size();
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (--depth < 0) return false;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input is split at its NUL bytes: folder changes, then the name.
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string current;
    size_t start = 0;
    size_t zero;
    while ((zero = text.find('\0', start)) != std::string::npos) {
        PathRules::ChangeFolder(current, std::string_view(text).substr(start, zero - start));
        start = zero + 1;
    }
    const std::string name = text.substr(start);
    const std::string root = "/data/ZNTApps/app/";
    if (!StaysBelow(root, root + current)) std::abort();
    if (!StaysBelow(root, PathRules::MapRelativeName(root, current, name))) std::abort();

    if (auto simplified = PathRules::Simplify(name)) {
        if (simplified->emptyFolderName && !simplified->path.empty()) std::abort();
        // Simplifying twice changes nothing more.
        if (!simplified->path.empty()) {
            auto again = PathRules::Simplify(simplified->path);
            if (!again || again->path != simplified->path) std::abort();
        }
    }
    PathRules::Join(current, name);
    PathRules::PlanFolderCreation(name);
    PathRules::PlanFolderCreation("/" + name);
    PathRules::JoinText(current, name);

    // A placeable name never climbs, and an extraction name stays inside.
    if (PathRules::IsPlaceableName(name) && PathRules::HasParentComponent(name)) std::abort();
    if (PathRules::IsContainedEntryName(name)) {
        if (!StaysBelow(root, root + name)) std::abort();
        if (PathRules::IsAbsolute(name) || PathRules::HasRawPrefix(name)) std::abort();
    }
    // Folder and app names made from any text are plain single names.
    const std::string app = PathRules::AppFolderNameFrom(name);
    if (app.find_first_of("/\\.:") != std::string::npos) std::abort();
    if (PathRules::AppNameFolderFrom(name).find_first_of("/\\.:") != std::string::npos) std::abort();
    const std::string stored = PathRules::StoredAppName(name);
    if (stored.find_first_of("/\\.:") != std::string::npos) std::abort();
    const std::string base = PathRules::ExecutableBaseName(name);
    if (base.find_first_of("/\\") != std::string::npos) std::abort();
    const std::string folder = PathRules::FolderOf(name);
    if (folder.size() > name.size()) std::abort();
    PathRules::WithoutRawPrefix(name);
    PathRules::EndsWithSeparator(name);
    return 0;
}
