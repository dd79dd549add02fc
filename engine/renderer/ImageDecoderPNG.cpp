#include <png.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "engine/renderer/ImageDecoder.h"
#include "engine/renderer/ImageReport.h"

namespace {

// Everything the decode touches between setjmp and a possible longjmp lives
// here, owned by the caller, so a long jump leaves nothing to unwind: the
// caller frees whatever was allocated.
struct PngReadJob {
    const unsigned char* data = nullptr;
    size_t size = 0;
    size_t position = 0;
    ImageLimits limits;
    png_structp png = nullptr;
    png_infop info = nullptr;
    unsigned char* pixels = nullptr;
    png_bytep* rows = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    int colorType = -1;
    bool unsupportedColorType = false;
};

void PngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// No allocation libpng makes for a picture the engine can load comes near
// this: rows are at most a few hundred kilobytes and the pixels themselves
// go to the engine's own buffer. Text and profile chunks, though, are read
// into a buffer of the size the file claims, which libpng also clears: a
// forged length in a file of a hundred bytes would cost gigabytes.
constexpr png_alloc_size_t kLargestLibpngAllocation = png_alloc_size_t(16) << 20;

png_voidp PngAllocate(png_structp, png_alloc_size_t size)
{
    return size <= kLargestLibpngAllocation ? std::malloc(size) : nullptr;
}

void PngFree(png_structp, png_voidp memory)
{
    std::free(memory);
}

void PngReadBytes(png_structp png, png_bytep out, size_t count)
{
    auto* job = static_cast<PngReadJob*>(png_get_io_ptr(png));
    if (count > job->size - job->position)
        png_error(png, "read past the end of the data");
    std::memcpy(out, job->data + job->position, count);
    job->position += count;
}

// Runs the libpng calls. Only plain data lives in this frame.
bool RunPngDecode(PngReadJob& job)
{
    if (setjmp(png_jmpbuf(job.png)))
        return false;

    png_set_read_fn(job.png, &job, PngReadBytes);
    png_set_user_limits(job.png, job.limits.maxSide, job.limits.maxSide);
    // Ancillary chunks (text, profiles) may not make libpng allocate much.
    png_set_chunk_malloc_max(job.png, 8u << 20);
    png_set_chunk_cache_max(job.png, 256);
    png_read_info(job.png, job.info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(job.png, job.info, &width, &height, &bitDepth, &colorType, nullptr, nullptr,
                 nullptr);
    if (!job.limits.Allows(width, height))
        return false;

    // 16-bit samples to 8, low-bit samples one to a byte, palettes to RGB,
    // low-bit grey to 8 bits, a transparency chunk to an alpha channel;
    // grey is widened to RGB as the engine's layout wants it.
    png_set_strip_16(job.png);
    png_set_packing(job.png);
    png_set_expand(job.png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0)
        png_set_gray_to_rgb(job.png);
    png_set_interlace_handling(job.png);
    png_read_update_info(job.png, job.info);

    job.colorType = png_get_color_type(job.png, job.info);
    const unsigned channels = png_get_channels(job.png, job.info);
    const bool rgb = job.colorType == PNG_COLOR_TYPE_RGB && channels == 3;
    const bool rgba = job.colorType == PNG_COLOR_TYPE_RGB_ALPHA && channels == 4;
    if ((!rgb && !rgba) || png_get_bit_depth(job.png, job.info) != 8) {
        job.unsupportedColorType = true;
        return false;
    }
    const size_t rowBytes = size_t(width) * channels;
    if (png_get_rowbytes(job.png, job.info) != rowBytes)
        return false;

    job.pixels = new (std::nothrow) unsigned char[rowBytes * height];
    job.rows = new (std::nothrow) png_bytep[height];
    if (!job.pixels || !job.rows)
        return false;
    for (png_uint_32 y = 0; y < height; ++y)
        job.rows[y] = job.pixels + rowBytes * y;
    png_read_image(job.png, job.rows);

    job.width = width;
    job.height = height;
    return true;
}

}  // namespace

bool DecodePNGBytes(const unsigned char* data, size_t size, DecodedImage& out,
                    const ImageLimits& limits)
{
    out.Clear();
    if (!data || size == 0)
        return false;

    PngReadJob job;
    job.data = data;
    job.size = size;
    job.limits = limits;
    job.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning, nullptr,
                                       PngAllocate, PngFree);
    if (!job.png)
        return false;
    job.info = png_create_info_struct(job.png);
    bool ok = job.info && RunPngDecode(job);
    png_destroy_read_struct(&job.png, job.info ? &job.info : nullptr, nullptr);
    delete[] job.rows;

    if (!ok) {
        delete[] job.pixels;
        if (job.unsupportedColorType)
            ImageWarning("Color type " + std::to_string(job.colorType) + " not supported");
        return false;
    }
    out.width = job.width;
    out.height = job.height;
    out.hasAlpha = job.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 1 : 0;
    out.pixels.reset(job.pixels);
    return true;
}

bool DecodePNGMemory(const unsigned char* data, size_t size, uint32_t& width, uint32_t& height,
                     uint8_t& hasAlpha, unsigned char*& pixels)
{
    DecodedImage image;
    if (!DecodePNGBytes(data, size, image))
        return false;
    width = image.width;
    height = image.height;
    hasAlpha = image.hasAlpha;
    pixels = image.pixels.release();
    return true;
}
