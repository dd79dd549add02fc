#pragma once
// The physics debug view's drawer: the world's shapes and joints, and the
// outlines of sprite shapes without bodies, drawn with the renderer in the
// shader start-up hands it (the built-in 2D colour shader). Points arrive in
// metres and are drawn where the sprites would be: metres to virtual units,
// then through the 2D view. A shape wholly outside the visible area costs
// nothing. Without a shader it draws nothing. One static instance.

#include <box2d/b2_draw.h>

#include <cstdint>

class cShaderProgram;

namespace ZNT {

class DebugDraw : public b2Draw {
public:
    static DebugDraw& Instance();

    void SetShader(cShaderProgram* shader) { shader_ = shader; }
    cShaderProgram* GetShader() const { return shader_; }

    /// Line loop in the outline colour.
    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    /// Fan in the fill colour (alpha 127), then the outline.
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    /// Sixteen points round the circle as a line loop.
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    /// Fan in the fill colour (alpha 128), the outline, and a line from the
    /// centre along the axis.
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    /// Centres of mass draw nothing.
    void DrawTransform(const b2Transform& xf) override;
    /// One point; the size is not used.
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    cShaderProgram* shader_ = nullptr;
};

} // namespace ZNT
