// The platform's image file decoding for the image loader: PNG, JPEG or BMP
// by the file's signature (else by the name's extension), handed out as
// RGBA.

#include <string>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/DecodedImage.h"
#include "engine/renderer/ImageDecoder.h"
#include "engine/renderer/ImageFileFormat.h"
#include "engine/renderer/ImageFiles.h"
#include "engine/renderer/ImageReport.h"

// Resolves the name, reads the whole file, then picks one of two routes: streaming JPEG rows to
// the sink, or decoding into the image. The image is cleared on entry and again on failure, so a
// failed load leaves no partial picture behind.
ImageFileLoad LoadImageFileRgba(const char* path, DecodedImage& image, ImageRowSink* sink)
{
    image.Clear();
    if (!path)
        return ImageFileLoad::Failed;
    Utf8String resolved(path);
    if (!EngineCommands::ResolveReadPath(resolved)) {
        ImageError(std::string("Could not find image: ") + path);
        return ImageFileLoad::Failed;
    }

    const ImageLimits limits;
    std::vector<unsigned char> bytes;
    bool decoded = ReadImageFileBytes(resolved.GetStr(), bytes, limits.maxFileBytes);
    if (decoded) {
        // Uses the name as the caller gave it, not the resolved path, for the extension fallback.
        const ImageFileFormat format = ImageFileFormatOf(bytes.data(), bytes.size(), path);
        // Declined is the starting value, so a load without a sink, or of another format, goes on
        // to the whole-image decode.
        RowDecode rows = RowDecode::Declined;
        if (sink && format == ImageFileFormat::Jpeg)
            rows = DecodeJPEGRowsRgba(bytes.data(), bytes.size(), *sink, limits);
        if (rows == RowDecode::Done)
            return ImageFileLoad::Streamed;
        // Only a declined JPEG gets the second decode. A row decode that began and failed is
        // reported as a failure.
        decoded = rows == RowDecode::Declined &&
                  DecodeImageFileBytes(format, bytes.data(), bytes.size(), image, limits);
    }
    if (!decoded || !image.ToRgba()) {
        image.Clear();
        ImageError(std::string("Failed to load image: ") + path);
        return ImageFileLoad::Failed;
    }
    return ImageFileLoad::Decoded;
}

bool EngineCommands::PlatformLoadImageFile(const char* path, unsigned char** pixelsOut,
                                           uint32_t* widthOut, uint32_t* heightOut)
{
    if (!path || !pixelsOut)
        return false;
    DecodedImage image;
    // No sink is passed, so Streamed cannot come back and Decoded is the only success. The outputs
    // are untouched on failure.
    if (LoadImageFileRgba(path, image) != ImageFileLoad::Decoded)
        return false;
    if (widthOut)
        *widthOut = image.width;
    if (heightOut)
        *heightOut = image.height;
    *pixelsOut = image.pixels.release();
    return true;
}
