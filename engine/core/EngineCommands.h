#pragma once
// The engine's command interface: every engine feature is reached through
// these static commands, which address objects by positive integer IDs.
// The definitions are split by family across the subsystem folders
// (engine/core/StringCommands.cpp, engine/platform/FileCommands.cpp, ...).
// Each family declares its commands in its own section below.

#include <cstdint>
#include <cstdio>

class Utf8String;

class EngineCommands {
public:
    EngineCommands() = delete;

    // ---- core: version ----
    // The engine's version text; returned texts are new arrays the caller
    // frees with FreeMemory.
    static const char* GetEngineVersionText();

    // ---- core: errors and warnings ----

    // ---- core: small commands (random, sorting, memory, misc) ----

    // ---- core: hashes and URL encoding ----

    // ---- core: string commands ----

    // ---- core: date and time ----

    // ---- core: JSON ----

    // ---- core: service identifiers and platform service hooks ----

    // ---- platform: files ----
    // Opens a file by its UTF-8 path with a C stdio mode ("rb", "wb", "ab"...);
    // the descriptor is not inherited by spawned processes.
    static FILE* PlatformOpenFile(const char* path, const char* mode);

    // Files opened under IDs (see cFile for the byte layout of each value).
    static void OpenToWrite(uint32_t fileID, const char* path, int append);
    static void OpenToWrite(uint32_t fileID, const char* path);
    static uint32_t OpenToWrite(const char* path, int append);
    static uint32_t OpenToWrite(const char* path);
    static void OpenToRead(uint32_t fileID, const char* path);
    static uint32_t OpenToRead(const char* path);
    static int FileIsOpen(uint32_t fileID);
    static void CloseFile(uint32_t fileID);
    static int FileEOF(uint32_t fileID);
    static uint32_t GetFileSize(uint32_t fileID);
    static int GetFilePos(uint32_t fileID);
    static void SetFilePos(uint32_t fileID, int position);
    static void WriteByte(uint32_t fileID, int value);
    static void WriteInteger(uint32_t fileID, int value);
    static void WriteFloat(uint32_t fileID, float value);
    static void WriteString(uint32_t fileID, const char* text);
    static void WriteLengthPrefixedString(uint32_t fileID, const char* text);
    static void WriteLine(uint32_t fileID, const char* text);
    static int ReadByte(uint32_t fileID);
    static int ReadInteger(uint32_t fileID);
    static float ReadFloat(uint32_t fileID);
    static char* ReadString(uint32_t fileID);
    static char* ReadLengthPrefixedString(uint32_t fileID);
    static char* ReadLine(uint32_t fileID);

    // Existence (raw path, write folder, read folder) and deletion (raw path
    // or write folder only; the read folder is never changed).
    static int GetFileExists(const char* path);
    static void DeleteFile(const char* path);
    static void PlatformDeleteFile(const char* path);
    // Closes and deletes every open file and raw folder listing.
    static void DeleteAllFiles();

    // ---- platform: folders and paths ----
    // Process-wide folder state. Paths use '/' separators; readPath,
    // writePath and a non-empty currentFolder end with '/'. currentFolder is
    // relative to both roots.
    static Utf8String readPath;
    static Utf8String writePath;
    static Utf8String writePathAtStart;
    static Utf8String appFolderName;
    static Utf8String appName;
    static Utf8String companyName;
    static Utf8String currentFolder;
    // Set by everything that may change what a folder holds or which folder
    // is listed; the cached listing is rebuilt when it is set.
    static bool folderListingStale;

    static void PlatformCreateWritePath();
    static void PlatformUpdateWritePath();
    static void PlatformRestoreWritePath();
    static void SetAppName(const char* name);
    static void SetRawWritePath(const char* path);
    static char* GetWritePath();
    static char* GetReadPath();
    static char* GetDocumentsPath();
    static char* GetAppName();
    static void GetAppNameString(Utf8String& out);

    // Relative name -> full path under the write or read folder.
    static void PlatformMakeWritePath(Utf8String& path);
    static void PlatformMakeReadPath(Utf8String& path);
    // Name -> full path to read (raw, else write folder, else read folder).
    static bool ResolveReadPath(Utf8String& path);
    static void WarnPathCaseMismatch(Utf8String& path);
    static void NotifyWriteFolderFile(const char* path);
    static void PlatformWritePathChanged();

    static int SetFolder(const char* path);
    static int PlatformSetFolder(const char* path);
    static char* GetFolder();
    static char* GetFolderCopy();
    static int MakeFolder(const char* name);
    static void DeleteFolder(const char* name);
    static int PlatformCreatePath(const char* path);
    static int PlatformFolderExists(const char* path);
    static int PlatformCreateFolderW(const char* path);
    static int PlatformRemoveFolderW(const char* path);

    // Cached listing of the current folder in the read and write folders.
    // Modes: 0 read folder only, 1 write folder only, anything else both.
    static void PlatformRefreshFolderListing();
    static char* GetFirstFolder(int mode);
    static char* GetFirstFolder();
    static char* GetNextFolder();
    static int GetFolderCount(int mode);
    static int GetFolderCount();
    static char* GetFirstFile(int mode);
    static char* GetFirstFile();
    static char* GetNextFile();
    static int GetFileCount(int mode);
    static int GetFileCount();

    // Snapshots of absolute folders under IDs.
    static uint32_t OpenRawFolder(const char* path);
    static void CloseRawFolder(uint32_t folderID);
    static int GetRawFolderNumFiles(uint32_t folderID);
    static int GetRawFolderNumFolders(uint32_t folderID);
    static char* GetRawFolderFileName(uint32_t folderID, int index);
    static char* GetRawFolderFolderName(uint32_t folderID, int index);

    static int GetDrivesCount();
    static char* GetDriveName(int index);
    static int IsAbsolutePath(const char* path);
    static char* JoinPaths(const char* first, const char* second);
    static char* SimplifyPath(const char* path);

    // ---- platform: zip archives ----
    static void CreateZip(uint32_t zipID, const char* path);
    static uint32_t CreateZip(const char* path);
    static void AddZipEntry(uint32_t zipID, const char* filePath, const char* entryName);
    // Level 0 stores, 1-9 deflate at that level, -1 is zlib's default.
    static void AddZipEntry(uint32_t zipID, const char* filePath, const char* entryName, int level);
    static void CloseZip(uint32_t zipID);
    // Closes and deletes every archive being written.
    static void DeleteAllZips();
    static void ExtractZipToFolder(const char* zipPath, const char* folder);
    // True when the archive was opened and every entry extracted.
    static bool ExtractZip(const char* zipPath, const char* folder);

    // ---- platform: maths ----
    // Angles in degrees unless the name ends in Rad.
    static float Sin(float a);
    static float Cos(float a);
    static float Tan(float a);
    static float SinRad(float a);
    static float CosRad(float a);
    static float TanRad(float a);
    static float ASin(float a);
    static float ACos(float a);
    static float ATan(float a);
    static float ATan2(float y, float x);
    static float ASinRad(float a);
    static float ACosRad(float a);
    static float ATanRad(float a);
    static float ATan2Rad(float y, float x);
    static int Trunc(float a);
    static int Floor(float a);
    static int Ceil(float a);
    static int Round(float a);
    static float Sqrt(float a);
    static float Abs(float a);
    static int Mod(int a, int b);
    static float FMod(float a, float b);
    static float Pow(float a, float b);
    static float Log(float a);

    // ---- platform: system fonts ----
    // 1 with the font file's full path in path, or 0 (path untouched).
    static int PlatformFindSystemFont(const Utf8String& name, Utf8String& path);
    // Hands every entry below the folder to NotifyWriteFolderFile.
    static void PlatformWalkFolder(const char* path);

    // ---- platform: start-up, window, timing and device ----

    // ---- renderer: OpenGL ----
};
