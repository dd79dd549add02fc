#pragma once
// The 12-byte header of an image memblock: int32 width, int32 height, int32
// bit depth (written as 32, ignored when read), little-endian; the RGBA
// pixels follow from byte 12. The header comes from programs: the pixels it
// claims are counted in 64 bits and must all lie in the memblock before any
// image is touched.

#include <cstdint>

struct ImageMemblockHeader {
    static constexpr std::uint32_t kSize = 12;

    std::int32_t width = 0;
    std::int32_t height = 0;

    /// The header of a memblock of size bytes; header bytes the memblock
    /// does not hold read as 0.
    static ImageMemblockHeader Read(const unsigned char* data, std::uint64_t size);

    bool HasSize() const { return width > 0 && height > 0; }
    /// width x height x 4; 0 unless HasSize.
    std::uint64_t PixelBytes() const;
    /// HasSize, and the pixels lie wholly in a memblock of size bytes.
    bool FitsIn(std::uint64_t memblockSize) const;
};
