/*
 * Builds a temporary folder tree and points the process's environment variables into it, then
 * deletes the tree on destruction. The root path is held twice: in the object, and in a file-level
 * string that TestRoot hands out and the destructor empties.
 */
#include "tests/support/PrivateEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace zntest {
namespace {
std::string g_root;

void SetFolder(const char* var, const std::string& path)
{
    std::filesystem::create_directories(path);
    setenv(var, path.c_str(), 1);
}
}  // namespace

PrivateEnvironment::PrivateEnvironment()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "znt-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the pattern then holds the real folder
    // name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    g_root = root_;
    SetFolder("HOME", root_ + "/home");
    SetFolder("XDG_DATA_HOME", root_ + "/home/.local/share");
    SetFolder("XDG_CONFIG_HOME", root_ + "/home/.config");
    SetFolder("XDG_CACHE_HOME", root_ + "/home/.cache");
    SetFolder("XDG_STATE_HOME", root_ + "/home/.local/state");
    // Test processes run side by side: fixtures written to the test
    // framework's temporary folder must not meet another process's files.
    SetFolder("TEST_TMPDIR", root_ + "/tmp");
    SetFolder("TMPDIR", root_ + "/tmp");
    setenv("ALSOFT_DRIVERS", "null", 1);
    // The final 0 keeps a value that the caller's environment already sets.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
}

PrivateEnvironment::~PrivateEnvironment()
{
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
    g_root.clear();
}

const std::string& TestRoot()
{
    return g_root;
}

}  // namespace zntest
