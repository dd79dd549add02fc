/*
 * Tests each pixel's alpha once and packs the answers into bits, keeping the size so that Bit can
 * turn x and y back into the same index; no pointer to the pixels is kept.
 */
#include "engine/renderer/AlphaMask.h"

bool AlphaMask::Build(const unsigned char* pixels, uint32_t width, uint32_t height, uint32_t bytesPerPixel)
{
    if (!pixels) {
        Clear();
        return false;
    }
    if (bytesPerPixel == 0) bytesPerPixel = 4;
    const unsigned char* alphas = pixels + (bytesPerPixel - 1);
    const size_t count = size_t(width) * height;
    // The extra byte takes the leftover bits, so 10 pixels use 2 bytes; even an empty picture gets
    // one byte and counts as built.
    bits_.assign(count / 8 + 1, 0);
    width_ = width;
    height_ = height;
    bool transparent = false;
    for (size_t i = 0; i < count; ++i) {
        const unsigned char alpha = alphas[i * bytesPerPixel];
        if (alpha != 255)
            transparent = true;
        if (alpha > 128)
            bits_[i / 8] |= uint8_t(1u << (i % 8));
    }
    return transparent;
}

void AlphaMask::Clear()
{
    bits_.clear();
    width_ = height_ = 0;
}

uint8_t AlphaMask::Bit(int64_t x, int64_t y) const
{
    if (x < 0 || y < 0 || x >= int64_t(width_) || y >= int64_t(height_))
        return 0;
    const size_t index = size_t(y) * width_ + size_t(x);
    return bits_[index / 8] & uint8_t(1u << (index % 8));
}
