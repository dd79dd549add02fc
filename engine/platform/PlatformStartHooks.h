#pragma once
// Services of other engine families that the platform start and shut-down
// call: the mouse record, the controller discovery thread,
// the built-in shaders, the text input, the sensors, video and audio. Each
// family installs its entry when it is linked in; an empty entry is a family
// that is not part of this build yet, and its step is skipped.

struct PlatformStartHooks {
    // Creates mouse record 0 (all zero) when it does not exist yet.
    void (*createMouseZero)() = nullptr;
    // Starts the controller discovery thread; waits for it to end.
    void (*startJoystickThread)() = nullptr;
    void (*waitForJoystickThread)() = nullptr;
    // The built-in shaders.
    void (*createDefaultShaders)() = nullptr;
    // The on-screen text input's sprites and text.
    void (*createTextInput)() = nullptr;
    // Sensors and location.
    void (*initSensors)() = nullptr;
    void (*releaseSensors)() = nullptr;
    // Shut-down of the media families.
    void (*deleteVideo)() = nullptr;
    void (*stopAllSounds)() = nullptr;
    void (*deleteAllMusic)() = nullptr;
};

// The process-wide table; families fill their entries before the engine
// starts.
PlatformStartHooks& GetPlatformStartHooks();
