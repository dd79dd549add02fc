#pragma once
// The editor's 2D point: corner points, outlines and handle positions of
// the scene's entities, turned with the entities' angles.

struct Vec2f {
    float x = 0;
    float y = 0;

    void Set(float newX, float newY)
    {
        x = newX;
        y = newY;
    }
    void Zero() { Set(0, 0); }
    Vec2f Sub(const Vec2f& other) const { return Vec2f{x - other.x, y - other.y}; }
    Vec2f Div(float divisor) const { return Vec2f{x / divisor, y / divisor}; }
    // Turns the point about (cx, cy) by the angle in degrees: clockwise on a
    // screen whose y grows downwards.
    void RotateAround(float angle, float cx, float cy);
};
