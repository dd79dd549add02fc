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
    // The colour alone (alpha read as 255): a clear leaves the frame's alpha
    // as the host made it.
    Rgba colourAt(int x, int y) const;
    // Pixels of [x1, x2) x [y1, y2) whose colour satisfies the test.
    template <class Test>
    int count(int x1, int y1, int x2, int y2, Test&& test) const
    {
        int found = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (test(colourAt(x, y)))
                    ++found;
        return found;
    }

private:
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
};

// True when each channel of a lies within tolerance of b.
bool Near(Rgba a, Rgba b, int tolerance = 2);

}  // namespace zntest
