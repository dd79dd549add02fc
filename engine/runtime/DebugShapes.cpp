#include "engine/runtime/DebugShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/RoundToEven.h"

namespace {

// Rows and points this many pixels outside the visible area still get
// appended: lines are a pixel wide and may touch the edge.
constexpr float kClipMarginPixels = 2.0f;

// The centre of the pixel that holds v (in pixels).
float PixelCentre(float v)
{
    return RoundToEven(v) + 0.5f;
}

bool Finite(float v)
{
    return std::isfinite(v);
}

std::uint32_t Channel(std::uint32_t color, int shift)
{
    return (color >> shift) & 0xFFu;
}

// The range of whole steps k with first + k step inside [low, high].
struct StepRange {
    std::int64_t first;
    std::int64_t last;
};

StepRange StepsWithin(double origin, double step, double low, double high, std::int64_t count)
{
    const double from = std::ceil((low - origin) / step);
    const double to = std::floor((high - origin) / step);
    StepRange range;
    range.first = from <= 0.0 ? 0 : static_cast<std::int64_t>(std::min(from, static_cast<double>(count)));
    range.last = to < 0.0 ? -1 : static_cast<std::int64_t>(std::min(to, static_cast<double>(count - 1)));
    return range;
}

// The ellipse's rows and points, appended only where they can show.
class EllipseWriter {
public:
    EllipseWriter(DebugLineBuffer& buffer, const DebugPixelGrid& grid, float cx, float cy, float radiusYPixels,
                  std::uint32_t top, std::uint32_t bottom)
        : buffer_(buffer), grid_(grid), cx_(cx), cy_(cy), ry_(radiusYPixels), top_(top), bottom_(bottom)
    {
        const float marginX = kClipMarginPixels * grid.stepX;
        const float marginY = kClipMarginPixels * grid.stepY;
        left_ = grid.visibleLeft - marginX;
        right_ = grid.visibleRight + marginX;
        upper_ = grid.visibleTop - marginY;
        lower_ = grid.visibleBottom + marginY;
    }

    // The four mirror images of (x, y) pixels from the centre, as points.
    void Points(float x, float y)
    {
        const float dx = x * grid_.stepX;
        const float above = cy_ - y * grid_.stepY;
        const float below = cy_ + y * grid_.stepY;
        Point(cx_ + dx, above, AboveColor(y));
        Point(cx_ - dx, above, AboveColor(y));
        Point(cx_ + dx, below, BelowColor(y));
        Point(cx_ - dx, below, BelowColor(y));
    }

    // The rows y pixels above and below the centre, out to x pixels each
    // side.
    void Rows(float x, float y)
    {
        const float dx = x * grid_.stepX;
        Row(cy_ - y * grid_.stepY, dx, AboveColor(y));
        Row(cy_ + y * grid_.stepY, dx, BelowColor(y));
    }

private:
    std::uint32_t AboveColor(float y) const { return DebugShapes::Blend(top_, bottom_, 0.5f - 0.5f * y / ry_); }
    std::uint32_t BelowColor(float y) const { return DebugShapes::Blend(top_, bottom_, 0.5f + 0.5f * y / ry_); }

    void Point(float x, float y, std::uint32_t color)
    {
        if (x < left_ || x > right_ || y < upper_ || y > lower_)
            return;
        DebugShapes::AddLine(buffer_, grid_, x, y, x, y, color, color);
    }

    void Row(float y, float dx, std::uint32_t color)
    {
        if (y < upper_ || y > lower_)
            return;
        DebugShapes::AddLine(buffer_, grid_, cx_, y, cx_ + dx, y, color, color);
        DebugShapes::AddLine(buffer_, grid_, cx_, y, cx_ - dx, y, color, color);
    }

    DebugLineBuffer& buffer_;
    const DebugPixelGrid& grid_;
    float cx_, cy_, ry_;
    std::uint32_t top_, bottom_;
    float left_, right_, upper_, lower_;
};

} // namespace

std::uint32_t DebugShapes::Blend(std::uint32_t a, std::uint32_t b, float f)
{
    std::uint32_t result = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const float from = static_cast<float>(Channel(a, shift));
        const float to = static_cast<float>(Channel(b, shift));
        const float value = std::clamp(std::floor(from + (to - from) * f), 0.0f, 255.0f);
        result |= static_cast<std::uint32_t>(value) << shift;
    }
    return result;
}

void DebugShapes::AddLine(DebugLineBuffer& buffer, const DebugPixelGrid& grid, float x1, float y1, float x2, float y2,
                          std::uint32_t color1, std::uint32_t color2)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    if (grid.pixelX * grid.pixelX + grid.pixelY * grid.pixelY > dx * dx + dy * dy) {
        x2 = x1 + grid.pixelX;
        y2 = y1 + grid.pixelY;
    }
    buffer.Add({x1, y1, color1, x2, y2, color2});
}

void DebugShapes::Line(DebugLineBuffer& buffer, const DebugPixelGrid& grid, float x1, float y1, float x2, float y2,
                       std::uint32_t color1, std::uint32_t color2)
{
    const float sx = grid.scaleX;
    const float sy = grid.scaleY;
    float startX = PixelCentre(sx * x1);
    float startY = PixelCentre(sy * y1);
    float endX = PixelCentre(sx * x2);
    float endY = PixelCentre(sy * y2);
    if (startX == endX && startY == endY) {
        startX -= 0.5f;
        endX += 0.5f;
    } else {
        const float length = std::sqrt((endX - startX) * (endX - startX) + (endY - startY) * (endY - startY));
        const float dx = (endX - startX) / (2.0f * length);
        const float dy = (endY - startY) / (2.0f * length);
        startX -= dx;
        startY -= dy;
        endX += dx;
        endY += dy;
    }
    AddLine(buffer, grid, startX / sx, startY / sy, endX / sx, endY / sy, color1, color2);
}

void DebugShapes::Box(DebugLineBuffer& buffer, const DebugPixelGrid& grid, float x1, float y1, float x2, float y2,
                      std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomLeft,
                      std::uint32_t bottomRight, bool filled)
{
    if (x1 == x2 || y1 == y2)
        return;
    if (!Finite(x1) || !Finite(y1) || !Finite(x2) || !Finite(y2))
        return;
    const float sx = grid.scaleX;
    const float sy = grid.scaleY;
    const float left = PixelCentre(sx * std::min(x1, x2)) / sx;
    const float right = PixelCentre(sx * std::max(x1, x2)) / sx;
    const float top = PixelCentre(sy * std::min(y1, y2)) / sy;
    const float bottom = PixelCentre(sy * std::max(y1, y2)) / sy;
    const float kx = grid.pixelX / 2.01f;
    const float ky = grid.pixelY / 2.01f;

    if (!filled) {
        AddLine(buffer, grid, left - kx, top, right + kx, top, topLeft, topRight);
        AddLine(buffer, grid, right, top - ky, right, bottom + ky, topRight, bottomRight);
        AddLine(buffer, grid, right + kx, bottom, left - kx, bottom, bottomRight, bottomLeft);
        AddLine(buffer, grid, left, bottom + ky, left, top - ky, bottomLeft, topLeft);
        return;
    }

    // One row per pixel from the top edge down to the bottom edge, both
    // included (the edges are pixel centres, so the count is exact up to
    // float noise); only the rows that can show are appended.
    const double step = grid.stepY;
    const double height = static_cast<double>(bottom) - static_cast<double>(top);
    const double rows = std::floor(height / step + 1e-3) + 1.0;
    if (!(rows >= 1.0))
        return;
    const std::int64_t rowCount = static_cast<std::int64_t>(std::min(rows, 9.0e15));
    const double margin = kClipMarginPixels * step;
    const StepRange shown = StepsWithin(top, step, grid.visibleTop - margin, grid.visibleBottom + margin, rowCount);
    for (std::int64_t k = shown.first; k <= shown.last; ++k) {
        const float y = static_cast<float>(static_cast<double>(top) + static_cast<double>(k) * step);
        const float f = bottom > top ? std::clamp((y - top) / (bottom - top), 0.0f, 1.0f) : 0.0f;
        AddLine(buffer, grid, left - kx, y, right + kx, y, Blend(topLeft, bottomLeft, f),
                Blend(topRight, bottomRight, f));
    }
}

void DebugShapes::Ellipse(DebugLineBuffer& buffer, const DebugPixelGrid& grid, float centreX, float centreY,
                          float radiusX, float radiusY, std::uint32_t top, std::uint32_t bottom, bool filled)
{
    if (!(radiusX > 0.0f) || !(radiusY > 0.0f))
        return;
    if (!Finite(centreX) || !Finite(centreY) || !Finite(radiusX) || !Finite(radiusY))
        return;
    const float rx = radiusX / grid.stepX;
    const float ry = radiusY / grid.stepY;
    if (!(rx <= kMaxEllipseRadiusPixels) || !(ry <= kMaxEllipseRadiusPixels))
        return;

    EllipseWriter out(buffer, grid, centreX, centreY, ry, top, bottom);
    const float twoA2 = 2.0f * rx * rx;
    const float twoB2 = 2.0f * ry * ry;
    // Each region visits fewer points than the two radii together; the
    // bound only matters where float rounding stalls the walk.
    const std::int64_t maxSteps = static_cast<std::int64_t>(rx + ry) + 2;

    // From (rx, 0) while the slope is steeper than -1: step y, and x back
    // when the error term demands.
    float x = rx;
    float y = 0.0f;
    float xChange = ry * ry * (1.0f - 2.0f * rx);
    float yChange = rx * rx;
    float error = 0.0f;
    float stopX = twoB2 * rx;
    float stopY = 0.0f;
    for (std::int64_t steps = 0; stopX >= stopY && steps < maxSteps; ++steps) {
        if (filled)
            out.Rows(x, y);
        else
            out.Points(x, y);
        y += 1.0f;
        stopY += twoA2;
        error += yChange;
        yChange += twoA2;
        if (2.0f * error + xChange > 0.0f) {
            x -= 1.0f;
            stopX -= twoB2;
            error += xChange;
            xChange += twoB2;
        }
    }

    // From (0, ry) while the slope is flatter than -1: step x, and y back.
    // A filled row is appended when the walk leaves it, and the row still
    // open at the end once more.
    x = 0.0f;
    y = ry;
    xChange = ry * ry;
    yChange = rx * rx * (1.0f - 2.0f * ry);
    error = 0.0f;
    stopX = 0.0f;
    stopY = twoA2 * ry;
    float rowX = 0.0f;
    float rowY = 0.0f;
    bool rowOpen = false;
    for (std::int64_t steps = 0; stopX <= stopY && steps < maxSteps; ++steps) {
        if (filled) {
            rowX = x;
            rowY = y;
            rowOpen = true;
        } else {
            out.Points(x, y);
        }
        x += 1.0f;
        stopX += twoB2;
        error += xChange;
        xChange += twoB2;
        if (2.0f * error + yChange > 0.0f) {
            if (filled) {
                out.Rows(rowX, rowY);
                rowOpen = false;
            }
            y -= 1.0f;
            stopY -= twoA2;
            error += yChange;
            yChange += twoA2;
        }
    }
    if (rowOpen)
        out.Rows(rowX, rowY);
}
