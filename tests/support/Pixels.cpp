/*
 * Copies the frame out of OpenGL once, in the constructor, and answers pixel queries from that
 * copy, so later drawing does not change them.
 */
#include "tests/support/Pixels.h"

#include <GL/gl.h>

#include <cstdlib>

namespace zntest {

PixelReadback::PixelReadback(int width, int height)
    : width_(width), height_(height), rgba_(static_cast<size_t>(width) * height * 4)
{
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba_.data());
}

Rgba PixelReadback::at(int x, int y) const
{
    // The copy keeps GL's order, bottom row first: with height 4, y 0 reads stored row 3.
    size_t row = static_cast<size_t>(height_ - 1 - y);
    const uint8_t* p = &rgba_[(row * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Rgba PixelReadback::colourAt(int x, int y) const
{
    Rgba colour = at(x, y);
    colour.a = 255;
    return colour;
}

bool Near(Rgba a, Rgba b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace zntest
