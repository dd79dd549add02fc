#pragma once
// Decoders for the image file formats the engine reads. Each works on a
// whole file held in memory, never reads outside it, and refuses pictures
// beyond the given limits before allocating their pixels.
//
// PNG, JPEG and BMP give RGB (hasAlpha 0) or RGBA (hasAlpha 1); GIF always
// gives RGBA. The reasons for a failure are reported as the engine's
// warnings: "Color type N not supported", "JPEG Error: N", "Failed to load
// gif image" (giflib cannot open it), "Failed to parse gif image"; a BMP or
// PNG that cannot be read fails without a warning of its own (the image
// loader then reports "Failed to load image: <path>").

#include <cstddef>
#include <cstdint>

#include "engine/renderer/DecodedImage.h"
#include "engine/renderer/ImageLimits.h"

bool DecodePNGBytes(const unsigned char* data, size_t size, DecodedImage& out,
                    const ImageLimits& limits = {});
bool DecodeJPEGBytes(const unsigned char* data, size_t size, DecodedImage& out,
                     const ImageLimits& limits = {});
// The same picture decoded straight to RGBA with alpha 255 (hasAlpha 1),
// for a caller that wants RGBA anyway.
bool DecodeJPEGBytesRgba(const unsigned char* data, size_t size, DecodedImage& out,
                         const ImageLimits& limits = {});
bool DecodeGIFBytes(const unsigned char* data, size_t size, DecodedImage& out,
                    const ImageLimits& limits = {});
// Uncompressed Windows bitmaps: 1, 4 and 8 bits with a palette, 16, 24 and
// 32 bits, with colour masks for 16 and 32 (an alpha mask gives RGBA),
// bottom-up or top-down. Run-length compressed files are refused.
bool DecodeBMPBytes(const unsigned char* data, size_t size, DecodedImage& out,
                    const ImageLimits& limits = {});

// The rows of a decoded picture handed out as they come, for a caller that
// puts them straight where they go (a texture) and never needs the whole
// picture in memory at once.
class ImageRowSink {
public:
    virtual ~ImageRowSink() = default;
    /// The picture's size, before any row; false declines it (nothing is
    /// decoded and nothing reported).
    virtual bool Begin(uint32_t width, uint32_t height) = 0;
    /// count rows of RGBA from row first down, tightly packed; every row
    /// comes once, top to bottom.
    virtual void Rows(uint32_t first, uint32_t count, const unsigned char* rgba) = 0;
};

enum class RowDecode { Done, Declined, Failed };

// A JPEG decoded to RGBA (alpha 255) band by band into the sink. A failure
// part way reports as DecodeJPEGBytes does, after some rows went out.
RowDecode DecodeJPEGRowsRgba(const unsigned char* data, size_t size, ImageRowSink& sink,
                             const ImageLimits& limits = {});

// A PNG held in memory (the built-in pictures), with its size so the reader
// stays inside it. The pixels are allocated with new[]; the caller deletes
// them with delete[].
bool DecodePNGMemory(const unsigned char* data, size_t size, uint32_t& width, uint32_t& height,
                     uint8_t& hasAlpha, unsigned char*& pixels);
