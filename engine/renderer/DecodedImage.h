#pragma once
// The result of decoding an image file: 8-bit samples, rows top to bottom
// and tightly packed, red first; 3 bytes a pixel (RGB) without alpha, 4
// bytes (RGBA) with it.

#include <cstddef>
#include <cstdint>
#include <memory>

struct DecodedImage {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t hasAlpha = 0;
    // Every pixel is known to be opaque (the file had no alpha to give), so
    // nobody needs to look for transparent ones.
    bool opaque = false;
    std::unique_ptr<unsigned char[]> pixels;

    uint32_t BytesPerPixel() const { return hasAlpha ? 4 : 3; }
    size_t ByteCount() const { return size_t(width) * height * BytesPerPixel(); }
    // RGB pixels become RGBA with alpha 255; false when the larger array
    // cannot be had (the image is then unchanged).
    bool ToRgba();
    // Every RGBA pixel whose red, green and blue are all 0 gets alpha 0.
    void MakeBlackTransparent();

    void Clear()
    {
        width = height = 0;
        hasAlpha = 0;
        opaque = false;
        pixels.reset();
    }
};
