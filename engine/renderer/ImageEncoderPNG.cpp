/*
 * Writes RGBA pixels as an 8-bit PNG to an ImageSink. EncodePNG creates and destroys the libpng
 * structures, and RunPngEncode does the work that may end in a jump. PngWriteJob carries the sink
 * to the write callback and keeps the row table reachable for cleanup after such a jump.
 */
#include <png.h>

#include <new>

#include "engine/renderer/ImageEncoder.h"

namespace {

struct PngWriteJob {
    ImageSink* sink = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytep* rows = nullptr;
};

void PngError(png_structp png, png_const_charp)
{
    // libpng requires its error function not to return; this lands at the setjmp in RunPngEncode.
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngWriteBytes(png_structp png, png_bytep bytes, size_t count)
{
    auto* job = static_cast<PngWriteJob*>(png_get_io_ptr(png));
    if (!job->sink->Write(bytes, count))
        png_error(png, "the sink refused the bytes");
}

// Does nothing, but has to be passed: given null, libpng would use its own flush, which treats the
// io pointer as a FILE.
void PngFlush(png_structp) {}

// Runs the libpng calls. Only plain data lives in this frame.
bool RunPngEncode(PngWriteJob& job, uint32_t width, uint32_t height, const unsigned char* rgba)
{
    if (setjmp(png_jmpbuf(job.png)))
        return false;
    png_set_write_fn(job.png, &job, PngWriteBytes, PngFlush);
    png_set_IHDR(job.png, job.info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    job.rows = new (std::nothrow) png_bytep[height];
    if (!job.rows)
        return false;
    const size_t rowBytes = size_t(width) * 4;
    // The rows point into the caller's pixels without a copy: at width 100, row 3 starts at byte
    // 1200.
    for (uint32_t y = 0; y < height; ++y)
        job.rows[y] = const_cast<png_bytep>(rgba + rowBytes * y);
    png_set_rows(job.png, job.info, job.rows);
    png_write_png(job.png, job.info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

}  // namespace

bool EncodePNG(ImageSink& sink, uint32_t width, uint32_t height, const unsigned char* rgba)
{
    if (!rgba || width == 0 || height == 0)
        return false;
    PngWriteJob job;
    job.sink = &sink;
    job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!job.png)
        return false;
    job.info = png_create_info_struct(job.png);
    const bool ok = job.info && RunPngEncode(job, width, height, rgba);
    png_destroy_write_struct(&job.png, job.info ? &job.info : nullptr);
    // The row table was allocated here, not by libpng, so destroying the structures leaves it to
    // be freed.
    delete[] job.rows;
    return ok;
}
