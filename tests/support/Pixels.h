#pragma once
#include <cstdint>
#include <vector>

namespace zntest {

struct Rgba {
    uint8_t r, g, b, a;
};

// Reads the current read buffer back as RGBA8, rows from the top of the
// picture down (GL gives them bottom-up).
class PixelReadback {
public:
    PixelReadback(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // x from the left, y from the top.
    Rgba at(int x, int y) const;

private:
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
};

// True when each channel of a lies within tolerance of b.
bool Near(Rgba a, Rgba b, int tolerance = 2);

}  // namespace zntest
