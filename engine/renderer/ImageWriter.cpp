/*
 * Writes RGBA pixels to disk as PNG or JPEG, chosen by the path's extension. WriteImageFile
 * settles the full path and its folders, then hands over to one of the two file encoders. Both run
 * through WriteWhole, which owns the open file and lends it to the encoder as a sink.
 */
#include <cstdio>
#include <string>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageEncoder.h"
#include "engine/renderer/ImageFiles.h"

namespace {

constexpr int kDefaultJpegQuality = 95;

class FileImageSink final : public ImageSink {
public:
    explicit FileImageSink(FILE* file) : file_(file) {}
    bool Write(const unsigned char* bytes, size_t count) override
    {
        return std::fwrite(bytes, 1, count, file_) == count;
    }

private:
    FILE* file_;
};

template <typename Encode>
bool WriteWhole(const char* path, Encode encode)
{
    if (!path || !*path)
        return false;
    FILE* file = EngineCommands::PlatformOpenFile(path, "wb");
    if (!file)
        return false;
    FileImageSink sink(file);
    bool ok = encode(sink);
    // The close comes first in the test so that it also runs after a failed encode. It flushes
    // buffered bytes, so a full disk may show up only here.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        // Nothing half-written stays behind.
        const std::string raw = std::string("raw:") + path;
        EngineCommands::PlatformDeleteFile(raw.c_str());
    }
    return ok;
}

}  // namespace

std::string ImageExtensionOf(std::string_view name)
{
    // The last dot decides: "a.b.PNG" gives "png", and a name without a dot gives an empty string.
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    std::string extension(name.substr(dot + 1));
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return extension;
}

bool EncodePNGFile(const char* path, uint32_t width, uint32_t height, const unsigned char* rgba)
{
    return WriteWhole(path, [&](ImageSink& sink) { return EncodePNG(sink, width, height, rgba); });
}

bool EncodeJPEGFile(const char* path, int quality, const unsigned char* rgba, uint32_t width,
                    uint32_t height)
{
    return WriteWhole(path,
                      [&](ImageSink& sink) { return EncodeJPEG(sink, quality, rgba, width, height); });
}

bool WriteImageFile(const char* path, const unsigned char* rgba, uint32_t width, uint32_t height)
{
    if (!path || !*path)
        return false;
    Utf8String full;
    // A "raw:" path is used as it stands once those four characters are dropped; others are first
    // mapped by PlatformMakeWritePath.
    if (std::string_view(path).substr(0, 4) == "raw:") {
        full.SetStr(path + 4);
    } else {
        full.SetStr(path);
        EngineCommands::PlatformMakeWritePath(full);
    }
    // PlatformCreatePath reports why it failed.
    if (!EngineCommands::PlatformCreatePath(full.GetStr()))
        return false;
    // Whatever is not "png" is written as JPEG, even "bmp" or no extension.
    if (ImageExtensionOf(full.GetStr()) == "png")
        return EncodePNGFile(full.GetStr(), width, height, rgba);
    return EncodeJPEGFile(full.GetStr(), kDefaultJpegQuality, rgba, width, height);
}
