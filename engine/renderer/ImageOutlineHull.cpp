// Growing a convex outline one point at a time, and the inside test that
// goes with its winding.

#include "engine/renderer/ImageOutline.h"

namespace {

constexpr double kOnLine = 0.000001;

// Whether the edge a -> b can be seen from q: q lies outside the edge, or on
// its line beyond one of its ends. A point on the edge between its ends
// sees nothing, so adding it changes nothing. Worked in double so that the
// products of pixel coordinates stay exact on large masks.
bool EdgeFaces(const ImageOutlinePoint& a, const ImageOutlinePoint& b, double qx, double qy)
{
    const double ex = double(b.x) - a.x;
    const double ey = double(b.y) - a.y;
    const double rx = qx - a.x;
    const double ry = qy - a.y;
    const double cross = ex * ry - ey * rx;
    if (cross >= kOnLine) return false;
    if (cross < -kOnLine) return true;
    const double along = rx * ex + ry * ey;
    return along < 0.0 || along > ex * ex + ey * ey;
}

} // namespace

void AddOutlineHullPoint(ImageOutlinePoint** outline, float x, float y)
{
    if (!outline) return;
    ImageOutlinePoint* first = *outline;
    if (!first) {
        *outline = new ImageOutlinePoint{x, y, nullptr};
        return;
    }
    if (!first->next) {
        first->next = new ImageOutlinePoint{x, y, nullptr};
        return;
    }

    // The edges the new point sees form one run; the points inside the run
    // give way to the new point. The run start is the point before the run
    // and stays; the first point is never inside a run, so it stays too.
    ImageOutlinePoint* runStart = nullptr;
    bool inserted = false;
    ImageOutlinePoint* a = first;
    while (a->next) {
        ImageOutlinePoint* b = a->next;
        if (EdgeFaces(*a, *b, x, y)) {
            if (!runStart) {
                runStart = a;
            } else {
                // a lies between two edges the point sees; every point
                // between the run start and a is gone already.
                runStart->next = b;
                delete a;
            }
        } else if (runStart) {
            runStart->next = new ImageOutlinePoint{x, y, a};
            runStart = nullptr;
            inserted = true;
        }
        a = b;
    }

    ImageOutlinePoint* last = a;
    const bool closingFaces = EdgeFaces(*last, *first, x, y);
    if (!closingFaces && runStart) {
        if (inserted) {
            runStart->next = nullptr;
            delete last;
        } else {
            runStart->next = new ImageOutlinePoint{x, y, last};
        }
    } else if (closingFaces && !inserted) {
        if (runStart) {
            // The last point lies between two edges the point sees.
            last->x = x;
            last->y = y;
        } else {
            last->next = new ImageOutlinePoint{x, y, nullptr};
        }
    }
}

bool PointInConvexOutline(const ImageOutlinePoint* outline, float x, float y)
{
    if (!outline || !outline->next) return false;
    auto outside = [&](const ImageOutlinePoint& a, const ImageOutlinePoint& b) {
        const double cross = (double(b.x) - a.x) * (double(y) - a.y) - (double(b.y) - a.y) * (double(x) - a.x);
        return cross < -kOnLine;
    };
    const ImageOutlinePoint* a = outline;
    for (; a->next; a = a->next)
        if (outside(*a, *a->next)) return false;
    return !outside(*a, *outline);
}
