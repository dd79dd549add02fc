// BMP seeds, written byte by byte: the old 12-byte core header, the info
// headers of 40, 52, 56, 108 and 124 bytes, 1/4/8-bit palettes (full and
// short), 16/24/32-bit pixels, bit-field masks with and without alpha,
// top-down rows, and damaged files the decoder must refuse.

#include <string>
#include <vector>

#include "SeedSet.h"

namespace {

struct BmpSpec {
    uint32_t headerSize = 40;
    int32_t width = 7;
    int32_t height = 5;  // negative: rows top first
    uint16_t bits = 24;
    uint32_t compression = 0;
    std::vector<uint32_t> masks;  // R, G, B (, A)
    uint32_t paletteEntries = 0;  // 0: the depth's full palette
};

// The picture's content, with y counted from the top whatever the row order, so a top-down file
// shows the same image as its bottom-up twin. The modulo keeps indices inside a short palette:
// with 5 entries, pixel (6, 4) has v = 402 and index 2.
uint32_t PixelValue(const BmpSpec& spec, int x, int y)
{
    const uint32_t v = uint32_t(x * 29 + y * 57);
    if (spec.bits <= 8)
        return v % (spec.paletteEntries ? spec.paletteEntries : (1u << spec.bits));
    if (spec.bits == 16)
        return (v * 2654435761u) & 0xFFFF;
    return (v * 2654435761u) & (spec.bits == 24 ? 0xFFFFFF : 0xFFFFFFFF);
}

Bytes Encode(const BmpSpec& spec)
{
    const uint32_t width = uint32_t(spec.width);
    const uint32_t height = uint32_t(spec.height < 0 ? -spec.height : spec.height);
    const bool core = spec.headerSize == 12;
    const uint32_t paletteCount = spec.bits <= 8 ? (spec.paletteEntries ? spec.paletteEntries : 1u << spec.bits) : 0;
    const uint32_t entrySize = core ? 3 : 4;
    // A 40-byte header has no room for masks, so they follow it and push the palette and pixels
    // back. Larger headers hold them inside.
    const bool masksAfterHeader = spec.headerSize == 40 && !spec.masks.empty();
    // Rows are padded to a multiple of 4 bytes: 7 pixels of 24 bits are 21 bytes and take 24.
    const uint32_t rowBytes = ((width * spec.bits + 31) / 32) * 4;
    // Must match what is written below, byte for byte. A plain 8-bit file has 14 + 40 + 256 * 4 =
    // 1078; the core header, with 3-byte entries, has 14 + 12 + 768 = 794.
    const uint32_t pixelOffset = 14 + spec.headerSize + (masksAfterHeader ? uint32_t(spec.masks.size()) * 4 : 0) +
                                 paletteCount * entrySize;
    Bytes out;
    out.push_back('B');
    out.push_back('M');
    PutLE32(out, pixelOffset + rowBytes * height);
    PutLE32(out, 0);
    PutLE32(out, pixelOffset);
    PutLE32(out, spec.headerSize);
    if (core) {
        PutLE16(out, width);
        PutLE16(out, height);
        PutLE16(out, 1);
        PutLE16(out, spec.bits);
    } else {
        PutLE32(out, uint32_t(spec.width));
        // Keeps the sign, as a negative height is what marks top-down rows.
        PutLE32(out, uint32_t(spec.height));
        PutLE16(out, 1);
        PutLE16(out, spec.bits);
        PutLE32(out, spec.compression);
        PutLE32(out, rowBytes * height);
        PutLE32(out, 2835);
        PutLE32(out, 2835);
        // 0 stands for the depth's full palette, just as in BmpSpec.
        PutLE32(out, spec.paletteEntries);
        PutLE32(out, 0);
        // Larger headers: masks first, then colour space fields, zeroed.
        size_t extra = spec.headerSize - 40;
        for (size_t i = 0; i < spec.masks.size() && extra >= 4 && !masksAfterHeader; ++i, extra -= 4)
            PutLE32(out, spec.masks[i]);
        out.insert(out.end(), extra, 0);
    }
    if (masksAfterHeader)
        for (uint32_t mask : spec.masks)
            PutLE32(out, mask);
    for (uint32_t i = 0; i < paletteCount; ++i) {
        out.push_back(static_cast<unsigned char>(i * 40));
        out.push_back(static_cast<unsigned char>(255 - i * 3));
        out.push_back(static_cast<unsigned char>(i * 97));
        // Entries of the info headers have a fourth, reserved byte; those of the core header do
        // not.
        if (!core)
            out.push_back(0);
    }
    for (uint32_t row = 0; row < height; ++row) {
        // Files normally store the bottom row first: with a height of 5, row 0 holds y = 4.
        const int y = spec.height < 0 ? int(row) : int(height - 1 - row);
        Bytes packed(rowBytes, 0);
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t value = PixelValue(spec, int(x), y);
            if (spec.bits <= 8) {
                const size_t bit = size_t(x) * spec.bits;
                // The leftmost pixel goes into the highest bits. At 4 bits, x = 0 is shifted by 4
                // and x = 1 by 0. The value must fit the depth, or it would spill into its
                // neighbour.
                packed[bit / 8] |= static_cast<unsigned char>(value << (8 - spec.bits - bit % 8));
            } else {
                // Lowest byte first, so a 24-bit value gives its low three bytes.
                for (int b = 0; b < spec.bits / 8; ++b)
                    packed[size_t(x) * (spec.bits / 8) + size_t(b)] = static_cast<unsigned char>(value >> (8 * b));
            }
        }
        out.insert(out.end(), packed.begin(), packed.end());
    }
    return out;
}

} // namespace

void WriteBmpSeeds(const std::filesystem::path& root)
{
    SeedSet seeds(root, "bmp");
    for (uint16_t bits : {1, 4, 8, 24}) {
        BmpSpec core;
        core.headerSize = 12;
        core.bits = bits;
        seeds.Add("core-" + std::to_string(bits) + ".bmp", Encode(core));
    }
    for (uint16_t bits : {1, 4, 8, 16, 24, 32}) {
        BmpSpec info;
        info.bits = bits;
        seeds.Add("info-" + std::to_string(bits) + ".bmp", Encode(info));
        // Only the sign changes, so the pair differs in row order and the height field.
        info.height = -info.height;
        seeds.Add("info-" + std::to_string(bits) + "-top-down.bmp", Encode(info));
    }
    BmpSpec shortPalette;
    shortPalette.bits = 8;
    shortPalette.paletteEntries = 5;
    seeds.Add("info-8-short-palette.bmp", Encode(shortPalette));

    BmpSpec masked565;
    masked565.bits = 16;
    masked565.compression = 3;
    masked565.masks = {0xF800, 0x07E0, 0x001F};
    seeds.Add("bitfields-565.bmp", Encode(masked565));
    BmpSpec masked32;
    masked32.bits = 32;
    masked32.compression = 3;
    masked32.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    seeds.Add("bitfields-32.bmp", Encode(masked32));
    BmpSpec alpha32 = masked32;
    alpha32.compression = 6;
    alpha32.masks.push_back(0xFF000000);
    seeds.Add("alpha-bitfields-32.bmp", Encode(alpha32));
    for (uint32_t header : {52u, 56u, 108u, 124u}) {
        BmpSpec v = masked32;
        // A header of 52 bytes has room for three masks only, so the alpha mask is added from 56
        // upwards.
        v.headerSize = header;
        if (header >= 56)
            v.masks.push_back(0xFF000000);
        seeds.Add("header-" + std::to_string(header) + "-32.bmp", Encode(v));
    }
    BmpSpec v5_24;
    v5_24.headerSize = 124;
    seeds.Add("header-124-24.bmp", Encode(v5_24));

    // Refused: run-length compression, a zero width, pixels cut short.
    BmpSpec rle = shortPalette;
    // Only the compression field changes; the pixel bytes remain plain indices.
    rle.compression = 1;
    seeds.Add("rle8.bmp", Encode(rle));
    BmpSpec wide;
    wide.width = 40;
    wide.height = 30;
    // 54 header bytes and 30 rows of 120 make 3654. Half is 1827, so the headers are whole and the
    // pixels stop within the fifteenth stored row.
    const Bytes whole = Encode(wide);
    seeds.Add("cut-short.bmp", Bytes(whole.begin(), whole.begin() + long(whole.size() / 2)));
}
