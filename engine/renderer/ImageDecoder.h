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
bool DecodeGIFBytes(const unsigned char* data, size_t size, DecodedImage& out,
                    const ImageLimits& limits = {});
// Uncompressed Windows bitmaps: 1, 4 and 8 bits with a palette, 16, 24 and
// 32 bits, with colour masks for 16 and 32 (an alpha mask gives RGBA),
// bottom-up or top-down. Run-length compressed files are refused.
bool DecodeBMPBytes(const unsigned char* data, size_t size, DecodedImage& out,
                    const ImageLimits& limits = {});

// A PNG held in memory (the built-in pictures), with its size so the reader
// stays inside it. The pixels are allocated with new[]; the caller deletes
// them with delete[].
bool DecodePNGMemory(const unsigned char* data, size_t size, uint32_t& width, uint32_t& height,
                     uint8_t& hasAlpha, unsigned char*& pixels);
