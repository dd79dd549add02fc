/*
 * Works out names and paths from the text passed in, keeping no state and needing no order of
 * calls. Splitting at either separator, recognising "raw:" and cleaning a folder name are small
 * shared steps, and the rules for mapping, simplifying, joining and planning build on them.
 * Refusals come back as return values, so callers do the reporting and decide what happens on
 * disk.
 */
#include "engine/platform/PathRules.h"

#include <algorithm>

namespace PathRules {
namespace {

constexpr std::string_view kRaw = "raw:";

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Empty parts are kept: "a//b" gives "a", "" and "b", and a trailing separator gives an empty last
// part. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> Components(std::string_view path)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || IsSeparator(path[i])) {
            parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string RemoveChars(std::string_view text, std::string_view unwanted)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (unwanted.find(c) == std::string_view::npos) out.push_back(c);
    }
    return out;
}

// The first count UTF-8 characters of text (a character starts at every
// byte that is not a continuation byte).
std::string FirstChars(const std::string& text, size_t count)
{
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Cuts where the first unwanted character starts, so a multi-byte character is not
            // split.
            if (chars == count) return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

std::string FolderNameFrom(std::string_view name)
{
    std::string text(name);
    std::replace(text.begin(), text.end(), '\\', '_');
    std::replace(text.begin(), text.end(), '/', '_');
    // Separators are already '_' here, so they still mark a boundary: "My App/1.0" becomes
    // "MyApp_10".
    return RemoveChars(text, std::string_view("\\/.: \t*", 7));
}

}  // namespace

bool HasRawPrefix(std::string_view path)
{
    return path.substr(0, kRaw.size()) == kRaw;
}

std::string_view WithoutRawPrefix(std::string_view path)
{
    return HasRawPrefix(path) ? path.substr(kRaw.size()) : path;
}

bool EndsWithSeparator(std::string_view path)
{
    return !path.empty() && IsSeparator(path.back());
}

bool IsAbsolute(std::string_view path)
{
    std::string_view rest = WithoutRawPrefix(path);
    return !rest.empty() && rest.front() == '/';
}

void ToForwardSlashes(std::string& path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
}

bool HasParentComponent(std::string_view name)
{
    for (std::string_view part : Components(name)) {
        if (part == "..") return true;
    }
    return false;
}

bool IsPlaceableName(std::string_view name)
{
    if (name.empty() || HasRawPrefix(name) || EndsWithSeparator(name)) return false;
    if (name.find(':') != std::string_view::npos) return false;
    // Searching the whole text also catches "saves../x", which has no ".." component but which
    // MapRelativeName would strip of its folders.
    if (name.find("../") != std::string_view::npos) return false;
    if (name.find("..\\") != std::string_view::npos) return false;
    return !HasParentComponent(name);
}

std::string MapRelativeName(std::string_view root, std::string_view currentFolder,
                            std::string_view name)
{
    std::string relative(name);
    ToForwardSlashes(relative);
    if (relative.find("../") != std::string::npos || HasParentComponent(relative)) {
        // "a/../b.png" keeps "b.png". Without any '/', npos + 1 wraps to 0 and the whole name
        // stays, which can only be ".." and is cleared next.
        relative = relative.substr(relative.find_last_of('/') + 1);
        if (relative == "..") relative.clear();
    }
    std::string full(root);
    if (!relative.empty() && relative.front() == '/') {
        // Skips the leading '/' because root ends in one. With root "/w/" and current folder
        // "media/", "/a.png" gives "/w/a.png" and "a.png" gives "/w/media/a.png".
        full.append(relative, 1, std::string::npos);
    } else {
        full.append(currentFolder);
        full.append(relative);
    }
    return full;
}

FolderChange ChangeFolder(std::string& currentFolder, std::string_view path)
{
    if (path.empty()) {
        currentFolder.clear();
        return FolderChange::Changed;
    }
    if (path == "..") {
        // Drop the last folder; its parent keeps its trailing '/'.
        if (!currentFolder.empty()) {
            size_t end = currentFolder.size() - 1;
            // The search starts before the trailing '/': "a/b/" finds the slash at 1 and shrinks
            // to "a/", while "a/" finds none and becomes empty.
            size_t slash = currentFolder.find_last_of('/', end == 0 ? 0 : end - 1);
            if (slash == std::string::npos || end == 0) currentFolder.clear();
            else currentFolder.resize(slash + 1);
        }
        return FolderChange::Changed;
    }
    if (path.find(':') != std::string_view::npos) return FolderChange::NotRelative;
    // Stricter than a component test: a name such as "a..b" is refused too.
    if (path.find("..") != std::string_view::npos) return FolderChange::Backwards;

    std::string addition(path);
    if (IsSeparator(addition.front())) {
        currentFolder.clear();
        addition.erase(0, 1);
    }
    ToForwardSlashes(addition);
    // Tests the original path, not the addition: for "/" the addition is already empty, and an
    // extra '/' would leave "/" instead of the empty root.
    if (!EndsWithSeparator(path)) addition.push_back('/');
    currentFolder += addition;
    return FolderChange::Changed;
}

bool IsPlainFolderName(std::string_view name)
{
    return name.find_first_of(":/\\") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

std::string AppFolderNameFrom(std::string_view executableName)
{
    return FirstChars(FolderNameFrom(executableName), 30);
}

std::string StoredAppName(std::string_view name)
{
    std::string text(name);
    for (char& c : text) {
        if (c == '/' || c == '\\' || c == '.' || c == ':') c = '_';
    }
    return text;
}

std::string AppNameFolderFrom(std::string_view appName)
{
    return FolderNameFrom(appName);
}

std::string ExecutableBaseName(std::string_view executablePath)
{
    size_t slash = executablePath.find_last_of("/\\");
    std::string_view name =
        slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    // A dot in first place is no extension: "game.bin" gives "game", but ".game" stays whole.
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

std::string FolderOf(std::string_view path)
{
    size_t slash = path.find_last_of("/\\");
    if (slash == std::string_view::npos) return std::string();
    return std::string(path.substr(0, slash + 1));
}

std::optional<Simplified> Simplify(std::string_view path)
{
    if (path.empty()) return std::nullopt;

    std::string out;
    std::string_view rest = path;
    if (HasRawPrefix(rest)) {
        out.append(kRaw);
        rest.remove_prefix(kRaw.size());
    }
    const bool absolute = !rest.empty() && rest.front() == '/';
    if (absolute) {
        out.push_back('/');
        rest.remove_prefix(1);
    }
    // "/", "raw:" and "raw:/" are complete already; the code below relies on a tail that is not
    // empty.
    if (rest.empty()) return Simplified{out, false};

    std::string tail(rest);
    ToForwardSlashes(tail);
    // The root's '/' is already removed, so a leading '/' here means two in a row at the start.
    if (tail.front() == '/' || tail.find("//") != std::string::npos) {
        return Simplified{std::string(), true};
    }

    // These views point into tail, which must stay unchanged until the parts are joined.
    std::vector<std::string_view> kept;
    for (std::string_view part : Components(tail)) {
        if (part == "..") {
            // Relative "a/../../b" becomes "../b": the first ".." removes "a" and the second has
            // nothing left to remove. Absolute "/a/../../b" becomes "/b".
            if (!kept.empty() && kept.back() != "..") kept.pop_back();
            else if (!absolute) kept.push_back(part);
        } else {
            kept.push_back(part);
        }
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) out.push_back('/');
        out.append(kept[i]);
    }
    return Simplified{out, false};
}

std::string JoinText(std::string_view first, std::string_view second)
{
    std::string a(first), b(second);
    ToForwardSlashes(a);
    ToForwardSlashes(b);
    if (!a.empty() && a.back() == '/') {
        // One separator is dropped when both sides have one: "a/" and "/b" give "a/b". Further
        // repeats stay, for Simplify to flag.
        a.append(!b.empty() && b.front() == '/' ? b.substr(1) : b);
    } else {
        if (b.empty() || b.front() != '/') a.push_back('/');
        a.append(b);
    }
    return a;
}

std::optional<Simplified> Join(std::string_view first, std::string_view second)
{
    return Simplify(JoinText(first, second));
}

bool IsContainedEntryName(std::string_view name)
{
    if (name.empty() || IsSeparator(name.front()) || HasRawPrefix(name)) return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    // The file layer drops the folders of any name holding "../" (a folder
    // such as "saves.." included), which would put the entry beside the
    // target instead of inside it: such names are refused as well.
    if (name.find("../") != std::string_view::npos || name.find("..\\") != std::string_view::npos) return false;
    return !HasParentComponent(name);
}

CreationPlan PlanFolderCreation(std::string_view path)
{
    CreationPlan plan;
    if (path.empty() || path.front() != '/') {
        plan.problem = CreationPlan::Problem::NotAbsolute;
        return plan;
    }
    std::string full(path);
    ToForwardSlashes(full);
    // Starts after the root. "/a/b/c.txt" plans "/a" and "/a/b"; "/a//b" meets a slash right at
    // start, and the list is emptied so that no part of a bad path gets created.
    size_t start = 1;
    for (size_t slash = full.find('/', start); slash != std::string::npos;
         slash = full.find('/', start)) {
        if (slash == start) {
            plan.problem = CreationPlan::Problem::EmptyFolderName;
            plan.folders.clear();
            return plan;
        }
        plan.folders.push_back(full.substr(0, slash));
        start = slash + 1;
    }
    return plan;
}

}  // namespace PathRules
