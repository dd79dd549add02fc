/*
 * Turns each shape into a test of whether a point lies inside it, and leaves it to
 * Canvas::FillShape to apply that test and the colour. Text takes another path: it blends the
 * glyph bitmaps from FontRenderer pixel by pixel. A Painter keeps no state besides the canvas
 * reference, so the order of calls alone decides what covers what.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>

#include "../builtin-images/FontRenderer.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// The right and bottom edges are excluded, so rectangles that touch share no point.
void Painter::Rect(double x, double y, double w, double h, Colour colour)
{
    canvas_.FillShape([=](double px, double py) { return px >= x && px < x + w && py >= y && py < y + h; },
                      colour);
}

void Painter::RoundRect(double x, double y, double w, double h, double radius, Colour colour)
{
    canvas_.FillShape(
        [=](double px, double py) {
            if (px < x || px >= x + w || py < y || py >= y + h)
                return false;
            // The nearest point of the rectangle shrunk by radius; only near a corner do both
            // coordinates differ from it. The radius may be at most half the shorter side, or
            // clamp's bounds cross. For 96 by 48 at the origin with radius 12, (2, 2) is about
            // 14.1 from (12, 12) and falls outside.
            const double cx = std::clamp(px, x + radius, x + w - radius);
            const double cy = std::clamp(py, y + radius, y + h - radius);
            return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
        },
        colour);
}

void Painter::Outline(double x, double y, double w, double h, double t, Colour colour)
{
    canvas_.FillShape(
        [=](double px, double py) {
            const bool outer = px >= x && px < x + w && py >= y && py < y + h;
            const bool inner = px >= x + t && px < x + w - t && py >= y + t && py < y + h - t;
            return outer && !inner;
        },
        colour);
}

void Painter::Circle(double cx, double cy, double r, Colour colour)
{
    canvas_.FillShape([=](double px, double py) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r; },
                      colour);
}

void Painter::Ring(double cx, double cy, double outer, double inner, Colour colour)
{
    canvas_.FillShape(
        [=](double px, double py) {
            const double d = (px - cx) * (px - cx) + (py - cy) * (py - cy);
            return d <= outer * outer && d >= inner * inner;
        },
        colour);
}

void Painter::Arc(double cx, double cy, double outer, double inner, double from, double to, Colour colour)
{
    canvas_.FillShape(
        [=](double px, double py) {
            const double d = (px - cx) * (px - cx) + (py - cy) * (py - cy);
            if (d > outer * outer || d < inner * inner)
                return false;
            // atan2 gives -180 to 180, shifted here to 0 to 360; from and to are expected in that
            // range. With from above to the arc passes through 0: 300 to 60 accepts 330 and 30.
            double angle = std::atan2(py - cy, px - cx) * 180.0 / kPi;
            if (angle < 0)
                angle += 360.0;
            return from <= to ? (angle >= from && angle <= to) : (angle >= from || angle <= to);
        },
        colour);
}

void Painter::Polygon(const std::vector<std::pair<double, double>>& points, Colour colour)
{
    canvas_.FillShape(
        [&](double px, double py) {
            bool inside = false;
            // Counts the edges crossed to the right of the point; an odd count means inside.
            // Starting j at the last point closes the outline. The > tests differ only on an edge
            // that spans py, so a horizontal edge never reaches the division.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const auto [xi, yi] = points[i];
                const auto [xj, yj] = points[j];
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                    inside = !inside;
            }
            return inside;
        },
        colour);
}

void Painter::Line(double x1, double y1, double x2, double y2, double thickness, Colour colour)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length2 = dx * dx + dy * dy;
    const double half = thickness / 2.0;
    canvas_.FillShape(
        [=](double px, double py) {
            // Position of the point's projection along the segment. Clamping it to 0..1 rounds the
            // ends, and a zero-length line becomes a dot.
            double t = length2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / length2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double ex = x1 + t * dx - px;
            const double ey = y1 + t * dy - py;
            return ex * ex + ey * ey <= half * half;
        },
        colour);
}

// Adds up the same advances as Text, so a caller can measure before placing. Each byte is taken as
// one character.
double Painter::TextWidth(const FontRenderer& font, const std::string& text)
{
    double width = 0;
    for (unsigned char c : text)
        width += font.Render(c).advance;
    return width;
}

double Painter::Text(const FontRenderer& font, const std::string& text, double x, double y, Colour colour)
{
    double pen = x;
    for (unsigned char c : text) {
        const RenderedGlyph glyph = font.Render(c);
        // The pen stays fractional and is rounded per glyph, so rounding errors don't add up along
        // the line.
        const int left = int(std::lround(pen)) + glyph.left;
        const int top = int(std::lround(y)) - glyph.top;
        for (int gy = 0; gy < glyph.rows; ++gy)
            for (int gx = 0; gx < glyph.width; ++gx)
                canvas_.Blend(left + gx, top + gy, colour, (glyph.at(gx, gy) * 16 + 127) / 255);
        pen += glyph.advance;
    }
    return pen;
}
