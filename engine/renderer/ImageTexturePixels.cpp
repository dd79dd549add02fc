// Images made from a colour, as empty render targets, from a rectangle of
// another image or of the screen; pixel edits in place (a channel copied
// between images, a key colour); QR code pictures in and out.
//
// Pixels are 8-bit RGBA, red first in memory. Every edit works on the root's
// texture, at the place this image's texture coordinates give.

#include "engine/renderer/ImageTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/QRCodePixels.h"
#include "engine/renderer/QREncoder.h"
#include "engine/renderer/RendererGL.h"

namespace {

bool IsPowerOfTwo(uint32_t size)
{
    return size != 0 && (size & (size - 1)) == 0;
}

// The whole root texture of an image as RGBA bytes. Depth and alpha-only
// textures have no colour channels to read or write back, so they count as
// unreadable here.
bool ReadRootRgba(cImageTexture& image, std::vector<unsigned char>& pixels)
{
    const cImageTexture* root = image.GetRoot();
    if (root->textureName == 0 || root->format != 0) return false;
    const size_t expected = size_t(root->textureWidth) * size_t(root->textureHeight) * 4;
    return image.ReadTexturePixels(&pixels) > 0 && pixels.size() == expected;
}

// Where an image's picture starts inside its root texture.
struct TexturePlace {
    int64_t left;
    int64_t top;
};

TexturePlace PlaceInRoot(const cImageTexture& image)
{
    return {int64_t(std::floor(double(image.GetTotalWidth()) * image.GetU1())),
            int64_t(std::floor(double(image.GetTotalHeight()) * image.GetV1()))};
}

// True when the width x height block at (left, top) lies inside the root
// texture, so row copies stay inside the read-back.
bool BlockInsideRoot(const cImageTexture& image, int64_t left, int64_t top, int64_t width, int64_t height)
{
    return left >= 0 && top >= 0 && width >= 0 && height >= 0 && left + width <= int64_t(image.GetTotalWidth()) &&
           top + height <= int64_t(image.GetTotalHeight());
}

// Copies the width x height block at (left, top) out of a texture-sized RGBA
// array into a tightly packed one.
std::vector<unsigned char> CutBlock(const std::vector<unsigned char>& texture, uint32_t textureWidth, int64_t left,
                                    int64_t top, int64_t width, int64_t height)
{
    const size_t rowBytes = size_t(width) * 4;
    std::vector<unsigned char> block(rowBytes * size_t(height));
    for (int64_t row = 0; row < height; ++row) {
        const size_t from = (size_t(top + row) * textureWidth + size_t(left)) * 4;
        std::memcpy(block.data() + size_t(row) * rowBytes, texture.data() + from, rowBytes);
    }
    return block;
}

unsigned char UnblendChannel(unsigned char value, float alpha, float clearChannel)
{
    const float freed = std::max(0.0f, float(value) / 255.0f - (1.0f - alpha) * clearChannel) / alpha;
    return static_cast<unsigned char>(EngineCommands::Round(std::min(1.0f, freed) * 255.0f));
}

// A pixel drawn half transparent over the cleared screen took part of the
// clear colour; this takes it out again, so the grab shows what was drawn.
void UnblendPixel(unsigned char* pixel, const float clear[3])
{
    const unsigned alphaByte = pixel[3];
    if (alphaByte == 0 || alphaByte == 255) return;
    const float alpha = float(alphaByte) / 255.0f;
    for (int c = 0; c < 3; ++c) pixel[c] = UnblendChannel(pixel[c], alpha, clear[c]);
}

} // namespace

void cImageTexture::CreateColor(int red, int green, int blue, int alpha)
{
    // Taken as unsigned, so a negative component is as large as can be.
    auto limit = [](int value) { return static_cast<unsigned char>(std::min(static_cast<unsigned>(value), 255u)); };
    const unsigned char pixel[4] = {limit(red), limit(green), limit(blue), limit(alpha)};
    LoadFromData(1, 1, pixel, 0);
}

void cImageTexture::CreateBlankTexture(int width, int height, int format, int mipmap)
{
    if (width == 0) width = 1;
    if (height == 0) height = 1;
    const int maxSize = RendererGL::GetMaxTextureSize();
    // A negative size is as far beyond the largest texture as its unsigned
    // reading would be.
    if (width < 0 || height < 0 || (maxSize > 0 && (width > maxSize || height > maxSize))) {
        EngineCommands::ReportError(
            "Failed to create image, width or height is greater than maximum size supported by the device");
        return;
    }
    bool wantMipmaps = mipmap != 0;
    if (wantMipmaps && (!IsPowerOfTwo(uint32_t(width)) || !IsPowerOfTwo(uint32_t(height)))) {
        EngineCommands::ReportError(
            "Failed to create image, width and height must be a power of 2 when using mipmapping");
        return;
    }
    if (format == 1) wantMipmaps = false;
    CreateRenderTexture(uint32_t(width), uint32_t(height), format, wantMipmaps);
    SetCompressedBackup(nullptr, 0);
}

void cImageTexture::CopyFromImage(cImageTexture* source, int x, int y, int width, int height)
{
    if (!source || x < 0 || y < 0) return;
    if (source->GetRoot()->textureName == 0) return;
    if (x > source->imageWidth || y > source->imageHeight) return;
    // The rectangle must be a real one inside the source: anything else
    // would copy from past the picture, or past the read-back.
    if (width <= 0 || height <= 0) return;
    if (int64_t(x) + width > source->imageWidth || int64_t(y) + height > source->imageHeight) return;

    std::vector<unsigned char> texture;
    if (!ReadRootRgba(*source, texture)) {
        EngineCommands::ReportWarning("Failed to get source image data");
        return;
    }
    const TexturePlace place = PlaceInRoot(*source);
    const int64_t left = place.left + x;
    const int64_t top = place.top + y;
    if (!BlockInsideRoot(*source, left, top, width, height)) return;
    const std::vector<unsigned char> block = CutBlock(texture, source->GetTotalWidth(), left, top, width, height);
    LoadFromData(uint32_t(width), uint32_t(height), block.data(), 0);
}

void cImageTexture::CaptureScreenRegion(int x, int y, int width, int height)
{
    // Only what the back buffer holds: a rectangle reaching past it is cut
    // to it, so no size asks for more memory than the screen has pixels.
    int limitWidth = EngineCommands::renderToImageActive ? EngineCommands::renderImageWidth
                                                         : EngineCommands::GetDeviceWidth();
    int limitHeight = EngineCommands::renderToImageActive ? EngineCommands::renderImageHeight
                                                          : EngineCommands::GetDeviceHeight();
    if (limitWidth <= 0 || limitHeight <= 0) {
        // No size known yet (the engine has not started): the viewport GL
        // was given is the best answer there is.
        GLint viewport[4] = {0, 0, 0, 0};
        RendererGL::Gl().GetIntegerv(GL_VIEWPORT, viewport);
        limitWidth = viewport[0] + viewport[2];
        limitHeight = viewport[1] + viewport[3];
    }
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t bottom = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t(x) + width, limitWidth);
    const int64_t top = std::min<int64_t>(int64_t(y) + height, limitHeight);
    if (right <= left || top <= bottom) return;
    const int grabWidth = int(right - left);
    const int grabHeight = int(top - bottom);

    std::vector<unsigned char> pixels;
    if (!RendererGL::ReadBackBuffer(pixels, int(left), int(bottom), grabWidth, grabHeight)) return;

    // GL reads bottom-up; images run top to bottom.
    const size_t rowBytes = size_t(grabWidth) * 4;
    std::vector<unsigned char> swap(rowBytes);
    for (int row = 0; row < grabHeight / 2; ++row) {
        unsigned char* upper = pixels.data() + size_t(row) * rowBytes;
        unsigned char* lower = pixels.data() + size_t(grabHeight - 1 - row) * rowBytes;
        std::memcpy(swap.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, swap.data(), rowBytes);
    }

    const unsigned int clearColor = EngineCommands::clearColor;
    const float clear[3] = {float((clearColor >> 16) & 0xFF) / 255.0f, float((clearColor >> 8) & 0xFF) / 255.0f,
                            float(clearColor & 0xFF) / 255.0f};
    const size_t pixelCount = size_t(grabWidth) * size_t(grabHeight);
    for (size_t i = 0; i < pixelCount; ++i) UnblendPixel(pixels.data() + i * 4, clear);

    LoadFromData(uint32_t(grabWidth), uint32_t(grabHeight), pixels.data(), 0);
}

void cImageTexture::SetMask(cImageTexture* source, int destinationChannel, int sourceChannel, int offsetX,
                            int offsetY)
{
    if (!source || destinationChannel < 1 || destinationChannel > 4 || sourceChannel < 1 || sourceChannel > 4)
        return;
    cImageTexture* root = GetRoot();
    if (root->textureName == 0 || source->GetRoot()->textureName == 0) return;

    // A negative offset moves where the source starts instead.
    int64_t sourceX = 0, sourceY = 0;
    int64_t destinationX = offsetX, destinationY = offsetY;
    if (offsetX < 0) {
        sourceX = -int64_t(offsetX);
        destinationX = 0;
    }
    if (offsetY < 0) {
        sourceY = -int64_t(offsetY);
        destinationY = 0;
    }
    if (sourceX > source->imageWidth || sourceY > source->imageHeight || destinationX > imageWidth ||
        destinationY > imageHeight)
        return;

    std::vector<unsigned char> sourceTexture;
    if (!ReadRootRgba(*source, sourceTexture)) {
        EngineCommands::ReportWarning("Failed to get source image data");
        return;
    }
    std::vector<unsigned char> destinationTexture;
    if (!ReadRootRgba(*this, destinationTexture)) {
        EngineCommands::ReportWarning("Failed to get destination image data");
        return;
    }

    const int64_t width = std::min(imageWidth - destinationX, source->imageWidth - sourceX);
    const int64_t height = std::min(imageHeight - destinationY, source->imageHeight - sourceY);
    if (width <= 0 || height <= 0) return;
    const TexturePlace sourcePlace = PlaceInRoot(*source);
    const TexturePlace destinationPlace = PlaceInRoot(*this);
    const int64_t sourceLeft = sourcePlace.left + sourceX;
    const int64_t sourceTop = sourcePlace.top + sourceY;
    const int64_t destinationLeft = destinationPlace.left + destinationX;
    const int64_t destinationTop = destinationPlace.top + destinationY;
    if (!BlockInsideRoot(*source, sourceLeft, sourceTop, width, height) ||
        !BlockInsideRoot(*this, destinationLeft, destinationTop, width, height))
        return;

    std::vector<unsigned char> block =
        CutBlock(destinationTexture, GetTotalWidth(), destinationLeft, destinationTop, width, height);
    const uint32_t sourceTextureWidth = source->GetTotalWidth();
    const int to = destinationChannel - 1;
    const int from = sourceChannel - 1;
    for (int64_t row = 0; row < height; ++row) {
        const unsigned char* in =
            sourceTexture.data() + (size_t(sourceTop + row) * sourceTextureWidth + size_t(sourceLeft)) * 4;
        unsigned char* out = block.data() + size_t(row) * size_t(width) * 4;
        for (int64_t column = 0; column < width; ++column) out[column * 4 + to] = in[column * 4 + from];
    }

    root->SetCompressedBackup(nullptr, 0);
    root->UpdateRegion(uint32_t(destinationLeft), uint32_t(destinationTop), uint32_t(width), uint32_t(height),
                       block.data());
}

void cImageTexture::SetTransparentColor(int red, int green, int blue)
{
    cImageTexture* root = GetRoot();
    if (root->textureName == 0) return;
    auto limit = [](int value) { return uint32_t(std::clamp(value, 0, 255)); };
    const uint32_t key = limit(red) | limit(green) << 8 | limit(blue) << 16;

    std::vector<unsigned char> texture;
    const TexturePlace place = PlaceInRoot(*this);
    if (!ReadRootRgba(*this, texture) || !BlockInsideRoot(*this, place.left, place.top, imageWidth, imageHeight)) {
        EngineCommands::ReportWarning("Failed to get image data");
        return;
    }
    std::vector<unsigned char> block = CutBlock(texture, GetTotalWidth(), place.left, place.top, imageWidth, imageHeight);
    for (size_t i = 0; i + 3 < block.size(); i += 4) {
        const uint32_t color = uint32_t(block[i]) | uint32_t(block[i + 1]) << 8 | uint32_t(block[i + 2]) << 16;
        block[i + 3] = color == key ? 0 : 255;
    }
    if (block.empty()) return;

    root->SetCompressedBackup(nullptr, 0);
    root->UpdateRegion(uint32_t(place.left), uint32_t(place.top), uint32_t(imageWidth), uint32_t(imageHeight),
                       block.data());
}

bool cImageTexture::EncodeQRCode(const char* text, int level)
{
    if (!text || !*text) return false;
    level = std::clamp(level, 0, 3);
    std::vector<unsigned char> bitmap(kQRBitmapBytes, 0);
    const int modules = EncodeQRSymbol(level, 0, text, 0, bitmap.data());
    const std::vector<unsigned char> pixels = modules > 0 ? QRBitmapToPixels(bitmap.data(), modules)
                                                          : std::vector<unsigned char>();
    if (pixels.empty()) {
        EngineCommands::ReportWarning("Failed to encode QR Code, string may be too long");
        return false;
    }
    const uint32_t side = uint32_t(QRPictureSide(modules));
    LoadFromData(side, side, pixels.data(), 0);
    return true;
}

int cImageTexture::DecodeQRCode(Utf8String& text)
{
    if (GetRoot()->textureName == 0 || imageWidth <= 0 || imageHeight <= 0) return 0;
    unsigned char* raw = nullptr;
    const int size = GetRawData(&raw);
    std::unique_ptr<unsigned char[]> pixels(raw);
    // The reader looks at RGBA; an alpha-only picture holds no code anyway.
    if (!pixels || size_t(size) != size_t(imageWidth) * size_t(imageHeight) * 4) return 0;

    const QRDecodedText decoded = DecodeQRCodePixels(pixels.get(), imageWidth, imageHeight);
    if (!decoded.found) return 0;
    text.SetStr(decoded.text.c_str());
    return text.ByteLength();
}
