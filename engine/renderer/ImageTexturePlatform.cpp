// The image's platform services: a picture the user chooses with the
// system's open dialog, the capture screen's camera frame, and printing.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/platform/FileDialogProvider.h"
#include "engine/platform/FullScreenAside.h"
#include "engine/platform/ImageChooserHooks.h"
#include "engine/platform/PicturesFolder.h"
#include "engine/platform/PrintProvider.h"
#include "engine/renderer/ImageTexture.h"

bool cImageTexture::ChooseFromSystem()
{
    FileDialogRequest request;
    request.filterName = "Image Files";
    request.patterns = "*.jpg;*.png;*.bmp";
    request.startFolder = PicturesFolder::FindOrCreate();
    request.ownedByWindow = EngineCommands::platformWindow != nullptr;
    request.mustExist = true;
    FileDialogAnswer answer;
    {
        FullScreenAside aside;
        answer = FileDialogProvider::ChooseOpenFile(request);
    }
    if (!answer.chosen || answer.path.empty()) {
        Utf8String message;
        message.Format("Open File Dialog Error: %d", answer.errorCode);
        EngineCommands::ReportWarning(message);
        return false;
    }
    const std::string raw = "raw:" + answer.path;
    return Load(raw.c_str(), false);
}

bool cImageTexture::CaptureFromCamera()
{
    auto take = GetImageChooserHooks().takeCaptureFrame;
    if (!take)
        return false;
    std::vector<unsigned char> rgba;
    uint32_t width = 0;
    uint32_t height = 0;
    if (!take(rgba, width, height) || width == 0 || height == 0)
        return false;
    // A frame shorter than its stated size would be read past its end.
    if (rgba.size() / 4 / width < height)
        return false;
    LoadFromData(width, height, rgba.data(), 0);
    return true;
}

void cImageTexture::Print(float size)
{
    // NaN counts as 0.
    size = size >= 0.0f ? std::fmin(size, 100.0f) : 0.0f;
    const cImageTexture* root = GetRoot();
    if (root->textureName == 0)
        return;
    // Only colour pictures have four bytes a pixel to print; a depth or
    // alpha-only image has no picture to put on paper.
    unsigned char* raw = nullptr;
    const int bytes = root->format == 0 ? GetRawData(&raw) : 0;
    std::unique_ptr<unsigned char[]> pixels(raw);
    if (bytes <= 0 || !pixels) {
        EngineCommands::ReportWarning(Utf8String("Failed to get image data"));
        return;
    }
    PrintJob job;
    job.name = "Image";
    job.rgba = std::span<const unsigned char>(pixels.get(), size_t(bytes));
    job.width = uint32_t(imageWidth);
    job.height = uint32_t(imageHeight);
    job.sizePercent = size;
    // The print dialog is modal like the others. A cancelled dialog or a
    // refused job ends printing without a message.
    FullScreenAside aside;
    PrintProvider::Print(job);
}
