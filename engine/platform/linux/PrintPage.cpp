/*
 * Draws a print job's RGBA picture with cairo, stretched into the rectangle that
 * PlacePrintedPicture works out. Draw paints on whatever cairo context it is given, going through
 * a temporary surface that it owns and destroys. Render makes a white image surface, has Draw
 * paint on it and repacks the pixels as RGBA bytes.
 */
#include "engine/platform/linux/PrintPage.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>

#include "engine/platform/PrintLayout.h"

namespace {

// The picture as a cairo surface without alpha (cairo's RGB24 is one 32-bit
// word a pixel, 0x00RRGGBB); null when it cannot be made.
cairo_surface_t* PictureSurface(const PrintJob& job)
{
    const std::size_t pixelCount = std::size_t(job.width) * std::size_t(job.height);
    // A buffer shorter than four bytes a pixel would be read past its end below, and cairo's image
    // surfaces take no side above 32767.
    if (pixelCount == 0 || job.rgba.size() < pixelCount * 4 || job.width > 32767 || job.height > 32767)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(job.width), int(job.height));
    // cairo reports failure through the status of the surface it returns, not through a null
    // pointer.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Writing pixels behind cairo's back needs a flush before and mark_dirty after, or cairo may
    // use stale contents.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* source = job.rgba.data();
    for (std::uint32_t y = 0; y < job.height; ++y) {
        // Rows start a stride apart, which cairo chooses and which may exceed width * 4; the
        // source rows follow each other without gaps.
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
        for (std::uint32_t x = 0; x < job.width; ++x, source += 4)
            row[x] = (std::uint32_t(source[0]) << 16) | (std::uint32_t(source[1]) << 8) | source[2];
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

} // namespace

void PrintPage::Draw(cairo_t* cairo, double pageWidth, double pageHeight, const PrintJob& job)
{
    const PrintPlacement place = PlacePrintedPicture(pageWidth, pageHeight, job.width, job.height, job.sizePercent);
    // An empty place would also make the scale below zero, which cairo treats as an error.
    if (place.width <= 0.0 || place.height <= 0.0)
        return;
    cairo_surface_t* picture = PictureSurface(job);
    if (!picture)
        return;
    cairo_save(cairo);
    cairo_rectangle(cairo, place.margin, place.margin, place.width, place.height);
    // The padded source has no outer edge, so without this clip the paint would cover the whole
    // page.
    cairo_clip(cairo);
    cairo_translate(cairo, place.margin, place.margin);
    // The scale comes after the translation so that the margin stays in page units. A picture 200
    // pixels wide placed 100 units wide gets a factor of 0.5.
    cairo_scale(cairo, place.width / double(job.width), place.height / double(job.height));
    cairo_set_source_surface(cairo, picture, 0.0, 0.0);
    // Edge pixels repeat past the picture's border so its edges are not
    // blended with nothing while being stretched.
    cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_GOOD);
    cairo_paint(cairo);
    // Takes back the clip, translation, scale and source, leaving the caller's context as it was.
    cairo_restore(cairo);
    cairo_surface_destroy(picture);
}

std::vector<unsigned char> PrintPage::Render(const PrintJob& job, int pageWidth, int pageHeight)
{
    std::vector<unsigned char> page;
    if (pageWidth <= 0 || pageHeight <= 0)
        return page;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pageWidth, pageHeight);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return page;
    }
    cairo_t* cairo = cairo_create(surface);
    cairo_set_source_rgb(cairo, 1.0, 1.0, 1.0);
    cairo_paint(cairo);
    Draw(cairo, pageWidth, pageHeight, job);
    cairo_destroy(cairo);
    // Drawing must have reached the pixels before they are read directly.
    cairo_surface_flush(surface);

    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    page.resize(std::size_t(pageWidth) * std::size_t(pageHeight) * 4);
    unsigned char* out = page.data();
    for (int y = 0; y < pageHeight; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
        for (int x = 0; x < pageWidth; ++x, out += 4) {
            // Shifting the whole word gives the same bytes on either byte order: 0x00123456 yields
            // 0x12, 0x34, 0x56.
            out[0] = static_cast<unsigned char>(row[x] >> 16);
            out[1] = static_cast<unsigned char>(row[x] >> 8);
            out[2] = static_cast<unsigned char>(row[x]);
            out[3] = 255;
        }
    }
    cairo_surface_destroy(surface);
    return page;
}
