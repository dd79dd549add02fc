#pragma once
// Windows bitmap files written byte by byte for the tests: any header size,
// bit depth, compression field, colour masks and palette, rows bottom-up or
// top-down, so both good files and malformed ones can be made.

#include <cstdint>
#include <vector>

namespace bmptest {

using Bytes = std::vector<unsigned char>;

struct BmpSpec {
    uint32_t headerSize = 40;  // 12 (core), 40, 52, 56, 108, 124
    int32_t width = 0;
    int32_t height = 0;  // negative: rows stored top first
    uint16_t bits = 24;
    uint32_t compression = 0;
    // Red, green, blue (and alpha) masks: inside the header for headers
    // larger than 40, after it otherwise (only when given).
    std::vector<uint32_t> masks;
    std::vector<uint32_t> palette;  // 0xRRGGBB entries
    uint32_t coloursUsed = 0;       // the header's palette count field
    // One value a pixel, rows top first: a palette index, or the packed
    // pixel as stored (16 bits: the 16-bit word; 24: 0xRRGGBB; 32: the
    // 32-bit word).
    std::vector<uint32_t> pixels;
};

inline void Put16(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

inline void Put32(Bytes& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

inline void Set32(Bytes& out, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

inline Bytes PackRow(const BmpSpec& spec, const uint32_t* values, uint32_t width)
{
    Bytes row;
    if (spec.bits <= 8) {
        row.assign((size_t(width) * spec.bits + 7) / 8, 0);
        for (uint32_t x = 0; x < width; ++x) {
            const size_t bit = size_t(x) * spec.bits;
            row[bit / 8] |= static_cast<unsigned char>(values[x] << (8 - spec.bits - bit % 8));
        }
    } else {
        for (uint32_t x = 0; x < width; ++x)
            for (int byte = 0; byte < spec.bits / 8; ++byte)
                row.push_back(static_cast<unsigned char>(values[x] >> (8 * byte)));
    }
    while (row.size() % 4)
        row.push_back(0);
    return row;
}

inline Bytes WriteBmp(const BmpSpec& spec)
{
    const uint32_t width = uint32_t(spec.width < 0 ? -int64_t(spec.width) : spec.width);
    const uint32_t height = uint32_t(spec.height < 0 ? -int64_t(spec.height) : spec.height);
    Bytes out = {'B', 'M'};
    Put32(out, 0);  // file size, set below
    Put32(out, 0);
    Put32(out, 0);  // pixel offset, set below
    Put32(out, spec.headerSize);
    if (spec.headerSize == 12) {
        Put16(out, uint32_t(spec.width));
        Put16(out, uint32_t(spec.height));
        Put16(out, 1);
        Put16(out, spec.bits);
    } else {
        Put32(out, uint32_t(spec.width));
        Put32(out, uint32_t(spec.height));
        Put16(out, 1);
        Put16(out, spec.bits);
        Put32(out, spec.compression);
        Put32(out, 0);  // image size
        Put32(out, 2835);
        Put32(out, 2835);
        Put32(out, spec.coloursUsed);
        Put32(out, 0);
        const size_t headerEnd = 14 + size_t(spec.headerSize);
        for (size_t i = 0; i < spec.masks.size() && spec.headerSize > 40; ++i)
            Put32(out, spec.masks[i]);
        if (out.size() < headerEnd)
            out.resize(headerEnd, 0);
        if (spec.headerSize == 40)
            for (uint32_t mask : spec.masks)
                Put32(out, mask);
    }
    for (uint32_t rgb : spec.palette) {
        out.push_back(static_cast<unsigned char>(rgb));
        out.push_back(static_cast<unsigned char>(rgb >> 8));
        out.push_back(static_cast<unsigned char>(rgb >> 16));
        if (spec.headerSize != 12)
            out.push_back(0);
    }
    Set32(out, 10, uint32_t(out.size()));
    for (uint32_t row = 0; row < height; ++row) {
        const uint32_t source = spec.height < 0 ? row : height - 1 - row;
        const Bytes packed = PackRow(spec, spec.pixels.data() + size_t(source) * width, width);
        out.insert(out.end(), packed.begin(), packed.end());
    }
    Set32(out, 2, uint32_t(out.size()));
    return out;
}

}  // namespace bmptest
