// The image commands of the choose-image screen, the camera capture screen
// and printing, with the two screens' small state machines.

#include <memory>
#include <string>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/ImageChooserHooks.h"
#include "engine/renderer/ImageFreeId.h"
#include "engine/renderer/ImageTexture.h"

namespace {

using E = EngineCommands;

// The chooser: set while its dialog is open; the chosen picture waits here,
// outside the registry, until it is collected.
bool g_choosing = false;
cImageTexture* g_chosenImage = nullptr;

// The capture screen: set while it is open; the last captured image is
// registered under its ID. Its serial tells it apart from another image the
// app may have put under the same ID after deleting it.
int g_capturing = 0;
uint32_t g_capturedId = 0;
uint32_t g_capturedSerial = 0;

void DropChosenImage()
{
    delete g_chosenImage;
    g_chosenImage = nullptr;
}

// The captured image, when it is still the one under its ID.
cImageTexture* CapturedImage()
{
    if (g_capturedId == 0)
        return nullptr;
    cImageTexture* image = E::imageRegistry.GetItem(g_capturedId);
    return image && image->GetSerial() == g_capturedSerial ? image : nullptr;
}

void DropCapturedImage()
{
    delete CapturedImage();  // its destructor takes it out of the registry
    g_capturedId = 0;
    g_capturedSerial = 0;
}

// The chooser's dialog has ended: a chosen path becomes the chosen picture.
// Choosing ends in every case, also when loading stops with an error.
void ImageChosen(const char* path)
{
    struct EndChoosing {
        ~EndChoosing() { g_choosing = false; }
    } end;
    if (!path)
        return;
    auto image = std::make_unique<cImageTexture>();
    const std::string raw = std::string("raw:") + path;
    if (!image->Load(raw.c_str(), false))
        return;
    DropChosenImage();
    g_chosenImage = image.release();
}

} // namespace

int EngineCommands::ChooseImage()
{
    PlatformMessage("ChooseImage is no longer supported, please use ShowChooseImageScreen() instead");
    return 0;
}

int EngineCommands::ShowChooseImageScreen()
{
    if (g_choosing)
        return 1;
    DropChosenImage();
    g_choosing = true;
    GetImageChooserHooks().finishChoosing = &ImageChosen;
    PlatformShowChooseImageScreen();
    return 1;
}

void EngineCommands::FinishChooseImage(bool chosen)
{
    if (!chosen)
        DropChosenImage();
    g_choosing = false;
}

std::uint32_t EngineCommands::GetChosenImage()
{
    if (g_choosing || !g_chosenImage)
        return 0;
    const uint32_t id = ImageFreeId::Next();
    if (id == 0) {
        // The picture keeps waiting for a later call.
        ReportError(Utf8String("Failed to choose image - no free image IDs found"));
        return 0;
    }
    cImageTexture* image = g_chosenImage;
    g_chosenImage = nullptr;
    image->SetID(id);
    imageRegistry.AddItem(image, id);
    return id;
}

int EngineCommands::IsChoosingImage()
{
    return g_choosing ? 1 : 0;
}

int EngineCommands::ShowImageCaptureScreen()
{
    if (g_capturing)
        return 1;
    if (!PlatformShowCameraPreview())
        return 0;
    g_capturing = 1;
    return 1;
}

void EngineCommands::CaptureImageTaken()
{
    if (!g_capturing)
        return;
    DropCapturedImage();
    const uint32_t id = ImageFreeId::Next();
    if (id == 0) {
        ReportError(Utf8String("Failed to capture image - no free image IDs found"));
        return;
    }
    auto image = std::make_unique<cImageTexture>();
    if (!image->CaptureFromCamera())
        return;
    image->SetID(id);
    imageRegistry.AddItem(image.get(), id);
    g_capturedId = id;
    g_capturedSerial = image->GetSerial();
    image.release();
}

void EngineCommands::FinishImageCapture(bool captured)
{
    if (!captured)
        DropCapturedImage();
    g_capturing = 0;
}

void EngineCommands::CancelImageCapture()
{
    PlatformCloseCameraPreview();
    g_capturing = 0;
}

std::uint32_t EngineCommands::GetCapturedImage()
{
    if (g_capturing)
        return 0;
    // An ID whose image the app has deleted meanwhile is not handed out.
    const uint32_t id = CapturedImage() ? g_capturedId : 0;
    g_capturedId = 0;
    g_capturedSerial = 0;
    return id;
}

int EngineCommands::IsCapturingImage()
{
    return g_capturing;
}

void EngineCommands::PrintImage(std::uint32_t imageId, float size)
{
    cImageTexture* image = imageRegistry.GetItem(imageId);
    if (!image) {
        Utf8String message;
        message.Format("Failed to print image %d - image does not exist ", static_cast<int32_t>(imageId));
        ReportError(message);
        return;
    }
    // NaN counts as 0.
    image->Print(size >= 0.0f ? (size > 100.0f ? 100.0f : size) : 0.0f);
}
