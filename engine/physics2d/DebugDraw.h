#pragma once
// The physics debug view's drawer: draws the world's shapes and joints and
// the sprites' collision outlines with the renderer, in the shader start-up
// hands it. Without a shader it draws nothing. One static instance.

#include <box2d/b2_draw.h>

class cShaderProgram;

class DebugDraw : public b2Draw {
public:
    static DebugDraw& Instance();

    void SetShader(cShaderProgram* shader) { shader_ = shader; }
    cShaderProgram* GetShader() const { return shader_; }

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    cShaderProgram* shader_ = nullptr;
};
