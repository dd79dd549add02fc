// The image family's commands for loading, looking up, setting up, saving
// and deleting images by ID. Each checks its arguments, reports a failure
// through the engine's error function and hands the work to the image.

#include <memory>
#include <string>

#include "engine/base/IdRegistry.h"
#include "engine/base/ReturnedText.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageCommandIds.h"
#include "engine/renderer/ImageFreeId.h"
#include "engine/renderer/ImageRegistryClear.h"
#include "engine/renderer/ImageReport.h"
#include "engine/renderer/ImageTexture.h"

using ImageCommandIds::Signed;
using ImageCommandIds::Text;
using ImageCommandIds::Unsigned;

// ---- loading ----

void EngineCommands::LoadImage(std::uint32_t imageID, const char* path, int blackToAlpha)
{
    const std::string file = Text(path);
    if (imageID == 0) {
        ImageError("Failed to add image " + file + " - image ID must be greater than 0");
        return;
    }
    if (const cImageTexture* existing = imageRegistry.GetItem(imageID)) {
        ImageError("Failed to add image " + file + " into image id " + Unsigned(imageID) +
                   " - image already added with " + existing->GetPath().GetStr());
        return;
    }
    // Owned here until registered, so that a report that stops the command
    // does not leave the image behind.
    auto image = std::make_unique<cImageTexture>();
    if (!image->Load(Text(path), blackToAlpha > 0))
        return;
    ImageCommandIds::Register(std::move(image), imageID);
}

void EngineCommands::LoadImage(std::uint32_t imageID, const char* path)
{
    LoadImage(imageID, path, 0);
}

std::uint32_t EngineCommands::LoadImage(const char* path, int blackToAlpha)
{
    const std::uint32_t imageID = ImageFreeId::Next();
    if (imageID == 0) {
        ImageError(std::string("Failed to add image ") + Text(path) + " - no free image IDs found");
        return 0;
    }
    LoadImage(imageID, path, blackToAlpha);
    return imageRegistry.GetItem(imageID) ? imageID : 0;
}

std::uint32_t EngineCommands::LoadImage(const char* path)
{
    return LoadImage(path, 0);
}

// ---- queries ----

cImageTexture* EngineCommands::FindImageByID(std::uint32_t imageID)
{
    return imageRegistry.GetItem(imageID);
}

int EngineCommands::GetImageExists(std::uint32_t imageID)
{
    return imageRegistry.GetItem(imageID) ? 1 : 0;
}

int EngineCommands::GetImageTextureID(std::uint32_t imageID)
{
    const cImageTexture* image = imageRegistry.GetItem(imageID);
    return image ? static_cast<int>(image->GetTextureID()) : 0;
}

float EngineCommands::GetImageWidth(std::uint32_t imageID)
{
    const cImageTexture* image = imageRegistry.GetItem(imageID);
    return image ? static_cast<float>(image->GetWidth()) : 0.0f;
}

float EngineCommands::GetImageHeight(std::uint32_t imageID)
{
    const cImageTexture* image = imageRegistry.GetItem(imageID);
    return image ? static_cast<float>(image->GetHeight()) : 0.0f;
}

char* EngineCommands::GetImageFilename(std::uint32_t imageID)
{
    const cImageTexture* image = imageRegistry.GetItem(imageID);
    if (!image) {
        ImageError("Failed to get file name for image " + Signed(imageID) + " - image does not exist ");
        return ReturnedText::Empty();
    }
    return ReturnedText::Copy(image->GetPath().GetStr());
}

// ---- sampler settings: an unknown ID changes nothing ----

void EngineCommands::SetImageMinFilter(std::uint32_t imageID, int mode)
{
    if (cImageTexture* image = imageRegistry.GetItem(imageID))
        image->SetMinFilter(mode);
}

void EngineCommands::SetImageMagFilter(std::uint32_t imageID, int mode)
{
    if (cImageTexture* image = imageRegistry.GetItem(imageID))
        image->SetMagFilter(mode);
}

void EngineCommands::SetImageWrapU(std::uint32_t imageID, int mode)
{
    if (cImageTexture* image = imageRegistry.GetItem(imageID))
        image->SetWrapU(mode);
}

void EngineCommands::SetImageWrapV(std::uint32_t imageID, int mode)
{
    if (cImageTexture* image = imageRegistry.GetItem(imageID))
        image->SetWrapV(mode);
}

// ---- deleting and saving ----

void EngineCommands::DeleteImage(std::uint32_t imageID)
{
    cImageTexture* image = imageRegistry.RemoveItem(imageID);
    if (!image)
        return;
    image->SetID(0);
    delete image;
}

void EngineCommands::DeleteAllImages()
{
    // Not a plain walk that deletes what it meets: a parent frees its
    // registered sub images, which the walk would still reach.
    DestroyRegisteredImages(imageRegistry);
}

void EngineCommands::SaveImage(std::uint32_t imageID, const char* path)
{
    if (!path || !*path) {
        ImageError("Failed to save image, the string has not been assigned a value");
        return;
    }
    cImageTexture* image = imageRegistry.GetItem(imageID);
    if (!image) {
        ImageError("Failed to save image " + Signed(imageID) + " - image does not exist ");
        return;
    }
    image->Save(path);
}
