/*
 * Finds pixels for a path in a fixed order: built-in picture, then the file through a reader
 * chosen by extension, then the missing picture. The result is cleared first, so its flags
 * describe this load alone. DecodeNamedFile keeps streaming apart from failure, as both can leave
 * no pixels here.
 */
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

bool DecodeNamedFile(const char* path, DecodedImage& out, ImageRowSink* sink, bool& streamed)
{
    if (ImageExtensionOf(ImageFileNameOf(path)) != "gif") {
        const ImageFileLoad load = LoadImageFileRgba(path, out, sink);
        streamed = load == ImageFileLoad::Streamed;
        return load != ImageFileLoad::Failed;
    }
    unsigned char* pixels = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    const bool ok = DecodeGIFFile(path, pixels, width, height);
    // Owned before the result is checked, so a buffer left by a failed decode is freed too.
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

bool LoadImagePixels(const char* path, bool blackToAlpha, LoadedImagePixels& out, ImageRowSink* sink)
{
    out.rgba.Clear();
    out.builtin = nullptr;
    out.missing = false;
    out.streamed = false;
    if (!path)
        path = "";

    // A built-in that fails to decode is not tried as a file. For files, blackToAlpha withholds
    // the sink because it edits pixels in memory.
    if (const BuiltinImage* builtin = FindBuiltinImage(path)) {
        out.builtin = builtin;
        if (DecodeBuiltinImage(*builtin, out.rgba))
            return true;
    } else if (DecodeNamedFile(path, out.rgba, blackToAlpha ? nullptr : sink, out.streamed)) {
        if (blackToAlpha)
            out.rgba.MakeBlackTransparent();
        return true;
    }
    out.missing = true;
    return DecodeBuiltinImage(MissingPicture(), out.rgba);
}
