// Images from files and built-in pictures, and images back into files.

#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/BuiltinImages.h"
#include "engine/renderer/DecodedImage.h"
#include "engine/renderer/ImageDecoder.h"
#include "engine/renderer/ImageDefaults.h"
#include "engine/renderer/ImageFiles.h"
#include "engine/renderer/ImagePixelLoader.h"
#include "engine/renderer/ImageTexels.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/SubImageDescription.h"

namespace {

// Rectangles of a root image are clamped to its texture and scaled by how
// much the picture was shrunk on load.
SubImageReadRules LoadRulesFor(const cImageTexture& image)
{
    SubImageReadRules rules;
    rules.numbers = SubImageReadRules::Numbers::Float;
    rules.scaleX = image.loadScale;
    rules.scaleY = image.loadScale;
    rules.clampWidth = float(image.GetTotalWidth());
    rules.clampHeight = float(image.GetTotalHeight());
    return rules;
}

} // namespace

void cImageTexture::BecomeRoot()
{
    // A parent that still listed this image would delete it again when it
    // goes, or keep a dangling pointer once this image is destroyed.
    if (parent && !unlisted) parent->RemoveChild(this);
    parent = nullptr;
}

class cImageTexture::StreamedRows : public ImageRowSink {
public:
    explicit StreamedRows(cImageTexture& image) : image_(image) {}
    bool Begin(uint32_t width, uint32_t height) override { return image_.BeginStreamedTexture(width, height); }
    void Rows(uint32_t first, uint32_t count, const unsigned char* rgba) override
    {
        image_.UploadStreamedRows(first, count, rgba);
    }

private:
    cImageTexture& image_;
};

bool cImageTexture::BeginStreamedTexture(uint32_t width, uint32_t height)
{
    const ImageDefaults& defaults = ImageDefaults::Current();
    const int maxSize = RendererGL::GetMaxTextureSize();
    float platformScale = EngineCommands::PlatformGetImageLoadScale();
    if (platformScale == 0.0f) platformScale = 1.0f;
    // What LoadFromData would shrink, pad or give mipmaps takes its road.
    if (width == 0 || height == 0 || platformScale < 1.0f || defaults.generateMipmaps ||
        !RendererGL::IsNPOTSupported() || (maxSize > 0 && (width > uint32_t(maxSize) || height > uint32_t(maxSize))))
        return false;

    // The state LoadFromData gives an opaque picture of this size.
    padded = false;
    transparent = false;
    format = 0;
    imageWidth = int32_t(width);
    imageHeight = int32_t(height);
    wrapU = defaults.wrapU != 0 ? 1 : 0;
    wrapV = defaults.wrapV != 0 ? 1 : 0;
    minFilter = defaults.minFilter != 0 ? 1 : 0;
    magFilter = defaults.magFilter != 0 ? 1 : 0;
    mipmapped = false;
    loadScale = 1.0f;
    textureWidth = width;
    textureHeight = height;
    u1 = v1 = 0.0f;
    u2 = v2 = 1.0f;
    SetCompressedBackup(nullptr, 0);

    const GlApi& gl = RendererGL::Gl();
    if (textureName == 0) gl.GenTextures(1, &textureName);
    RendererGL::BindTextureForEditing(textureName);
    ApplyGenerateMipmapParameter();
    RendererGL::UseTightPixelRows();
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(width), GLsizei(height), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return true;
}

void cImageTexture::UploadStreamedRows(uint32_t first, uint32_t count, const unsigned char* rgba)
{
    RendererGL::BindTextureForEditing(textureName);
    RendererGL::UseTightPixelRows();
    RendererGL::Gl().TexSubImage2D(GL_TEXTURE_2D, 0, 0, GLint(first), GLsizei(textureWidth), GLsizei(count), GL_RGBA,
                                   GL_UNSIGNED_BYTE, rgba);
}

void cImageTexture::FinishStreamedTexture()
{
    RendererGL::BindTextureForEditing(textureName);
    GenerateMipmapsIfWanted();
    ApplySamplerState(true);
}

bool cImageTexture::Load(const char* givenPath, bool blackToAlpha)
{
    // A copy: the caller may pass this image's own file name, which the
    // new name below replaces.
    const std::string pathCopy(givenPath ? givenPath : "");
    const char* path = pathCopy.c_str();
    if (const BuiltinImage* builtin = FindBuiltinImage(path))
        return LoadFromMemory(builtin->png, builtin->pngSize, builtin->glyphs, builtin->glyphCount, false);

    fileName.SetStr(ImageFileNameOf(path).c_str());
    if (!parent) DeleteTexture();
    BecomeRoot();

    // A JPEG goes straight into the texture when a plain upload is all it
    // needs; anything else is decoded whole first.
    StreamedRows streamed(*this);
    LoadedImagePixels loaded;
    if (!LoadImagePixels(path, blackToAlpha, loaded, &streamed) || loaded.missing) {
        // The readers have said why; the image shows the missing picture
        // under the path that failed.
        const BuiltinImage& missing = MissingPicture();
        return LoadFromMemory(missing.png, missing.pngSize, nullptr, 0, false);
    }

    if (loaded.streamed)
        FinishStreamedTexture();
    else
        LoadFromData(loaded.rgba.width, loaded.rgba.height, loaded.rgba.pixels.get(), 0, loaded.rgba.opaque);
    loaded.rgba.Clear();
    ReadImageDescription(fileName.GetStr(), LoadRulesFor(*this), true, subImages);
    return true;
}

bool cImageTexture::LoadFromMemory(const unsigned char* png, size_t pngSize, const BuiltinGlyph* glyphs,
                                   uint32_t glyphCount, bool blackToAlpha)
{
    if (!parent) DeleteTexture();
    BecomeRoot();

    DecodedImage decoded;
    unsigned char* pixels = nullptr;
    const bool ok = png && DecodePNGMemory(png, pngSize, decoded.width, decoded.height, decoded.hasAlpha, pixels);
    decoded.pixels.reset(pixels);
    if (!ok || !decoded.ToRgba()) {
        decoded.Clear();
        const BuiltinImage& missing = MissingPicture();
        if (png == missing.png) return false;
        return LoadFromMemory(missing.png, missing.pngSize, nullptr, 0, false);
    }
    if (blackToAlpha) decoded.MakeBlackTransparent();
    LoadFromData(decoded.width, decoded.height, decoded.pixels.get(), 0, decoded.opaque);
    decoded.Clear();

    subImages.Clear();
    if (glyphs && glyphCount > 0) {
        BuiltinImage table{"", nullptr, 0, glyphs, glyphCount};
        subImages.Assign(BuiltinGlyphRects(table, LoadRulesFor(*this)));
    }
    return true;
}

void cImageTexture::Save(const char* path)
{
    unsigned char* pixels = nullptr;
    const int size = GetRawData(&pixels);
    std::unique_ptr<unsigned char[]> owned(pixels);
    const int rootFormat = GetRoot()->format;
    // A depth texture holds no picture to write.
    if (size <= 0 || !owned || rootFormat == 1) {
        EngineCommands::ReportWarning(Utf8String("Failed to get image data"));
        return;
    }
    if (rootFormat == 2) {
        // One byte a pixel: written as the black shape GL draws from it.
        const size_t count = size_t(size);
        std::unique_ptr<unsigned char[]> rgba(new (std::nothrow) unsigned char[count * 4]);
        if (!rgba) {
            EngineCommands::ReportWarning(Utf8String("Failed to get image data"));
            return;
        }
        for (size_t i = 0; i < count; ++i) {
            rgba[i * 4 + 0] = 0;
            rgba[i * 4 + 1] = 0;
            rgba[i * 4 + 2] = 0;
            rgba[i * 4 + 3] = owned[i];
        }
        owned = std::move(rgba);
    }
    WriteImageFile(path, owned.get(), uint32_t(imageWidth), uint32_t(imageHeight));
}

void cImageTexture::SaveSubImages()
{
    if (parent || subImages.IsEmpty() || format != 0) return;
    std::vector<unsigned char> whole;
    if (ReadTexturePixels(&whole) <= 0) {
        EngineCommands::ReportWarning(Utf8String("Failed to get image data"));
        return;
    }
    // Entries are measured from the picture's corner; in a padded texture
    // that corner sits at the centring offset.
    const int64_t ox = TexelOf(textureWidth, u1);
    const int64_t oy = TexelOf(textureHeight, v1);
    for (const SubImageEntry* entry = subImages.First(); entry; entry = entry->next) {
        const int64_t x = EngineCommands::Round(entry->x) + ox;
        const int64_t y = EngineCommands::Round(entry->y) + oy;
        const int64_t width = EngineCommands::Round(entry->width);
        const int64_t height = EngineCommands::Round(entry->height);
        if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > int64_t(textureWidth) ||
            y + height > int64_t(textureHeight))
            continue;
        std::vector<unsigned char> block(size_t(width) * size_t(height) * 4);
        for (int64_t row = 0; row < height; ++row) {
            const unsigned char* source = whole.data() + (size_t(y + row) * textureWidth + size_t(x)) * 4;
            std::copy(source, source + width * 4, block.data() + size_t(row) * size_t(width) * 4);
        }
        // Names come from a description file: only plain names are written,
        // and only inside the write folder.
        const std::string name = entry->name.GetStr();
        if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
            name.rfind("raw:", 0) == 0 || name == "." || name == "..")
            continue;
        WriteImageFile(name.c_str(), block.data(), uint32_t(width), uint32_t(height));
    }
}
