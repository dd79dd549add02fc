#pragma once
// Where the engine's folders come from on Linux: the executable, the
// per-user data folder ($XDG_DATA_HOME, else ~/.local/share) and the
// documents folder (the XDG user folder, else ~/Documents).

#include <string>

namespace SystemFolders {

// Full path of the running executable; empty when it cannot be found.
std::string ExecutablePath();
// Makes ExecutablePath answer the given path instead (an empty text goes
// back to the real one). Tests use it to put the read folder into a
// temporary folder and to choose the executable's name.
void OverrideExecutablePath(const std::string& path);

// The per-user data folder without a trailing '/', created when missing;
// empty when neither $XDG_DATA_HOME nor $HOME gives an absolute folder.
std::string UserDataFolder();
// The user's documents folder without a trailing '/', created when
// missing; empty when it cannot be placed.
std::string DocumentsFolder();

}  // namespace SystemFolders
