#include "engine/renderer/ImagePixelLoader.h"

#include <memory>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageFiles.h"

std::string ImageFileNameOf(std::string_view path)
{
    std::string name(path);
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return name;
}

namespace {

bool DecodeNamedFile(const char* path, DecodedImage& out)
{
    unsigned char* pixels = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    const bool gif = ImageExtensionOf(ImageFileNameOf(path)) == "gif";
    const bool ok = gif ? DecodeGIFFile(path, pixels, width, height)
                        : EngineCommands::PlatformLoadImageFile(path, &pixels, &width, &height);
    std::unique_ptr<unsigned char[]> owned(pixels);
    if (!ok || !owned)
        return false;
    out.width = width;
    out.height = height;
    out.hasAlpha = 1;
    out.pixels = std::move(owned);
    return true;
}

}  // namespace

bool LoadImagePixels(const char* path, bool blackToAlpha, LoadedImagePixels& out)
{
    out.rgba.Clear();
    out.builtin = nullptr;
    out.missing = false;
    if (!path)
        path = "";

    if (const BuiltinImage* builtin = FindBuiltinImage(path)) {
        out.builtin = builtin;
        if (DecodeBuiltinImage(*builtin, out.rgba))
            return true;
    } else if (DecodeNamedFile(path, out.rgba)) {
        if (blackToAlpha)
            out.rgba.MakeBlackTransparent();
        return true;
    }
    out.missing = true;
    return DecodeBuiltinImage(MissingPicture(), out.rgba);
}
