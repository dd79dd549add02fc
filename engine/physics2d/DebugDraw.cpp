/*
 * Turns the physics library's drawing callbacks into immediate draws from client memory. A
 * callback first maps its points with ToScreen and gathers them in a ScreenBox; if that box misses
 * the visible area it stops before any vertex array is allocated. Otherwise it fills a Shape with
 * positions, paints one colour over all vertices and draws, repainting the same positions when a
 * fill is followed by an outline. The scale, aspect correction and view are read from
 * EngineCommands at each call, so drawing follows the current view.
 */
#include "engine/physics2d/DebugDraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderProgram.h"

namespace ZNT {

namespace {

// The shader's primitive types.
constexpr int32_t kTriangleFan = 2;
constexpr int32_t kLineLoop = 3;
constexpr int32_t kLines = 4;
constexpr int32_t kPoints = 5;

constexpr int kCirclePoints = 16;
constexpr float kCircleStep = 0.3926991f;  // a sixteenth of a turn
constexpr uint8_t kPolygonFillAlpha = 127;
constexpr uint8_t kCircleFillAlpha = 128;
constexpr float kNoBound = 10000000.0f;

// Truncated toward zero, as colour bytes are everywhere else.
uint8_t Byte(float value)
{
    // The negated test also catches NaN, which would otherwise reach a cast with no defined
    // result. So -3 and NaN give 0, 127.5 gives 127 and 300 gives 255.
    if (!(value > 0.0f))
        return 0;
    return value >= 255.0f ? 255 : static_cast<uint8_t>(value);
}

struct Rgba {
    uint8_t r, g, b, a;
};

// Full-strength colour, always opaque: a component of 0.5 becomes 127.5 and is stored as 127.
Rgba Outline(const b2Color& color)
{
    return {Byte(color.r * 255.0f), Byte(color.g * 255.0f), Byte(color.b * 255.0f), 255};
}

// Scaling by 128 instead of 255 gives about half the outline's brightness, so the edge stands out
// from the fill: a component of 1.0 becomes 128 here and 255 in Outline.
Rgba Fill(const b2Color& color, uint8_t alpha)
{
    return {Byte(color.r * 128.0f), Byte(color.g * 128.0f), Byte(color.b * 128.0f), alpha};
}

// Metres to screen coordinates: to virtual units, then through the view.
b2Vec2 ToScreen(const b2Vec2& metres)
{
    // With a scale of 0.1 and an aspect correction of 1, a point 5 metres along becomes 50 virtual
    // units. Only y carries the aspect correction.
    const float scale = EngineCommands::physicsScale;
    const float virtualX = metres.x / scale;
    const float virtualY = metres.y * EngineCommands::aspectCorrection / scale;
    return b2Vec2(EngineCommands::WorldToScreenX(virtualX), EngineCommands::WorldToScreenY(virtualY));
}

// The screen box of a shape, grown point by point.
struct ScreenBox {
    // The box starts inside out, so the first point added replaces all four sides. One with no
    // points counts as off screen.
    float left = kNoBound;
    float top = kNoBound;
    float right = -kNoBound;
    float bottom = -kNoBound;

    void Add(const b2Vec2& p)
    {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }

    // The comparisons are strict, so a box that just touches an edge is still drawn. The test is
    // on the box, not the shape: a slanted segment may pass it and yet show nothing.
    bool OffScreen() const
    {
        return right < EngineCommands::GetScreenBoundsLeft() || bottom < EngineCommands::GetScreenBoundsTop() ||
               left > EngineCommands::GetScreenBoundsRight() || top > EngineCommands::GetScreenBoundsBottom();
    }
};

// The vertices of one drawing call, in screen coordinates, with a colour
// each; both arrays live only for the call.
class Shape {
public:
    explicit Shape(int count) : positions_(static_cast<size_t>(count) * 2), colours_(static_cast<size_t>(count) * 4) {}

    void Set(int i, const b2Vec2& p)
    {
        positions_[i * 2] = p.x;
        positions_[i * 2 + 1] = p.y;
    }

    // One colour for every vertex. Positions are left alone, which lets a caller paint, draw, and
    // paint again for the next pass.
    void Paint(Rgba colour)
    {
        for (size_t i = 0; i < colours_.size(); i += 4) {
            colours_[i] = colour.r;
            colours_[i + 1] = colour.g;
            colours_[i + 2] = colour.b;
            colours_[i + 3] = colour.a;
        }
    }

    // Attributes read client memory: no buffer may be bound.
    void Draw(cShaderProgram& shader, int32_t primitive, int first, int count)
    {
        // With a buffer bound, OpenGL would read the pointers below as offsets into it instead of
        // as addresses.
        RendererGL::BindVertexBuffer(0);
        RendererGL::BindIndexBuffer(0);
        const int32_t position = shader.GetAttribByName("position");
        // A negative location means the shader has no such attribute, and it is then skipped.
        if (position >= 0)
            shader.SetAttribFloat(position, 2, 0, positions_.data());
        const int32_t colour = shader.GetAttribByName("color");
        if (colour >= 0)
            shader.SetAttribUByte(colour, 4, 0, true, colours_.data());
        shader.DrawPrimitives(primitive, first, count);
    }

private:
    std::vector<float> positions_;
    std::vector<uint8_t> colours_;
};

// The sixteen circle points and the axis end, on screen, with their box.
struct CirclePoints {
    b2Vec2 points[kCirclePoints];
    ScreenBox box;

    CirclePoints(const b2Vec2& centre, float radius)
    {
        // Point k lies at k sixteenths of a turn: k = 4 gives about 1.5708 radians, straight along
        // the y axis. The circle is built in metres and mapped afterwards, so the aspect
        // correction applies to it as to any other shape.
        for (int k = 0; k < kCirclePoints; ++k) {
            const float angle = static_cast<float>(k) * kCircleStep;
            points[k] = ToScreen(centre + radius * b2Vec2(std::cos(angle), std::sin(angle)));
        }
        // Two opposite corners of the enclosing square are enough, because ToScreen maps x and y
        // independently of each other and Add sorts out which is smaller.
        box.Add(ToScreen(centre - b2Vec2(radius, radius)));
        box.Add(ToScreen(centre + b2Vec2(radius, radius)));
    }
};

} // namespace

DebugDraw& DebugDraw::Instance()
{
    // Built on the first call and kept until the program ends, so its address stays valid for
    // whoever holds it.
    static DebugDraw drawer;
    return drawer;
}

void DebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    if (!shader_ || !vertices || vertexCount <= 0)
        return;
    ScreenBox box;
    for (int32 i = 0; i < vertexCount; ++i)
        box.Add(ToScreen(vertices[i]));
    if (box.OffScreen())
        return;
    Shape shape(vertexCount);
    // The points are mapped a second time here, which spares a culled polygon the allocation.
    for (int32 i = 0; i < vertexCount; ++i)
        shape.Set(i, ToScreen(vertices[i]));
    shape.Paint(Outline(color));
    shape.Draw(*shader_, kLineLoop, 0, vertexCount);
}

void DebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    if (!shader_ || !vertices || vertexCount <= 0)
        return;
    ScreenBox box;
    for (int32 i = 0; i < vertexCount; ++i)
        box.Add(ToScreen(vertices[i]));
    if (box.OffScreen())
        return;
    Shape shape(vertexCount);
    for (int32 i = 0; i < vertexCount; ++i)
        shape.Set(i, ToScreen(vertices[i]));
    // The fan spreads from vertex 0, which fills a convex polygon exactly. The outline follows, so
    // that it lies on top of the fill.
    shape.Paint(Fill(color, kPolygonFillAlpha));
    shape.Draw(*shader_, kTriangleFan, 0, vertexCount);
    shape.Paint(Outline(color));
    shape.Draw(*shader_, kLineLoop, 0, vertexCount);
}

void DebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color)
{
    if (!shader_)
        return;
    const CirclePoints circle(center, radius);
    if (circle.box.OffScreen())
        return;
    Shape shape(kCirclePoints);
    for (int k = 0; k < kCirclePoints; ++k)
        shape.Set(k, circle.points[k]);
    shape.Paint(Outline(color));
    shape.Draw(*shader_, kLineLoop, 0, kCirclePoints);
}

void DebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color)
{
    if (!shader_)
        return;
    const CirclePoints circle(center, radius);
    if (circle.box.OffScreen())
        return;
    // The sixteen points, then the radius line's two ends.
    Shape shape(kCirclePoints + 2);
    for (int k = 0; k < kCirclePoints; ++k)
        shape.Set(k, circle.points[k]);
    shape.Set(kCirclePoints, ToScreen(center));
    // The line ends on the rim when the axis has unit length.
    shape.Set(kCirclePoints + 1, ToScreen(center + radius * axis));
    shape.Paint(Fill(color, kCircleFillAlpha));
    shape.Draw(*shader_, kTriangleFan, 0, kCirclePoints);
    shape.Paint(Outline(color));
    shape.Draw(*shader_, kLineLoop, 0, kCirclePoints);
    // Starts at vertex 16 and takes two, the centre and the axis end, which the fan and the loop
    // above leave out.
    shape.Draw(*shader_, kLines, kCirclePoints, 2);
}

void DebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color)
{
    if (!shader_)
        return;
    const b2Vec2 a = ToScreen(p1);
    const b2Vec2 b = ToScreen(p2);
    ScreenBox box;
    box.Add(a);
    box.Add(b);
    if (box.OffScreen())
        return;
    Shape shape(2);
    shape.Set(0, a);
    shape.Set(1, b);
    shape.Paint(Outline(color));
    shape.Draw(*shader_, kLines, 0, 2);
}

void DebugDraw::DrawTransform(const b2Transform&)
{
}

void DebugDraw::DrawPoint(const b2Vec2& p, float, const b2Color& color)
{
    if (!shader_)
        return;
    const b2Vec2 point = ToScreen(p);
    ScreenBox box;
    box.Add(point);
    if (box.OffScreen())
        return;
    Shape shape(1);
    shape.Set(0, point);
    shape.Paint(Outline(color));
    shape.Draw(*shader_, kPoints, 0, 1);
}

} // namespace ZNT
