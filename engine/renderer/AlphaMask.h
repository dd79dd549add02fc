#pragma once
// One bit a pixel of a picture, set where the pixel is more than half
// opaque (alpha above 128): what a sprite's physics outline is traced from.
// Bits run row by row, bit (index mod 8) of byte (index / 8), lowest bit
// first.

#include <cstddef>
#include <cstdint>
#include <vector>

class AlphaMask {
public:
    // Builds the mask of width x height pixels of bytesPerPixel bytes each,
    // alpha in the last byte (4 for RGBA, 1 for an alpha-only picture).
    // Returns whether any pixel is less than fully opaque (the image's
    // transparent flag).
    bool Build(const unsigned char* pixels, uint32_t width, uint32_t height, uint32_t bytesPerPixel = 4);
    void Clear();

    bool IsBuilt() const { return !bits_.empty(); }
    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }

    // Non-zero when the pixel is opaque; a pixel outside the picture is
    // transparent.
    uint8_t Bit(int64_t x, int64_t y) const;

private:
    std::vector<uint8_t> bits_;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
};
