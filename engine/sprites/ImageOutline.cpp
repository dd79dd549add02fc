// The outline of an image mask: every solid pixel is offered to a convex
// outline, the outer rings of the mask first so that most inner pixels
// already fall inside and cost one walk of the outline each.

#include "engine/sprites/ImageOutline.h"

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
