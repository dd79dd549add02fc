#pragma once
// An RGBA picture (straight alpha, rows from the top) that the built-in
// pictures are drawn on. Edges are antialiased with 4 x 4 samples a pixel,
// so every blend uses one of 17 coverage levels and the finished pictures
// keep few enough colours for a palette.

#include <cstdint>
#include <functional>
#include <vector>

struct Colour {
    uint8_t r, g, b, a;
    bool operator==(const Colour&) const = default;
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Colour at(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
    const std::vector<Colour>& pixels() const { return pixels_; }

    void Fill(Colour colour);
    // Composites colour over every pixel, weighted by how many of its 16
    // sample points (in pixel coordinates) lie inside the shape.
    void FillShape(const std::function<bool(double x, double y)>& inside, Colour colour);
    // Composites colour over one pixel with a coverage of 0-16.
    void Blend(int x, int y, Colour colour, int coverage16);
    // Sets one pixel outright.
    void Set(int x, int y, Colour colour);

private:
    int width_;
    int height_;
    std::vector<Colour> pixels_;
};
