// Resizing an image in place, the resized load that draws a picture into a
// texture of the wanted size, and the pre-cache job that writes a scaled copy
// of a picture file.

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/platform/File.h"
#include "engine/renderer/DisplayView.h"
#include "engine/renderer/FrameBufferTarget.h"
#include "engine/renderer/ImageCacheNames.h"
#include "engine/renderer/ImageFiles.h"
#include "engine/renderer/ImageResizer.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/renderer/SubImageDescription.h"
#include "engine/scene3d/Camera.h"

namespace {

using E = EngineCommands;

// scale x size, truncated, without overflowing: a side beyond the int range
// is as good as infinite for the device limit that follows.
int ScaledSide(float scale, int size)
{
    const double side = std::trunc(double(scale) * double(size));
    if (side >= double(INT_MAX)) return INT_MAX;
    return side <= 0.0 ? 0 : int(side);
}

// Brings a size within the device's largest texture side, keeping the aspect
// ratio (rounding to nearest, ties to even). True when it had to.
bool FitWithinMaxSize(int& width, int& height, int maxSize)
{
    if (maxSize <= 0 || (width <= maxSize && height <= maxSize)) return false;
    if (height >= width) {
        width = E::Round(float(width) / float(height) * float(maxSize));
        height = maxSize;
    } else {
        height = E::Round(float(maxSize) * float(height) / float(width));
        width = maxSize;
    }
    // A sliver of a picture keeps one pixel across.
    width = std::max(width, 1);
    height = std::max(height, 1);
    return true;
}

void AppendFixed6(std::string& out, float value)
{
    // "%f" as the C locale writes it, whatever locale the host has set.
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::fixed, 6);
    if (error == std::errc()) out.append(buffer, end);
}

// A sprite-sheet line as the pre-cache writes it: "%s:%f:%f:%f:%f".
std::string SubImageLine(const SubImageEntry& entry)
{
    std::string line = entry.name.GetStr();
    for (float value : {entry.x, entry.y, entry.width, entry.height}) {
        line += ':';
        AppendFixed6(line, value);
    }
    return line;
}

// The list's rectangles in list order, so that Assign (which puts each at
// the head) rebuilds the same order from the reversed vector.
std::vector<SubImageRect> ScaledRectsForAssign(const SubImageList& list, float fx, float fy)
{
    std::vector<SubImageRect> rects;
    for (const SubImageEntry* entry = list.First(); entry; entry = entry->next) {
        SubImageRect rect;
        rect.name = entry->name.GetStr();
        rect.x = entry->x * fx;
        rect.y = entry->y * fy;
        rect.width = entry->width * fx;
        rect.height = entry->height * fy;
        rects.push_back(std::move(rect));
    }
    std::reverse(rects.begin(), rects.end());
    return rects;
}

// Copies the picture of the source image over the whole of the current
// target with the quad shader: no blending, no culling, no depth test, so
// every pixel (alpha included) is the source's.
void DrawImageOverTarget(cImageTexture* source)
{
    if (!cShaderProgram::DefaultQuadShader) cShaderProgram::CreateDefaultShaders();
    cShaderProgram* quad = cShaderProgram::DefaultQuadShader;
    if (!quad || !quad->IsValid()) return;

    // Two triangles over clip space; the quad shader flips y while drawing
    // into an image, so the picture lands the right way up.
    static const float corners[18] = {-1, 1, 0, 1, 1, 0, -1, -1, 0, 1, 1, 0, 1, -1, 0, -1, -1, 0};
    RendererGL::SetBlendEnabled(0);
    RendererGL::SetCullMode(0);
    RendererGL::SetDepthTest(0);
    quad->MakeActive();
    quad->SetTextureImage(source, 0, true);
    // The corners are client memory: no vertex buffer may stay bound.
    RendererGL::BindVertexBuffer(0);
    quad->SetAttribFloat(quad->GetAttribPosition(), 3, 0, corners);
    quad->DrawTriangles(0, 6);
    quad->SetTextureImage(nullptr, 0, true);
}

} // namespace

void cImageTexture::Resize(int width, int height)
{
    if (parent || width <= 0 || height <= 0) return;
    // A depth texture has no colour pixels to resize.
    if (format == 1) return;

    unsigned char* raw = nullptr;
    const int size = GetRawData(&raw);
    std::unique_ptr<unsigned char[]> pixels(raw);
    if (size <= 0 || !pixels) return;

    const size_t oldPixels = size_t(imageWidth) * size_t(imageHeight);
    const size_t newPixels = size_t(width) * size_t(height);
    if (newPixels > SIZE_MAX / 4) return;

    // An alpha-only image reads back one byte a pixel; the resizer works on
    // RGBA, so the alpha goes into a black RGBA picture and comes back out.
    const bool alphaOnly = format == 2;
    if (alphaOnly) {
        std::unique_ptr<unsigned char[]> rgba(new (std::nothrow) unsigned char[oldPixels * 4]);
        if (!rgba) return;
        for (size_t i = 0; i < oldPixels; ++i) {
            rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 0;
            rgba[i * 4 + 3] = pixels[i];
        }
        pixels = std::move(rgba);
    }

    std::unique_ptr<unsigned char[]> resized(new (std::nothrow) unsigned char[newPixels * 4]);
    if (!resized || !ResizeImagePixels(pixels.get(), imageWidth, imageHeight, resized.get(), width, height)) return;
    pixels.reset();

    if (alphaOnly) {
        for (size_t i = 0; i < newPixels; ++i) resized[i] = resized[i * 4 + 3];
    }

    const int oldWidth = imageWidth;
    const int oldHeight = imageHeight;
    LoadFromData(uint32_t(width), uint32_t(height), resized.get(), alphaOnly ? 2 : 0);
    const float fx = float(imageWidth) / float(oldWidth);
    const float fy = float(imageHeight) / float(oldHeight);
    if (!subImages.IsEmpty()) subImages.Assign(ScaledRectsForAssign(subImages, fx, fy));
}

bool cImageTexture::LoadResized(const char* path, float scaleX, float scaleY, int /*cacheMode*/)
{
    if (!(scaleX > 0.0f) || !(scaleY > 0.0f)) {
        E::ReportError(Utf8String("Failed to load resized image, scale values must be greater than 0"));
        return false;
    }
    // A copy: the caller may pass this image's own file name, which the
    // new name replaces.
    const std::string given = path ? path : "";
    std::string name = given;
    std::replace(name.begin(), name.end(), '\\', '/');
    fileName.SetStr(name.c_str());
    if (!parent) {
        UnbindFromAllStages();
        DeleteTexture();
    }
    BecomeRoot();

    auto picture = std::make_unique<cImageTexture>();
    if (!picture->Load(given.c_str(), false)) return false;

    int width = std::max(ScaledSide(scaleX, picture->GetWidth()), 1);
    int height = std::max(ScaledSide(scaleY, picture->GetHeight()), 1);
    if (FitWithinMaxSize(width, height, RendererGL::GetMaxTextureSize())) {
        E::ReportWarning(Utf8String().Format(
            "LoadImageResized final image size is larger than the device can support, it will be reduced to %dx%d",
            width, height));
    }

    // An empty colour texture of the new size, without mipmaps, that keeps
    // the clamp and default filters it is made with; the picture's settings
    // are taken into the fields only.
    CreateBlankTexture(width, height, 0, 0);
    transparent = picture->transparent;
    loadScale = picture->loadScale;
    wrapU = picture->wrapU;
    wrapV = picture->wrapV;
    minFilter = picture->minFilter;
    magFilter = picture->magFilter;
    mipmapped = false;
    const float fx = float(width) / float(picture->GetWidth());
    const float fy = float(height) / float(picture->GetHeight());

    // Draw the picture into the new texture as drawing into an image does:
    // cameras flipped, the target's size as the render area.
    SetAllCameraRenderFlip(1);
    E::renderToImageActive = 1;
    E::renderImageWidth = width;
    E::renderImageHeight = height;
    DisplayView::Publish();
    auto target = std::make_unique<cFrameBufferTarget>(this, true, nullptr, false, false);
    target->Bind();
    RendererGL::SetViewport(0, 0, width, height);
    E::ClearScreen();
    std::fill(E::scissorRect, E::scissorRect + 4, 0);
    RendererGL::SetScissor(0, 0, 0, 0);
    RendererGL::SetViewport(0, 0, width, height);
    DrawImageOverTarget(picture.get());
    picture.reset();

    SetAllCameraRenderFlip(0);
    E::renderToImageActive = 0;
    DisplayView::Publish();
    E::SetRenderToScreen();
    if (E::userScissorOn) {
        E::SetScissor(E::userScissor[0], E::userScissor[1], E::userScissor[2], E::userScissor[3]);
    } else {
        // The letterbox rectangle of the screen again.
        E::RecomputeDisplayScaling();
        E::ApplyScissorRect();
    }
    RendererGL::SetViewport(0, 0, E::GetDeviceWidth(), E::GetDeviceHeight());
    target.reset();

    SubImageReadRules rules;
    rules.numbers = SubImageReadRules::Numbers::Integer;
    rules.scaleX = fx * loadScale;
    rules.scaleY = fy * loadScale;
    rules.clampWidth = float(GetTotalWidth());
    rules.clampHeight = float(GetTotalHeight());
    ReadImageDescription(fileName.GetStr(), rules, true, subImages);
    return true;
}

void cImageTexture::PreCacheFile(const Utf8String& path, float scaleX, float scaleY, int maxSize)
{
    if (!(scaleX > 0.0f) || !(scaleY > 0.0f)) {
        E::ReportError(Utf8String("Failed to pre-cache image, scale values must be greater than 0"));
        return;
    }
    const std::string cacheName = ImageCacheFileName(path.GetStr(), scaleX, scaleY);
    if (cFile::ExistsWrite(cacheName.c_str())) return;

    unsigned char* raw = nullptr;
    uint32_t sourceWidth = 0;
    uint32_t sourceHeight = 0;
    if (!E::PlatformLoadImageFile(path.GetStr(), &raw, &sourceWidth, &sourceHeight)) return;
    std::unique_ptr<unsigned char[]> source(raw);
    if (!source || sourceWidth == 0 || sourceHeight == 0 || sourceWidth > INT_MAX || sourceHeight > INT_MAX) return;

    int width = ScaledSide(scaleX, int(sourceWidth));
    int height = ScaledSide(scaleY, int(sourceHeight));
    // A scale that leaves nothing of a side has nothing to write.
    if (width <= 0 || height <= 0) return;
    if (FitWithinMaxSize(width, height, maxSize)) {
        E::ReportWarning(Utf8String().Format(
            "Pre-cache final image size is larger than the device can support, it will be reduced to %dx%d", width,
            height));
    }
    const float fx = float(width) / float(sourceWidth);
    const float fy = float(height) / float(sourceHeight);

    if (size_t(height) > SIZE_MAX / 4 / size_t(width)) return;
    std::unique_ptr<unsigned char[]> resized(new (std::nothrow) unsigned char[size_t(width) * size_t(height) * 4]);
    if (!resized ||
        !ResizeImagePixels(source.get(), int(sourceWidth), int(sourceHeight), resized.get(), width, height))
        return;
    source.reset();
    if (!WriteImageFile(cacheName.c_str(), resized.get(), uint32_t(width), uint32_t(height))) return;
    resized.reset();

    SubImageReadRules rules;
    rules.numbers = SubImageReadRules::Numbers::Integer;
    rules.scaleX = fx;
    rules.scaleY = fy;
    rules.clampWidth = float(width);
    rules.clampHeight = float(height);
    SubImageList entries;
    ReadImageDescription(path.GetStr(), rules, false, entries);
    if (entries.IsEmpty()) return;

    cFile file;
    if (!file.OpenToWrite(ImageCacheSubImagesFileName(cacheName).c_str())) return;
    for (const SubImageEntry* entry = entries.First(); entry; entry = entry->next)
        file.WriteLine(SubImageLine(*entry).c_str());
    file.Close();
}
