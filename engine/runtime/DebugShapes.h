#pragma once
// The debug drawing commands' geometry: lines, boxes and ellipses turned
// into pixel-snapped lines appended to a line buffer. The commands in
// DebugDrawCommands.cpp pass the engine's buffer and grid.
//
// Filled boxes and ellipses append only the rows that can show (the visible
// area plus a pixel or two), so huge shapes cost what the screen holds; the
// rows they do append are the ones the whole shape would have.

#include <cstdint>

#include "engine/runtime/DebugLineBuffer.h"
#include "engine/runtime/DebugPixelGrid.h"

class DebugShapes {
public:
    DebugShapes() = delete;

    /// Ellipses wider or taller than this many pixels draw nothing: the
    /// float walk cannot step them any more.
    static constexpr float kMaxEllipseRadiusPixels = 4194304.0f;

    /// Appends the line as given, lengthened to a pixel's diagonal when it
    /// is shorter, so that a point still shows.
    static void AddLine(DebugLineBuffer& buffer, const DebugPixelGrid& grid, float x1, float y1, float x2, float y2,
                        std::uint32_t color1, std::uint32_t color2);
    /// The line from pixel centre to pixel centre, both ends reaching half a
    /// pixel further so that the end pixels light.
    static void Line(DebugLineBuffer& buffer, const DebugPixelGrid& grid, float x1, float y1, float x2, float y2,
                     std::uint32_t color1, std::uint32_t color2);
    /// Corner colours top-left, top-right, bottom-left, bottom-right,
    /// whatever order the corners come in.
    static void Box(DebugLineBuffer& buffer, const DebugPixelGrid& grid, float x1, float y1, float x2, float y2,
                    std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomLeft,
                    std::uint32_t bottomRight, bool filled);
    static void Ellipse(DebugLineBuffer& buffer, const DebugPixelGrid& grid, float centreX, float centreY,
                        float radiusX, float radiusY, std::uint32_t top, std::uint32_t bottom, bool filled);

    /// Each of red, green and blue as floor(a + (b - a) f), alpha 255.
    static std::uint32_t Blend(std::uint32_t a, std::uint32_t b, float f);
};
