#pragma once
// Marks kept across the app-pause and app-resume hooks of a platform that
// sends the app to the background.

class AppLifecycle {
public:
    static AppLifecycle& Current();

    bool musicWasPlaying = false;
    bool videoWasPlaying = false;
    bool resumed = false;
    bool restored = false;
    bool restoredThisFrame = false;
    bool firstRestoreCall = true; // never set again once consumed

    /// The frame's present step calls this once the frame is shown.
    void ClearRestoredThisFrame() { restoredThisFrame = false; }
};
