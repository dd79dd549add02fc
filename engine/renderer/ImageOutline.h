#pragma once
// Convex outlines of the solid pixels of an image: what a sprite's polygon
// physics shape is made from. An outline is a singly linked list of points
// in mask pixels (column, row; y grows downward), clockwise as seen on the
// image; each point is its own heap allocation and the holder frees them.

struct ImageOutlinePoint {
    float x = 0.0f;
    float y = 0.0f;
    ImageOutlinePoint* next = nullptr;
};

/// The outline of a width x height byte mask (row by row from the top,
/// non-zero = solid), cut down to the current maximum polygon point count;
/// null when no pixel is solid. The caller owns the points.
ImageOutlinePoint* BuildImageOutline(int width, int height, const unsigned char* mask);
/// Adds a point to a convex outline, dropping the points it makes inner.
void AddOutlineHullPoint(ImageOutlinePoint** outline, float x, float y);
/// Removes points closer than tolerance to the line through their
/// neighbours; outlines of fewer than three points are left alone.
void RemoveOutlineFlatPoints(ImageOutlinePoint** outline, float tolerance);
/// Removes points until at most maxPoints remain.
void ReduceOutlinePoints(ImageOutlinePoint** outline, int maxPoints);
/// The number of points; 0 for null.
int CountOutlinePoints(const ImageOutlinePoint* outline);
/// True when (x, y) lies inside or on the outline; false for an outline of
/// fewer than two points.
bool PointInConvexOutline(const ImageOutlinePoint* outline, float x, float y);
/// Frees every point of an outline.
void FreeImageOutline(ImageOutlinePoint* outline);
