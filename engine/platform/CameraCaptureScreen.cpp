// Opening the image-capture screen: a live preview of the first camera,
// shown by the camera family over the engine's window.

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/ImageChooserHooks.h"

bool EngineCommands::PlatformShowCameraPreview()
{
    // The preview lives in the engine's own window; a host's canvas has none.
    if (!platformWindow)
        return false;
    if (bool (*show)() = GetImageChooserHooks().showCaptureScreen)
        return show();
    // Without a camera family there is no capture device to show.
    ReportWarning(Utf8String("Failed to get camera stream - No video capture device was detected."));
    return false;
}
