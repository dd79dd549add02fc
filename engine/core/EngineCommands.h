#pragma once
// The engine's command interface: every engine feature is reached through
// these static commands, which address objects by positive integer IDs.
// The definitions are split by family across the subsystem folders
// (engine/core/StringCommands.cpp, engine/platform/FileCommands.cpp, ...).
// Each family declares its commands in its own section below.

#include <atomic>
#include <cstdint>
#include <cstdio>

class Utf8String;
template <class T> class IdRegistry;
namespace ZNT {
class MyDestructionListener;
}

class EngineCommands {
public:
    EngineCommands() = delete;

    // ---- core: errors and warnings ----
    // Every failure goes through ReportError with a fixed message. Mode 0
    // records only, 1 reports, any other value reports and stops the
    // command by throwing int 1 (on the host thread only; see
    // engine/core/ErrorReporter.h).
    using MessageCallback = void (*)(const char* text);
    using HostCallback = void (*)(const char* name, const char* value);
    static void ReportError(const Utf8String& message);
    static void ReportErrorText(const char* message);
    static void ReportWarning(const Utf8String& message);
    static void SetErrorReportMode(int mode);
    /// Copies the last message; returns its byte length.
    static int GetLastErrorMessage(Utf8String& destination);
    /// The last message as a new array (just the NUL when there is none).
    static char* GetLastErrorMessageCopy();
    /// 1 when an error was reported since the last call, else 0.
    static int GetErrorOccurred();
    static void SetWarningCallback(MessageCallback callback);
    static void SetErrorCallback(MessageCallback callback);
    static void SetHostCallback(HostCallback callback);
    static void CallHostCallback(const char* name, const char* value);
    /// A modal box titled "Message" through the host's message-box provider.
    static void ShowMessageBox(const char* text);

    // ---- core: small commands (random, sorting, memory, misc) ----
    // Random numbers: a linear congruential generator (16-bit results) and
    // MT19937 (32-bit results).
    static void SetRandomSeed(std::uint32_t seed);
    static std::uint32_t Random();
    static std::uint32_t RandomRange(std::uint32_t from, std::uint32_t to);
    static std::int32_t RandomSign(std::int32_t value);
    static void SeedMersenneTwister(std::uint32_t seed);
    static std::uint32_t MersenneRandom();
    static std::int32_t MersenneRandomRange(std::int32_t a, std::int32_t b);

    // Sort keys (RadixSortPairs and FlipSignBit: engine/base/RadixSort.h).
    static std::int32_t UnflipSignBit(std::uint32_t key);
    static std::uint32_t FloatToSortKey(std::uint32_t floatBits);
    static std::uint32_t SortKeyToFloat(std::uint32_t key);

    // Angles and the machine.
    static float GetDirectionAngle(float x, float y);
    static float GetDirectionAngleRad(float x, float y);
    static int GetNumProcessorsCached();
    /// A new byte array of that size, null for a size of 0 or below; free
    /// it with FreeMemory.
    static char* AllocMemory(int size);
    /// Frees an array that an engine command returned; null is ignored.
    static void FreeMemory(void* memory);

    // Frame statistics, filled by the frame step.
    static float GetFPS();
    static int GetPolygonsDrawn();
    static int GetShadowPolygonsDrawn();
    static int GetVerticesProcessed();

    // Defaults for the print text and for new images.
    static void SetTrueTypeDefaultFonts(int mode);
    static void SetGenerateMipmaps(int generate);
    static std::uint32_t SetDefaultMagFilter(std::uint32_t filter);
    static std::uint32_t SetDefaultMinFilter(std::uint32_t filter);
    static std::uint32_t SetDefaultWrapU(std::uint32_t mode);
    static std::uint32_t SetDefaultWrapV(std::uint32_t mode);

    // Hooks a platform calls when the app goes to the background and comes
    // back (nothing calls them on this platform).
    static void PauseMedia();
    static void ResumeMedia();
    static void PreserveTextures();
    static void NotifyResumed();
    static int GetResumed();
    static void NotifyRestored();
    static int GetRestored();
    static int GetRestoredThisFrame();

    /// Drains the file music's event queue and advances its playlist on a
    /// completion; null means the engine's music bank.
    static int HandleMusicEvents(class cMusicBank* bank);
    static void DrawAdvertSprite();
    /// Creates the file with the integers when it does not exist; returns 1
    /// when it existed.
    static int WriteIntegersIfMissing(const char* path, int count, const int* values);

    // ---- core: hashes and URL encoding ----
    // SHA-1 of the text's bytes as 40 upper-case hexadecimal digits.
    static char* Sha1Hex(const char* text);
    // SHA-256 and SHA-512 of the text's bytes in lower-case hexadecimal.
    static char* Sha256Hex(const char* text);
    static char* Sha512Hex(const char* text);
    // The same 40 digits of SHA-1 written into destination.
    static void Sha1HexString(const char* text, Utf8String& destination);
    // The device identifier: 40 upper-case hexadecimal digits.
    static char* GetDeviceIDText();
    static bool GetDeviceIDTwin(Utf8String& destination);
    // The engine's percent-encoding: all ASCII punctuation and tab, line
    // feed, carriage return and space become %XX; the decoder accepts only
    // upper-case escapes and gives ASCII.
    static char* UrlEncode(const char* text);
    static char* UrlDecode(const char* text);

    // ---- core: string commands ----
    // Text results are new char arrays the caller frees with FreeMemory (an
    // empty text when there is nothing to return). Positions and counts are
    // in characters, positions 1-based; null texts count as empty unless
    // noted.
    static char* IntToBinaryString(int value);
    static char* IntToHexString(int value);
    // Base64 of the text's bytes exactly as passed.
    static char* StringToBase64(const char* text);
    // Base64 of the bytes spelled by the text's pairs of hexadecimal digits.
    static char* HexToBase64(const char* hex);
    static int StringToInt(const char* text);
    static int StringToIntBase(const char* text, int base);
    static float StringToFloat(const char* text);
    static char* LeftString(const char* text, int count);
    static char* RightString(const char* text, int count);
    // Reports an error for position 0.
    static char* Mid(const char* text, int position, int length);
    // Code point of the first character; -1 when it does not decode.
    static int FirstCharCode(const char* text);
    static int StringCharCount(const char* text);
    static int StringByteLength(const char* text);
    static char* UnicodeToString(int codePoint);
    static char* StringToLower(const char* text);
    static char* StringToUpper(const char* text);
    static char* SpacesString(int count);
    static int CountSubString(const char* text, const char* find);
    static int CountSubStringEx(const char* text, const char* find, int ignoreCase, int start);
    // 1-based position of the occurrence, 0 when there is none.
    static int FindSubString(const char* text, const char* find);
    static int FindSubStringEx(const char* text, const char* find, int ignoreCase, int start);
    static int FindSubStringReverse(const char* text, const char* find);
    static int FindSubStringReverseEx(const char* text, const char* find, int ignoreCase, int start);
    // 1 when equal, else 0.
    static int CompareStrings(const char* a, const char* b);
    static int CompareStringsEx(const char* a, const char* b, int ignoreCase, int count);
    static char* ReplaceString(const char* text, const char* find, const char* replacement, int maxCount);
    static char* StripString(const char* text, const char* characters);
    static char* TrimString(const char* text, const char* characters);
    static char* TruncateString(const char* text, const char* character);
    static int CountStringTokens(const char* text, const char* delimiters);
    static char* GetStringToken(const char* text, const char* delimiters, int n);
    static int CountStringFields(const char* text, const char* delimiter);
    static char* GetStringField(const char* text, const char* delimiter, int n);

    // ---- core: date and time ----
    // Unix time (seconds since 1970-01-01, no time zone or leap seconds) to
    // proleptic Gregorian calendar fields and back. The year getters also
    // give the 0-based day of the year when dayOfYear is not null; years
    // beyond the int range are clamped to it.
    static int GetYearFromUnix(int32_t unixTime, int* dayOfYear = nullptr);
    static int GetMonthFromUnix(int32_t unixTime);
    static int GetDaysFromUnix(int32_t unixTime);
    static int GetHoursFromUnix(int32_t unixTime);
    static int GetMinutesFromUnix(int32_t unixTime);
    static int GetSecondsFromUnix(int32_t unixTime);
    static int32_t GetUnixFromDate(int year, int month, int day, int hours, int minutes, int seconds);
    static int GetYearFromUnix64(int64_t unixTime, int* dayOfYear = nullptr);
    static int GetMonthFromUnix64(int64_t unixTime);
    static int GetDaysFromUnix64(int64_t unixTime);
    static int GetHoursFromUnix64(int64_t unixTime);
    static int GetMinutesFromUnix64(int64_t unixTime);
    static int GetSecondsFromUnix64(int64_t unixTime);
    static int64_t GetUnixFromDate64(int year, int month, int day, int hours, int minutes, int seconds);
    // 1 for a leap year, else 0.
    static int GetLeapYear(int year);

    // ---- core: JSON ----

    // ---- core: service identifiers and platform service hooks ----
    // Identifiers for platform services; a null or empty text stores "".
    static void SetServiceId1(const char* text);
    static void SetServiceId2(const char* text);
    static void SetServiceId3(const char* text);
    static void SetServiceId4(const char* textA, const char* textB);
    static void SetServiceId5(const char* text);
    /// Passes the text to the host callback under the name "Log".
    static void LogToHost(const char* text);
    /// Plays the last video again into its image when it was started into
    /// one that still exists.
    static void ResumeVideoPlayback();

    // Hooks into the platform's own services (engine/platform/
    // PlatformServices.h); this platform has none of them.
    static bool PlatformHasNativeAdverts();
    static void PlatformCreateNativeAdvert(const char* serviceId, int horizontalAlign, int verticalAlign,
                                           float offsetX, float offsetY, int option);
    static void PlatformSetNativeAdvertPosition(int horizontalAlign, int verticalAlign);
    static void PlatformSetNativeAdvertVisible(int visible);
    static void PlatformDeleteNativeAdvert();
    static void PlatformRefreshNativeAdvert();
    static void PlatformScheduleNotification(int id, std::int64_t unixTime, const char* message);
    static void PlatformCancelNotification(int id);
    static void PlatformResetHookA();
    static void PlatformResetHookB();

    // Commands of services other platforms offer; texts returned are new
    // arrays the caller frees.
    static void PlatformServiceCommand01(int value);
    static void PlatformServiceCommand02(int value);
    static void PlatformServiceCommand03();
    static void PlatformServiceCommand04();
    static void PlatformServiceCommand05();
    static int PlatformServiceCommand06();
    static int PlatformServiceCommand07();
    static int PlatformServiceCommand08();
    static void PlatformServiceCommand09();
    static int PlatformServiceCommand10();
    static int PlatformServiceCommand11();
    static void PlatformServiceCommand12();
    static void PlatformServiceCommand13();
    static void PlatformServiceCommand14();
    static int PlatformServiceCommand15();
    static int PlatformServiceCommand16();
    static void PlatformServiceCommand17();
    static void PlatformServiceCommand18();
    static void PlatformServiceCommand19();
    static void PlatformServiceCommand20();
    static void PlatformServiceCommand21(int a);
    static void PlatformServiceCommand22(int a, int b);
    static void PlatformServiceCommand23(int a, int b, int c);
    static void PlatformServiceCommand24();
    static void PlatformServiceCommand25();
    static void PlatformServiceCommand26();
    static void PlatformServiceCommand27();
    static void PlatformServiceCommand28();
    static void PlatformServiceCommand29();
    static int PlatformServiceCommand30();
    static int PlatformServiceCommand31();
    static char* PlatformServiceCommand32();
    static char* PlatformServiceCommand33();
    static void PlatformServiceCommand34();
    static char* PlatformServiceCommand35();
    static void PlatformServiceCommand36();
    static void PlatformServiceCommand37();
    static void PlatformServiceCommand38();
    static void PlatformServiceCommand39();
    static void PlatformServiceCommand40();
    static void PlatformServiceCommand41();
    static void PlatformServiceCommand42();
    static void PlatformServiceCommand43();
    static void PlatformServiceCommand44();
    static int PlatformServiceCommand45();
    static int PlatformServiceCommand46();
    static char* PlatformServiceCommand47();
    static char* PlatformServiceCommand48();
    static void PlatformServiceCommand49();
    static int PlatformServiceCommand50();
    static char* PlatformServiceCommand51();
    static int PlatformServiceCommand52();
    static char* PlatformServiceCommand53();
    static char* PlatformServiceCommand54();
    static char* PlatformServiceCommand55();
    static void PlatformServiceCommand56();
    static void PlatformServiceCommand57();
    static void PlatformServiceCommand58();
    static int PlatformServiceCommand59();
    static char* PlatformServiceCommand60();

    // ---- core: ID registries ----
    // One registry per object family, created before the engine starts.
    // Each owns its nodes, never its items: whoever removes an item deletes
    // it. Include engine/base/IdRegistry.h to use them.
    static IdRegistry<class PathCaseEntry> pathCaseTable;           // text keys
    static IdRegistry<class cImageTexture> imageRegistry;
    static IdRegistry<class cSprite2D> spriteRegistry;
    static IdRegistry<class b2Joint> jointRegistry;
    static IdRegistry<class PhysicsForce2D> forceRegistry;
    static IdRegistry<class cTextBlock> textRegistry;
    static IdRegistry<class cFontFace> fontRegistry;
    static IdRegistry<class cParticleEmitter2D> particles2DRegistry;
    static IdRegistry<class cSkeletonRig2D> skeleton2DRegistry;
    static IdRegistry<class Tween> tweenRegistry;
    static IdRegistry<class TweenChain> tweenChainRegistry;
    static IdRegistry<class cEditBoxWidget> editBoxRegistry;
    static IdRegistry<class ZNTMusicOGG> musicOGGRegistry;
    static IdRegistry<class cFile> fileRegistry;
    static IdRegistry<class cRawFolderListing> rawFolderRegistry;
    static IdRegistry<class cZipFile> zipRegistry;
    static IdRegistry<class cMemoryBlock> memblockRegistry;
    static IdRegistry<class cShaderProgram> shaderRegistry;
    static IdRegistry<class cCamera> cameraRegistry;               // camera 1 is the default
    static IdRegistry<class cPointLight3D> pointLightRegistry;
    static IdRegistry<class cObject3D> objectRegistry;
    static IdRegistry<class cParticleEmitter3D> particles3DRegistry;
    static IdRegistry<class cNetwork> networkRegistry;
    static IdRegistry<class cNetMessage> networkMessageRegistry;
    static IdRegistry<class ZNTSocket> socketRegistry;
    static IdRegistry<class cNetworkListener> socketListenerRegistry;
    static IdRegistry<class BroadcastListener> broadcastListenerRegistry;
    static IdRegistry<class cHTTPConnection> httpRegistry;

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
    // The open-file dialog (mode as PlatformChooseFile): the chosen path or
    // name, or an empty text when nothing was chosen.
    static char* ChooseRawFile(const char* filter, int mode);
    static char* ChooseRawFile(const char* filter);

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
    // Starts. A graphics start that cannot give the engine a usable OpenGL
    // context reports an error and returns false (the engine-window start
    // then ends the process with a failure code). A second graphics start
    // only replaces the window (and the host's swap function) and returns
    // true.
    static bool PlatformInitExternal(void* window, int width, int height, void (*swapFunction)(void* user),
                                     void* swapData);
    static bool PlatformInitWindow(void* window);
    static void PlatformInitConsole();
    static void PlatformInitCommon();
    static void PlatformCleanUp();
    static void PlatformWaitForJoystickThread();

    // Frame and window. PlatformSwap returns false when the frame was
    // abandoned (GL out of memory, reported).
    static bool PlatformSwap();
    static void PlatformUpdateDeviceSize();
    static void SetVSync(int mode);
    static void SetWindowSize(int width, int height, int fullScreen, int allowOverSize);
    static void SetWindowSizeSimple(int width, int height);
    static void SetWindowSizeFullscreen(int width, int height, int fullScreen);
    static void SetWindowPosition(int x, int y);
    static void SetWindowAllowResize(int allow);
    static void MaximizeWindow();
    static void MinimizeApp();
    static void RestoreApp();
    static void SetWindowTitle(const char* text);
    static int GetMaxDeviceWidth();
    static int GetMaxDeviceHeight();
    static void PlatformSetWindowHandle(void* window);
    static void PlatformApplyDwmSync();

    // Timing and output.
    static void PlatformResetTime();
    static int PlatformUpdateTime();
    static double PlatformGetRawTime();
    static void Sleep(unsigned int milliseconds);
    static void PlatformDebugOutput(const char* text);

    // Device information; texts are new arrays the caller frees.
    static int GetNumProcessors();
    static bool GetDeviceID(Utf8String& out);
    static char* GetDeviceName();
    static void PlatformGetDeviceName(Utf8String& out);
    static char* GetDeviceBaseName();
    static char* GetDeviceVersion();
    static char* GetDeviceLanguage();

    // Hooks with fixed answers on this platform.
    static float PlatformGetImageLoadScale();
    static bool PlatformAllowsOrientationChange();
    static bool PlatformEngineRotatesDisplay();
    static bool PlatformSkipSplash();
    static void PlatformSetOrientationAllowed(int portrait, int portraitUpsideDown, int landscapeLeft,
                                              int landscapeRight);
    static int PlatformAdvertPlatformCode();
    static unsigned int PlatformLocalToNetworkUInt(unsigned int value);
    static int PlatformLocalToNetworkInt(int value);
    static unsigned int PlatformNetworkToLocalUInt(unsigned int value);
    static int PlatformNetworkToLocalInt(int value);
    // The GL state of a transparency mode through the renderer's cache: 0
    // opaque, 1 alpha blending, 2 additive; other modes change nothing.
    static void PlatformSetTransparency(int mode);

    // Platform state.
    static void* platformWindow;          // engine window; null for a host or without graphics
    static bool platformStarted;          // a graphics start succeeded
    static bool externalHost;
    static void (*hostSwapFunction)(void* user);
    static void* hostSwapData;
    static bool dwmAvailable;             // no compositor interface here: always false
    static bool mediaFoundationAvailable; // the video back end is usable (engine window)
    static bool comStarted;               // no COM here: always false
    static bool vsyncOn;                  // the swap interval took effect
    static bool fullScreen;
    static int windowedPosition[2];       // x, y saved on entering full screen
    static int initialWindowSize[2];      // width, height remembered by the first size change
    static std::int64_t perfCounterOrigin;
    static std::int64_t perfCounterFrequency;
    static double timerNow;               // seconds since the origin at the last update
    static int timerNowMs;

    // The engine's display fields that the platform start writes.
    static int deviceWidth, deviceHeight; // render area in pixels
    static int windowWidth, windowHeight; // what pointer coordinates refer to
    static float syncPeriod;              // minimum frame period of the limiter

    // ---- renderer: OpenGL ----

    // ---- platform: image file decoding ----
    /// A PNG (by a ".png" extension in any case) or JPEG file found on the
    /// read road, as a new RGBA array (red first, rows from the top) the
    /// caller deletes with delete[]; width and height are written when their
    /// pointers are not null. Errors "Could not find image: %s" and "Failed
    /// to load image: %s" with the path as given.
    static bool PlatformLoadImageFile(const char* path, unsigned char** pixelsOut,
                                      std::uint32_t* widthOut, std::uint32_t* heightOut);

    // ---- platform: text input box, dialogs, processes and clock ----
    // The text input box (engine/platform/TextInputBox.h): opened with a
    // text, edited each frame from the key and character tables, drawn by
    // the overlay step.
    static void PlatformStartTextInput(const char* text);
    static void PlatformChangeTextInput(const char* text);
    static void PlatformUpdateTextInput();
    static void PlatformDrawTextInput();
    static void PlatformStopTextInput();
    static void PlatformTextInputPointerDown();

    // Modal message box ("Message") and the open-file dialog through the
    // host's providers. PlatformChooseFile: mode 1 gives the full path;
    // any other mode copies the file into the write folder's current folder
    // and gives its bare name (false when the copy failed).
    static void PlatformMessage(const char* text);
    static bool PlatformChooseFile(Utf8String& out, const char* filter, int mode);
    // The image chooser's dialog (the image family receives the choice) and
    // the closing of the image-capture screen.
    static void PlatformShowChooseImageScreen();
    static void PlatformCloseCameraPreview();

    // Programs, web addresses and documents. Programs start directly from
    // their path with the parameters split into arguments (never a shell);
    // only programs this engine started can be watched and ended. Only
    // http and https addresses go to the browser.
    static int GetInternetState();
    static void OpenBrowser(const char* url);
    static std::int32_t RunApp(const char* path, const char* parameters);
    static int GetAppRunning(std::int32_t processID);
    static void TerminateApp(std::int32_t processID);
    static void ViewFile(const char* path);

    // The clock; texts are new arrays the caller frees.
    static std::int32_t GetUnixTime();
    static std::int64_t GetUnixTime64();
    static char* GetCurrentDate();
    static char* GetCurrentTime();
    static std::int32_t GetDayOfWeek();

    // ---- core: engine state, start-up, reset and shut-down ----
    // The starts. A graphics start that cannot give the engine a usable
    // OpenGL context reports an error and returns false; nothing more runs.
    // The host passes its own size; a size below 1 counts as 1.
    static bool InitForExternalHost(void* window, int width, int height, void (*swapFunction)(void* user),
                                    void* user);
    static bool InitForWindow(void* window);
    static void InitWithoutGraphics();
    /// The common tail of the two graphics starts.
    static void FinishEngineInit();
    /// Sets up the print text and gives it the built-in default font images.
    static void LoadDefaultFontImages();
    /// Restores every default and deletes every object, leaving a fresh
    /// camera 1 and a new 2D physics world.
    static void ResetEngine();
    /// Releases files, sockets, media and the GL context.
    static void ShutdownEngine();
    static void CreateWritePathOnce();
    static void RestoreWritePath();
    static void ClearPathCaseTable();
    /// Stores the company name used in the write folder path: separators,
    /// full stops, colons, tabs and asterisks removed, at most 30 bytes.
    static void SetCompanyName(const char* name);

    // The engine's process-wide state that start-up, the reset and the
    // frame own. Start values: engine/core/EngineState.cpp; the values the
    // reset restores: engine/core/EngineState.h. Display fields follow in
    // the display section.
    static float frameTime;               // seconds the last frame took (0.016 at start)
    static double lastFrameTime;          // platform timer when the last frame began
    static bool spinOnlyLimiter;
    static float updateTime;              // seconds spent in the last frame's stages
    static float physicsTime;
    static float drawingTime;
    static float swapTime;
    static int pixelsDrawn;               // device pixels of sprites drawn this frame
    static int drawCounter;               // reset at the start of drawing, never added to
    static int particleQuadsDrawn;        // 2D particle quads drawn this frame
    static class cTextBlock* printText;   // the print overlay text, null before start-up
    static Utf8String printBuffer;        // what the print overlay shows this frame
    static bool printSizeChosenByHost;    // false: the print size follows the virtual width
    static cImageTexture* defaultFontImage;     // built-in "ascii.png", engine-owned
    static cImageTexture* defaultFontImageExt;  // built-in "asciiExt.png", engine-owned
    static class cSprite2D* splashSprite; // freed by the overlay pass after its first frame
    static bool splashShown;
    static bool engineStarted;            // a start-up ran to its end

    // ---- core: display scaling and coordinates ----
    // Commands place things in a virtual space of virtualWidth x
    // virtualHeight units, fitted into the device's render area at the
    // display aspect with letterbox bars. Rounding is to the nearest whole
    // number with halves to even. Conversions are linear and never clamped.
    static void RecomputeDisplayScaling();
    static void SetVirtualResolution(int width, int height);
    static void SetDisplayAspect(float aspect);
    static float GetDisplayAspect();
    static int GetVirtualWidth();
    static int GetVirtualHeight();
    static int GetDeviceWidth();
    static int GetDeviceWidthTwin();
    static int GetDeviceHeight();
    static int GetDeviceHeightTwin();
    static float GetScreenBoundsLeft();
    static float GetScreenBoundsRight();
    static float GetScreenBoundsTop();
    static float GetScreenBoundsBottom();
    static float GetVirtualPerPixelX();
    static float GetVirtualPerPixelY();
    static float WindowToVirtualX(int x);
    static float WindowToVirtualY(int y);
    static int VirtualToWindowX(float x);
    static int VirtualToWindowY(float y);
    /// Device pixels with y counted from the bottom.
    static float DeviceToVirtualX(int x);
    static float DeviceToVirtualY(int y);
    /// Rounded device pixels, y from the bottom; while drawing into an image
    /// that image's pixels.
    static int VirtualToPixelX(float x);
    static int VirtualToPixelY(float y);
    static float ScreenToWorldX(float x);
    static float ScreenToWorldY(float y);
    static float WorldToScreenX(float x);
    static float WorldToScreenY(float y);
    static void SetViewOffset(float x, float y);
    static void SetViewZoom(float zoom);
    static void SetViewZoomMode(int mode);
    static float GetViewOffsetX();
    static float GetViewOffsetY();
    static float GetViewZoom();
    /// A rectangle in virtual units that drawing is clipped to; all four 0
    /// turns clipping off altogether.
    static void SetScissor(float x1, float y1, float x2, float y2);
    /// Hands the current scissor rectangle to the renderer.
    static void ApplyScissorRect();
    static void SetClearColor(unsigned int red, unsigned int green, unsigned int blue);
    static void SetBorderColor(unsigned int red, unsigned int green, unsigned int blue);
    static void SetClearColorBuffer(int clear);
    static void SetClearDepthBuffer(int clear);
    static void SetRenderToScreen();
    /// The host's resize: 0 asks the platform for the window's client size;
    /// a size that stays 0 keeps the previous one.
    static void UpdateDeviceSize(int width, int height);
    static void SetOrientationAllowed(int portrait, int portraitUpsideDown, int landscape, int landscapeFlipped);
    static int IsOrientationAllowed(int orientation);
    static void SetOrientation(int orientation);
    static int GetOrientation();
    static float OrientPointerX(float x, float y);
    static float OrientPointerY(float x, float y);
    /// Moves the screen-edge walls that are on to the current virtual size.
    static void CreatePhysicsWalls();

    static int virtualWidth;              // at least 1 once started
    static int virtualHeight;
    static float displayAspect;
    static bool aspectFromDevice;         // the display aspect follows the device
    static std::uint8_t renderToImageActive;  // drawing into an image
    static int renderImageWidth;          // that image's size
    static int renderImageHeight;
    static int viewportOffsetX;           // letterbox: where the virtual area lies, device pixels
    static int viewportOffsetY;
    static int viewportWidth;
    static int viewportHeight;
    static float borderX;                 // virtual units between the visible edge and the area
    static float borderY;
    static int scissorRect[4];            // x, y, width, height in device pixels, y from the bottom
    static bool userScissorOn;
    static float userScissor[4];          // x1, y1, x2, y2 in virtual units
    static float aspectCorrection;        // display aspect / (virtual width / virtual height)
    static class Mat4 orthoMatrix;        // virtual units to clip space, for the 2D shaders
    static int orientation;               // 1 portrait, 2 upside down, 3 landscape, 4 flipped
    static unsigned int allowedOrientations;  // bits 1, 2, 4, 8 for orientations 1-4
    static float displayAngle;            // 0, 180, 90, 270 degrees for orientations 1-4
    static bool orientationChanged;
    static float viewOffsetX;             // world point at the screen's top left
    static float viewOffsetY;
    static float viewZoom;                // at least 0.001
    static int viewZoomMode;              // 1 about the screen centre, 0 about the top left
    static unsigned int clearColor;       // 0xRRGGBB
    static unsigned int borderColor;
    static bool clearColorBuffer;
    static bool clearDepthBuffer;

    // ---- core: statistics ----
    static int GetUpdatedSpriteCount();
    static int GetSpriteManagerCounter();
    static int GetDrawnSpriteCount();
    static int GetPixelsDrawn();
    static int GetSpriteDrawCalls();
    static int GetDrawCounter();
    static int GetDrawnParticleCount();
    static float GetUpdateTime();
    static float GetPhysicsTime();
    static float GetDrawingTime();
    static float GetSwapTime();
    /// Images in the image registry that are not atlas sub-images.
    static int GetLoadedImageCount();
    /// Of those, the ones no sprite or text uses (the default font images
    /// never count).
    static int GetUnusedImageCount();
    /// File name of the index-th unused image (from 1) as a new array freed
    /// with delete[]; the empty text when there is none.
    static char* GetUnusedImageName(int index);
    static float GetImageMemoryMB();

    // ---- 2D physics: world, walls and joint bookkeeping ----
    // The one 2D world (gravity (0, 10), sleeping allowed), its ground body
    // and the four screen-edge walls (top, left, right, bottom; null when
    // off). Metres x = virtual x * physicsScale, metres y = virtual y /
    // aspectCorrection * physicsScale.
    static void SetPhysicsWallTop(int on);
    static void SetPhysicsWallLeft(int on);
    static void SetPhysicsWallRight(int on);
    static void SetPhysicsWallBottom(int on);
    /// Forgets a joint the world destroys together with its body.
    static void RemoveDestroyedJoint(class b2Joint* joint);

    static class b2World* physicsWorld;
    static class b2Body* groundBody;
    static class b2Body* physicsWalls[4];
    static float physicsScale;
    static int velocityIterations;
    static int positionIterations;
    static int maxPolygonPoints;
    static std::uint8_t physicsDebugOn;
    static ZNT::MyDestructionListener* destructionListener;  // created once, kept for the run

    // ---- platform: input state of keys, mice and touches ----
    // One process-wide input state, written by the host's input events
    // between frames and turned into pressed and released edges by the
    // end-of-frame step (ResetFrameInput). Everything here runs on the
    // engine's thread without a lock. Key codes are 0-255; every getter
    // answers 0 for a code outside that range.
    static int GetRawKeyPressed(int code);
    static int GetRawKeyState(int code);
    static int GetRawKeyReleased(int code);
    static int GetRawLastKey();

    // Mouse 0; every getter is 0 while mouse 0 has no record, and every
    // button getter is 0 while its left press is captured by a control.
    static float GetRawMouseX();
    static float GetRawMouseY();
    static float GetRawMouseWheel();
    static float GetRawMouseWheelDelta();
    static int GetRawMouseLeftPressed();
    static int GetRawMouseLeftState();
    static int GetRawMouseLeftReleased();
    static int GetRawMouseRightPressed();
    static int GetRawMouseRightState();
    static int GetRawMouseRightReleased();
    static int GetRawMouseMiddlePressed();
    static int GetRawMouseMiddleState();
    static int GetRawMouseMiddleReleased();
    /// One step of the system cursor's show count.
    static void SetRawMouseVisible(int visible);
    /// Moves the system cursor over the engine's own window while it has
    /// the keyboard focus, and mouse 0 with it.
    static void SetRawMousePosition(float x, float y);

    // The pointer: mouse 0's left button or any touch.
    static int GetPointerPressed();
    static int GetPointerState();
    static int GetPointerReleased();
    static float GetPointerX();
    static float GetPointerY();

    // Touches, by the host's touch ID (0 stands as 268435455). Commands that
    // take an ID answer 0 for an unknown one.
    static int GetRawTouchCount(int includeUnclassified);
    static int GetTouchCount(int includeUnclassified);
    static int GetRawFirstTouchEvent(int includeUnclassified);
    static int GetRawNextTouchEvent();
    static class cTouchSlot* GetFirstTouch(int includeUnclassified);
    static class cTouchSlot* GetNextTouch();
    static int GetRawTouchType(int id);
    static float GetRawTouchStartX(int id);
    static float GetRawTouchStartY(int id);
    static float GetRawTouchCurrentX(int id);
    static float GetRawTouchCurrentY(int id);
    static float GetRawTouchLastX(int id);
    static float GetRawTouchLastY(int id);
    static int GetRawTouchReleased(int id);
    static void SetRawTouchValue(int id, int value);
    static int GetRawTouchValue(int id);
    static float GetRawTouchTime(int id);
    static float GetLastTouchX();
    static float GetLastTouchY();

    // Touch slots and the platform's input answers.
    /// Claims a slot for the ID (its own slot again, else the free slot with
    /// the highest index); null when all ten are taken.
    static class cTouchSlot* PlatformAddTouch(int id);
    /// The active slot of the ID, marked as looked up; null when none.
    static class cTouchSlot* PlatformFindTouch(int id);
    static int PlatformAnyTouchDown();
    static void PlatformResetTouches();
    /// End of frame: frees released slots, classifies holds, marks releases
    /// as seen.
    static void PlatformUpdateTouches();
    static int PlatformIsTouchWindow();
    static int PlatformHasMouse();
    static int PlatformHasKeyboard();

    // Text input through the engine-drawn box, whose state (open, cancelled,
    // the text, its limit, the blink period) is the box's own
    // (engine/platform/TextInputBox.h).
    static void StartTextInput();
    static void StartTextInputWithText(const char* text);
    static void StopTextInput();
    /// 1 while no text input is open.
    static int GetTextInputState();
    /// 1 for the one frame after text input ended.
    static int GetTextInputCompleted();
    static int GetTextInputCancelled();
    /// The entered text as a new array the caller frees.
    static char* GetTextInput();
    static void GetTextInputString(Utf8String& out);
    static std::uint32_t GetLastChar();
    static int GetLastCharPreviousFrame();
    static void SetCursorBlinkTime(float seconds);
    static void SetTextInputMaxChars(int count);
    static void SetTextInputLabel(const char* text);

    static std::uint8_t keyStates[256];          // 1 while down
    static std::uint8_t keyStatesPrevious[256];  // as at the last end-of-frame step
    static std::uint8_t keyReleasePending[256];  // went up in the frame it went down in
    static int lastKey;
    static std::uint32_t lastChar;               // code point
    static int lastCharPreviousFrame;            // end-of-frame copy, 0 in a frame with a character
    static class cMouseState* mouseStates[4];    // made by their first event; mouse 0 by the start
    static float pointerX, pointerY;
    static int pointerDown;
    static int pointerDownPrevious;
    static class cTouchSlot touchSlots[10];
    static float lastTouchX, lastTouchY;         // of any uncaptured touch event
    static int touchWalkIndex;
    static std::uint8_t touchWalkIncludeUnclassified;
    static std::uint8_t textInputStarted;        // open as at the last end-of-frame step
    static Utf8String textInputLabel;            // kept; nothing shows it here

    // ---- core: host input events ----
    // The host pushes input between frames: positions are window pixels,
    // turned into virtual coordinates here. Mice are 0-3; other mouse
    // numbers, sticks, axes and buttons out of range are ignored, and keys
    // out of range are refused with a warning.
    static void MouseLeftButton(int mouse, int state);
    static void MouseRightButton(int mouse, int state);
    static void MouseMiddleButton(int mouse, int state);
    static void MouseMove(int mouse, int x, int y);
    static void MouseWheel(int mouse, float delta);
    static void TouchPressed(int id, int x, int y);
    static void TouchMoved(int id, int x, int y);
    static void TouchReleased(int id, int x, int y);
    static void KeyDown(unsigned int key);
    static void KeyUp(unsigned int key);
    static void CharInput(unsigned int codePoint);
    static void AccelerometerEvent(float x, float y, float z);
    static void GyroEvent(float x, float y, float z);
    static void ProximityEvent(float distance);
    static void LightEvent(float level);
    static void MagneticEvent(float x, float y, float z);
    static void RotationVectorEvent(float x, float y, float z, float w);
    static void GPSEvent(float longitude, float latitude, float altitude);
    /// device is the controller's handle as its record holds it.
    static void JoystickAxis(void* device, int stick, int axis, float value);
    static void JoystickButton(void* device, int button, int state);
    static void PlatformRescanJoysticks();

    // Game controllers 1-8 are entries 0-7; an entry is published once,
    // fully set up, and never changes from then on.
    static std::atomic<class cJoystickDevice*> joysticks[8];
    // The latest sensor readings, stored as they come. The sensor poller
    // writes them on its own thread while frames read them, each value
    // whole.
    static std::atomic<float> accelerometerX, accelerometerY, accelerometerZ;  // G
    static std::atomic<float> gyroX, gyroY, gyroZ;                             // degrees per second
    static std::atomic<float> proximityDistance;
    static std::atomic<float> lightLevel;                                      // lux
    static std::atomic<float> magneticX, magneticY, magneticZ;                 // milligauss
    static std::atomic<float> rotationVectorX, rotationVectorY, rotationVectorZ, rotationVectorW;
    static std::atomic<float> gpsLongitude, gpsLatitude, gpsAltitude;

    // ---- platform: game controllers ----
    // Controllers 1-8 as the discovery thread found them at start-up: plain
    // joysticks first, then up to four game pads. An index outside 1-8
    // reports "Invalid joystick index, valid range is 1-8", a button outside
    // 1-32 "Invalid joystick button index, valid range is 1-32" (before the
    // entry is looked at), and an empty entry "Joystick <n> does not exist";
    // each then answers 0.
    static int GetJoystickDetected();
    /// Waits, without a limit, until the discovery thread has ended.
    static void WaitForJoystickDetection();
    static int GetJoystickExists(std::uint32_t index);
    /// 0 for an empty entry, without an error.
    static int GetJoystickConnected(std::uint32_t index);
    /// Sticks about -1..1, triggers 0..1, each 0 while the dead zone is
    /// greater than its size.
    static float GetJoystickX(std::uint32_t index);
    static float GetJoystickY(std::uint32_t index);
    static float GetJoystickZ(std::uint32_t index);
    static float GetJoystickRX(std::uint32_t index);
    static float GetJoystickRY(std::uint32_t index);
    static float GetJoystickRZ(std::uint32_t index);
    static int GetJoystickButtonPressed(std::uint32_t index, std::uint32_t button);
    static int GetJoystickButtonState(std::uint32_t index, std::uint32_t button);
    static int GetJoystickButtonReleased(std::uint32_t index, std::uint32_t button);
    /// Stored as given.
    static void SetJoystickDeadZone(float value);
    /// The discovery thread's body: lists the controllers into the table.
    static void PlatformJoystickThread(std::atomic<class cJoystickDevice*>* table);
    static float joystickDeadZone;

    // ---- controls: virtual buttons and joysticks, main joystick ----
    // On-screen buttons 1-101 and joysticks 1-4 in screen (virtual)
    // coordinates, drawn over everything else. A button ID outside 1-101
    // reports "Invalid virtual button index, valid range is 1-101", a
    // joystick ID outside 1-4 "Invalid virtual joystick index, valid range
    // is 1-4"; a command on an empty ID (other than add, delete and exists)
    // reports that the control does not exist. Getters then answer 0.
    /// Width and height = size (below 1: 1), centred on (x, y).
    static void AddVirtualButton(std::uint32_t buttonID, float x, float y, float size);
    static void DeleteVirtualButton(std::uint32_t buttonID);
    static int GetVirtualButtonExists(std::uint32_t buttonID);
    static int GetVirtualButtonPressed(std::uint32_t buttonID);
    static int GetVirtualButtonReleased(std::uint32_t buttonID);
    static int GetVirtualButtonState(std::uint32_t buttonID);
    /// Channels above 255 become 255.
    static void SetVirtualButtonColor(std::uint32_t buttonID, std::uint32_t red, std::uint32_t green,
                                      std::uint32_t blue);
    static void SetVirtualButtonAlpha(std::uint32_t buttonID, std::uint32_t alpha);
    static void SetVirtualButtonPosition(std::uint32_t buttonID, float x, float y);
    /// Sizes below 0.1 become 0.1.
    static void SetVirtualButtonSize(std::uint32_t buttonID, float size);
    static void SetVirtualButtonSizeXY(std::uint32_t buttonID, float width, float height);
    static void SetVirtualButtonActive(std::uint32_t buttonID, int active);
    static void SetVirtualButtonVisible(std::uint32_t buttonID, int visible);
    /// Image 0 goes back to the built-in picture.
    static void SetVirtualButtonImageUp(std::uint32_t buttonID, std::uint32_t imageID);
    static void SetVirtualButtonImageDown(std::uint32_t buttonID, std::uint32_t imageID);
    static void SetVirtualButtonText(std::uint32_t buttonID, const char* text);

    static void AddVirtualJoystick(std::uint32_t joystickID, float x, float y, float size);
    static void DeleteVirtualJoystick(std::uint32_t joystickID);
    static int GetVirtualJoystickExists(std::uint32_t joystickID);
    /// -1..1, 0 while the virtual joysticks' dead zone is greater.
    static float GetVirtualJoystickX(std::uint32_t joystickID);
    static float GetVirtualJoystickY(std::uint32_t joystickID);
    static void SetVirtualJoystickAlpha(std::uint32_t joystickID, std::uint32_t outerAlpha, std::uint32_t innerAlpha);
    static void SetVirtualJoystickPosition(std::uint32_t joystickID, float x, float y);
    /// Below 1 becomes 1.
    static void SetVirtualJoystickSize(std::uint32_t joystickID, float size);
    static void SetVirtualJoystickActive(std::uint32_t joystickID, int active);
    static void SetVirtualJoystickVisible(std::uint32_t joystickID, int visible);
    static void SetVirtualJoystickImageInner(std::uint32_t joystickID, std::uint32_t imageID);
    static void SetVirtualJoystickImageOuter(std::uint32_t joystickID, std::uint32_t imageID);
    static void SetVirtualJoystickDeadZone(float value);

    // The main joystick and engine buttons 1-5 read game controller 1 when
    // it exists, else the keyboard (W/A/S/D; Space, E, R, Q, Ctrl), else
    // virtual joystick 1 and virtual buttons 1-5, made where they are
    // missing. An engine button outside 1-5 reports "Invalid ZNT button
    // index, valid range is 1-5".
    static float GetMainJoystickX();
    static float GetMainJoystickY();
    /// Only without controller 1 and keyboard: places virtual joystick 1.
    static void SetMainJoystickScreenPosition(float x, float y, float size);
    static void SetMainJoystickDeadZone(float value);
    static int GetEngineButtonPressed(std::uint32_t button);
    static int GetEngineButtonState(std::uint32_t button);
    static int GetEngineButtonReleased(std::uint32_t button);
    /// Only without controller 1 and keyboard: places virtual button n.
    static void SetEngineButtonScreenPosition(std::uint32_t button, float x, float y, float size);

    static class cVirtualButtonWidget* virtualButtons[101];    // IDs 1-101 are entries 0-100
    static class cVirtualJoystickWidget* virtualJoysticks[4];  // IDs 1-4
    static float virtualJoystickDeadZone;
    static float mainJoystickDeadZone;

    // ---- platform: motion sensors and location ----
    // Readings of the device's sensors where it has them (absent sensors
    // read 0). X and Y of the accelerometer and gyroscope follow the screen
    // orientation; tilt falls back to the arrow keys without an
    // accelerometer. This platform has no location service.
    static int GetAccelerometerExists();
    static int GetGyroSensorExists();
    static int GetProximitySensorExists();
    static int GetLightSensorExists();
    static int GetMagneticSensorExists();
    static int GetRotationVectorSensorExists();
    static int GetGPSSensorExists();
    static float GetRawAccelX();
    static float GetRawAccelY();
    static float GetRawAccelZ();
    static float GetRawGyroVelocityX();
    static float GetRawGyroVelocityY();
    static float GetRawGyroVelocityZ();
    static float GetRawProximityDistance();
    static float GetRawLightLevel();
    static float GetRawMagneticX();
    static float GetRawMagneticY();
    static float GetRawMagneticZ();
    static float GetRawRotationVectorX();
    static float GetRawRotationVectorY();
    static float GetRawRotationVectorZ();
    static float GetRawRotationVectorW();
    /// The rotation vector as a rotation of the screen's frame.
    static float GetRawRotationVectorX2();
    static float GetRawRotationVectorY2();
    static float GetRawRotationVectorZ2();
    static float GetRawRotationVectorW2();
    static float GetTiltX();
    static float GetTiltY();
    /// 0-360 degrees; 0 while there is no tilt.
    static float GetTiltAngle();
    static float GetTiltSpeed();
    static void StartGPSTracking();
    static void StopGPSTracking();
    static float GetRawGPSLatitude();
    static float GetRawGPSLongitude();
    static float GetRawGPSAltitude();
    static void PlatformInitSensors();
    static void PlatformPollLocation();
    static void PlatformReleaseSensors();
    static void LockOrientationForSensors();

    // Presence words, 0 or 1.
    static int accelerometerExists, gyroSensorExists, proximitySensorExists, lightSensorExists;
    static int magneticSensorExists, rotationVectorSensorExists, gpsSensorExists;
    static int gpsTracking;

    // ---- core: frame step ----
    // Seconds on the engine timer since its origin (the start, or the last
    // ResetTimer), read fresh on every call.
    static float GetElapsedSeconds();
    static float GetElapsedSecondsTwin();
    static int GetElapsedWholeSeconds();
    static int GetElapsedMilliseconds();

    // One frame: StepFrame is UpdateScene2D(0), UpdateScene3D(0),
    // RenderScene and PresentFrame; a host may call the stages itself. A
    // time of 0 means the last frame's time.
    static void StepFrame();
    static void UpdateScene(float seconds);
    static void UpdateScene2D(float seconds);
    static void UpdateScene3D(float seconds);
    /// The point forces, then one step of the 2D world; a later
    /// UpdateScene2D in the same frame does not step it again.
    static void StepPhysics2D(float seconds);
    static void RenderScene();
    /// Only the sprites behind the 3D scene.
    static void DrawBackSprites();
    /// The shadow maps of the 3D pass.
    static void Render3DScene();
    static void Render3DObjects();
    /// The sprites in front of the 3D scene and every overlay.
    static void DrawOverlays();
    /// Draws the debug lines and empties their buffer.
    static void DrawDebugLines();
    /// The frame's bookkeeping, the swap and clear, the frame limiter and
    /// the frame time.
    static void PresentFrame();
    /// The input's end-of-frame step (called by PresentFrame).
    static void ResetFrameInput();
    /// Empties the debug lines and clears the frame.
    static void ClearScreen();
    static void ClearDepthBuffer();
    /// At most fps frames a second (0.5 or less: no limit); mode not 0
    /// spins for the whole wait instead of sleeping most of it. Turns
    /// vertical sync off.
    static void SetSyncRate(float fps, int mode);
    /// Seconds the last whole frame took, at most 0.2.
    static float GetFrameTime();
    /// Moves the timer's origin to now without changing the next frame time
    /// or limiter wait.
    static void ResetTimer();

    static double limiterTime;            // timer when the last limiter wait ended
    static bool physicsStepped;           // this frame's physics step is done
    static float object3DDrawTime;        // seconds drawing 3D objects last frame
    static float joystickRescanTimer;
    // Keyboard stand-ins kept by the end-of-frame step: the arrow keys' tilt
    // and the W/A/S/D stick, each axis -1..1.
    static float keyboardTiltX, keyboardTiltY;
    static float keyboardStickX, keyboardStickY;

    // ---- core: colours and 2D debug drawing ----
    // Packed colours hold red in bits 0-7, green 8-15, blue 16-23 and alpha
    // 24-31. The drawing commands take virtual units and only collect lines;
    // the frame draws them after the sprites.
    /// Alpha 255. Only blue is cut to 8 bits: red and green are combined as
    /// given.
    static std::uint32_t MakeColor(int red, int green, int blue);
    static int GetColorRed(std::uint32_t color);
    static int GetColorGreen(std::uint32_t color);
    static int GetColorBlue(std::uint32_t color);
    static void AddDebugLine(float x1, float y1, float x2, float y2, std::uint32_t color1, std::uint32_t color2);
    static void DrawLine(float x1, float y1, float x2, float y2, std::uint32_t color1, std::uint32_t color2);
    static void DrawLineRGB(float x1, float y1, float x2, float y2, int red, int green, int blue);
    /// Corner colours top-left, top-right, bottom-left, bottom-right; filled
    /// 1 draws one line per device row.
    static void DrawBox(float x1, float y1, float x2, float y2, std::uint32_t topLeft, std::uint32_t topRight,
                        std::uint32_t bottomLeft, std::uint32_t bottomRight, int filled);
    static void DrawEllipse(float centreX, float centreY, float radiusX, float radiusY, std::uint32_t top,
                            std::uint32_t bottom, int filled);
    /// Sprites deeper than this are drawn behind the 3D scene, the others in
    /// front of it.
    static void Set3DPassDepth(int depth);

    static int global3DDepth;             // 5000 at start

    // ---- renderer: shaders and render-to-image targets ----
    // SetRenderToScreen (finish drawing into an image and go back to the
    // window) is declared with the display commands.

    // ---- renderer: image commands ----
    // Images are addressed by positive IDs in imageRegistry. The form that
    // takes an ID refuses 0 and an ID in use; the form without one picks a
    // free ID and returns it, or 0 when nothing was registered.
    static void LoadImage(std::uint32_t imageID, const char* path, int blackToAlpha);
    static void LoadImage(std::uint32_t imageID, const char* path);
    static std::uint32_t LoadImage(const char* path, int blackToAlpha);
    static std::uint32_t LoadImage(const char* path);
    /// A named rectangle of the parent's sprite-sheet description.
    static void LoadSubImage(std::uint32_t imageID, std::uint32_t parentID, const char* name);
    /// Returns the ID it picked even when the sub image could not be made
    /// (the ID then names no image); 0 only when no ID was free.
    static std::uint32_t LoadSubImage(std::uint32_t parentID, const char* name);
    static cImageTexture* FindImageByID(std::uint32_t imageID);
    static int GetImageExists(std::uint32_t imageID);
    /// The GL texture name of the image's root; 0 for an unknown ID.
    static int GetImageTextureID(std::uint32_t imageID);
    static float GetImageWidth(std::uint32_t imageID);
    static float GetImageHeight(std::uint32_t imageID);
    /// The file name as a new array the caller frees.
    static char* GetImageFilename(std::uint32_t imageID);
    static void SetImageMinFilter(std::uint32_t imageID, int mode);
    static void SetImageMagFilter(std::uint32_t imageID, int mode);
    static void SetImageWrapU(std::uint32_t imageID, int mode);
    static void SetImageWrapV(std::uint32_t imageID, int mode);
    static void DeleteImage(std::uint32_t imageID);
    /// Destroys every registered image; the free IDs start again at 100001.
    static void DeleteAllImages();
    static void SaveImage(std::uint32_t imageID, const char* path);

    // Drawing into images. Colour ID 0 draws depth only; a depth ID of 0 or
    // below uses no depth image, and a negative one gives the target a
    // depth buffer of its own. May be called again to switch images.
    static void SetRenderToImage(std::uint32_t colourImageID, std::int32_t depthImageID);
    static void EndRenderToImage();

    // ---- renderer: image pixel commands ----
    // Images made from a colour, as render targets, from part of another
    // image or of the screen, from text as a QR code; pixel edits. The form
    // with an ID refuses 0 and an ID in use; the other picks a free ID and
    // returns it, or 0 when nothing was registered.
    static void CreateColorImage(uint32_t imageID, int red, int green, int blue, int alpha);
    static uint32_t CreateColorImage(int red, int green, int blue, int alpha);
    /// Format 1 depth, any other RGBA colour; mipmap needs power-of-two sizes.
    static void CreateRenderImage(uint32_t imageID, int width, int height, int format, int mipmap);
    static uint32_t CreateRenderImage(int width, int height, int format, int mipmap);
    /// A rectangle of the source image in its pixels.
    static void CopyImage(uint32_t newImageID, uint32_t sourceImageID, int x, int y, int width, int height);
    static uint32_t CopyImage(uint32_t sourceImageID, int x, int y, int width, int height);
    /// A rectangle of the screen in virtual units, freed of the clear colour
    /// that half-transparent pixels were blended with.
    static void GetImage(uint32_t imageID, float x, float y, float width, float height);
    static uint32_t GetImage(float x, float y, float width, float height);
    /// Level 0-3 (L, M, Q, H); 0 without text.
    static uint32_t EncodeQRCode(const char* text, int errorCorrectionLevel);
    /// Channels 1 red, 2 green, 3 blue, 4 alpha.
    static void SetImageMask(uint32_t destinationImageID, uint32_t sourceImageID, int destinationChannel,
                             int sourceChannel, int offsetX, int offsetY);
    /// Pixels of that colour become transparent, every other pixel opaque.
    static void SetImageTransparentColor(uint32_t imageID, int red, int green, int blue);
    /// The text of the QR code in the image as a new array; empty when none.
    static char* DecodeQRCode(uint32_t imageID);

    // ---- renderer: image chooser, capture screen and printing ----
    // The chooser: ShowChooseImageScreen runs the system's image dialog and
    // keeps the picture, unregistered, until GetChosenImage registers it
    // under a free ID and hands that over once. The capture screen:
    // ShowImageCaptureScreen opens the camera preview; each
    // CaptureImageTaken replaces the captured image; GetCapturedImage hands
    // its ID over once capturing has ended.
    /// No longer supported: says so in a message box and returns 0.
    static int ChooseImage();
    static int ShowChooseImageScreen();
    /// For a chooser that ends later: false drops the chosen image.
    static void FinishChooseImage(bool chosen);
    static std::uint32_t GetChosenImage();
    static int IsChoosingImage();
    static int ShowImageCaptureScreen();
    static void CaptureImageTaken();
    /// For a capture screen that ends later: false drops the captured image.
    static void FinishImageCapture(bool captured);
    static void CancelImageCapture();
    static std::uint32_t GetCapturedImage();
    static int IsCapturingImage();
    /// Prints the image on one page at size percent (limited to 0-100).
    static void PrintImage(std::uint32_t imageId, float size);
    /// The camera preview of the capture screen, in the engine's own window
    /// only; false without a window or a camera.
    static bool PlatformShowCameraPreview();

    // ---- renderer: image resizing and the pre-cache ----
    /// The picture of a file or built-in name drawn at scale into a new
    /// image; cacheMode is accepted and has no effect. The free-ID form
    /// returns the new ID, or 0 when no image was made.
    static void LoadImageResized(std::uint32_t imageID, const char* path, float scaleX, float scaleY,
                                 int cacheMode);
    static std::uint32_t LoadImageResized(const char* path, float scaleX, float scaleY, int cacheMode);
    /// Resizes a root image's picture in place (sub images stay as they are).
    static void ResizeImage(std::uint32_t imageID, int width, int height);
    /// Queues a scaled copy of a picture file, written into the write folder
    /// by the pre-cache thread.
    static void PreCacheImage(const char* path, float scaleX, float scaleY);
    /// 1 when no pre-cache job is waiting or running, else 0.
    static int GetPreCacheFinished();

    // ---- platform: sounds ----
    // Up to 299 loaded sounds (IDs 1-299) played as any number of instances
    // through the engine's mixer (engine/platform/SoundBank.h). Instance IDs
    // come from the instance registry and start at 100001. Volumes 0-100;
    // rates 1/1024-1024 once the audio engine runs (1-1 before); balance
    // -1 (left) to 1 (right). Without an audio device sounds still load,
    // save and delete, and PlaySound returns 0.
    static void LoadSound(std::uint32_t soundID, const char* path);
    static void LoadSound(std::uint32_t soundID, const Utf8String& path);
    static std::uint32_t LoadSoundAutoID(const char* path);
    static std::uint32_t LoadSoundAutoID(const Utf8String& path);
    static void LoadSoundOGG(std::uint32_t soundID, const char* path);
    static std::uint32_t LoadSoundOGG(const char* path);
    /// Loop 0 plays once, 1 loops until stopped, N > 1 plays N times; the
    /// priority is unused. The instance ID, or 0.
    static std::uint32_t PlaySound(std::uint32_t soundID);
    static std::uint32_t PlaySound(std::uint32_t soundID, int volume);
    static std::uint32_t PlaySound(std::uint32_t soundID, int volume, int loop);
    static std::uint32_t PlaySound(std::uint32_t soundID, int volume, int loop, int priority);
    /// ID 0 stops every instance of every sound.
    static void StopSound(std::uint32_t soundID);
    /// ID 0 deletes every sound.
    static void DeleteSound(std::uint32_t soundID);
    static int GetSoundInstances(std::uint32_t soundID);
    static int GetSoundPlaying(std::uint32_t soundID);
    static void SetSoundSystemVolume(int volume);
    static int GetSoundExists(std::uint32_t soundID);
    static float GetSoundMaxRate();
    static float GetSoundMinRate();
    /// Writes a PCM WAV file (into the write folder unless "raw:").
    static void SaveSound(std::uint32_t soundID, const char* path);
    static int GetSoundInstancePlaying(std::uint32_t instanceID);
    static int GetSoundInstanceVolume(std::uint32_t instanceID);
    static float GetSoundInstanceRate(std::uint32_t instanceID);
    static void SetSoundInstanceVolume(std::uint32_t instanceID, int volume);
    static void SetSoundInstanceRate(std::uint32_t instanceID, float rate);
    static void SetSoundInstanceBalance(std::uint32_t instanceID, float balance);
    /// Passes completed so far.
    static int GetSoundInstanceLoop(std::uint32_t instanceID);
    static void StopSoundInstance(std::uint32_t instanceID);

    // ---- platform: streamed Ogg music ----
    // Ogg Vorbis files streamed in chunks by ID (engine/platform/MusicOGG.h),
    // any number at once. Loop 0 plays once, 1 loops until stopped, N > 1
    // plays N passes. An unknown ID reports "... music <ID> does not exist"
    // and getters give 0.
    static void LoadMusicOGG(std::uint32_t musicID, const char* path);
    static std::uint32_t LoadMusicOGG(const char* path);
    static int GetMusicExistsOGG(std::uint32_t musicID);
    static void SetMusicVolumeOGG(std::uint32_t musicID, int volume);
    static void PlayMusicOGG(std::uint32_t musicID);
    static void PlayMusicOGG(std::uint32_t musicID, int loop);
    static void PauseMusicOGG(std::uint32_t musicID);
    static void ResumeMusicOGG(std::uint32_t musicID);
    static void StopMusicOGG(std::uint32_t musicID);
    static void DeleteMusicOGG(std::uint32_t musicID);
    /// 1 from play to stop, also while paused.
    static int GetMusicPlayingOGG(std::uint32_t musicID);
    static int GetMusicLoopCountOGG(std::uint32_t musicID);
    static float GetMusicDurationOGG(std::uint32_t musicID);
    static float GetMusicPositionOGG(std::uint32_t musicID);
    /// Mode 0 seeks to seconds, mode 1 by seconds from the position.
    static void SeekMusicOGG(std::uint32_t musicID, float seconds, int mode);
    static void SetMusicSystemVolumeOGG(int volume);
    /// -1 as start or end: the file's start or end.
    static void SetMusicLoopTimesOGG(std::uint32_t musicID, float startTime, float endTime);
    static void SetMusicLoopCountOGG(std::uint32_t musicID, int loop);

    // ---- memblocks: byte buffers by ID ----
    // (engine/memblock/MemoryBlock.h.) Offsets and lengths are unsigned;
    // every access must lie wholly inside the memblock, or it reports and
    // a getter returns 0. The free-ID forms return the new ID, or 0 when
    // nothing was made.
    static void CreateMemblock(std::uint32_t memblockID, std::uint32_t size);
    static std::uint32_t CreateMemblock(std::uint32_t size);
    static int GetMemblockExists(std::uint32_t memblockID);
    static void DeleteMemblock(std::uint32_t memblockID);
    /// The bytes for a host; null for an unknown ID. Not valid after
    /// DeleteMemblock.
    static unsigned char* GetMemblockPointer(std::uint32_t memblockID);
    static int GetMemblockSize(std::uint32_t memblockID);
    /// Overlapping ranges copy as a move.
    static void CopyMemblock(std::uint32_t sourceID, std::uint32_t destinationID, std::uint32_t sourceOffset,
                             std::uint32_t destinationOffset, std::uint32_t size);
    static int GetMemblockByte(std::uint32_t memblockID, std::uint32_t offset);
    static int GetMemblockByteSigned(std::uint32_t memblockID, std::uint32_t offset);
    static int GetMemblockShort(std::uint32_t memblockID, std::uint32_t offset);
    static int GetMemblockInt(std::uint32_t memblockID, std::uint32_t offset);
    static float GetMemblockFloat(std::uint32_t memblockID, std::uint32_t offset);
    /// A new text of length bytes (a zero byte ends it early).
    static char* GetMemblockString(std::uint32_t memblockID, std::uint32_t offset, std::uint32_t length);
    // Byte, signed byte and short values are clamped to their range.
    static void SetMemblockByte(std::uint32_t memblockID, std::uint32_t offset, int value);
    static void SetMemblockByteSigned(std::uint32_t memblockID, std::uint32_t offset, int value);
    static void SetMemblockShort(std::uint32_t memblockID, std::uint32_t offset, int value);
    static void SetMemblockInt(std::uint32_t memblockID, std::uint32_t offset, int value);
    static void SetMemblockFloat(std::uint32_t memblockID, std::uint32_t offset, float value);
    /// The text's bytes and its terminating zero.
    static void SetMemblockString(std::uint32_t memblockID, std::uint32_t offset, const char* text);

    // Conversions. Image memblock: int32 width, height, 32, then RGBA
    // pixels. Sound memblock: int16 channels, int16 bits, int32 rate, int32
    // frames, then the samples. File memblock: the file's bytes.
    static void CreateMemblockFromImage(std::uint32_t memblockID, std::uint32_t imageID);
    static std::uint32_t CreateMemblockFromImage(std::uint32_t imageID);
    static void CreateImageFromMemblock(std::uint32_t imageID, std::uint32_t memblockID);
    static std::uint32_t CreateImageFromMemblock(std::uint32_t memblockID);
    static void CreateMemblockFromSound(std::uint32_t memblockID, std::uint32_t soundID);
    static std::uint32_t CreateMemblockFromSound(std::uint32_t soundID);
    /// Makes the sound, or replaces an existing one's data in place (its
    /// instances are stopped first).
    static void CreateSoundFromMemblock(std::uint32_t soundID, std::uint32_t memblockID);
    static std::uint32_t CreateSoundFromMemblock(std::uint32_t memblockID);
    /// Files of up to 100,000,000 bytes.
    static void CreateMemblockFromFile(std::uint32_t memblockID, const char* path);
    static std::uint32_t CreateMemblockFromFile(const char* path);
    static void CreateFileFromMemblock(const char* path, std::uint32_t memblockID);
    // Meshes of 3D objects (mesh index from 1), in the mesh memblock layout.
    static void CreateMemblockFromObjectMesh(std::uint32_t memblockID, std::uint32_t objectID, std::uint32_t meshIndex);
    static std::uint32_t CreateMemblockFromObjectMesh(std::uint32_t objectID, std::uint32_t meshIndex);
    static void CreateObjectFromMeshMemblock(std::uint32_t objectID, std::uint32_t memblockID);
    static std::uint32_t CreateObjectFromMeshMemblock(std::uint32_t memblockID);
    static void SetObjectMeshFromMemblock(std::uint32_t objectID, std::uint32_t meshIndex, std::uint32_t memblockID);
    static void AddObjectMeshFromMemblock(std::uint32_t objectID, std::uint32_t memblockID);

    // ---- memblocks: mesh vertex commands ----
    // One vertex (index from 0) of a mesh memblock, found through the
    // attribute named "position", "normal", "uv" or "color" in its header.
    static void SetMeshMemblockVertexPosition(std::uint32_t memblockID, std::uint32_t vertexIndex, float x, float y,
                                              float z);
    static void SetMeshMemblockVertexNormal(std::uint32_t memblockID, std::uint32_t vertexIndex, float x, float y,
                                            float z);
    static void SetMeshMemblockVertexUV(std::uint32_t memblockID, std::uint32_t vertexIndex, float u, float v);
    /// Each value clamped to 0-255.
    static void SetMeshMemblockVertexColor(std::uint32_t memblockID, std::uint32_t vertexIndex, int red, int green,
                                           int blue, int alpha);
    static float GetMeshMemblockVertexX(std::uint32_t memblockID, std::uint32_t vertexIndex);
    static float GetMeshMemblockVertexY(std::uint32_t memblockID, std::uint32_t vertexIndex);
    static float GetMeshMemblockVertexZ(std::uint32_t memblockID, std::uint32_t vertexIndex);
    static float GetMeshMemblockVertexNormalX(std::uint32_t memblockID, std::uint32_t vertexIndex);
    static float GetMeshMemblockVertexNormalY(std::uint32_t memblockID, std::uint32_t vertexIndex);
    static float GetMeshMemblockVertexNormalZ(std::uint32_t memblockID, std::uint32_t vertexIndex);
    static float GetMeshMemblockVertexU(std::uint32_t memblockID, std::uint32_t vertexIndex);
    static float GetMeshMemblockVertexV(std::uint32_t memblockID, std::uint32_t vertexIndex);
    static int GetMeshMemblockVertexRed(std::uint32_t memblockID, std::uint32_t vertexIndex);
    static int GetMeshMemblockVertexGreen(std::uint32_t memblockID, std::uint32_t vertexIndex);
    static int GetMeshMemblockVertexBlue(std::uint32_t memblockID, std::uint32_t vertexIndex);
    static int GetMeshMemblockVertexAlpha(std::uint32_t memblockID, std::uint32_t vertexIndex);

    // ---- sprites: commands ----
    // Sprites are kept in spriteRegistry under IDs above 0; those made by
    // CreateSprite, LoadSprite and CloneSprite are also on the sprite
    // manager's draw list, dummy sprites never are. A command on an ID that
    // names no sprite reports "Sprite <ID> does not exist" and does nothing;
    // a getter then returns 0. Flags count as on when above 0. A float
    // argument that is not a finite number is refused with a message and
    // changes nothing.
    //
    // Creation: the form that takes an ID refuses 0 and an ID in use; the
    // form without one picks a free ID (from 100001 up, and again from there
    // after DeleteAllSprites) and returns it, or 0 after a failure.
    /// A sprite showing the image (0: none).
    static std::uint32_t CreateSprite(std::uint32_t imageID);
    static void CreateSprite(std::uint32_t spriteID, std::uint32_t imageID);
    /// A sprite that loads and owns its own image from the file.
    static std::uint32_t LoadSprite(const char* path);
    static void LoadSprite(std::uint32_t spriteID, const char* path);
    /// A sprite without image that is registered but never drawn.
    static std::uint32_t CreateDummySprite();
    static void CreateDummySprite(std::uint32_t spriteID);
    /// A copy of the source sprite (without a physics body), drawn like it.
    static std::uint32_t CloneSprite(std::uint32_t sourceSpriteID);
    static void CloneSprite(std::uint32_t newSpriteID, std::uint32_t sourceSpriteID);
    /// Silent for an ID that names no sprite.
    static void DeleteSprite(std::uint32_t spriteID);
    static void DeleteAllSprites();
    /// The sprite itself for the host, null for an unknown ID (no message).
    static class cSprite2D* GetSpritePtr(std::uint32_t spriteID);
    /// 1 when the ID names a sprite, else 0; never reports.
    static int GetSpriteExists(std::uint32_t spriteID);

    // Position (the top-left corner, or the offset point), angle and depth.
    static void SetSpritePosition(std::uint32_t spriteID, float x, float y);
    static void SetSpritePositionByOffset(std::uint32_t spriteID, float x, float y);
    static void SetSpriteX(std::uint32_t spriteID, float x);
    static void SetSpriteY(std::uint32_t spriteID, float y);
    static void SetSpriteAngle(std::uint32_t spriteID, float degrees);
    static void SetSpriteAngleRad(std::uint32_t spriteID, float radians);
    /// Larger depths are further back.
    static void SetSpriteDepth(std::uint32_t spriteID, int depth);
    static float GetSpriteX(std::uint32_t spriteID);
    static float GetSpriteY(std::uint32_t spriteID);
    static float GetSpriteXByOffset(std::uint32_t spriteID);
    static float GetSpriteYByOffset(std::uint32_t spriteID);
    static float GetSpriteOffsetX(std::uint32_t spriteID);
    static float GetSpriteOffsetY(std::uint32_t spriteID);
    static float GetSpriteAngle(std::uint32_t spriteID);
    static float GetSpriteAngleRad(std::uint32_t spriteID);
    static int GetSpriteDepth(std::uint32_t spriteID);

    // Size, scale, offset, flip and the screen.
    /// A negative width or height follows the other (or the image).
    static void SetSpriteSize(std::uint32_t spriteID, float width, float height);
    static void SetSpriteScale(std::uint32_t spriteID, float x, float y);
    static void SetSpriteScaleByOffset(std::uint32_t spriteID, float x, float y);
    static void SetSpriteOffset(std::uint32_t spriteID, float x, float y);
    static void SetSpriteFlip(std::uint32_t spriteID, int horizontal, int vertical);
    static void SetSpriteSnap(std::uint32_t spriteID, int mode);
    static void FixSpriteToScreen(std::uint32_t spriteID, int mode);
    static float GetSpriteWidth(std::uint32_t spriteID);
    static float GetSpriteHeight(std::uint32_t spriteID);
    static float GetSpriteScaleX(std::uint32_t spriteID);
    static float GetSpriteScaleY(std::uint32_t spriteID);

    // Visibility, activity and the collision filter.
    static void SetSpriteVisible(std::uint32_t spriteID, int visible);
    static void SetSpriteActive(std::uint32_t spriteID, int active);
    static int GetSpriteVisible(std::uint32_t spriteID);
    static int GetSpriteActive(std::uint32_t spriteID);
    static void SetSpriteGroup(std::uint32_t spriteID, int group);
    static int GetSpriteGroup(std::uint32_t spriteID);
    static void SetSpriteCategoryBits(std::uint32_t spriteID, unsigned int bits);
    static void SetSpriteCollideBits(std::uint32_t spriteID, unsigned int bits);
    /// Bit 1..16; a non-zero flag sets it.
    static void SetSpriteCategoryBit(std::uint32_t spriteID, unsigned int bit, int flag);
    static void SetSpriteCollideBit(std::uint32_t spriteID, unsigned int bit, int flag);

    // Images, texture coordinates, colour, transparency, scissor, shader.
    /// Image 0 removes the image (and never rebuilds the shape).
    static void SetSpriteImage(std::uint32_t spriteID, std::uint32_t imageID, int updateShape = 0);
    /// Stage 1..7; image 0 empties the stage.
    static void SetSpriteAdditionalImage(std::uint32_t spriteID, std::uint32_t imageID, int stage);
    static std::uint32_t GetSpriteImageID(std::uint32_t spriteID);
    /// The four corners' (u, v) in the quad's vertex order.
    static void SetSpriteUV(std::uint32_t spriteID, float u1, float v1, float u2, float v2, float u3, float v3,
                            float u4, float v4);
    static void ResetSpriteUV(std::uint32_t spriteID);
    static void SetSpriteUVBorder(std::uint32_t spriteID, float border);
    static void SetSpriteUVOffset(std::uint32_t spriteID, float u, float v);
    static void SetSpriteUVScale(std::uint32_t spriteID, float u, float v);
    /// 0 opaque, 1 alpha blend, 2 additive.
    static void SetSpriteTransparency(std::uint32_t spriteID, int mode);
    static void SetSpriteColor(std::uint32_t spriteID, int red, int green, int blue, int alpha);
    static void SetSpriteColorRed(std::uint32_t spriteID, int red);
    static void SetSpriteColorGreen(std::uint32_t spriteID, int green);
    static void SetSpriteColorBlue(std::uint32_t spriteID, int blue);
    static void SetSpriteColorAlpha(std::uint32_t spriteID, int alpha);
    static int GetSpriteColorRed(std::uint32_t spriteID);
    static int GetSpriteColorGreen(std::uint32_t spriteID);
    static int GetSpriteColorBlue(std::uint32_t spriteID);
    static int GetSpriteColorAlpha(std::uint32_t spriteID);
    /// In the sprite's own coordinates; all four 0 removes it.
    static void SetSpriteScissor(std::uint32_t spriteID, float x1, float y1, float x2, float y2);
    /// Shader 0, or an ID that names no shader, gives the default shader.
    static void SetSpriteShader(std::uint32_t spriteID, std::uint32_t shaderID);

    // Animation frames (frame numbers from 1).
    static void SetSpriteAnimation(std::uint32_t spriteID, int frameWidth, int frameHeight, int frameCount);
    static void AddSpriteAnimationFrame(std::uint32_t spriteID, std::uint32_t imageID);
    static void ClearSpriteAnimationFrames(std::uint32_t spriteID);
    static void SetSpriteSpeed(std::uint32_t spriteID, float fps);
    /// All frames at 10 frames per second, looping, unless told otherwise;
    /// frames -1 mean the first and the last.
    static void PlaySprite(std::uint32_t spriteID);
    static void PlaySprite(std::uint32_t spriteID, float fps);
    static void PlaySprite(std::uint32_t spriteID, float fps, int loop);
    static void PlaySprite(std::uint32_t spriteID, float fps, int loop, int fromFrame, int toFrame);
    static void StopSprite(std::uint32_t spriteID);
    static void ResumeSprite(std::uint32_t spriteID);
    static void SetSpriteFrame(std::uint32_t spriteID, int frame);
    static int GetSpriteCurrentFrame(std::uint32_t spriteID);
    static int GetSpriteFrameCount(std::uint32_t spriteID);
    static int GetSpritePlaying(std::uint32_t spriteID);

    // Hit test and coordinate conversions.
    /// 1 when the world point lies on the sprite; visibility plays no part.
    static int GetSpriteHitTest(std::uint32_t spriteID, float x, float y);
    static float GetSpriteXFromPixel(std::uint32_t spriteID, int x);
    static float GetSpriteYFromPixel(std::uint32_t spriteID, int y);
    static int GetSpritePixelFromX(std::uint32_t spriteID, float x);
    static int GetSpritePixelFromY(std::uint32_t spriteID, float y);
    static float GetWorldXFromSprite(std::uint32_t spriteID, float x, float y);
    static float GetWorldYFromSprite(std::uint32_t spriteID, float x, float y);
    static float GetSpriteXFromWorld(std::uint32_t spriteID, float x, float y);
    static float GetSpriteYFromWorld(std::uint32_t spriteID, float x, float y);

    /// Draws the sprite at once, outside the sprite manager's pass.
    static void DrawSprite(std::uint32_t spriteID);

    // ---- 2D physics: settings and point forces ----
    // A float argument that is not a finite number is refused with a
    // message and changes nothing.
    /// Metres per virtual unit, never below 0.0001; the walls that are on
    /// move to match.
    static void SetPhysicsScale(float scale);
    /// Virtual units per second squared; wakes every body.
    static void SetPhysicsGravity(float x, float y);
    static void SetPhysicsDebugOn();
    static void SetPhysicsDebugOff();
    static void SetPhysicsCCD(int on);
    /// Allows or forbids sleeping; wakes no body.
    static void SetPhysicsSleeping(int on);
    /// The most points an image-outline polygon keeps, limited to 2..12.
    static void SetPhysicsMaxPolygonPoints(int count);
    static class b2World* GetPhysicsWorld();
    /// Milliseconds the last world step spent solving (islands built,
    /// solved and waited for); 0 without a world.
    static float GetPhysicsSolveTime();
    /// The world's island workers: negative = one per processor, 0 or 1 =
    /// islands solved on the calling thread, at most 64.
    static void SetPhysicsThreads(int count);
    /// The number of islands the last world step built; 0 without a world.
    static int GetPhysicsIslandCount();
    /// A force at (x, y) in virtual units that pulls (positive power) or
    /// pushes every dynamic body within range (negative: everywhere); with
    /// fade the power falls with the squared distance, capped at the limit
    /// when the limit is above 0. Returns its ID, 0 after a failure.
    static std::uint32_t CreatePhysicsForce(float x, float y, float power, float limit, float range, int fade);
    /// Silent for an ID that names no force.
    static void DeletePhysicsForce(std::uint32_t forceID);

    // ---- 2D physics: joints ----
    // Joints between sprites' bodies by ID (engine/physics2d/JointCommands*.cpp).
    // Points and axes are virtual units (converted like positions; axes are
    // not normalised); limits, speeds, forces, torques and ratios pass
    // unchanged (revolute angles in radians). Each kind but the gear joint
    // has four forms: a given joint ID with sprite IDs or sprites, and a
    // free joint ID (returned, 0 after a failure) with sprite IDs or
    // sprites. Body A is the first sprite's, body B the second's.
    static void CreateDistanceJoint(std::uint32_t jointID, std::uint32_t spriteID1, std::uint32_t spriteID2, float x1,
                                    float y1, float x2, float y2, int collide);
    static void CreateDistanceJoint(std::uint32_t jointID, class cSprite2D* sprite1, class cSprite2D* sprite2, float x1,
                                    float y1, float x2, float y2, int collide);
    static std::uint32_t CreateDistanceJoint(std::uint32_t spriteID1, std::uint32_t spriteID2, float x1, float y1,
                                             float x2, float y2, int collide);
    static std::uint32_t CreateDistanceJoint(class cSprite2D* sprite1, class cSprite2D* sprite2, float x1, float y1,
                                             float x2, float y2, int collide);
    static void CreateRevoluteJoint(std::uint32_t jointID, std::uint32_t spriteID1, std::uint32_t spriteID2, float x,
                                    float y, int collide);
    static void CreateRevoluteJoint(std::uint32_t jointID, class cSprite2D* sprite1, class cSprite2D* sprite2, float x,
                                    float y, int collide);
    static std::uint32_t CreateRevoluteJoint(std::uint32_t spriteID1, std::uint32_t spriteID2, float x, float y,
                                             int collide);
    static std::uint32_t CreateRevoluteJoint(class cSprite2D* sprite1, class cSprite2D* sprite2, float x, float y,
                                             int collide);
    static void CreatePrismaticJoint(std::uint32_t jointID, std::uint32_t spriteID1, std::uint32_t spriteID2, float x,
                                     float y, float axisX, float axisY, int collide);
    static void CreatePrismaticJoint(std::uint32_t jointID, class cSprite2D* sprite1, class cSprite2D* sprite2, float x,
                                     float y, float axisX, float axisY, int collide);
    static std::uint32_t CreatePrismaticJoint(std::uint32_t spriteID1, std::uint32_t spriteID2, float x, float y,
                                              float axisX, float axisY, int collide);
    static std::uint32_t CreatePrismaticJoint(class cSprite2D* sprite1, class cSprite2D* sprite2, float x, float y,
                                              float axisX, float axisY, int collide);
    /// The ratio must be above 0.
    static void CreatePulleyJoint(std::uint32_t jointID, std::uint32_t spriteID1, std::uint32_t spriteID2, float gnd1x,
                                  float gnd1y, float gnd2x, float gnd2y, float anchor1x, float anchor1y,
                                  float anchor2x, float anchor2y, float ratio, int collide);
    static void CreatePulleyJoint(std::uint32_t jointID, class cSprite2D* sprite1, class cSprite2D* sprite2,
                                  float gnd1x, float gnd1y, float gnd2x, float gnd2y, float anchor1x, float anchor1y,
                                  float anchor2x, float anchor2y, float ratio, int collide);
    static std::uint32_t CreatePulleyJoint(std::uint32_t spriteID1, std::uint32_t spriteID2, float gnd1x, float gnd1y,
                                           float gnd2x, float gnd2y, float anchor1x, float anchor1y, float anchor2x,
                                           float anchor2y, float ratio, int collide);
    static std::uint32_t CreatePulleyJoint(class cSprite2D* sprite1, class cSprite2D* sprite2, float gnd1x, float gnd1y,
                                           float gnd2x, float gnd2y, float anchor1x, float anchor1y, float anchor2x,
                                           float anchor2y, float ratio, int collide);
    /// Pulls the sprite's body towards a target from the ground body (5 Hz,
    /// damping ratio 0.7).
    static void CreateMouseJoint(std::uint32_t jointID, std::uint32_t spriteID, float x, float y, float maxForce);
    static void CreateMouseJoint(std::uint32_t jointID, class cSprite2D* sprite, float x, float y, float maxForce);
    static std::uint32_t CreateMouseJoint(std::uint32_t spriteID, float x, float y, float maxForce);
    static std::uint32_t CreateMouseJoint(class cSprite2D* sprite, float x, float y, float maxForce);
    /// A suspension spring of 2 Hz, damping ratio 0.7, along the axis.
    static void CreateWheelJoint(std::uint32_t jointID, std::uint32_t spriteID1, std::uint32_t spriteID2, float x,
                                 float y, float axisX, float axisY, int collide);
    static void CreateWheelJoint(std::uint32_t jointID, class cSprite2D* sprite1, class cSprite2D* sprite2, float x,
                                 float y, float axisX, float axisY, int collide);
    static std::uint32_t CreateWheelJoint(std::uint32_t spriteID1, std::uint32_t spriteID2, float x, float y,
                                          float axisX, float axisY, int collide);
    static std::uint32_t CreateWheelJoint(class cSprite2D* sprite1, class cSprite2D* sprite2, float x, float y,
                                          float axisX, float axisY, int collide);
    static void CreateWeldJoint(std::uint32_t jointID, std::uint32_t spriteID1, std::uint32_t spriteID2, float x,
                                float y, int collide);
    static void CreateWeldJoint(std::uint32_t jointID, class cSprite2D* sprite1, class cSprite2D* sprite2, float x,
                                float y, int collide);
    static std::uint32_t CreateWeldJoint(std::uint32_t spriteID1, std::uint32_t spriteID2, float x, float y,
                                         int collide);
    static std::uint32_t CreateWeldJoint(class cSprite2D* sprite1, class cSprite2D* sprite2, float x, float y,
                                         int collide);
    /// Gears two revolute or prismatic joints whose second sprites are
    /// dynamic and whose sprites' physics is on.
    static void CreateGearJoint(std::uint32_t jointID, std::uint32_t jointID1, std::uint32_t jointID2, float ratio);
    static std::uint32_t CreateGearJoint(std::uint32_t jointID1, std::uint32_t jointID2, float ratio);
    /// A pulley joint in two calls: the sprites, ratio and collide flag are
    /// kept for the next FinishPulleyJoint, which creates it with a free ID.
    static void CreatePulleyJoint2(std::uint32_t spriteID1, std::uint32_t spriteID2, float ratio, int collide);
    static std::uint32_t FinishPulleyJoint(float gnd1x, float gnd1y, float gnd2x, float gnd2y, float anchor1x,
                                           float anchor1y, float anchor2x, float anchor2y);
    /// Silent for an ID that names no joint. A gear joint over this joint
    /// goes first.
    static void DeleteJoint(std::uint32_t jointID);
    static int GetJointExists(std::uint32_t jointID);
    /// Revolute and prismatic joints.
    static void SetJointLimitOn(std::uint32_t jointID, float lower, float upper);
    static void SetJointLimitOff(std::uint32_t jointID);
    /// Revolute, prismatic and wheel joints.
    static void SetJointMotorOn(std::uint32_t jointID, float speed, float maxForce);
    static void SetJointMotorOff(std::uint32_t jointID);
    static void SetJointMouseTarget(std::uint32_t jointID, float x, float y);
    /// The joint's reaction over the last frame time, converted back.
    static float GetJointReactionForceX(std::uint32_t jointID);
    static float GetJointReactionForceY(std::uint32_t jointID);
    static float GetJointReactionTorque(std::uint32_t jointID);

    struct PendingPulleyJoint {
        std::int32_t spriteID1 = 0;
        std::int32_t spriteID2 = 0;
        float ratio = 0.0f;
        std::int32_t collide = 0;
    };
    static PendingPulleyJoint pendingPulley;  // all zero: nothing pending

    // ---- 2D physics: ray casts ----
    // (engine/physics2d/PhysicsRayCastCommands.cpp,
    // engine/sprites/SpriteRayCastCommands.cpp)
    // Each returns 1 on a hit and leaves it in rayCastResult, read by the
    // GetRayCast* getters in virtual units (0 when the hit has no sprite).
    // World casts meet every fixture (group 0 and a mask with no low bits
    // mean no filter); sprite casts meet the registered sprites' main
    // shapes, body or not (mask 0 meets none).
    static int PhysicsRayCast(float x1, float y1, float x2, float y2);
    static int PhysicsRayCastGroup(int group, float x1, float y1, float x2, float y2);
    static int PhysicsRayCastCategory(unsigned int category, float x1, float y1, float x2, float y2);
    static int SpriteRayCast(float x1, float y1, float x2, float y2);
    static int SpriteRayCastGroup(int group, float x1, float y1, float x2, float y2);
    static int SpriteRayCastCategory(unsigned int category, float x1, float y1, float x2, float y2);
    /// Every fixture of the sprite's body, else its main shape.
    static int SpriteRayCastSingle(std::uint32_t spriteID, float x1, float y1, float x2, float y2);
    static int SpriteRayCastSingle(class cSprite2D* sprite, float x1, float y1, float x2, float y2);
    static std::uint32_t GetRayCastSpriteID();
    static class cSprite2D* GetRayCastSprite();
    static float GetRayCastX();
    static float GetRayCastY();
    /// Converted back like a point, so not of unit length.
    static float GetRayCastNormalX();
    static float GetRayCastNormalY();
    static float GetRayCastFraction();

    static class MyRayCastCallback rayCastResult;

    // ---- 2D physics: sprite shape queries and contacts ----
    // Overlap and distance of sprites' main shapes, body or not (a sprite
    // without one is given a box), the sprite at a point, and the touching
    // contacts of the world and of one sprite's body
    // (engine/sprites/SpriteCommandsCollision.cpp, SpriteCommandsContacts.cpp).
    /// Corners in any order; a box of no size tests a point.
    static int GetSpriteInBox(std::uint32_t spriteID, float x1, float y1, float x2, float y2);
    static int GetSpriteInCircle(std::uint32_t spriteID, float x, float y, float radius);
    static int GetSpriteCollision(std::uint32_t spriteID1, std::uint32_t spriteID2);
    static float GetSpriteDistance(std::uint32_t spriteID1, std::uint32_t spriteID2);
    /// The closest points of the last GetSpriteDistance (until the next
    /// physics step).
    static float GetSpriteDistancePoint1X();
    static float GetSpriteDistancePoint1Y();
    static float GetSpriteDistancePoint2X();
    static float GetSpriteDistancePoint2Y();
    /// The nearest registered sprite (lowest z; of equal ones the last in
    /// registry order) whose hit test holds at the point; 0 when none.
    static std::uint32_t GetSpriteHit(float x, float y);
    static std::uint32_t GetSpriteHitGroup(int group, float x, float y);
    static std::uint32_t GetSpriteHitCategory(unsigned int category, float x, float y);

    /// The world's touching contacts, one at a time (cleared by every
    /// physics step). A contact without a point (a sensor's) reads 0.
    static int GetFirstContact();
    static int GetNextContact();
    static float GetContactWorldX();
    static float GetContactWorldY();
    static std::uint32_t GetContactSpriteID1();
    static std::uint32_t GetContactSpriteID2();
    static class cSprite2D* GetContactSprite1();
    static class cSprite2D* GetContactSprite2();
    /// Moves the world iteration off contacts of the sprite's body.
    static void SkipContactsOfSprite(class cSprite2D* sprite);

    /// One sprite body's touching contacts, one at a time.
    static int GetSpriteFirstContact(std::uint32_t spriteID);
    static int GetSpriteNextContact();
    static float GetSpriteContactWorldX();
    static float GetSpriteContactWorldY();
    static std::uint32_t GetSpriteContactSpriteID();
    static class cSprite2D* GetSpriteContactSprite();
    /// 1 when the two bodies touch; the point getters then read the
    /// contact (until the next physics step).
    static int GetPhysicsCollision(std::uint32_t spriteID1, std::uint32_t spriteID2);
    static float GetPhysicsCollisionX();
    static float GetPhysicsCollisionY();
    static float GetPhysicsCollisionWorldX();
    static float GetPhysicsCollisionWorldY();

    static class b2Contact* worldContactIterator;
    static class cSprite2D* currentContactSprite;
    static class cSprite2D* distanceSprite;
    static class cSprite2D* collisionSprite;

    // ---- text: texts and fonts ----
    // Texts and TrueType fonts by ID (engine/text/TextCommands*.cpp). A
    // command on a missing text reports "Text <ID> does not exist" and does
    // nothing; a getter then returns 0. Character indices are unsigned: a
    // negative one is out of range and ignored without a message. IDs must
    // be above 0.
    static void SetTextDefaultFontImage(std::uint32_t imageID);
    static void SetTextDefaultExtendedFontImage(std::uint32_t imageID);
    static void SetTextDefaultMinFilter(std::uint32_t mode);
    static void SetTextDefaultMagFilter(std::uint32_t mode);
    static void CreateText(std::uint32_t textID, const char* text);
    /// The new ID, or 0 when none was made.
    static std::uint32_t CreateText(const char* text);
    static void DeleteText(std::uint32_t textID);
    static void DeleteAllTexts();
    static void SetTextString(std::uint32_t textID, const char* text);
    static void SetTextPosition(std::uint32_t textID, float x, float y);
    static void SetTextX(std::uint32_t textID, float x);
    static void SetTextY(std::uint32_t textID, float y);
    static void SetTextAngle(std::uint32_t textID, float degrees);
    static void SetTextAngleRad(std::uint32_t textID, float radians);
    static void SetTextSize(std::uint32_t textID, float size);
    static void SetTextSpacing(std::uint32_t textID, float spacing);
    static void SetTextLineSpacing(std::uint32_t textID, float spacing);
    static void SetTextDepth(std::uint32_t textID, int depth);
    static void SetTextVisible(std::uint32_t textID, int visible);
    static void SetTextAlignment(std::uint32_t textID, int mode);
    static void SetTextColor(std::uint32_t textID, std::uint32_t red, std::uint32_t green, std::uint32_t blue,
                             std::uint32_t alpha);
    static void SetTextColorRed(std::uint32_t textID, std::uint32_t value);
    static void SetTextColorGreen(std::uint32_t textID, std::uint32_t value);
    static void SetTextColorBlue(std::uint32_t textID, std::uint32_t value);
    static void SetTextColorAlpha(std::uint32_t textID, std::uint32_t value);
    static void FixTextToScreen(std::uint32_t textID, int fixed);
    static void SetTextMaxWidth(std::uint32_t textID, float width);
    static void SetTextScissor(std::uint32_t textID, float x1, float y1, float x2, float y2);
    static void SetTextTransparency(std::uint32_t textID, int mode);
    static void SetTextBold(std::uint32_t textID, int bold);
    static void SetTextFontImage(std::uint32_t textID, std::uint32_t imageID);
    static void SetTextExtendedFontImage(std::uint32_t textID, std::uint32_t imageID);
    /// Font 0 is the built-in TrueType font.
    static void SetTextFont(std::uint32_t textID, std::uint32_t fontID);
    static int GetTextExists(std::uint32_t textID);
    static float GetTextX(std::uint32_t textID);
    static float GetTextY(std::uint32_t textID);
    static std::uint32_t GetTextLength(std::uint32_t textID);
    static float GetTextTotalWidth(std::uint32_t textID);
    static float GetTextTotalHeight(std::uint32_t textID);
    static int GetTextHitTest(std::uint32_t textID, float x, float y);
    static int GetTextVisible(std::uint32_t textID);
    static int GetTextDepth(std::uint32_t textID);
    static float GetTextSize(std::uint32_t textID);
    static float GetTextSpacing(std::uint32_t textID);
    static float GetTextLineSpacing(std::uint32_t textID);
    static std::uint32_t GetTextColorRed(std::uint32_t textID);
    static std::uint32_t GetTextColorGreen(std::uint32_t textID);
    static std::uint32_t GetTextColorBlue(std::uint32_t textID);
    static std::uint32_t GetTextColorAlpha(std::uint32_t textID);
    /// A new array the caller frees (empty for a missing text).
    static char* GetTextString(std::uint32_t textID);
    static void SetTextCharPosition(std::uint32_t textID, std::uint32_t index, float x, float y);
    static void SetTextCharX(std::uint32_t textID, std::uint32_t index, float x);
    static void SetTextCharY(std::uint32_t textID, std::uint32_t index, float y);
    static void SetTextCharAngle(std::uint32_t textID, std::uint32_t index, float degrees);
    static void SetTextCharAngleRad(std::uint32_t textID, std::uint32_t index, float radians);
    static void SetTextCharColor(std::uint32_t textID, std::uint32_t index, std::uint32_t red, std::uint32_t green,
                                 std::uint32_t blue, std::uint32_t alpha);
    static void SetTextCharColorRed(std::uint32_t textID, std::uint32_t index, std::uint32_t value);
    static void SetTextCharColorGreen(std::uint32_t textID, std::uint32_t index, std::uint32_t value);
    static void SetTextCharColorBlue(std::uint32_t textID, std::uint32_t index, std::uint32_t value);
    static void SetTextCharColorAlpha(std::uint32_t textID, std::uint32_t index, std::uint32_t value);
    static void SetTextCharBold(std::uint32_t textID, std::uint32_t index, int bold);
    static float GetTextCharX(std::uint32_t textID, std::uint32_t index);
    static float GetTextCharY(std::uint32_t textID, std::uint32_t index);
    static float GetTextCharAngle(std::uint32_t textID, std::uint32_t index);
    static float GetTextCharAngleRad(std::uint32_t textID, std::uint32_t index);
    static std::uint32_t GetTextCharColorRed(std::uint32_t textID, std::uint32_t index);
    static std::uint32_t GetTextCharColorGreen(std::uint32_t textID, std::uint32_t index);
    static std::uint32_t GetTextCharColorBlue(std::uint32_t textID, std::uint32_t index);
    static std::uint32_t GetTextCharColorAlpha(std::uint32_t textID, std::uint32_t index);
    static void LoadFont(std::uint32_t fontID, const char* name);
    /// The new ID, or 0 when none was made.
    static std::uint32_t LoadFont(const char* name);
    static int GetFontExists(std::uint32_t fontID);
    static int GetSystemFontExists(const char* name);
    /// Texts still showing the font move to the built-in TrueType font.
    static void DeleteFont(std::uint32_t fontID);

    // ---- text: print ----
    // Lines of text over the screen for one frame (engine/text/PrintCommands.cpp).
    static void Print(const Utf8String& text);
    static void Print(const char* text);
    static void Print(int value);
    static void Print(unsigned int value);
    static void Print(float value);
    static void PrintNoNewline(const Utf8String& text);
    static void PrintNoNewline(const char* text);
    static void PrintNoNewline(int value);
    static void PrintNoNewline(unsigned int value);
    static void PrintNoNewline(float value);
    static void SetPrintSize(float size);
    static void SetPrintSpacing(float spacing);
    static void SetPrintColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue);
    static void SetPrintColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha);
    /// Below 1: the built-in TrueType font.
    static void SetPrintFont(int fontID);

    // ---- sprites: sprite manager ----
    /// The draw list every managed 2D object is drawn from in depth order
    /// (engine/sprites/SpriteMgrEx.h); its counters feed the statistics.
    static class cSpriteMgrEx spriteManager;

    // ---- edit boxes: commands ----
    // Edit boxes by ID (engine/editbox/EditBoxCommands.cpp). A command on a
    // missing box reports "Edit box <ID> does not exist" and does nothing; a
    // getter then returns 0. Integer flags are on above 0, except password
    // and the option flag, which are on only for 1. IDs must be above 0.
    static void CreateEditBox(std::uint32_t editBoxID);
    /// The new ID, or 0 when none was made.
    static std::uint32_t CreateEditBox();
    /// Silent for an ID that names no box.
    static void DeleteEditBox(std::uint32_t editBoxID);
    static int GetEditBoxExists(std::uint32_t editBoxID);
    /// The first box in registry order that has the focus; 0 when none.
    static std::uint32_t GetCurrentEditBox();
    static void SetEditBoxFocus(std::uint32_t editBoxID, int focus);
    static int GetEditBoxHasFocus(std::uint32_t editBoxID);
    static void SetEditBoxPosition(std::uint32_t editBoxID, float x, float y);
    static void SetEditBoxSize(std::uint32_t editBoxID, float width, float height);
    static void SetEditBoxDepth(std::uint32_t editBoxID, int depth);
    static void SetEditBoxBorderSize(std::uint32_t editBoxID, float size);
    static void SetEditBoxBorderColor(std::uint32_t editBoxID, std::uint32_t red, std::uint32_t green,
                                      std::uint32_t blue, std::uint32_t alpha);
    static void SetEditBoxBackgroundColor(std::uint32_t editBoxID, std::uint32_t red, std::uint32_t green,
                                          std::uint32_t blue, std::uint32_t alpha);
    static void SetEditBoxText(std::uint32_t editBoxID, const char* text);
    static void SetEditBoxTextColor(std::uint32_t editBoxID, std::uint32_t red, std::uint32_t green,
                                    std::uint32_t blue);
    static void SetEditBoxCursorColor(std::uint32_t editBoxID, std::uint32_t red, std::uint32_t green,
                                      std::uint32_t blue);
    /// Image 0: the default font image of edit boxes.
    static void SetEditBoxFontImage(std::uint32_t editBoxID, std::uint32_t imageID);
    static void SetEditBoxExtendedFontImage(std::uint32_t editBoxID, std::uint32_t imageID);
    /// Font 0: the built-in TrueType font.
    static void SetEditBoxFont(std::uint32_t editBoxID, std::uint32_t fontID);
    static void SetEditBoxTextSize(std::uint32_t editBoxID, float size);
    static void SetEditBoxCursorPosition(std::uint32_t editBoxID, int position);
    /// An inactive box is drawn but takes no input and shows no cursor.
    static void SetEditBoxActive(std::uint32_t editBoxID, int active);
    /// An invisible box is not drawn and takes no input.
    static void SetEditBoxVisible(std::uint32_t editBoxID, int visible);
    /// An image ID that names no image removes the image, silently.
    static void SetEditBoxBorderImage(std::uint32_t editBoxID, std::uint32_t imageID);
    static void SetEditBoxBackgroundImage(std::uint32_t editBoxID, std::uint32_t imageID);
    static void SetEditBoxCursorBlinkTime(std::uint32_t editBoxID, float seconds);
    static void SetEditBoxCursorWidth(std::uint32_t editBoxID, float width);
    static void SetEditBoxMaxChars(std::uint32_t editBoxID, int count);
    static void SetEditBoxMaxLines(std::uint32_t editBoxID, int count);
    static void SetEditBoxMultiLine(std::uint32_t editBoxID, int multi);
    /// All four 0 removes the scissor.
    static void SetEditBoxScissor(std::uint32_t editBoxID, float x1, float y1, float x2, float y2);
    static void SetEditBoxIsPassword(std::uint32_t editBoxID, int mode);
    static void SetEditBoxOptionFlag(std::uint32_t editBoxID, int mode);
    /// 1 wraps to new lines; any other value scrolls the one line.
    static void SetEditBoxWrapMode(std::uint32_t editBoxID, int mode);
    static void FixEditBoxToScreen(std::uint32_t editBoxID, int fix);
    /// A new array the caller frees (empty for a missing box).
    static char* GetEditBoxText(std::uint32_t editBoxID);
    static float GetEditBoxX(std::uint32_t editBoxID);
    static float GetEditBoxY(std::uint32_t editBoxID);
    static float GetEditBoxWidth(std::uint32_t editBoxID);
    static float GetEditBoxHeight(std::uint32_t editBoxID);
    /// 1 while the box has lost the focus since the last input step.
    static int GetEditBoxChanged(std::uint32_t editBoxID);
    static int GetEditBoxActive(std::uint32_t editBoxID);
    static int GetEditBoxVisible(std::uint32_t editBoxID);
    static int GetEditBoxLines(std::uint32_t editBoxID);
    static int GetEditBoxCursorPosition(std::uint32_t editBoxID);

    // ---- tweens: commands ----
    // Tweens of six kinds by ID, played on targets by ID, and tween chains
    // (engine/tween/TweenCommands*.cpp, TweenChainCommands.cpp). Tweens move
    // only when the host steps them: UpdateAllTweens once a frame with the
    // frame time, or the per-tween and per-chain updates. Modes 0 to 8 pick
    // an easing curve (GetTweenMode*); any other mode leaves a property
    // alone. The creations, setters, plays, SetTweenDuration, the chain
    // creations and adds and PlayTweenChain report failures; the rest are
    // silent. Free-ID creations return 0 on failure.
    static int GetTweenExists(std::uint32_t tweenID);
    static void SetTweenDuration(std::uint32_t tweenID, float duration);
    static void DeleteTween(std::uint32_t tweenID);
    static int GetTweenModeLinear();
    static int GetTweenModeSmooth();
    static int GetTweenModeInOut();
    static int GetTweenModeInQuad();
    static int GetTweenModeInExpo();
    static int GetTweenModeOutQuad();
    static int GetTweenModeOutExpo();
    static int GetTweenModeBounce();
    static int GetTweenModeOvershoot();
    /// Steps every playing tween, then every tween chain.
    static void UpdateAllTweens(float step);
    // custom tweens
    static void CreateTweenCustom(std::uint32_t tweenID, float duration);
    static std::uint32_t CreateTweenCustom(float duration);
    static int GetTweenCustomExists(std::uint32_t tweenID);
    static void SetTweenCustomFloat1(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenCustomFloat2(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenCustomFloat3(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenCustomFloat4(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenCustomInteger1(std::uint32_t tweenID, int begin, int end, int mode);
    static void SetTweenCustomInteger2(std::uint32_t tweenID, int begin, int end, int mode);
    static void SetTweenCustomInteger3(std::uint32_t tweenID, int begin, int end, int mode);
    static void SetTweenCustomInteger4(std::uint32_t tweenID, int begin, int end, int mode);
    static float GetTweenCustomFloat1(std::uint32_t tweenID);
    static float GetTweenCustomFloat2(std::uint32_t tweenID);
    static float GetTweenCustomFloat3(std::uint32_t tweenID);
    static float GetTweenCustomFloat4(std::uint32_t tweenID);
    static int GetTweenCustomInteger1(std::uint32_t tweenID);
    static int GetTweenCustomInteger2(std::uint32_t tweenID);
    static int GetTweenCustomInteger3(std::uint32_t tweenID);
    static int GetTweenCustomInteger4(std::uint32_t tweenID);
    static void PlayTweenCustom(std::uint32_t tweenID, float delay);
    static void UpdateTweenCustom(std::uint32_t tweenID, float step);
    static void StopTweenCustom(std::uint32_t tweenID);
    static int GetTweenCustomPlaying(std::uint32_t tweenID);
    // sprite tweens
    static void CreateTweenSprite(std::uint32_t tweenID, float duration);
    static std::uint32_t CreateTweenSprite(float duration);
    static int GetTweenSpriteExists(std::uint32_t tweenID);
    static void SetTweenSpriteX(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenSpriteY(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenSpriteXByOffset(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenSpriteYByOffset(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenSpriteAngle(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenSpriteSizeX(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenSpriteSizeY(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenSpriteRed(std::uint32_t tweenID, int begin, int end, int mode);
    static void SetTweenSpriteGreen(std::uint32_t tweenID, int begin, int end, int mode);
    static void SetTweenSpriteBlue(std::uint32_t tweenID, int begin, int end, int mode);
    static void SetTweenSpriteAlpha(std::uint32_t tweenID, int begin, int end, int mode);
    static void PlayTweenSprite(std::uint32_t tweenID, std::uint32_t spriteID, float delay);
    static void UpdateTweenSprite(std::uint32_t tweenID, std::uint32_t spriteID, float step);
    static void StopTweenSprite(std::uint32_t tweenID, std::uint32_t spriteID);
    static int GetTweenSpritePlaying(std::uint32_t tweenID, std::uint32_t spriteID);
    // text tweens
    static void CreateTweenText(std::uint32_t tweenID, float duration);
    static std::uint32_t CreateTweenText(float duration);
    static int GetTweenTextExists(std::uint32_t tweenID);
    static void SetTweenTextX(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenTextY(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenTextAngle(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenTextSize(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenTextSpacing(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenTextLineSpacing(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenTextRed(std::uint32_t tweenID, int begin, int end, int mode);
    static void SetTweenTextGreen(std::uint32_t tweenID, int begin, int end, int mode);
    static void SetTweenTextBlue(std::uint32_t tweenID, int begin, int end, int mode);
    static void SetTweenTextAlpha(std::uint32_t tweenID, int begin, int end, int mode);
    static void PlayTweenText(std::uint32_t tweenID, std::uint32_t textID, float delay);
    static void UpdateTweenText(std::uint32_t tweenID, std::uint32_t textID, float step);
    static void StopTweenText(std::uint32_t tweenID, std::uint32_t textID);
    static int GetTweenTextPlaying(std::uint32_t tweenID, std::uint32_t textID);
    // text character tweens
    static void CreateTweenChar(std::uint32_t tweenID, float duration);
    static std::uint32_t CreateTweenChar(float duration);
    static int GetTweenCharExists(std::uint32_t tweenID);
    static void SetTweenCharX(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenCharY(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenCharAngle(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenCharRed(std::uint32_t tweenID, int begin, int end, int mode);
    static void SetTweenCharGreen(std::uint32_t tweenID, int begin, int end, int mode);
    static void SetTweenCharBlue(std::uint32_t tweenID, int begin, int end, int mode);
    static void SetTweenCharAlpha(std::uint32_t tweenID, int begin, int end, int mode);
    static void PlayTweenChar(std::uint32_t tweenID, std::uint32_t textID, int charIndex, float delay);
    static void UpdateTweenChar(std::uint32_t tweenID, std::uint32_t textID, int charIndex, float step);
    static void StopTweenChar(std::uint32_t tweenID, std::uint32_t textID, int charIndex);
    static int GetTweenCharPlaying(std::uint32_t tweenID, std::uint32_t textID, int charIndex);
    // object tweens
    static void CreateTweenObject(std::uint32_t tweenID, float duration);
    static std::uint32_t CreateTweenObject(float duration);
    static int GetTweenObjectExists(std::uint32_t tweenID);
    static void SetTweenObjectX(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenObjectY(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenObjectZ(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenObjectAngleX(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenObjectAngleY(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenObjectAngleZ(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenObjectScaleX(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenObjectScaleY(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenObjectScaleZ(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenObjectRed(std::uint32_t tweenID, int begin, int end, int mode);
    static void SetTweenObjectGreen(std::uint32_t tweenID, int begin, int end, int mode);
    static void SetTweenObjectBlue(std::uint32_t tweenID, int begin, int end, int mode);
    static void SetTweenObjectAlpha(std::uint32_t tweenID, int begin, int end, int mode);
    static void PlayTweenObject(std::uint32_t tweenID, std::uint32_t objectID, float delay);
    static void UpdateTweenObject(std::uint32_t tweenID, std::uint32_t objectID, float step);
    static void StopTweenObject(std::uint32_t tweenID, std::uint32_t objectID);
    static int GetTweenObjectPlaying(std::uint32_t tweenID, std::uint32_t objectID);
    // camera tweens
    static void CreateTweenCamera(std::uint32_t tweenID, float duration);
    static std::uint32_t CreateTweenCamera(float duration);
    static int GetTweenCameraExists(std::uint32_t tweenID);
    static void SetTweenCameraX(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenCameraY(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenCameraZ(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenCameraAngleX(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenCameraAngleY(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenCameraAngleZ(std::uint32_t tweenID, float begin, float end, int mode);
    static void SetTweenCameraFOV(std::uint32_t tweenID, float begin, float end, int mode);
    static void PlayTweenCamera(std::uint32_t tweenID, std::uint32_t cameraID, float delay);
    static void UpdateTweenCamera(std::uint32_t tweenID, std::uint32_t cameraID, float step);
    static void StopTweenCamera(std::uint32_t tweenID, std::uint32_t cameraID);
    static int GetTweenCameraPlaying(std::uint32_t tweenID, std::uint32_t cameraID);
    // tween chains
    static void CreateTweenChain(std::uint32_t chainID);
    static std::uint32_t CreateTweenChain();
    static void DeleteTweenChain(std::uint32_t chainID);
    static void ClearTweenChain(std::uint32_t chainID);
    static void AddTweenChainCustom(std::uint32_t chainID, std::uint32_t tweenID, float delay);
    static void AddTweenChainSprite(std::uint32_t chainID, std::uint32_t tweenID, std::uint32_t spriteID, float delay);
    static void AddTweenChainText(std::uint32_t chainID, std::uint32_t tweenID, std::uint32_t textID, float delay);
    static void AddTweenChainChar(std::uint32_t chainID, std::uint32_t tweenID, std::uint32_t textID, int charIndex, float delay);
    static void AddTweenChainObject(std::uint32_t chainID, std::uint32_t tweenID, std::uint32_t objectID, float delay);
    static void AddTweenChainCamera(std::uint32_t chainID, std::uint32_t tweenID, std::uint32_t cameraID, float delay);
    static void PlayTweenChain(std::uint32_t chainID);
    static void PauseTweenChain(std::uint32_t chainID);
    static void StopTweenChain(std::uint32_t chainID);
    /// 1 while playing, paused included.
    static int GetTweenChainPlaying(std::uint32_t chainID);
    static void SetTweenChainTime(std::uint32_t chainID, float time);
    static float GetTweenChainEndTime(std::uint32_t chainID);
    static void UpdateTweenChain(std::uint32_t chainID, float step);

    // ---- particles: commands ----
    // 2D particle emitters by ID (engine/particles/ParticleCommands*.cpp). Every
    // command but the creations, DeleteParticles and GetParticlesExists
    // reports a missing emitter; float values that are not finite numbers
    // are refused with a report.
    static void CreateParticles(std::uint32_t emitterID, float x, float y);
    static std::uint32_t CreateParticles(float x, float y);
    static void DeleteParticles(std::uint32_t emitterID);
    static int GetParticlesExists(std::uint32_t emitterID);
    static void SetParticlesPosition(std::uint32_t emitterID, float x, float y);
    static void SetParticlesDepth(std::uint32_t emitterID, int depth);
    static void SetParticlesFrequency(std::uint32_t emitterID, float frequency);
    static void SetParticlesStartZone(std::uint32_t emitterID, float x1, float y1, float x2, float y2);
    static void SetParticlesDirection(std::uint32_t emitterID, float vx, float vy);
    static void SetParticlesVelocityRange(std::uint32_t emitterID, float v1, float v2);
    static void SetParticlesAngle(std::uint32_t emitterID, float angle);
    static void SetParticlesAngleRad(std::uint32_t emitterID, float angle);
    static void SetParticlesRotationRange(std::uint32_t emitterID, float angle1, float angle2);
    static void SetParticlesRotationRangeRad(std::uint32_t emitterID, float angle1, float angle2);
    static void SetParticlesFaceDirection(std::uint32_t emitterID, int mode);
    static void SetParticlesSize(std::uint32_t emitterID, float size);
    static void SetParticlesLife(std::uint32_t emitterID, float time);
    static void SetParticlesMax(std::uint32_t emitterID, int max);
    static void ResetParticleCount(std::uint32_t emitterID);
    /// Image 0 removes the emitter's image.
    static void SetParticlesImage(std::uint32_t emitterID, std::uint32_t imageID);
    static void SetParticlesColorInterpolation(std::uint32_t emitterID, int mode);
    static void SetParticlesVisible(std::uint32_t emitterID, int visible);
    static void SetParticlesActive(std::uint32_t emitterID, int active);
    static void SetParticlesTransparency(std::uint32_t emitterID, int mode);
    static float GetParticlesX(std::uint32_t emitterID);
    static float GetParticlesY(std::uint32_t emitterID);
    static int GetParticlesDepth(std::uint32_t emitterID);
    static int GetParticlesVisible(std::uint32_t emitterID);
    static int GetParticlesActive(std::uint32_t emitterID);
    static float GetParticlesFrequency(std::uint32_t emitterID);
    static float GetParticlesDirectionX(std::uint32_t emitterID);
    static float GetParticlesDirectionY(std::uint32_t emitterID);
    static float GetParticlesAngle(std::uint32_t emitterID);
    static float GetParticlesAngleRad(std::uint32_t emitterID);
    static float GetParticlesSize(std::uint32_t emitterID);
    static float GetParticlesLife(std::uint32_t emitterID);
    static int GetParticlesMaxReached(std::uint32_t emitterID);
    static void AddParticlesForce(std::uint32_t emitterID, float start, float end, float x, float y);
    static void ClearParticlesForces(std::uint32_t emitterID);
    static void AddParticlesColorKeyFrame(std::uint32_t emitterID, float time, int red, int green, int blue, int alpha);
    static void ClearParticlesColors(std::uint32_t emitterID);
    static void AddParticlesScaleKeyFrame(std::uint32_t emitterID, float time, float scale);
    static void ClearParticlesScales(std::uint32_t emitterID);
    static void FixParticlesToScreen(std::uint32_t emitterID, int mode);
    /// One extra update besides the frame's own.
    static void UpdateParticles(std::uint32_t emitterID, float time);
    static void OffsetParticles(std::uint32_t emitterID, float x, float y);

    // ---- skeletons: 2D skeleton commands ----
    // 2D skeletons by ID (engine/skeleton/SkeletonCommands*.cpp), loaded from
    // Spine or Spriter JSON files and drawn by the sprite manager at their
    // depth. A command on a missing skeleton reports "... for skeleton <ID> -
    // ID does not exist" and does nothing; a getter then returns 0 (the bone
    // index getters -1). Bone indexes run from 0 to the bone count - 1;
    // others make getters return 0 (the parent getter -1) and setters do
    // nothing, silently. A load that fails still registers the skeleton
    // with what was read. Angles are degrees, times seconds.
    static void CreateSkeleton2D(std::uint32_t skeletonID);
    /// The new ID, or 0 when none was made.
    static std::uint32_t CreateSkeleton2D();
    static int GetSkeleton2DExists(std::uint32_t skeletonID);
    /// Silent for an ID that names no skeleton.
    static void DeleteSkeleton2D(std::uint32_t skeletonID);
    /// atlasImageID 0: no atlas (the attachments get no pictures).
    static void LoadSkeleton2DFromSpineFile(std::uint32_t skeletonID, const char* file, float scale,
                                            std::uint32_t atlasImageID, int loadAnimations);
    static std::uint32_t LoadSkeleton2DFromSpineFile(const char* file, float scale, std::uint32_t atlasImageID,
                                                     int loadAnimations);
    /// The atlas image must exist when given, but the pictures come from the
    /// files the project names.
    static void LoadSkeleton2DFromSpriterFile(std::uint32_t skeletonID, const char* file, float scale,
                                              std::uint32_t atlasImageID);
    static std::uint32_t LoadSkeleton2DFromSpriterFile(const char* file, float scale, std::uint32_t atlasImageID);
    static void SetSkeleton2DPosition(std::uint32_t skeletonID, float x, float y);
    static void SetSkeleton2DRotation(std::uint32_t skeletonID, float angle);
    static void SetSkeleton2DFlip(std::uint32_t skeletonID, int flipH, int flipV);
    /// Depths above 10000 (negative ones included) become 10000.
    static void SetSkeleton2DDepth(std::uint32_t skeletonID, int depth);
    static void FixSkeleton2DToScreen(std::uint32_t skeletonID, int mode);
    static void SetSkeleton2DVisible(std::uint32_t skeletonID, int visible);
    static float GetSkeleton2DX(std::uint32_t skeletonID);
    static float GetSkeleton2DY(std::uint32_t skeletonID);
    static float GetSkeleton2DAngle(std::uint32_t skeletonID);
    /// The index of the first bone of that name, or -1.
    static int GetSkeleton2DBone(std::uint32_t skeletonID, const char* name);
    static int GetSkeleton2DBoneParent(std::uint32_t skeletonID, int bone);
    /// The bone's setup pose, relative to its parent.
    static float GetSkeleton2DBoneX(std::uint32_t skeletonID, int bone);
    static float GetSkeleton2DBoneY(std::uint32_t skeletonID, int bone);
    static float GetSkeleton2DBoneAngle(std::uint32_t skeletonID, int bone);
    /// The bone's world transform after the last update.
    static float GetSkeleton2DBoneWorldX(std::uint32_t skeletonID, int bone);
    static float GetSkeleton2DBoneWorldY(std::uint32_t skeletonID, int bone);
    static float GetSkeleton2DBoneWorldAngle(std::uint32_t skeletonID, int bone);
    /// The setters change the setup pose, which animations move from.
    static void SetSkeleton2DBonePosition(std::uint32_t skeletonID, int bone, float x, float y);
    static void SetSkeleton2DBoneAngle(std::uint32_t skeletonID, int bone, float angle);
    static void SetSkeleton2DBoneScale(std::uint32_t skeletonID, int bone, float scaleX, float scaleY);
    /// 0: animations no longer move the bone, which shows its setup pose.
    static void SetSkeleton2DBoneAnimated(std::uint32_t skeletonID, int bone, int animated);
    /// loops: 0 once, 1 forever, n > 1 n times.
    static void PlaySkeleton2DAnimation(std::uint32_t skeletonID, const char* animation, float startTime, int loops,
                                        float blendTime);
    static void SetSkeleton2DAnimationFrame(std::uint32_t skeletonID, const char* animation, float time,
                                            float blendTime);
    static void SetSkeleton2DAnimationSpeed(std::uint32_t skeletonID, float speed);
    static float GetSkeleton2DCurrentTime(std::uint32_t skeletonID);
    static void StopSkeleton2DAnimation(std::uint32_t skeletonID);
    static int GetSkeleton2DIsAnimating(std::uint32_t skeletonID);
    static int GetSkeleton2DIsTweening(std::uint32_t skeletonID);
    static float GetSkeleton2DAnimationTime(std::uint32_t skeletonID, const char* animation);

    // ---- sprites: physics commands ----
    // A sprite's 2D physics shape and body (engine/sprites/SpriteCommandsPhysics.cpp).
    // Shape coordinates are sprite-local virtual units about the offset
    // point; force and impulse points are world virtual units; angles are
    // radians. SetSpriteShape: 0 none, 1 circle, 2 box, 3 polygon from the
    // image outline. SetSpritePhysicsOn: 1 static, 2 dynamic, 3 kinematic.
    // The body property commands report "Sprite <ID> is not setup for
    // physics" on a sprite without a body. Flags count as on when above 0.
    static void SetSpriteShape(std::uint32_t spriteID, int shape);
    static void SetSpriteShapeBox(std::uint32_t spriteID, float x1, float y1, float x2, float y2, float angle);
    static void SetSpriteShapeCircle(std::uint32_t spriteID, float x, float y, float radius);
    /// Called once per point, index 0 to count - 1; the last index builds.
    static void SetSpriteShapePolygon(std::uint32_t spriteID, int count, int index, float x, float y);
    static void AddSpriteShapeBox(std::uint32_t spriteID, float x1, float y1, float x2, float y2, float angle);
    static void AddSpriteShapeCircle(std::uint32_t spriteID, float x, float y, float radius);
    static void AddSpriteShapePolygon(std::uint32_t spriteID, int count, int index, float x, float y);
    static void ClearSpriteShapes(std::uint32_t spriteID);
    static void SetSpritePhysicsCOM(std::uint32_t spriteID, float x, float y);
    static void CalculateSpritePhysicsCOM(std::uint32_t spriteID);
    static void SetSpritePhysicsOn(std::uint32_t spriteID, int mode);
    static void SetSpritePhysicsOff(std::uint32_t spriteID);
    static void SetSpritePhysicsDelete(std::uint32_t spriteID);
    static void SetSpritePhysicsFriction(std::uint32_t spriteID, float friction);
    static void SetSpritePhysicsRestitution(std::uint32_t spriteID, float restitution);
    static void SetSpritePhysicsCanRotate(std::uint32_t spriteID, int rotate);
    static void SetSpritePhysicsVelocity(std::uint32_t spriteID, float vx, float vy);
    static void SetSpritePhysicsAngularVelocity(std::uint32_t spriteID, float va);
    static void SetSpritePhysicsDamping(std::uint32_t spriteID, float damp);
    static void SetSpritePhysicsAngularDamping(std::uint32_t spriteID, float damp);
    static void SetSpritePhysicsIsBullet(std::uint32_t spriteID, int bullet);
    static void SetSpritePhysicsMass(std::uint32_t spriteID, float mass);
    static void SetSpritePhysicsIsSensor(std::uint32_t spriteID, int sensor);
    static void SetSpritePhysicsForce(std::uint32_t spriteID, float x, float y, float vx, float vy);
    static void SetSpritePhysicsTorque(std::uint32_t spriteID, float torque);
    static void SetSpritePhysicsImpulse(std::uint32_t spriteID, float x, float y, float vx, float vy);
    static void SetSpritePhysicsAngularImpulse(std::uint32_t spriteID, float impulse);
    static float GetSpritePhysicsVelocityX(std::uint32_t spriteID);
    static float GetSpritePhysicsVelocityY(std::uint32_t spriteID);
    static float GetSpritePhysicsAngularVelocity(std::uint32_t spriteID);
    static float GetSpritePhysicsMass(std::uint32_t spriteID);
    /// An unknown force reports "Failed to set force position, force <ID>
    /// does not exist" from all three.
    static void SetPhysicsForcePosition(std::uint32_t forceID, float x, float y);
    static void SetPhysicsForcePower(std::uint32_t forceID, float power);
    static void SetPhysicsForceRange(std::uint32_t forceID, float range);
};

