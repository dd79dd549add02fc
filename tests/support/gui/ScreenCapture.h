#pragma once
// Screen pixels of an X display, for GUI tests: the whole screen read back
// as RGB, written to PNG, and searched for colours in regions.

#include <cstdint>
#include <string>
#include <vector>

namespace zntest {

struct Rgb8 {
    uint8_t r = 0, g = 0, b = 0;
};

static_assert(sizeof(Rgb8) == 3, "rows of RGB bytes");

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class ScreenImage {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    Rgb8 at(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
    bool empty() const { return pixels_.empty(); }

    // Pixels within `tolerance` per channel of the colour inside the rectangle
    // (clipped to the image).
    int CountColour(const ScreenRect& area, Rgb8 colour, int tolerance = 2) const;
    // The bounding box of those pixels; width 0 when there are none.
    ScreenRect FindColour(const ScreenRect& area, Rgb8 colour, int tolerance = 2) const;
    // Pixels darker than the threshold on every channel.
    int CountDark(const ScreenRect& area, int threshold) const;
    bool WritePng(const std::string& path) const;

    // The whole root window of the display (":N"); empty on failure.
    static ScreenImage Capture(const std::string& display);
    // Reads back a PNG written by WritePng (or any RGB/RGBA PNG).
    static ScreenImage ReadPng(const std::string& path);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb8> pixels_;
};

}  // namespace zntest
