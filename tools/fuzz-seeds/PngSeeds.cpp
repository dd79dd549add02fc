// PNG seeds: every colour type at every bit depth it allows, with and
// without transparency chunks, plain and interlaced, plus a few damaged
// files (cut short, bad checksum) that must be refused.

#include <png.h>

#include <stdexcept>
#include <string>

#include "SeedSet.h"

namespace {

// The first four fields have no defaults and callers fill them by position, so each spec must name
// them in this order.
struct PngSpec {
    int colorType;
    int bitDepth;
    bool interlaced;
    bool transparency;  // a tRNS chunk (grey, RGB or palette)
    int width = 9;
    int height = 5;
};

// The io pointer is the Bytes that Encode registered with png_set_write_fn, so libpng's output is
// appended there.
void WriteBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A vector has nothing to flush, but the function must exist: given null, libpng would fall back
// to its own flush, which takes the io pointer for a FILE.
void Flush(png_structp) {}

int Channels(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;  // palette index
    }
}

// One packed row of a smooth pattern: samples climb along the row and
// differ per channel, so every channel and every bit of the depth varies.
Bytes Row(const PngSpec& spec, int y)
{
    const int channels = Channels(spec.colorType);
    const int maxSample = (1 << spec.bitDepth) - 1;
    // Rounds up to whole bytes: 9 one-bit pixels need 2. The zero fill matters because samples
    // under 8 bits are ORed in.
    Bytes row((size_t(spec.width) * channels * spec.bitDepth + 7) / 8, 0);
    size_t bit = 0;
    for (int x = 0; x < spec.width; ++x) {
        // The bit position moves on by one sample per channel, so pixels are packed without gaps.
        for (int c = 0; c < channels; ++c, bit += size_t(spec.bitDepth)) {
            // Scales the pattern to the depth and wraps it with the mask. At x=1, y=0, c=0 and 8
            // bits, 37 * 256 / 97 gives 97. At 16 bits the bracketed sum must stay below 32768 or
            // the int product overflows; at the default size it peaks at 499.
            const unsigned value = unsigned((x * 37 + y * 11 + c * 53) * (maxSample + 1) / 97) & unsigned(maxSample);
            // PNG stores 16-bit samples with the high byte first.
            if (spec.bitDepth == 16) {
                row[bit / 8] = static_cast<unsigned char>(value >> 8);
                row[bit / 8 + 1] = static_cast<unsigned char>(value);
            } else if (spec.bitDepth == 8) {
                row[bit / 8] = static_cast<unsigned char>(value);
            } else {
                // The leftmost sample takes the high bits of its byte: at depth 2 and bit 4 the
                // shift is 8 - 2 - 4 = 2.
                row[bit / 8] |= static_cast<unsigned char>(value << (8 - spec.bitDepth - bit % 8));
            }
        }
    }
    return row;
}

// Runs libpng's write sequence into a vector. Header, palette, transparency, gamma and text are
// set on info first, because png_write_info writes them out ahead of the image rows.
Bytes Encode(const PngSpec& spec)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info)
        throw std::runtime_error("libpng");
    // libpng reports errors by jumping back here, so this must stand before the calls that write.
    // The struct is released before the exception leaves.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng write");
    }
    png_set_write_fn(png, &out, WriteBytes, Flush);
    png_set_IHDR(png, info, png_uint_32(spec.width), png_uint_32(spec.height), spec.bitDepth,
                 spec.colorType, spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    png_byte alphas[256];
    if (spec.colorType == PNG_COLOR_TYPE_PALETTE) {
        const int entries = 1 << spec.bitDepth;
        for (int i = 0; i < entries; ++i) {
            // At depth 2, entry 1 becomes (63, 248, 91) with alpha 192. The casts wrap larger
            // products to a byte.
            palette[i] = png_color{png_byte(i * 255 / entries), png_byte(255 - i * 7), png_byte(i * 91)};
            alphas[i] = png_byte(255 - i * 255 / entries);
        }
        png_set_PLTE(png, info, palette, entries);
        // Above four entries only the first half gets an alpha, 8 of 16 at depth 4. PNG treats the
        // entries left out as opaque, so short tables are covered too.
        if (spec.transparency)
            png_set_tRNS(png, info, alphas, entries > 4 ? entries / 2 : entries, nullptr);
    } else if (spec.transparency) {
        // Without a palette, tRNS names one colour that counts as transparent. Grey images use
        // gray, RGB images the other three; a value of 1 fits even a depth of one bit.
        png_color_16 key{};
        key.gray = png_uint_16(1);
        key.red = png_uint_16(1);
        key.green = png_uint_16(0);
        key.blue = png_uint_16(0);
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_set_gAMA(png, info, 0.45455);
    png_text note{};
    note.compression = PNG_TEXT_COMPRESSION_NONE;
    note.key = const_cast<char*>("Comment");
    note.text = const_cast<char*>("seed");
    png_set_text(png, info, &note, 1);
    png_write_info(png, info);
    // Gives 7 passes for Adam7 and 1 otherwise. Every pass must be fed all full rows, and libpng
    // picks the pixels that belong to it.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < spec.height; ++y) {
            Bytes row = Row(spec, y);
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string TypeName(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY: return "grey";
    case PNG_COLOR_TYPE_GRAY_ALPHA: return "grey-alpha";
    case PNG_COLOR_TYPE_RGB: return "rgb";
    case PNG_COLOR_TYPE_RGB_ALPHA: return "rgba";
    default: return "palette";
    }
}

} // namespace

void WritePngSeeds(const std::filesystem::path& root)
{
    SeedSet seeds(root, "png");
    // Here canHaveKey is false for the two types with an alpha channel, as PNG forbids tRNS there.
    struct Kind {
        int colorType;
        std::initializer_list<int> depths;
        bool canHaveKey;
    };
    const Kind kinds[] = {
        {PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}, true},
        {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}, false},
        {PNG_COLOR_TYPE_RGB, {8, 16}, true},
        {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}, false},
        {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}, true},
    };
    // Yields 52 files: 20 grey, 4 grey-alpha, 8 RGB, 4 RGBA and 16 palette.
    for (const Kind& kind : kinds) {
        for (int depth : kind.depths) {
            for (int interlaced = 0; interlaced < 2; ++interlaced) {
                for (int key = 0; key < (kind.canHaveKey ? 2 : 1); ++key) {
                    const PngSpec spec{kind.colorType, depth, interlaced != 0, key != 0};
                    // Names come out like "grey-2-interlaced-trns.png". WriteImageLoadSeeds opens
                    // "rgba-8-interlaced.png" by name, so a change here must be made there too.
                    std::string name = TypeName(kind.colorType) + "-" + std::to_string(depth);
                    if (interlaced)
                        name += "-interlaced";
                    if (key)
                        name += "-trns";
                    seeds.Add(name + ".png", Encode(spec));
                }
            }
        }
    }
    // Odd sizes: one pixel, one row, one column.
    seeds.Add("rgba-8-1x1.png", Encode({PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, 1, 1}));
    seeds.Add("rgb-8-row.png", Encode({PNG_COLOR_TYPE_RGB, 8, false, false, 33, 1}));
    // With a single column, Adam7 passes 2, 4 and 6 hold no pixels, so a decoder has to skip them.
    seeds.Add("grey-8-column-interlaced.png", Encode({PNG_COLOR_TYPE_GRAY, 8, true, false, 1, 17}));

    // Damaged: cut in the image data, and a header whose checksum is wrong.
    Bytes whole = Encode({PNG_COLOR_TYPE_RGB, 8, false, false, 16, 16});
    seeds.Add("cut-short.png", Bytes(whole.begin(), whole.begin() + long(whole.size() * 2 / 3)));
    Bytes badCrc = whole;
    // The checksum starts at 8 signature + 4 length + 4 type + 13 data = 29. XOR with a nonzero
    // value is certain to change the byte.
    badCrc[29] ^= 0x5A;  // inside the IHDR checksum
    seeds.Add("bad-header-crc.png", badCrc);
}
