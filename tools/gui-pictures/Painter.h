#pragma once
// Flat shapes on a Canvas: the drawing vocabulary of the editor's pictures.

#include <string>
#include <utility>
#include <vector>

#include "../builtin-images/Canvas.h"
#include "SignatureColours.h"

class FontRenderer;

class Painter {
public:
    explicit Painter(Canvas& canvas) : canvas_(canvas) {}

    void Rect(double x, double y, double w, double h, Colour colour);
    void RoundRect(double x, double y, double w, double h, double radius, Colour colour);
    // A frame of the given thickness inside the rectangle.
    void Outline(double x, double y, double w, double h, double thickness, Colour colour);
    void Circle(double cx, double cy, double radius, Colour colour);
    void Ring(double cx, double cy, double outer, double inner, Colour colour);
    // A ring's part between two angles (degrees, clockwise from the x axis).
    void Arc(double cx, double cy, double outer, double inner, double from, double to, Colour colour);
    void Polygon(const std::vector<std::pair<double, double>>& points, Colour colour);
    void Line(double x1, double y1, double x2, double y2, double thickness, Colour colour);
    // Text with its baseline at y; returns the pen position after it.
    double Text(const FontRenderer& font, const std::string& text, double x, double y, Colour colour);
    static double TextWidth(const FontRenderer& font, const std::string& text);

private:
    Canvas& canvas_;
};

constexpr Colour Solid(gui_pictures::Rgb c)
{
    return Colour{c.r, c.g, c.b, 255};
}
