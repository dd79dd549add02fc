/*
 * Encodes a finished Canvas as PNG, BMP, ICO or JPEG. PNG and JPEG go row by row through libpng
 * and libjpeg into an open FILE; an error in either library jumps back into the writer, which
 * frees the library's state and throws. BMP and ICO are assembled whole in a byte vector from
 * little-endian fields, then handed to WriteBytes in one piece. The two formats without alpha pass
 * each pixel through OverWhite first.
 */
#include "ImageFiles.h"

#include <png.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "../builtin-images/Canvas.h"

namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

FilePtr OpenForWriting(const std::string& path)
{
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file)
        throw std::runtime_error("cannot write " + path);
    return file;
}

// Straight alpha over white, so pictures without an alpha channel keep the
// look they have on a light background.
Colour OverWhite(Colour c)
{
    // Adding 127 before dividing by 255 rounds to the nearest value. Black at alpha 128 gives (0 +
    // 255 * 127 + 127) / 255 = 127, alpha 0 gives 255, and alpha 255 returns v unchanged.
    auto mix = [&](uint8_t v) { return uint8_t((v * c.a + 255 * (255 - c.a) + 127) / 255); };
    return Colour{mix(c.r), mix(c.g), mix(c.b), 255};
}

// Pushes the low byte first whatever the host's byte order, so 0x1234 is stored as 34 12. Bits
// above the low 16 are dropped.
void PutLe16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

// BITMAPINFOHEADER
void PutInfoHeader(std::vector<uint8_t>& out, int width, int height, int bits, uint32_t imageBytes)
{
    // The header's own size comes first, and the order of the fields is fixed by the format. A
    // positive height declares the rows bottom-up, which is why both callers loop from height - 1
    // down to 0.
    PutLe32(out, 40);
    PutLe32(out, uint32_t(width));
    PutLe32(out, uint32_t(height));
    PutLe16(out, 1);
    PutLe16(out, uint32_t(bits));
    PutLe32(out, 0);  // no compression
    PutLe32(out, imageBytes);
    PutLe32(out, 2835);  // 72 dpi
    PutLe32(out, 2835);
    PutLe32(out, 0);
    PutLe32(out, 0);
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// libpng requires that its error handler never returns. The jump lands at the setjmp in
// WritePngFile.
void PngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// The manager must stay the first member: libjpeg hands back only a pointer to it, and JpegError
// casts that pointer to the whole struct to reach the jump buffer.
struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1);
}

}  // namespace

void WritePngFile(const Canvas& canvas, const std::string& path)
{
    FilePtr file = OpenForWriting(path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One test covers both failures, since info stays null when png is null.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng could not start for " + path);
    }
    // Allocated before setjmp, so a later jump skips no destructor and the throw after it still
    // frees the row and closes the file.
    std::vector<png_byte> row(size_t(canvas.width()) * 4);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed on " + path);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(canvas.width()), png_uint_32(canvas.height()), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const Colour c = canvas.at(x, y);
            png_byte* p = &row[size_t(x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

void WriteBmpFile(const Canvas& canvas, const std::string& path)
{
    const int width = canvas.width();
    const int height = canvas.height();
    // Each BMP row is padded to a multiple of 4 bytes. Width 5 needs 15 bytes: (15 + 3) & ~3 = 16,
    // one byte of padding.
    const uint32_t stride = uint32_t(width * 3 + 3) & ~3u;
    const uint32_t imageBytes = stride * uint32_t(height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    // File size, a reserved field, then the offset of the pixels: 14 bytes of file header plus 40
    // of info header.
    PutLe32(out, 14 + 40 + imageBytes);
    PutLe32(out, 0);
    PutLe32(out, 14 + 40);
    PutInfoHeader(out, width, height, 24, imageBytes);
    for (int y = height - 1; y >= 0; --y) {  // bottom row first
        const size_t start = out.size();
        for (int x = 0; x < width; ++x) {
            const Colour c = OverWhite(canvas.at(x, y));
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        out.resize(start + stride, 0);
    }
    WriteBytes(path, out);
}

void WriteIcoFile(const Canvas& canvas, const std::string& path)
{
    const int width = canvas.width();
    const int height = canvas.height();
    if (width > 256 || height > 256)
        throw std::runtime_error("an icon is at most 256 pixels: " + path);
    // The mask has one bit per pixel, with rows padded to 32 bits: width 16 takes 4 bytes, width
    // 48 takes (79 / 32) * 4 = 8.
    const uint32_t maskStride = uint32_t((width + 31) / 32 * 4);
    const uint32_t colourBytes = uint32_t(width * height * 4);
    const uint32_t imageBytes = 40 + colourBytes + maskStride * uint32_t(height);
    std::vector<uint8_t> out;
    PutLe16(out, 0);  // reserved
    PutLe16(out, 1);  // icon
    PutLe16(out, 1);  // one image
    // The size fields are single bytes, and the format reads 0 as 256.
    out.push_back(uint8_t(width == 256 ? 0 : width));
    out.push_back(uint8_t(height == 256 ? 0 : height));
    out.push_back(0);  // no palette
    out.push_back(0);
    PutLe16(out, 1);   // planes
    PutLe16(out, 32);  // bits
    PutLe32(out, imageBytes);
    // Offset of the image data: the 6-byte file header plus one 16-byte directory entry.
    PutLe32(out, 6 + 16);
    // The image's header counts the colour rows and the mask rows together.
    PutInfoHeader(out, width, height * 2, 32, colourBytes + maskStride * uint32_t(height));
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Colour c = canvas.at(x, y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
            out.push_back(c.a);
        }
    }
    // A set mask bit means transparent, with the leftmost pixel in the highest bit. Pixel x = 10
    // is bit 0x80 >> 2 = 0x20 of byte 1. Alpha below 128 counts as transparent here, while the
    // colour rows keep the exact alpha.
    for (int y = height - 1; y >= 0; --y) {
        std::vector<uint8_t> mask(maskStride, 0);
        for (int x = 0; x < width; ++x)
            if (canvas.at(x, y).a < 128)
                mask[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), mask.begin(), mask.end());
    }
    WriteBytes(path, out);
}

void WriteJpegFile(const Canvas& canvas, const std::string& path, int quality)
{
    FilePtr file = OpenForWriting(path);
    // Zeroed so that jpeg_destroy_compress finds no memory manager to release if
    // jpeg_create_compress itself fails.
    jpeg_compress_struct info{};
    JpegFailure failure{};
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // through it. The default error_exit would end the process.
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = JpegError;
    std::vector<JSAMPLE> row(size_t(canvas.width()) * 3);
    if (setjmp(failure.jump)) {
        jpeg_destroy_compress(&info);
        throw std::runtime_error("libjpeg failed on " + path);
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = JDIMENSION(canvas.width());
    info.image_height = JDIMENSION(canvas.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Reads in_color_space, so that is set first. It also resets the quality, so jpeg_set_quality
    // has to follow it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const Colour c = OverWhite(canvas.at(x, y));
            row[size_t(x) * 3] = c.r;
            row[size_t(x) * 3 + 1] = c.g;
            row[size_t(x) * 3 + 2] = c.b;
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}
