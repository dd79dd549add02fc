#pragma once
// How virtual units fall on device pixels for the debug drawing commands,
// which snap their shapes to pixels so that one-pixel lines stay crisp at
// any display scale, and the part of the virtual plane that can show at all.

struct DebugPixelGrid {
    /// Device pixels per virtual unit: the drawn area's whole-pixel size
    /// over the virtual size, or while drawing into an image that image's
    /// size over the virtual size with its borders.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    /// One device pixel of the drawn area in virtual units: how long a line
    /// must be to show, and the boxes' near half-pixel overhang.
    float pixelX = 1.0f;
    float pixelY = 1.0f;
    /// One pixel of the current target in virtual units: the filled boxes'
    /// row step and the ellipses' pixel size.
    float stepX = 1.0f;
    float stepY = 1.0f;
    /// The visible area in virtual units, borders included; shapes are
    /// clipped to it (with a margin) and nothing outside it can light a
    /// pixel.
    float visibleLeft = 0.0f;
    float visibleTop = 0.0f;
    float visibleRight = 0.0f;
    float visibleBottom = 0.0f;

    /// The grid of the engine's display as it is now.
    static DebugPixelGrid FromEngine();
    /// A grid where one virtual unit is one pixel over a width x height area.
    static DebugPixelGrid Unscaled(float width, float height);
};
