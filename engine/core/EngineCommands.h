#pragma once
// The engine's command interface: every engine feature is reached through
// these static commands, which address objects by positive integer IDs.
// The definitions are split by family across the subsystem folders
// (engine/core/StringCommands.cpp, engine/platform/FileCommands.cpp, ...).
// Each family declares its commands in its own section below.

#include <cstdint>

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

    // ---- platform: folders and paths ----

    // ---- platform: zip archives ----

    // ---- platform: maths ----

    // ---- platform: system fonts ----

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
};
