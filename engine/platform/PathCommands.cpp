// The read and write folders, the app's current folder inside them, and the
// rules that turn a name into a full path. Nothing here changes the
// process's current directory: every operation works on absolute paths.

#include <cctype>
#include <filesystem>
#include <string>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/File.h"
#include "engine/platform/PathCaseEntry.h"
#include "engine/platform/PathRules.h"
#include "engine/platform/PlatformReport.h"
#include "engine/platform/PlatformText.h"
#include "engine/platform/linux/PosixFiles.h"
#include "engine/platform/linux/SystemFolders.h"

Utf8String EngineCommands::readPath;
Utf8String EngineCommands::writePath;
// PlatformCreateWritePath copies the write path here before any app name folder is added to it;
// PlatformRestoreWritePath goes back to it.
Utf8String EngineCommands::writePathAtStart;
Utf8String EngineCommands::appFolderName;
Utf8String EngineCommands::appName;
Utf8String EngineCommands::companyName;
// Relative to the read or write folder: either empty, for that folder itself, or ending in '/', so
// that it fits between a root and a name without further separators.
Utf8String EngineCommands::currentFolder;
bool EngineCommands::folderListingStale = true;

namespace {

std::string Str(const Utf8String& text)
{
    return std::string(TextOf(text));
}

// "/ZNTApps/", the company's folder when one is set, the executable's.
std::string AppsFolderUnder(const std::string& dataFolder)
{
    // With data folder "/data", company "Co" and executable folder "Game" the result is
    // "/data/ZNTApps/Co/Game/". The final '/' is needed because names are appended directly.
    std::string path = dataFolder + "/ZNTApps/";
    if (!EngineCommands::companyName.IsEmpty()) path += Str(EngineCommands::companyName) + "/";
    path += Str(EngineCommands::appFolderName) + "/";
    return path;
}

// Relies on writePath ending in '/', since PlatformCreatePath takes text after the last '/' for a
// file name. A failure is only reported: writePath keeps its value and the caller goes on.
void CreateWriteFolder()
{
    if (!EngineCommands::PlatformCreatePath(EngineCommands::writePath.TextOrEmpty())) {
        PlatformError("Failed to create write path: " + Str(EngineCommands::writePath));
    }
}

void ClearCaseTable()
{
    auto& table = EngineCommands::pathCaseTable;
    // The entries are deleted before ClearAll, because the walk needs the table's contents to find
    // them.
    for (PathCaseEntry* entry = table.GetFirst(); entry; entry = table.GetNext()) delete entry;
    table.ClearAll();
}

void ReportEmptyFolderName(std::string_view path)
{
    PlatformError("Invalid path \"" + std::string(PathRules::WithoutRawPrefix(path)) +
                  "\", folder names must have at least one character");
}

}  // namespace

// ---- folder set-up ----

void EngineCommands::PlatformCreateWritePath()
{
    const std::string executable = SystemFolders::ExecutablePath();
    std::string folder = PathRules::FolderOf(executable);
    if (folder.empty()) {
        // The error_code overload gives an empty path on failure instead of throwing, and the
        // folder then becomes "/".
        std::error_code ignored;
        folder = std::filesystem::current_path(ignored).string() + "/";
    }
    const std::string baseName = PathRules::ExecutableBaseName(executable);
    readPath = PathString(folder);
    if (appName.IsEmpty()) appName = PathString(baseName);

    std::string dataFolder = SystemFolders::UserDataFolder();
    // Without a user data folder the apps folder goes beside the executable. The last '/' is cut
    // because AppsFolderUnder begins its own text with one.
    if (dataFolder.empty()) dataFolder = folder.substr(0, folder.size() - 1);
    appFolderName = PathString(PathRules::AppFolderNameFrom(baseName));
    writePath = PathString(AppsFolderUnder(dataFolder));
    CreateWriteFolder();

    writePathAtStart = writePath;
    folderListingStale = true;
}

// Builds the path anew from the data folder, not from writePath, so setting a second app name
// replaces the first one's folder instead of nesting in it. It uses appFolderName, so
// PlatformCreateWritePath has to run first. Without a data folder nothing changes.
void EngineCommands::PlatformUpdateWritePath()
{
    const std::string dataFolder = SystemFolders::UserDataFolder();
    if (dataFolder.empty()) return;
    std::string path = AppsFolderUnder(dataFolder);
    // Checked after cleaning, so a name made only of removed characters adds
    // no empty folder level.
    const std::string appFolder = PathRules::AppNameFolderFrom(TextOf(appName));
    if (!appFolder.empty()) path += appFolder + "/";
    writePath = PathString(path);
    CreateWriteFolder();
    folderListingStale = true;
}

// While writePathAtStart is empty, writePath stays as it is. No folder is created here.
void EngineCommands::PlatformRestoreWritePath()
{
    if (!writePathAtStart.IsEmpty()) writePath = writePathAtStart;
    folderListingStale = true;
}

void EngineCommands::SetAppName(const char* name)
{
    if (!name || !*name) {
        PlatformError("Failed to set app name, must have a length greater than 0.");
        return;
    }
    // The stored name and its folder can differ: "Big Game 1.0" is stored as "Big Game 1_0", and
    // its folder is "BigGame1_0".
    appName = PathString(PathRules::StoredAppName(name));
    PlatformUpdateWritePath();
    // The write path must be updated before this point. Going back to the root first puts "media"
    // directly inside the new write folder, whatever folder was current; the app is then left in
    // "media".
    SetFolder("");
    MakeFolder("media");
    SetFolder("media");
    // The table is keyed by full paths, and those under the write folder have just changed.
    ClearCaseTable();
    PlatformWritePathChanged();
}

void EngineCommands::SetRawWritePath(const char* path)
{
    if (!path || !*path) return;
    PlatformWarning(
        "SetRawWritePath is deprecated, the preferred method is now OpenRawFolder and \"raw:\" file paths");
    std::string folder(path);
    // Names are appended directly to the write path, so it must end in a separator. An ending '\'
    // is accepted too and becomes '/' in the next call.
    if (!PathRules::EndsWithSeparator(folder)) folder.push_back('/');
    PathRules::ToForwardSlashes(folder);
    writePath = PathString(folder);
    folderListingStale = true;
}

char* EngineCommands::GetWritePath() { return NewText(TextOf(writePath)); }
char* EngineCommands::GetReadPath() { return NewText(TextOf(readPath)); }

char* EngineCommands::GetDocumentsPath()
{
    const std::string documents = SystemFolders::DocumentsFolder();
    // Without a documents folder the caller gets the write path.
    return documents.empty() ? NewText(TextOf(writePath)) : NewText(documents);
}

char* EngineCommands::GetAppName() { return NewText(TextOf(appName)); }

void EngineCommands::GetAppNameString(Utf8String& out)
{
    out.SetStr(appName);
}

// ---- path mapping ----

void EngineCommands::PlatformMakeWritePath(Utf8String& path)
{
    // The argument is both input and result. Map a name only once: a leading '/' stands for the
    // root, so "/w/a" under write folder "/w/" would become "/w/w/a".
    path = PathString(PathRules::MapRelativeName(TextOf(writePath), TextOf(currentFolder), TextOf(path)));
    WarnPathCaseMismatch(path);
}

void EngineCommands::PlatformMakeReadPath(Utf8String& path)
{
    path = PathString(PathRules::MapRelativeName(TextOf(readPath), TextOf(currentFolder), TextOf(path)));
    WarnPathCaseMismatch(path);
}

// Tries the name as a raw path, then in the write folder, then in the read folder, so a written
// file hides one of the same name in the read folder. When none has it, the path is left
// unchanged.
bool EngineCommands::ResolveReadPath(Utf8String& path)
{
    const std::string name = Str(path);
    if (cFile::ExistsRaw(name.c_str())) {
        path = PathString(PathRules::WithoutRawPrefix(name));
        return true;
    }
    if (cFile::ExistsWrite(name.c_str())) {
        PlatformMakeWritePath(path);
        return true;
    }
    if (cFile::ExistsRead(name.c_str())) {
        PlatformMakeReadPath(path);
        return true;
    }
    return false;
}

// Despite its name this also changes the path: separators become '/', and on a mismatch the
// spelling on disk replaces the given one. With "/w/cat.png" in the table, "/w/Cat.png" gives a
// warning and comes back as "/w/cat.png". A path without an entry keeps its spelling.
void EngineCommands::WarnPathCaseMismatch(Utf8String& path)
{
    std::string text = Str(path);
    PathRules::ToForwardSlashes(text);
    std::string lower = text;
    // tolower is undefined for negative values other than EOF, and bytes of UTF-8 text can be
    // negative as plain char, hence the cast.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const PathCaseEntry* entry = pathCaseTable.GetItemByName(lower.c_str());
    if (entry && TextOf(entry->diskPath) != text) {
        const size_t slash = text.find_last_of('/');
        const std::string fileName = slash == std::string::npos ? text : text.substr(slash + 1);
        PlatformWarning("File path case for \"" + fileName +
                        "\" does not match the filename on disk, this will cause an error on Android");
        text = Str(entry->diskPath);
    }
    path = PathString(text);
}

void EngineCommands::NotifyWriteFolderFile(const char*) {}

void EngineCommands::PlatformWritePathChanged() {}

// ---- folders ----

int EngineCommands::SetFolder(const char* path)
{
    return PlatformSetFolder(path);
}

int EngineCommands::PlatformSetFolder(const char* path)
{
    // ChangeFolder works on a copy, and currentFolder is assigned only on success. A null path
    // counts as "", which returns to the root. Whether the folder exists on disk is not checked.
    std::string folder = Str(currentFolder);
    switch (PathRules::ChangeFolder(folder, path ? path : "")) {
    case PathRules::FolderChange::NotRelative:
        PlatformError("Invalid path for SetFolder, must be a relative path");
        return 0;
    case PathRules::FolderChange::Backwards:
        PlatformError("Invalid path for SetFolder, must not traverse backwards up the directory tree using ../");
        return 0;
    case PathRules::FolderChange::Changed:
        break;
    }
    currentFolder = PathString(folder);
    folderListingStale = true;
    return 1;
}

char* EngineCommands::GetFolder() { return NewText(TextOf(currentFolder)); }
char* EngineCommands::GetFolderCopy() { return NewText(TextOf(currentFolder)); }

int EngineCommands::MakeFolder(const char* name)
{
    if (!name || !*name) return 0;
    if (PathRules::HasRawPrefix(name)) {
        // Skips the four characters of "raw:" and takes the rest as a full path. The added '/'
        // makes the last part count as a folder and not as a file name.
        return PlatformCreatePath((std::string(name + 4) + "/").c_str());
    }
    if (!PathRules::IsPlainFolderName(name)) {
        PlatformError("Invalid folder name for MakeFolder, it must not contain the special characters / : \\ ..");
        return 0;
    }
    Utf8String folder(name);
    PlatformMakeWritePath(folder);
    // Missing parents are made as well, so this also works when SetFolder chose a folder that is
    // not on disk yet.
    const int created = PlatformCreatePath((Str(folder) + "/").c_str());
    folderListingStale = true;
    return created;
}

void EngineCommands::DeleteFolder(const char* name)
{
    if (!name || !*name) return;
    if (PathRules::HasRawPrefix(name)) {
        PosixFiles::RemoveEmptyFolder(name + 4);
        return;
    }
    if (!PathRules::IsPlainFolderName(name)) {
        PlatformError("Invalid folder name for DeleteFolder, it must not contain the special characters / : \\ ..");
        return;
    }
    // The name has passed the plain-name test, so simple joining keeps it inside the current
    // folder. The case table is not consulted, and the removal's result is not reported.
    const std::string folder = Str(writePath) + Str(currentFolder) + name;
    PosixFiles::RemoveEmptyFolder(folder.c_str());
    folderListingStale = true;
}

int EngineCommands::PlatformCreatePath(const char* path)
{
    if (!path || !*path) return 0;
    const PathRules::CreationPlan plan = PathRules::PlanFolderCreation(path);
    switch (plan.problem) {
    case PathRules::CreationPlan::Problem::NotAbsolute:
        PlatformError("Invalid path \"" + std::string(path) + "\", must be absolute");
        return 0;
    case PathRules::CreationPlan::Problem::EmptyFolderName:
        PlatformError("Invalid path \"" + std::string(path) + "\", folder names must have at least one character");
        return 0;
    case PathRules::CreationPlan::Problem::None:
        break;
    }
    // The plan lists outer folders first, so each parent is dealt with before its child. After a
    // failure the folders already made stay on disk.
    for (const std::string& folder : plan.folders) {
        if (PosixFiles::KindOf(folder.c_str()) != PosixFiles::Kind::Missing) continue;
        if (!PosixFiles::CreateFolder(folder.c_str())) {
            PlatformError("Failed to create path \"" + folder + "\", the app may not have permission to create it");
            return 0;
        }
    }
    return 1;
}

// Besides 0 for missing and 1 for a folder, 2 means something else has that name; a test for
// non-zero therefore accepts a file too.
int EngineCommands::PlatformFolderExists(const char* path)
{
    switch (PosixFiles::KindOf(path)) {
    case PosixFiles::Kind::Missing: return 0;
    case PosixFiles::Kind::Folder: return 1;
    case PosixFiles::Kind::Other: return 2;
    }
    return 0;
}

int EngineCommands::PlatformCreateFolderW(const char* path)
{
    return PosixFiles::CreateFolder(path) ? 1 : 0;
}

int EngineCommands::PlatformRemoveFolderW(const char* path)
{
    return PosixFiles::RemoveEmptyFolder(path) ? 1 : 0;
}

// ---- drives and path helpers ----

int EngineCommands::GetDrivesCount()
{
    return 1;  // one file-system root
}

char* EngineCommands::GetDriveName(int index)
{
    // An index other than 0 gives empty text, not null.
    return NewText(index == 0 ? "/" : "");
}

int EngineCommands::IsAbsolutePath(const char* path)
{
    return path && PathRules::IsAbsolute(path) ? 1 : 0;
}

char* EngineCommands::JoinPaths(const char* first, const char* second)
{
    // Null counts as empty. An empty first part stands for the root: "" and "a" give "/a", and two
    // empty parts give "/".
    const std::string text = PathRules::JoinText(first ? first : "", second ? second : "");
    auto joined = PathRules::Simplify(text);
    if (!joined) return NewText("");
    if (joined->emptyFolderName) ReportEmptyFolderName(text);
    return NewText(joined->path);
}

char* EngineCommands::SimplifyPath(const char* path)
{
    auto simplified = PathRules::Simplify(path ? path : "");
    // The empty text, not null, for an empty path: every command returns text.
    if (!simplified) return NewText("");
    // The path cannot be null here: null was treated as empty text and has already returned above.
    if (simplified->emptyFolderName) ReportEmptyFolderName(path);
    return NewText(simplified->path);
}
