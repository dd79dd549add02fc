/*
 * Compresses RGBA pixels to JPEG and streams the bytes to an ImageSink in 64 KiB chunks.
 * EncodeJPEG owns the buffers and the cleanup, while RunJpegEncode makes the libjpeg calls that
 * can jump out on an error. Both share one JpegWriteJob, which lives in EncodeJPEG's frame so that
 * its contents survive the jump. libjpeg calls back into the three destination functions as its
 * output buffer starts, fills and ends.
 */
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <new>
#include <string>

#include <jpeglib.h>
#include <jerror.h>

#include "engine/renderer/ImageEncoder.h"
#include "engine/renderer/ImageReport.h"
#include "engine/renderer/JpegErrorHandler.h"

namespace {

constexpr size_t kOutputChunk = 64 * 1024;

// libjpeg's destination manager (first, so the library's pointer is this
// object) passing full chunks to the sink.
struct JpegSinkDestination {
    jpeg_destination_mgr manager;
    ImageSink* sink;
    unsigned char* buffer;
};

JpegSinkDestination* DestinationOf(j_compress_ptr cinfo)
{
    return reinterpret_cast<JpegSinkDestination*>(cinfo->dest);
}

void InitDestination(j_compress_ptr cinfo)
{
    JpegSinkDestination* destination = DestinationOf(cinfo);
    destination->manager.next_output_byte = destination->buffer;
    destination->manager.free_in_buffer = kOutputChunk;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    JpegSinkDestination* destination = DestinationOf(cinfo);
    // Writes the whole chunk without looking at free_in_buffer, because libjpeg calls this only
    // when the buffer is full and does not promise that its counters are current here.
    if (!destination->sink->Write(destination->buffer, kOutputChunk)) {
        cinfo->err->msg_code = JERR_FILE_WRITE;
        // error_exit must not return: control goes back to the setjmp in RunJpegEncode.
        cinfo->err->error_exit(reinterpret_cast<j_common_ptr>(cinfo));
    }
    InitDestination(cinfo);
    // TRUE tells libjpeg the buffer was emptied; FALSE would suspend the compression.
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    JpegSinkDestination* destination = DestinationOf(cinfo);
    // The last chunk is usually partial: with 65000 of 65536 bytes still free, 536 are written.
    const size_t used = kOutputChunk - destination->manager.free_in_buffer;
    if (used > 0 && !destination->sink->Write(destination->buffer, used)) {
        cinfo->err->msg_code = JERR_FILE_WRITE;
        cinfo->err->error_exit(reinterpret_cast<j_common_ptr>(cinfo));
    }
}

struct JpegWriteJob {
    jpeg_compress_struct cinfo;
    JpegErrorHandler errors;
    JpegSinkDestination destination;
    bool created;
    unsigned char* row;
};

// Runs the library calls. Only plain data lives in this frame.
bool RunJpegEncode(JpegWriteJob& job, int quality, const unsigned char* rgba, uint32_t width,
                   uint32_t height)
{
    jpeg_compress_struct& cinfo = job.cinfo;
    cinfo.err = job.errors.Install();
    // Set before jpeg_create_compress, since that call can already fail and jump here.
    if (setjmp(job.errors.jump))
        return false;
    jpeg_create_compress(&cinfo);
    // Stays false if creation jumped out, so EncodeJPEG skips the destroy call.
    job.created = true;

    job.destination.manager.init_destination = InitDestination;
    job.destination.manager.empty_output_buffer = EmptyOutputBuffer;
    job.destination.manager.term_destination = TermDestination;
    cinfo.dest = &job.destination.manager;

    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space set first, as the defaults are chosen from it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);

    const size_t sourceRowBytes = size_t(width) * 4;
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (cinfo.next_scanline < height) {
        const unsigned char* source = rgba + sourceRowBytes * cinfo.next_scanline;
        for (uint32_t x = 0; x < width; ++x) {
            // Drops alpha: pixel 2 moves from source bytes 8 to 10 into row bytes 6 to 8.
            job.row[x * 3 + 0] = source[x * 4 + 0];
            job.row[x * 3 + 1] = source[x * 4 + 1];
            job.row[x * 3 + 2] = source[x * 4 + 2];
        }
        JSAMPROW row = job.row;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

}  // namespace

bool EncodeJPEG(ImageSink& sink, int quality, const unsigned char* rgba, uint32_t width,
                uint32_t height)
{
    if (!rgba || width == 0 || height == 0)
        return false;
    // Value-initialised, so the pointers are null and created is false on whichever path reaches
    // the cleanup.
    JpegWriteJob job{};
    job.destination.sink = &sink;
    job.destination.buffer = new (std::nothrow) unsigned char[kOutputChunk];
    job.row = new (std::nothrow) unsigned char[size_t(width) * 3];
    bool ok = false;
    if (job.destination.buffer && job.row)
        ok = RunJpegEncode(job, quality, rgba, width, height);
    if (job.created)
        jpeg_destroy_compress(&job.cinfo);
    delete[] job.destination.buffer;
    delete[] job.row;
    if (job.errors.failed)
        ImageWarning("JPEG Error: " + std::to_string(job.errors.code));
    return ok;
}
