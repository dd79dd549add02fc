/*
 * Fills images from the root window of an X display or from a PNG file, and searches them for
 * colours. Both sources end up as the same packed RGB rows, top row first, which WritePng hands to
 * libpng unchanged. The searches clip their rectangle first, because at() does no bounds check.
 * Capture and ReadPng report failure as an empty image.
 */
#include "tests/support/gui/ScreenCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace zntest {

namespace {

bool Near(Rgb8 a, Rgb8 b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Cuts the area down to the image. At image width 100, x -5 with width 20 becomes x 0 with width
// 15. An area wholly outside gets a width or height of 0, so loops over it do nothing.
ScreenRect Clip(const ScreenRect& area, int width, int height)
{
    const int x0 = std::max(0, area.x);
    const int y0 = std::max(0, area.y);
    const int x1 = std::min(width, area.x + area.width);
    const int y1 = std::min(height, area.y + area.height);
    return ScreenRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Counts the zero bits below the lowest set bit: 0xFF00 gives 8. The test for a zero mask keeps
// the loop from running forever.
int ShiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

int ScreenImage::CountColour(const ScreenRect& area, Rgb8 colour, int tolerance) const
{
    const ScreenRect r = Clip(area, width_, height_);
    int count = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            count += Near(at(x, y), colour, tolerance) ? 1 : 0;
    return count;
}

ScreenRect ScreenImage::FindColour(const ScreenRect& area, Rgb8 colour, int tolerance) const
{
    const ScreenRect r = Clip(area, width_, height_);
    // The box starts inside out, so the first match sets all four edges, and x1 stays -1 when
    // nothing matches.
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            if (Near(at(x, y), colour, tolerance)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return ScreenRect{};
    // Both edges are inclusive, hence the + 1: matches from x 3 to x 7 give width 5.
    return ScreenRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

int ScreenImage::CountDark(const ScreenRect& area, int threshold) const
{
    const ScreenRect r = Clip(area, width_, height_);
    int count = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
            const Rgb8 c = at(x, y);
            // A channel equal to the threshold does not count as dark.
            count += c.r < threshold && c.g < threshold && c.b < threshold ? 1 : 0;
        }
    return count;
}

ScreenImage ScreenImage::Capture(const std::string& displayName)
{
    ScreenImage image;
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return image;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* shot = XGetImage(display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes,
                             ZPixmap);
    if (shot) {
        image.width_ = shot->width;
        image.height_ = shot->height;
        image.pixels_.resize(size_t(shot->width) * size_t(shot->height));
        // The channel positions depend on the display's visual, so they come from its masks. With
        // red mask 0xFF0000 the shift is 16, and pixel 0x123456 gives red 0x12.
        const int rs = ShiftOf(shot->red_mask), gs = ShiftOf(shot->green_mask), bs = ShiftOf(shot->blue_mask);
        for (int y = 0; y < shot->height; ++y)
            for (int x = 0; x < shot->width; ++x) {
                const unsigned long p = XGetPixel(shot, x, y);
                image.pixels_[size_t(y) * size_t(shot->width) + size_t(x)] =
                    Rgb8{uint8_t((p & shot->red_mask) >> rs), uint8_t((p & shot->green_mask) >> gs),
                         uint8_t((p & shot->blue_mask) >> bs)};
            }
        XDestroyImage(shot);
    }
    XCloseDisplay(display);
    return image;
}

bool ScreenImage::WritePng(const std::string& path) const
{
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = png_uint_32(width_);
    out.height = png_uint_32(height_);
    out.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows are packed, which fits the three-byte Rgb8.
    return png_image_write_to_file(&out, path.c_str(), 0, pixels_.data(), 0, nullptr) != 0;
}

ScreenImage ScreenImage::ReadPng(const std::string& path)
{
    ScreenImage image;
    png_image in{};
    in.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&in, path.c_str()))
        return image;
    // Must stand between the two read calls: the first fills in the file's own format, and the
    // second converts to the one asked for here.
    in.format = PNG_FORMAT_RGB;
    image.width_ = int(in.width);
    image.height_ = int(in.height);
    image.pixels_.resize(size_t(in.width) * in.height);
    if (!png_image_finish_read(&in, nullptr, image.pixels_.data(), 0, nullptr)) {
        png_image_free(&in);
        // A new image, because the other one already has its size and pixels set.
        return ScreenImage{};
    }
    return image;
}

}  // namespace zntest
