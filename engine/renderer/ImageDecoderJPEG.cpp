#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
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

struct JpegReadJob {
    const unsigned char* data = nullptr;
    size_t size = 0;
    ImageLimits limits;
    jpeg_decompress_struct cinfo;
    JpegErrorHandler errors;
    jpeg_progress_mgr progress;
    bool created = false;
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
// which is how nearly all of them come.
void CmykRowToRgb(const unsigned char* cmyk, unsigned char* rgb, uint32_t width, bool inverted)
{
    for (uint32_t x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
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
    // Progressive decoding keeps every coefficient in memory; bound it by
    // what a picture within the limits can need.
    cinfo.mem->max_memory_to_use = static_cast<long>(
        (uint64_t(64) << 20) + uint64_t(cinfo.image_width) * cinfo.image_height * 8);

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // Grey and colour pictures both come out RGB; the library refuses any
    // other component layout with an error.
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);

    const uint32_t width = cinfo.output_width;
    const uint32_t height = cinfo.output_height;
    const int components = cinfo.output_components;
    if (!job.limits.Allows(width, height) || components != (cmyk ? 4 : 3))
        return false;

    const size_t rowBytes = size_t(width) * 3;
    job.pixels = new (std::nothrow) unsigned char[rowBytes * height];
    if (!job.pixels)
        return false;
    if (cmyk) {
        job.cmykRow = new (std::nothrow) unsigned char[size_t(width) * 4];
        if (!job.cmykRow)
            return false;
    }
    while (cinfo.output_scanline < height) {
        unsigned char* row = job.pixels + rowBytes * cinfo.output_scanline;
        JSAMPROW target = cmyk ? job.cmykRow : row;
        if (jpeg_read_scanlines(&cinfo, &target, 1) != 1)
            return false;
        if (cmyk)
            CmykRowToRgb(job.cmykRow, row, width, cinfo.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&cinfo);
    job.width = width;
    job.height = height;
    return true;
}

}  // namespace

bool DecodeJPEGBytes(const unsigned char* data, size_t size, DecodedImage& out,
                     const ImageLimits& limits)
{
    out.Clear();
    if (!data || size == 0)
        return false;

    JpegReadJob job{};
    job.data = data;
    job.size = size;
    job.limits = limits;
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
    out.hasAlpha = 0;
    out.pixels.reset(job.pixels);
    return true;
}
