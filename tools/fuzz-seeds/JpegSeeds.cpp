// JPEG seeds: baseline and progressive colour pictures at the usual chroma
// samplings, greyscale, CMYK, restart markers, optimised tables, and a cut
// file.

#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "SeedSet.h"

namespace {

// Filled by position like a parameter list, so new fields belong at the end. The default 24x17 is
// no multiple of the 16x16 block that 4:2:0 codes at a time, which gives partial blocks at the
// right and bottom edges.
struct JpegSpec {
    J_COLOR_SPACE space = JCS_RGB;
    bool progressive = false;
    int hSampling = 2;  // luma sampling factors: 2x2 is 4:2:0, 1x1 is 4:4:4
    int vSampling = 2;
    int restartRows = 0;
    bool optimise = false;
    int width = 24;
    int height = 17;
    int quality = 75;
};

// libjpeg requires error_exit not to return, and its default handler ends the process. Throwing
// turns the error into an exception instead.
[[noreturn]] void Fail(j_common_ptr)
{
    throw std::runtime_error("libjpeg");
}

Bytes Encode(const JpegSpec& spec)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    // Set before jpeg_create_compress, which may already report errors through it.
    cinfo.err = jpeg_std_error(&error);
    error.error_exit = Fail;
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the memory itself and leaves it to us to free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(spec.width);
    cinfo.image_height = JDIMENSION(spec.height);
    cinfo.input_components = spec.space == JCS_GRAYSCALE ? 1 : spec.space == JCS_CMYK ? 4 : 3;
    cinfo.in_color_space = spec.space;
    // Reads the input colour space, so that must be set first. It also resets the parameters, so
    // the settings below must follow it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, spec.quality, TRUE);
    // Only the first component is changed, the others keep factor 1. With 2x1 the chroma has half
    // the width but full height, which is 4:2:2.
    if (spec.space != JCS_GRAYSCALE) {
        cinfo.comp_info[0].h_samp_factor = spec.hSampling;
        cinfo.comp_info[0].v_samp_factor = spec.vSampling;
    }
    cinfo.restart_in_rows = spec.restartRows;
    cinfo.optimize_coding = spec.optimise ? TRUE : FALSE;
    // The scan script depends on the components chosen by the defaults, and must be in place
    // before compression starts.
    if (spec.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    const int components = cinfo.input_components;
    Bytes row(size_t(spec.width) * size_t(components));
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < spec.width; ++x)
            for (int c = 0; c < components; ++c)
                row[size_t(x * components + c)] = static_cast<unsigned char>((x * 13 + y * 29 + c * 71) & 255);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Buffer and size are final only after jpeg_finish_compress, and the bytes must be copied
    // before the free below.
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

} // namespace

void WriteJpegSeeds(const std::filesystem::path& root)
{
    SeedSet seeds(root, "jpeg");
    seeds.Add("baseline-420.jpg", Encode({}));
    seeds.Add("baseline-444.jpg", Encode({JCS_RGB, false, 1, 1}));
    seeds.Add("baseline-422.jpg", Encode({JCS_RGB, false, 2, 1}));
    seeds.Add("progressive-420.jpg", Encode({JCS_RGB, true}));
    seeds.Add("progressive-444.jpg", Encode({JCS_RGB, true, 1, 1}));
    seeds.Add("grey.jpg", Encode({JCS_GRAYSCALE}));
    seeds.Add("grey-progressive.jpg", Encode({JCS_GRAYSCALE, true}));
    seeds.Add("cmyk.jpg", Encode({JCS_CMYK, false, 1, 1}));
    seeds.Add("restarts-optimised.jpg", Encode({JCS_RGB, false, 2, 2, 1, true}));
    seeds.Add("one-pixel.jpg", Encode({JCS_RGB, false, 2, 2, 0, false, 1, 1}));
    seeds.Add("quality-100.jpg", Encode({JCS_RGB, false, 1, 1, 0, false, 8, 8, 100}));
    // A progressive file spreads the picture over several scans, so the cut loses later scan data
    // and the end marker.
    const Bytes whole = Encode({JCS_RGB, true, 2, 2, 0, false, 40, 30});
    seeds.Add("cut-short.jpg", Bytes(whole.begin(), whole.begin() + long(whole.size() / 2)));
}
