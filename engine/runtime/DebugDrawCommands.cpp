// Packed colours and the 2D debug drawing commands. The commands only
// collect lines (engine/runtime/DebugShapes.h); the frame draws them.

#include "engine/core/EngineCommands.h"
#include "engine/runtime/DebugLineBuffer.h"
#include "engine/runtime/DebugPixelGrid.h"
#include "engine/runtime/DebugShapes.h"

// Red sits in the low byte, then green, then blue, and the top byte is always 0xFF. Red 255, green
// 128 and blue 0 give 0xFF0080FF.
std::uint32_t EngineCommands::MakeColor(int red, int green, int blue)
{
    const auto r = static_cast<std::uint32_t>(red);
    const auto g = static_cast<std::uint32_t>(green);
    const auto b = static_cast<std::uint32_t>(blue) & 0xFFu;
    return r | (g << 8) | (b << 16) | 0xFF000000u;
}

int EngineCommands::GetColorRed(std::uint32_t color)
{
    return static_cast<int>(color & 0xFFu);
}

int EngineCommands::GetColorGreen(std::uint32_t color)
{
    return static_cast<int>((color >> 8) & 0xFFu);
}

int EngineCommands::GetColorBlue(std::uint32_t color)
{
    return static_cast<int>((color >> 16) & 0xFFu);
}

// Takes the ends as given, without snapping them to pixels; a line shorter than one pixel's
// diagonal is stretched to that diagonal so that it still shows.
void EngineCommands::AddDebugLine(float x1, float y1, float x2, float y2, std::uint32_t color1, std::uint32_t color2)
{
    DebugShapes::AddLine(DebugLineBuffer::Engine(), DebugPixelGrid::FromEngine(), x1, y1, x2, y2, color1, color2);
}

// Unlike AddDebugLine, this moves both ends to pixel centres and lengthens the line by half a
// pixel at each end.
void EngineCommands::DrawLine(float x1, float y1, float x2, float y2, std::uint32_t color1, std::uint32_t color2)
{
    DebugShapes::Line(DebugLineBuffer::Engine(), DebugPixelGrid::FromEngine(), x1, y1, x2, y2, color1, color2);
}

void EngineCommands::DrawLineRGB(float x1, float y1, float x2, float y2, int red, int green, int blue)
{
    const std::uint32_t color = MakeColor(red, green, blue);
    DrawLine(x1, y1, x2, y2, color, color);
}

// The corners may come in either order, as Box sorts them; the colours belong to the sorted
// corners, so topLeft goes with the smaller x and y. A box without width or height adds nothing.
void EngineCommands::DrawBox(float x1, float y1, float x2, float y2, std::uint32_t topLeft, std::uint32_t topRight,
                             std::uint32_t bottomLeft, std::uint32_t bottomRight, int filled)
{
    DebugShapes::Box(DebugLineBuffer::Engine(), DebugPixelGrid::FromEngine(), x1, y1, x2, y2, topLeft, topRight,
                     bottomLeft, bottomRight, filled != 0);
}

// A radius that is not positive adds nothing. The colours blend from top to bottom, both in the
// filled rows and in the outline's points.
void EngineCommands::DrawEllipse(float centreX, float centreY, float radiusX, float radiusY, std::uint32_t top,
                                 std::uint32_t bottom, int filled)
{
    DebugShapes::Ellipse(DebugLineBuffer::Engine(), DebugPixelGrid::FromEngine(), centreX, centreY, radiusX, radiusY,
                         top, bottom, filled != 0);
}

void EngineCommands::Set3DPassDepth(int depth)
{
    global3DDepth = depth;
}
