/*
 * Chooses a decoder from a file's leading bytes, falling back to its name, and then dispatches the
 * bytes to that decoder.
 */
#include "engine/renderer/ImageFileFormat.h"

#include <cstring>

#include "engine/renderer/ImageDecoder.h"
#include "engine/renderer/ImageFiles.h"

namespace {

bool StartsWith(const unsigned char* data, size_t size, const char* signature, size_t length)
{
    // The size is tested first, so memcmp never reads past a short file: one byte "B" matches no
    // signature.
    return size >= length && std::memcmp(data, signature, length) == 0;
}

}  // namespace

ImageFileFormat ImageFileFormatOf(const unsigned char* data, size_t size, std::string_view name)
{
    if (data) {
        if (StartsWith(data, size, "\x89PNG\r\n\x1a\n", 8))
            return ImageFileFormat::Png;
        if (StartsWith(data, size, "\xFF\xD8\xFF", 3))
            return ImageFileFormat::Jpeg;
        if (StartsWith(data, size, "BM", 2))
            return ImageFileFormat::Bmp;
    }
    // A ".bmp" name without the "BM" signature ends up as JPEG too, since Bmp is chosen by
    // signature alone.
    return ImageExtensionOf(name) == "png" ? ImageFileFormat::Png : ImageFileFormat::Jpeg;
}

bool DecodeImageFileBytes(ImageFileFormat format, const unsigned char* data, size_t size,
                          DecodedImage& out, const ImageLimits& limits)
{
    switch (format) {
    case ImageFileFormat::Png:
        return DecodePNGBytes(data, size, out, limits);
    case ImageFileFormat::Bmp:
        return DecodeBMPBytes(data, size, out, limits);
    case ImageFileFormat::Jpeg:
        break;
    }
    return DecodeJPEGBytesRgba(data, size, out, limits);
}
