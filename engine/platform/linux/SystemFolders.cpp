/*
 * Finds the path of the running program and the user's data and documents folders. The two folder
 * functions prefer the XDG setting, fall back to a place under HOME, and create the folder before
 * they return it. Failure gives an empty string. The override of the program's path is shared
 * between threads and guarded by a lock.
 */
#include "engine/platform/linux/SystemFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <vector>

namespace SystemFolders {
namespace {

std::mutex overrideLock;
std::string executableOverride;

// Unset and relative values both come back empty. Trailing slashes go, so "/home/a//" becomes
// "/home/a", while "/" stays whole.
std::string AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return std::string();
    std::string path(value);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Creates every missing folder of an absolute path.
bool EnsureFolders(const std::string& path)
{
    if (path.empty() || path[0] != '/') return false;
    // Parents come first: "/a/b" tries "/a", then "/a/b", and the last part is the one with no
    // slash after it.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        // An existing folder also makes mkdir fail, so stat tells it from a real failure or a file
        // of that name.
        if (mkdir(part.c_str(), 0777) != 0) {
            struct stat info;
            if (stat(part.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
        }
        if (slash == std::string::npos) return true;
    }
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs: "$HOME/x" or "/abs".
std::string DocumentsFromUserDirs(const std::string& home)
{
    std::string config = AbsoluteEnv("XDG_CONFIG_HOME");
    if (config.empty()) {
        if (home.empty()) return std::string();
        config = home + "/.config";
    }
    std::ifstream file(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(file, line)) {
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // Only a leading $HOME is expanded; other variables stay as text and fail the absolute
        // test below.
        if (value.compare(0, 5, "$HOME") == 0) {
            if (home.empty()) return std::string();
            value = home + value.substr(5);
        }
        // A relative value is passed over and the search goes on, so the first absolute one wins.
        if (!value.empty() && value[0] == '/') return value;
    }
    return std::string();
}

}  // namespace

std::string ExecutablePath()
{
    {
        // The lock covers just the copy of the override, not the system call below.
        std::lock_guard<std::mutex> lock(overrideLock);
        if (!executableOverride.empty()) return executableOverride;
    }
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return std::string();
        // readlink neither ends the text with a zero nor reports a cut, so a completely filled
        // buffer may hold a shortened path: 4096 bytes grow to 8192 and it reads again.
        if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

void OverrideExecutablePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(overrideLock);
    // An empty path removes the override, and ExecutablePath asks the system again.
    executableOverride = path;
}

std::string UserDataFolder()
{
    std::string folder = AbsoluteEnv("XDG_DATA_HOME");
    if (folder.empty()) {
        std::string home = AbsoluteEnv("HOME");
        if (home.empty()) return std::string();
        folder = home + "/.local/share";
    }
    return EnsureFolders(folder) ? folder : std::string();
}

std::string DocumentsFolder()
{
    std::string home = AbsoluteEnv("HOME");
    // An entry of "$HOME/" gives a path with a slash at its end, hence the trimming below.
    std::string folder = DocumentsFromUserDirs(home);
    if (folder.empty()) {
        if (home.empty()) return std::string();
        folder = home + "/Documents";
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return EnsureFolders(folder) ? folder : std::string();
}

}  // namespace SystemFolders
