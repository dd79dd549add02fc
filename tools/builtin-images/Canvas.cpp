/*
 * Draws shapes into a pixel buffer by sampling. FillShape counts how many sample points of each
 * pixel the shape covers and passes that count to Blend, which does the compositing; Fill and Set
 * overwrite without blending. Drawing outside the picture is ignored.
 */
#include "Canvas.h"

#include <cmath>

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * height, Colour{0, 0, 0, 0})
{
}

void Canvas::Fill(Colour colour)
{
    for (Colour& pixel : pixels_)
        pixel = colour;
}

void Canvas::Set(int x, int y, Colour colour)
{
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
        pixels_[size_t(y) * width_ + x] = colour;
}

void Canvas::Blend(int x, int y, Colour colour, int coverage16)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage16 <= 0)
        return;
    Colour& pixel = pixels_[size_t(y) * width_ + x];
    // Half coverage (8) of an opaque colour over an empty pixel gives source 0.5 and out 0.5: the
    // colour stays unchanged and the alpha becomes 128.
    const double source = colour.a / 255.0 * (coverage16 > 16 ? 16 : coverage16) / 16.0;
    const double below = pixel.a / 255.0;
    const double out = source + below * (1.0 - source);
    // Nothing visible results, and mix would divide by zero.
    if (out <= 0.0)
        return;
    auto mix = [&](uint8_t s, uint8_t d) {
        return uint8_t(std::lround((s * source + d * below * (1.0 - source)) / out));
    };
    pixel = Colour{mix(colour.r, pixel.r), mix(colour.g, pixel.g), mix(colour.b, pixel.b),
                   uint8_t(std::lround(out * 255.0))};
}

void Canvas::FillShape(const std::function<bool(double x, double y)>& inside, Colour colour)
{
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            int covered = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    covered += inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0) ? 1 : 0;
            Blend(x, y, colour, covered);
        }
    }
}
