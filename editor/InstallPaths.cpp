// The engine installation folder: kept in "preferences.dat", and looked up
// in the engine product's own settings or in a Steam installation.

#include <fstream>
#include <iterator>
#include <memory>

#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/utils.h>

#include "editor/Frame.h"
#include "editor/TextCodec.h"
#include "editor/UserFolders.h"

namespace {

// Steam for Linux keeps its registry as text: the line holding "SteamPath"
// carries the folder as its second quoted string.
wxString SteamPathFromRegistry(const wxString& registryFile)
{
    // A line with the key but no complete quoted value is passed over, and an empty string means
    // that no line had one.
    std::ifstream file(registryFile.utf8_string());
    std::string line;
    while (std::getline(file, line)) {
        const size_t key = line.find("\"SteamPath\"");
        if (key == std::string::npos)
            continue;
        // The key with its quotes is 11 characters long, so the search starts just behind it. In
        // "SteamPath" "/home/u/Steam" the next quote opens the value and the one after closes it.
        const size_t open = line.find('"', key + 11);
        const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close != std::string::npos)
            return TextFromFileBytes(line.substr(open + 1, close - open - 1));
    }
    return wxString();
}

}  // namespace

// Returns the whole file as the folder, with nothing trimmed; a missing file gives an empty
// string.
wxString MyFrame::ReadPreferencesFile()
{
    std::ifstream file(UserFolders::PreferencesFile().utf8_string(), std::ios::binary);
    if (!file)
        return wxString();
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return TextFromFileBytes(bytes);
}

void MyFrame::WritePreferencesFile(const wxString& folder)
{
    const wxString dataFolder = UserFolders::EditorDataFolder();
    // The stream does not create folders, so on a first run the write would fail without this.
    if (!wxFileName::DirExists(dataFolder))
        wxFileName::Mkdir(dataFolder, 0777, wxPATH_MKDIR_FULL);
    std::ofstream file(UserFolders::PreferencesFile().utf8_string(), std::ios::binary | std::ios::trunc);
    if (!file)
        return;
    const std::string bytes = TextToFileBytes(folder);
    file.write(bytes.data(), std::streamsize(bytes.size()));
}

// Fills at most one of the two outputs, and the caller's values stay untouched when nothing is
// found. The product's own settings come first, then Steam's registry, then the usual Steam
// folders.
void MyFrame::FindIdeInstallPath(wxString& productFolder, wxString& steamFolder)
{
    const wxString productConfig = UserFolders::ProductConfigFile();
    if (wxFileName::FileExists(productConfig)) {
        wxFileConfig config(wxString(), wxString(), productConfig, wxString(), wxCONFIG_USE_LOCAL_FILE);
        wxString install;
        // A present key ends the search even if its value is empty.
        if (config.Read("INSTALL", &install)) {
            productFolder = install;
            return;
        }
    }
    const wxString home = wxGetHomeDir();
    const wxString fromRegistry = SteamPathFromRegistry(home + "/.steam/registry.vdf");
    if (!fromRegistry.empty()) {
        steamFolder = fromRegistry;
        return;
    }
    // Tried in this order; the first folder that exists is taken.
    for (const wxString& candidate : {home + "/.steam/steam", UserFolders::DataHome() + "/Steam"}) {
        if (wxFileName::DirExists(candidate)) {
            steamFolder = candidate;
            return;
        }
    }
}
