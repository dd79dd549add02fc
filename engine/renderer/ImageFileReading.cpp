/*
 * Reads image files whole into memory under a size limit and passes the bytes to the PNG, JPEG or
 * GIF decoder. The PNG and JPEG functions take a path to open as it is and share DecodeFileWith,
 * while the GIF one first resolves an engine name. On success HandOver moves the pixels out of the
 * local DecodedImage to the caller.
 */
#include <cstdio>
#include <memory>
#include <new>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageDecoder.h"
#include "engine/renderer/ImageFiles.h"
#include "engine/renderer/ImageReport.h"

namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

bool ReadOpenFile(FILE* file, std::vector<unsigned char>& bytes, size_t maxBytes)
{
    // A stream that cannot seek to its end skips the size step and is read chunk by chunk under
    // the same limit.
    bytes.clear();
    // The size when the stream can tell it, so the bytes are read at once;
    // then whatever else is there, up to the limit.
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long end = std::ftell(file);
        if (end < 0 || std::fseek(file, 0, SEEK_SET) != 0)
            return false;
        // Refuses an oversized file before any memory is reserved for it.
        if (size_t(end) > maxBytes)
            return false;
        bytes.reserve(size_t(end) + 1);
    }
    unsigned char chunk[64 * 1024];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        // bytes never holds more than maxBytes, so the subtraction cannot wrap.
        if (got > maxBytes - bytes.size())
            return false;
        bytes.insert(bytes.end(), chunk, chunk + got);
        // A short read means end of file or an error, and ferror tells them apart. A 100000-byte
        // file gives 65536 then 34464 bytes and stops; one of exactly 65536 bytes needs a second
        // read that returns 0.
        if (got < sizeof chunk)
            return std::ferror(file) == 0;
    }
}

using ByteDecoder = bool (*)(const unsigned char*, size_t, DecodedImage&, const ImageLimits&);

bool DecodeFileWith(const char* path, ByteDecoder decode, DecodedImage& image)
{
    std::vector<unsigned char> bytes;
    const ImageLimits limits;
    return ReadImageFileBytes(path, bytes, limits.maxFileBytes) &&
           decode(bytes.data(), bytes.size(), image, limits);
}

void HandOver(DecodedImage& image, uint32_t& width, uint32_t& height, unsigned char*& pixels)
{
    width = image.width;
    height = image.height;
    // After release the image no longer owns the array, so its destructor leaves the pixels to the
    // caller.
    pixels = image.pixels.release();
}

}  // namespace

bool ReadImageFileBytes(const char* path, std::vector<unsigned char>& bytes, size_t maxBytes)
{
    if (!path || !*path)
        return false;
    FileHandle file(EngineCommands::PlatformOpenFile(path, "rb"));
    // An unopened file gives a null handle, for which unique_ptr does not call FileCloser.
    return file && ReadOpenFile(file.get(), bytes, maxBytes);
}

bool DecodePNGFile(const char* path, uint32_t& width, uint32_t& height, uint8_t& hasAlpha,
                   unsigned char*& pixels)
{
    DecodedImage image;
    if (!DecodeFileWith(path, DecodePNGBytes, image))
        return false;
    // The output arguments are written only once decoding has succeeded, so a failure leaves them
    // unchanged.
    hasAlpha = image.hasAlpha;
    HandOver(image, width, height, pixels);
    return true;
}

bool DecodeJPEGFile(const char* path, uint32_t& width, uint32_t& height, uint8_t& hasAlpha,
                    unsigned char*& pixels)
{
    DecodedImage image;
    if (!DecodeFileWith(path, DecodeJPEGBytes, image))
        return false;
    hasAlpha = image.hasAlpha;
    HandOver(image, width, height, pixels);
    return true;
}

bool DecodeGIFFile(const char* path, unsigned char*& pixels, uint32_t& width, uint32_t& height)
{
    if (!path)
        return false;
    Utf8String resolved(path);
    if (!EngineCommands::ResolveReadPath(resolved)) {
        ImageWarning("Failed to find gif image");
        return false;
    }
    const ImageLimits limits;
    std::vector<unsigned char> bytes;
    if (!ReadImageFileBytes(resolved.GetStr(), bytes, limits.maxFileBytes)) {
        // The name as a read-folder file, as a second try.
        Utf8String inReadFolder(path);
        // Starts again from the caller's path, not the resolved one. The warning comes only after
        // both reads fail.
        EngineCommands::PlatformMakeReadPath(inReadFolder);
        if (!ReadImageFileBytes(inReadFolder.GetStr(), bytes, limits.maxFileBytes)) {
            ImageWarning("Failed to load gif image");
            return false;
        }
    }
    DecodedImage image;
    if (!DecodeGIFBytes(bytes.data(), bytes.size(), image, limits))
        return false;
    HandOver(image, width, height, pixels);
    return true;
}
