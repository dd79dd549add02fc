#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>
#include <string>

#include <jpeglib.h>
#include <jerror.h>

#include "engine/renderer/ImageDecoder.h"
#include "engine/renderer/ImageReport.h"
#include "engine/renderer/JpegErrorHandler.h"

namespace {

// A progressive file can hold any number of scans, each a pass over the
// whole coefficient buffer; real pictures use about ten.
constexpr int kMaxScans = 1000;
// Rows a sink is handed at once.
constexpr uint32_t kSinkBandRows = 32;

struct JpegReadJob {
    const unsigned char* data = nullptr;
    size_t size = 0;
    ImageLimits limits;
    jpeg_decompress_struct cinfo;
    JpegErrorHandler errors;
    jpeg_progress_mgr progress;
    bool created = false;
    bool rgba = false;  // four bytes a pixel with alpha 255, else RGB
    ImageRowSink* sink = nullptr;  // takes the rows band by band (RGBA)
    bool declined = false;         // the sink did not want the picture
    unsigned char* pixels = nullptr;
    unsigned char* cmykRow = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
};

void LimitScans(j_common_ptr cinfo)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decompress->input_scan_number > kMaxScans) {
        cinfo->err->msg_code = JERR_NOTIMPL;
        cinfo->err->error_exit(cinfo);
    }
}

// Four-component JPEG is CMYK, or YCCK which the library turns into CMYK.
// Files written with an Adobe marker store the inks inverted (0 = full ink),
// which is how nearly all of them come. The target takes 3 or 4 bytes a
// pixel (the fourth, alpha, is 255).
void CmykRowToRgb(const unsigned char* cmyk, unsigned char* rgb, uint32_t width, bool inverted, uint32_t step)
{
    for (uint32_t x = 0; x < width; ++x, cmyk += 4, rgb += step) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        rgb[0] = static_cast<unsigned char>((c * k + 127) / 255);
        rgb[1] = static_cast<unsigned char>((m * k + 127) / 255);
        rgb[2] = static_cast<unsigned char>((y * k + 127) / 255);
        if (step == 4)
            rgb[3] = 255;
    }
}

// Runs the library calls. Only plain data lives in this frame.
bool RunJpegDecode(JpegReadJob& job)
{
    jpeg_decompress_struct& cinfo = job.cinfo;
    cinfo.err = job.errors.Install();
    if (setjmp(job.errors.jump))
        return false;
    jpeg_create_decompress(&cinfo);
    job.created = true;

    job.progress.progress_monitor = LimitScans;
    cinfo.progress = &job.progress;
    jpeg_mem_src(&cinfo, job.data, static_cast<unsigned long>(job.size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    if (!job.limits.Allows(cinfo.image_width, cinfo.image_height))
        return false;
    if (job.sink && !job.sink->Begin(cinfo.image_width, cinfo.image_height)) {
        job.declined = true;
        return false;
    }
    // Progressive decoding keeps every coefficient in memory; bound it by
    // what a picture within the limits can need.
    cinfo.mem->max_memory_to_use = static_cast<long>(
        (uint64_t(64) << 20) + uint64_t(cinfo.image_width) * cinfo.image_height * 8);

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // Grey and colour pictures both come out RGB, or straight as RGBA with
    // alpha 255 (the library's own converters write it, so no second pass
    // over the picture is needed); the library refuses any other component
    // layout with an error.
    cinfo.out_color_space = cmyk ? JCS_CMYK : (job.rgba ? JCS_EXT_RGBA : JCS_RGB);
    jpeg_start_decompress(&cinfo);

    const uint32_t width = cinfo.output_width;
    const uint32_t height = cinfo.output_height;
    const int components = cinfo.output_components;
    const uint32_t step = job.rgba ? 4 : 3;
    if (!job.limits.Allows(width, height) || components != int(cmyk ? 4 : step))
        return false;

    // A sink takes the picture a band of rows at a time, so the whole
    // picture is never held here.
    const size_t rowBytes = size_t(width) * step;
    const uint32_t heldRows = job.sink ? std::min<uint32_t>(kSinkBandRows, height) : height;
    job.pixels = new (std::nothrow) unsigned char[rowBytes * heldRows];
    if (!job.pixels)
        return false;
    if (cmyk) {
        job.cmykRow = new (std::nothrow) unsigned char[size_t(width) * 4];
        if (!job.cmykRow)
            return false;
    }
    while (cinfo.output_scanline < height) {
        const uint32_t first = cinfo.output_scanline;
        const uint32_t held = first % heldRows;
        unsigned char* row = job.pixels + rowBytes * held;
        JSAMPROW target = cmyk ? job.cmykRow : row;
        if (jpeg_read_scanlines(&cinfo, &target, 1) != 1)
            return false;
        if (cmyk)
            CmykRowToRgb(job.cmykRow, row, width, cinfo.saw_Adobe_marker, step);
        if (job.sink && (held + 1 == heldRows || first + 1 == height))
            job.sink->Rows(first - held, held + 1, job.pixels);
    }
    jpeg_finish_decompress(&cinfo);
    job.width = width;
    job.height = height;
    return true;
}

}  // namespace

namespace {

bool DecodeJpeg(const unsigned char* data, size_t size, DecodedImage& out, const ImageLimits& limits, bool rgba)
{
    out.Clear();
    if (!data || size == 0)
        return false;

    JpegReadJob job{};
    job.data = data;
    job.size = size;
    job.limits = limits;
    job.rgba = rgba;
    const bool ok = RunJpegDecode(job);
    if (job.created)
        jpeg_destroy_decompress(&job.cinfo);
    delete[] job.cmykRow;
    if (!ok) {
        delete[] job.pixels;
        if (job.errors.failed)
            ImageWarning("JPEG Error: " + std::to_string(job.errors.code));
        return false;
    }
    out.width = job.width;
    out.height = job.height;
    out.hasAlpha = rgba ? 1 : 0;
    out.opaque = true;
    out.pixels.reset(job.pixels);
    return true;
}

}  // namespace

bool DecodeJPEGBytes(const unsigned char* data, size_t size, DecodedImage& out, const ImageLimits& limits)
{
    return DecodeJpeg(data, size, out, limits, false);
}

bool DecodeJPEGBytesRgba(const unsigned char* data, size_t size, DecodedImage& out, const ImageLimits& limits)
{
    return DecodeJpeg(data, size, out, limits, true);
}

RowDecode DecodeJPEGRowsRgba(const unsigned char* data, size_t size, ImageRowSink& sink, const ImageLimits& limits)
{
    if (!data || size == 0)
        return RowDecode::Failed;
    JpegReadJob job{};
    job.data = data;
    job.size = size;
    job.limits = limits;
    job.rgba = true;
    job.sink = &sink;
    const bool ok = RunJpegDecode(job);
    if (job.created)
        jpeg_destroy_decompress(&job.cinfo);
    delete[] job.cmykRow;
    delete[] job.pixels;
    if (ok)
        return RowDecode::Done;
    if (job.declined)
        return RowDecode::Declined;
    if (job.errors.failed)
        ImageWarning("JPEG Error: " + std::to_string(job.errors.code));
    return RowDecode::Failed;
}
