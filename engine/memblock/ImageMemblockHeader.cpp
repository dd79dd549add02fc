/*
 * Decodes the width and height at the front of an image memblock and does the size arithmetic that
 * decides whether the claimed pixels are really there.
 */
#include "engine/memblock/ImageMemblockHeader.h"

#include <cstring>

ImageMemblockHeader ImageMemblockHeader::Read(const unsigned char* data, std::uint64_t size)
{
    unsigned char bytes[8] = {};
    if (data)
        std::memcpy(bytes, data, size < 8 ? std::size_t(size) : 8);
    ImageMemblockHeader header;
    std::uint32_t width = 0, height = 0;
    // Goes from the high byte down, so the bytes 00 01 00 00 give 256 on a machine of either byte
    // order.
    for (int i = 3; i >= 0; --i) {
        width = width << 8 | bytes[i];
        height = height << 8 | bytes[4 + i];
    }
    header.width = std::int32_t(width);
    header.height = std::int32_t(height);
    return header;
}

std::uint64_t ImageMemblockHeader::PixelBytes() const
{
    if (!HasSize())
        return 0;
    // At most (2^31 - 1)^2 x 4, below 2^64.
    return std::uint64_t(width) * std::uint64_t(height) * 4;
}

bool ImageMemblockHeader::FitsIn(std::uint64_t memblockSize) const
{
    // The size test must come before the subtraction, which would wrap for a memblock under 12
    // bytes. A 2x2 image needs 12 + 16 = 28 bytes.
    return HasSize() && memblockSize >= kSize && memblockSize - kSize >= PixelBytes();
}
