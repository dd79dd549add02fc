/*
 * Finds the user's pictures folder and creates it when missing. The entry in user-dirs.dirs comes
 * first, HOME plus /Pictures second; an empty string means that neither gave a folder that could
 * be used.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/PicturesFolder.h"

namespace {

std::string AbsoluteEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

// XDG_PICTURES_DIR="$HOME/x" or "/abs" from user-dirs.dirs.
std::string FromUserDirs(const std::string& home)
{
    std::string config = AbsoluteEnvironment("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty())
        config = home + "/.config";
    if (config.empty())
        return {};
    std::ifstream file(config + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=";
    std::string line;
    while (std::getline(file, line)) {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::string value = line.substr(key.size());
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home "/home/a", "$HOME/x" becomes "/home/a/x".
        if (value.compare(0, 5, "$HOME") == 0) {
            if (home.empty())
                return {};
            value = home + value.substr(5);
        }
        if (!value.empty() && value[0] == '/')
            return value;
    }
    return {};
}

bool MakeFolders(const std::string& path)
{
    // For "/a/b" the parts are "/a" and then "/a/b", parents first. The search starts at 1 because
    // the leading slash would give an empty part.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        // mkdir also fails when the folder exists, so stat decides: a folder is fine, a plain file
        // in the way is not.
        if (mkdir(part.c_str(), 0777) != 0) {
            struct stat info;
            if (stat(part.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
                return false;
        }
        if (slash == std::string::npos)
            return true;
    }
}

} // namespace

std::string PicturesFolder::FindOrCreate()
{
    const std::string home = AbsoluteEnvironment("HOME");
    std::string folder = FromUserDirs(home);
    if (folder.empty() && !home.empty())
        folder = home + "/Pictures";
    if (folder.empty() || !MakeFolders(folder))
        return {};
    return folder;
}
