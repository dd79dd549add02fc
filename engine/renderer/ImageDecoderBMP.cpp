// Windows bitmap files, read by hand: uncompressed pictures with a palette
// (1, 4 or 8 bits a pixel) or packed colours (16, 24 or 32 bits, with or
// without colour masks). Run-length and embedded JPEG/PNG pictures are
// refused. Every field is read through bounds-checked helpers, so no header
// can make the reader step outside the file.

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "engine/renderer/ImageDecoder.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;

constexpr uint32_t kCompressionRgb = 0;
constexpr uint32_t kCompressionBitfields = 3;
constexpr uint32_t kCompressionAlphaBitfields = 6;

class ByteReader {
public:
    ByteReader(const unsigned char* data, size_t size) : data_(data), size_(size) {}

    bool Has(uint64_t offset, uint64_t count) const
    {
        // Subtracting only after offset is known to be within size_ keeps the test from wrapping,
        // which offset + count could do for huge values. With 100 bytes, offset 98 and count 4,
        // the room left is 2, so the answer is false.
        return offset <= size_ && count <= size_ - offset;
    }
    bool U16(uint64_t offset, uint32_t& value) const
    {
        if (!Has(offset, 2))
            return false;
        const unsigned char* p = data_ + offset;
        value = uint32_t(p[0]) | uint32_t(p[1]) << 8;
        return true;
    }
    bool U32(uint64_t offset, uint32_t& value) const
    {
        if (!Has(offset, 4))
            return false;
        const unsigned char* p = data_ + offset;
        value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        return true;
    }
    // Does no checking of its own: callers first pass the whole range they will read to Has.
    const unsigned char* At(uint64_t offset) const { return data_ + offset; }

private:
    const unsigned char* data_;
    size_t size_;
};

// One colour mask of a packed pixel: where its bits sit and how many there
// are, so a sample of any width is scaled to 0-255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    // Held in 64 bits so that the arithmetic in Of is done in 64 bits too; a sample from a wide
    // mask times 255 would overflow 32.
    uint64_t maximum = 0;

    // False for a mask whose bits are not side by side.
    bool Set(uint32_t bits)
    {
        mask = bits;
        // A zero mask is valid and means the channel is absent. maximum stays 0 then, so Of has to
        // return before its division.
        if (bits == 0)
            return true;
        shift = std::countr_zero(bits);
        const int width = std::popcount(bits);
        // Shifted down, a contiguous mask equals a run of ones as long as its bit count. 0x07E0
        // gives shift 5 and width 6, and 63 equals 63. 0x0500 gives shift 8 and width 2, and 5
        // differs from 3, so it is refused.
        if ((uint64_t(bits) >> shift) != (uint64_t(1) << width) - 1)
            return false;
        maximum = (uint64_t(1) << width) - 1;
        return true;
    }
    unsigned char Of(uint32_t pixel) const
    {
        if (mask == 0)
            return 0;
        const uint64_t sample = (pixel & mask) >> shift;
        // Adding half the maximum rounds to nearest. A five-bit sample of 16 becomes (4080 + 15) /
        // 31 = 132, and the full sample 31 becomes 255.
        return static_cast<unsigned char>((sample * 255 + maximum / 2) / maximum);
    }
};

struct BmpLayout {
    uint32_t width = 0;
    uint32_t height = 0;
    bool topDown = false;
    uint32_t bitsPerPixel = 0;
    uint32_t compression = kCompressionRgb;
    uint64_t pixelOffset = 0;
    uint64_t paletteOffset = 0;
    uint32_t paletteEntrySize = 4;
    uint32_t paletteEntries = 0;
    Channel red, green, blue, alpha;
};

bool ReadMasks(const ByteReader& reader, uint64_t offset, bool withAlpha, BmpLayout& layout)
{
    uint32_t r = 0, g = 0, b = 0, a = 0;
    if (!reader.U32(offset, r) || !reader.U32(offset + 4, g) || !reader.U32(offset + 8, b))
        return false;
    if (withAlpha && !reader.U32(offset + 12, a))
        return false;
    // Without an alpha mask in the file, a is still 0 and Set accepts it. That zero mask is what
    // later makes DecodeBMPBytes choose three channels.
    return layout.red.Set(r) && layout.green.Set(g) && layout.blue.Set(b) && layout.alpha.Set(a);
}

bool ReadCoreHeader(const ByteReader& reader, BmpLayout& layout)
{
    uint32_t width = 0, height = 0, bits = 0;
    // Offsets count from the start of the file: 14 bytes of file header, then the 4-byte header
    // size, so the first field is at 18. This header stores its dimensions in 16 bits, unsigned,
    // so the picture is never top-down.
    if (!reader.U16(18, width) || !reader.U16(20, height) || !reader.U16(24, bits))
        return false;
    layout.width = width;
    layout.height = height;
    layout.bitsPerPixel = bits;
    layout.paletteOffset = kFileHeaderSize + kCoreHeaderSize;
    layout.paletteEntrySize = 3;
    layout.paletteEntries = 0;  // always the full palette of the bit depth
    return bits == 1 || bits == 4 || bits == 8 || bits == 24;
}

bool ReadInfoHeader(const ByteReader& reader, uint32_t headerSize, BmpLayout& layout)
{
    uint32_t width = 0, height = 0, bits = 0, compression = 0, colours = 0;
    if (!reader.U32(18, width) || !reader.U32(22, height) || !reader.U16(28, bits) ||
        !reader.U32(30, compression) || !reader.U32(46, colours))
        return false;
    const int32_t signedWidth = static_cast<int32_t>(width);
    const int32_t signedHeight = static_cast<int32_t>(height);
    // INT32_MIN is refused because negating it below would overflow. Any other negative height
    // marks a top-down picture: -480 becomes 480 rows with topDown set.
    if (signedWidth <= 0 || signedHeight == 0 || signedHeight == INT32_MIN)
        return false;
    layout.width = uint32_t(signedWidth);
    layout.topDown = signedHeight < 0;
    layout.height = uint32_t(signedHeight < 0 ? -signedHeight : signedHeight);
    layout.bitsPerPixel = bits;
    layout.compression = compression;
    layout.paletteEntries = colours;
    layout.paletteOffset = kFileHeaderSize + uint64_t(headerSize);

    const bool masked =
        compression == kCompressionBitfields || compression == kCompressionAlphaBitfields;
    if (compression != kCompressionRgb && !masked)
        return false;  // run-length, embedded JPEG or PNG, or unknown
    if (masked) {
        if (bits != 16 && bits != 32)
            return false;
        if (headerSize == kInfoHeaderSize) {
            // The masks follow the header, before any palette.
            const bool withAlpha = compression == kCompressionAlphaBitfields;
            if (!ReadMasks(reader, layout.paletteOffset, withAlpha, layout))
                return false;
            layout.paletteOffset += withAlpha ? 16 : 12;
        } else if (!ReadMasks(reader, kFileHeaderSize + kInfoHeaderSize, headerSize >= 56,
                              layout)) {
            return false;
        }
        // Every mask must fit the pixel.
        if (bits == 16 &&
            ((layout.red.mask | layout.green.mask | layout.blue.mask | layout.alpha.mask) >> 16))
            return false;
        return true;
    }
    if (bits == 16) {
        // Plain 16-bit pixels are five bits each of red, green and blue.
        layout.red.Set(0x7C00);
        layout.green.Set(0x03E0);
        layout.blue.Set(0x001F);
        return true;
    }
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

bool ReadLayout(const ByteReader& reader, BmpLayout& layout)
{
    uint32_t magic = 0, pixelOffset = 0, headerSize = 0;
    if (!reader.U16(0, magic) || magic != ('B' | 'M' << 8) || !reader.U32(10, pixelOffset) ||
        !reader.U32(14, headerSize))
        return false;
    bool known = false;
    if (headerSize == kCoreHeaderSize)
        known = ReadCoreHeader(reader, layout);
    else if (headerSize == kInfoHeaderSize || headerSize == 52 || headerSize == 56 ||
             headerSize == 108 || headerSize == 124)
        known = ReadInfoHeader(reader, headerSize, layout);
    // Pixel data may not start inside the headers: with a 40-byte header the lowest offset
    // accepted is 54.
    if (!known || pixelOffset < kFileHeaderSize + uint64_t(headerSize))
        return false;
    layout.pixelOffset = pixelOffset;
    return true;
}

// The palette as RGB triples, always 256 of them: entries the file does not
// give stay black, so any index a pixel holds is safe to look up.
bool ReadPalette(const ByteReader& reader, const BmpLayout& layout, unsigned char (&rgb)[256][3])
{
    std::memset(rgb, 0, sizeof rgb);
    // Needs a depth of 8 or less, which the caller checks. At 4 bits full is 16: a stored count of
    // 0 means all 16, and a count of 300 is cut to 16, so the loop stays within the 256 entries of
    // rgb.
    const uint32_t full = uint32_t(1) << layout.bitsPerPixel;
    uint32_t count = layout.paletteEntries == 0 ? full : layout.paletteEntries;
    if (count > full)
        count = full;
    const uint64_t bytes = uint64_t(count) * layout.paletteEntrySize;
    if (!reader.Has(layout.paletteOffset, bytes))
        return false;
    const unsigned char* entry = reader.At(layout.paletteOffset);
    for (uint32_t i = 0; i < count; ++i, entry += layout.paletteEntrySize) {
        // Files store blue first, so the bytes are swapped. In four-byte entries the last byte is
        // skipped by the step of the loop.
        rgb[i][0] = entry[2];
        rgb[i][1] = entry[1];
        rgb[i][2] = entry[0];
    }
    return true;
}

void DecodeRow(const unsigned char* row, const BmpLayout& layout,
               const unsigned char (&palette)[256][3], unsigned char* out, uint32_t channels)
{
    const uint32_t bits = layout.bitsPerPixel;
    for (uint32_t x = 0; x < layout.width; ++x, out += channels) {
        if (bits <= 8) {
            // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 2 starts at
            // bit 8 and shifts byte 1 down by 4, while x = 3 starts at bit 12 and shifts the same
            // byte by 0.
            const uint64_t bit = uint64_t(x) * bits;
            const unsigned byte = row[bit / 8];
            const unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            std::memcpy(out, palette[index], 3);
        } else if (bits == 24) {
            const unsigned char* p = row + size_t(x) * 3;
            out[0] = p[2];
            out[1] = p[1];
            out[2] = p[0];
        } else if (bits == 32 && layout.compression == kCompressionRgb) {
            // The fourth byte is unused in a plain 32-bit picture.
            const unsigned char* p = row + size_t(x) * 4;
            out[0] = p[2];
            out[1] = p[1];
            out[2] = p[0];
        } else {
            // Reached by 16-bit pixels, with given or default masks, and by 32-bit pixels with
            // masks. The bytes are joined in little-endian order before the channels pick out
            // their bits.
            const unsigned char* p = row + size_t(x) * (bits / 8);
            uint32_t pixel = uint32_t(p[0]) | uint32_t(p[1]) << 8;
            if (bits == 32)
                pixel |= uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
            out[0] = layout.red.Of(pixel);
            out[1] = layout.green.Of(pixel);
            out[2] = layout.blue.Of(pixel);
            if (channels == 4)
                out[3] = layout.alpha.Of(pixel);
        }
    }
}

}  // namespace

bool DecodeBMPBytes(const unsigned char* data, size_t size, DecodedImage& out,
                    const ImageLimits& limits)
{
    // The result is emptied first and filled only after every row is decoded, so a failed call
    // leaves no partial picture in it.
    out.Clear();
    if (!data)
        return false;
    const ByteReader reader(data, size);
    BmpLayout layout;
    if (!ReadLayout(reader, layout) || !limits.Allows(layout.width, layout.height))
        return false;

    // Rows are padded to four bytes; the last row's padding may be missing.
    const uint64_t rowUsed = (uint64_t(layout.width) * layout.bitsPerPixel + 7) / 8;
    // Three pixels of 24 bits use 9 bytes and take a stride of 12. With two rows the check below
    // asks for 12 + 9 = 21 bytes, and it covers every row pointer and pixel read in the loop
    // further down.
    const uint64_t rowStride = (uint64_t(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
    if (!reader.Has(layout.pixelOffset, rowStride * (layout.height - 1) + rowUsed))
        return false;

    // Stays uninitialised above 8 bits a pixel, where DecodeRow does not look at it.
    unsigned char palette[256][3];
    if (layout.bitsPerPixel <= 8 && !ReadPalette(reader, layout, palette))
        return false;

    const bool hasAlpha = layout.alpha.mask != 0;
    const uint32_t channels = hasAlpha ? 4 : 3;
    const size_t outStride = size_t(layout.width) * channels;
    std::unique_ptr<unsigned char[]> pixels(
        new (std::nothrow) unsigned char[outStride * layout.height]);
    if (!pixels)
        return false;
    for (uint32_t y = 0; y < layout.height; ++y) {
        // Bottom-up files store the lowest row first.
        const uint32_t fileRow = layout.topDown ? y : layout.height - 1 - y;
        const unsigned char* row = reader.At(layout.pixelOffset + rowStride * fileRow);
        DecodeRow(row, layout, palette, pixels.get() + outStride * y, channels);
    }
    out.width = layout.width;
    out.height = layout.height;
    out.hasAlpha = hasAlpha ? 1 : 0;
    out.pixels = std::move(pixels);
    return true;
}
