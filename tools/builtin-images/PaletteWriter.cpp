/*
 * Encodes a canvas as a PNG in memory. EncodePicture turns the pixels into rows of either grey and
 * alpha pairs or palette indices, checking that the picture fits the requested kind, and WritePng
 * sends them through libpng, whose output AppendBytes collects. A libpng error jumps back into
 * WritePng, which returns false, and EncodePicture turns that into an exception.
 */
#include "PaletteWriter.h"

#include <png.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

namespace {

// libpng requires that an error handler never returns, so this one jumps to the setjmp in
// WritePng.
void PngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Without a handler of its own, libpng would print warnings to stderr.
void PngWarning(png_structp, png_const_charp) {}

void AppendBytes(png_structp png, png_bytep bytes, size_t count)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), bytes, bytes + count);
}

void NoFlush(png_structp) {}

// Palette order: translucent entries first (so the transparency chunk is
// short), then by colour; the same picture always gives the same file.
bool PaletteOrder(const Colour& a, const Colour& b)
{
    return std::tie(a.a, a.r, a.g, a.b) < std::tie(b.a, b.r, b.g, b.b);
}

// The libpng calls; a libpng error jumps back here, so this frame holds no
// objects of its own.
bool WritePng(png_structp png, png_infop info, const PngKind& kind, int width, int height,
              std::vector<png_color>& palette, std::vector<png_byte>& alphas,
              std::vector<std::vector<uint8_t>>& rows, std::vector<uint8_t>& out)
{
    // Zero on the first pass; an error in any call below comes back here with another value.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    const int colourType =
        kind.type == PngKind::Type::GreyAlpha ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_PALETTE;
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), kind.bitDepth, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
        if (!alphas.empty())
            png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    }
    // The strongest and slowest deflate level.
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    // Palette rows hold one index a byte; libpng packs them to the depth.
    if (colourType == PNG_COLOR_TYPE_PALETTE && kind.bitDepth < 8)
        png_set_packing(png);
    for (auto& row : rows)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePicture(const Canvas& canvas, const PngKind& kind)
{
    const int width = canvas.width();
    const int height = canvas.height();
    // Fully transparent pixels are all the same colour.
    std::vector<Colour> pixels = canvas.pixels();
    // Otherwise invisible differences in colour would each take up a palette entry, or fail the
    // grey check.
    for (Colour& pixel : pixels)
        if (pixel.a == 0)
            pixel = Colour{0, 0, 0, 0};

    std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(height));
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    if (kind.type == PngKind::Type::GreyAlpha) {
        for (int y = 0; y < height; ++y) {
            rows[y].resize(size_t(width) * 2);
            for (int x = 0; x < width; ++x) {
                const Colour c = pixels[size_t(y) * width + x];
                if (c.r != c.g || c.g != c.b)
                    throw std::runtime_error("colour in a grey picture");
                rows[y][x * 2] = c.r;
                rows[y][x * 2 + 1] = c.a;
            }
        }
    } else {
        // Sorting puts equal colours side by side, which unique needs in order to drop all
        // repeats.
        std::vector<Colour> colours = pixels;
        std::sort(colours.begin(), colours.end(), PaletteOrder);
        colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
        // A depth of 4 allows 16 colours. At depths up to 8 the limit also keeps every index
        // within one byte.
        if (colours.size() > (size_t(1) << kind.bitDepth))
            throw std::runtime_error("too many colours (" + std::to_string(colours.size()) +
                                     ") for a " + std::to_string(kind.bitDepth) + "-bit palette");
        std::map<std::tuple<int, int, int, int>, uint8_t> indexOf;
        for (size_t i = 0; i < colours.size(); ++i) {
            const Colour& c = colours[i];
            indexOf[{c.r, c.g, c.b, c.a}] = uint8_t(i);
            palette.push_back(png_color{c.r, c.g, c.b});
            // The transparency chunk may be shorter than the palette, and entries beyond it count
            // as opaque. That only works because the sort by alpha puts the 255s last, so
            // alphas[i] belongs to palette[i].
            if (c.a != 255)  // translucent entries come first
                alphas.push_back(c.a);
        }
        // True in both mismatches: transparency requested but no alpha found, or alpha found but
        // not requested.
        if (kind.transparency == alphas.empty())
            throw std::runtime_error(kind.transparency ? "a transparent picture has no transparent pixel"
                                                       : "transparency in an opaque picture");
        for (int y = 0; y < height; ++y) {
            rows[y].resize(size_t(width));
            for (int x = 0; x < width; ++x) {
                const Colour c = pixels[size_t(y) * width + x];
                // Every pixel colour is in the map, since the palette was built from these same
                // pixels.
                rows[y][x] = indexOf.at({c.r, c.g, c.b, c.a});
            }
        }
    }

    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = info && WritePng(png, info, kind, width, height, palette, alphas, rows, out);
    // Runs before the throw, so the libpng structures are freed on failure too.
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!ok)
        throw std::runtime_error("libpng could not write the picture");
    return out;
}
