// The outline of an image mask: every solid pixel is offered to a convex
// outline, the outer rings of the mask first so that most inner pixels
// already fall inside and cost one walk of the outline each.

#include "engine/renderer/ImageOutline.h"

#include <cstddef>

#include "engine/core/EngineCommands.h"

namespace {

// Frees a half-built outline when a report stops the build.
class OutlineGuard {
public:
    ~OutlineGuard() { FreeImageOutline(points); }
    ImageOutlinePoint* Release()
    {
        ImageOutlinePoint* result = points;
        points = nullptr;
        return result;
    }
    ImageOutlinePoint* points = nullptr;
};

// True when (x, y) lies on the inner side of every edge by at least the
// margin an added point needs to see no edge at all.
bool StrictlyInside(const ImageOutlinePoint* outline, double x, double y)
{
    const ImageOutlinePoint* a = outline;
    for (;;) {
        const ImageOutlinePoint* b = a->next ? a->next : outline;
        const double cross = (double(b->x) - a->x) * (y - a->y) - (double(b->y) - a->y) * (x - a->x);
        if (cross < 0.000001) return false;
        if (!a->next) return true;
        a = a->next;
    }
}

// Whether every pixel of the rectangle left <= x < right, top <= y < bottom
// lies strictly inside the outline. The edge test is affine in the point, so
// the rectangle's corners decide for all of its pixels: then none of them
// can change the outline and the rings inside need no visit.
bool RectangleInside(const ImageOutlinePoint* outline, int left, int top, int right, int bottom)
{
    if (!outline || !outline->next || !outline->next->next) return false;
    return StrictlyInside(outline, left, top) && StrictlyInside(outline, right - 1, top) &&
           StrictlyInside(outline, right - 1, bottom - 1) && StrictlyInside(outline, left, bottom - 1);
}

} // namespace

ImageOutlinePoint* BuildImageOutline(int width, int height, const unsigned char* mask)
{
    if (!mask || width <= 0 || height <= 0) return nullptr;

    OutlineGuard outline;
    const size_t rowBytes = size_t(width);
    auto offer = [&](int x, int y) {
        if (mask[size_t(y) * rowBytes + size_t(x)] != 0) AddOutlineHullPoint(&outline.points, float(x), float(y));
    };

    int left = 0, right = width, top = 0, bottom = height;
    while (left < right && top < bottom) {
        if (RectangleInside(outline.points, left, top, right, bottom)) break;
        for (int x = left; x < right; ++x) offer(x, top);
        for (int y = top + 1; y < bottom; ++y) offer(right - 1, y);
        // A ring one row high or one column wide has no separate bottom row
        // or left column: those pixels were met already.
        if (bottom - top >= 2)
            for (int x = right - 2; x >= left; --x) offer(x, bottom - 1);
        if (right - left >= 2)
            for (int y = bottom - 2; y > top; --y) offer(left, y);
        ++left;
        --right;
        ++top;
        --bottom;
    }

    if (!outline.points) return nullptr;
    if (CountOutlinePoints(outline.points) <= 2) return outline.Release();

    RemoveOutlineFlatPoints(&outline.points, 1.0f);
    if (CountOutlinePoints(outline.points) >= 3) ReduceOutlinePoints(&outline.points, EngineCommands::maxPolygonPoints);
    return outline.Release();
}

int CountOutlinePoints(const ImageOutlinePoint* outline)
{
    int count = 0;
    for (; outline; outline = outline->next) ++count;
    return count;
}
