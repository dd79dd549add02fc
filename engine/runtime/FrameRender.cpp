// The frame's drawing: the sprites behind the 3D scene, the 3D pass, then
// the sprites in front and the overlays.

#include <box2d/box2d.h>

#include "engine/core/EngineCommands.h"
#include "engine/physics2d/DebugDraw.h"
#include "engine/platform/VirtualControlHooks.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderHooks.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/runtime/AdvertHooks.h"
#include "engine/runtime/DebugLineBuffer.h"
#include "engine/runtime/FrameStatistics.h"
#include "engine/runtime/StageTimer.h"
#include "engine/scene3d/Scene3DFrameHooks.h"
#include "engine/sprites/SpriteFrameHooks.h"
#include "engine/sprites/SpriteHooks.h"
#include "engine/text/TextFrameHooks.h"

namespace {

using E = EngineCommands;

// The sprite manager's pass modes.
constexpr int kFrontOfThreeD = 1;
constexpr int kBehindThreeD = 2;

// The physics debug view: shapes, joints and centres of mass.
constexpr unsigned int kPhysicsDebugFlags = b2Draw::e_shapeBit | b2Draw::e_jointBit | b2Draw::e_centerOfMassBit;

// Lines draw opaque on top of everything, clipped to the letterbox.
void PrepareOverlayState(int transparency)
{
    RendererGL::ApplyTransparency(transparency);
    RendererGL::SetDepthTest(0);
    RendererGL::SetDepthRange(0.0f, 1.0f);
    E::ApplyScissorRect();
}

void DrawPhysicsDebugView()
{
    PrepareOverlayState(1);
    ZNT::DebugDraw& drawer = ZNT::DebugDraw::Instance();
    if (cShaderProgram* shader = drawer.GetShader())
        shader->MakeActive();
    SpriteFrameHooks::DrawSpriteShapes();
    if (E::physicsWorld) {
        drawer.SetFlags(kPhysicsDebugFlags);
        E::physicsWorld->DebugDraw();
    }
}

} // namespace

void EngineCommands::RenderScene()
{
    SpriteFrameHooks::ResetDrawCounters();
    pixelsDrawn = 0;
    particleQuadsDrawn = 0;
    drawCounter = 0;
    {
        const StageTimer timer;
        SpriteFrameHooks::DrawSprites(global3DDepth, kBehindThreeD);
        drawingTime = timer.Elapsed();
    }
    Render3DScene();
    Render3DObjects();
    DrawOverlays();
}

void EngineCommands::DrawBackSprites()
{
    const StageTimer timer;
    SpriteFrameHooks::DrawSprites(global3DDepth, kBehindThreeD);
    drawingTime = timer.Elapsed();
}

void EngineCommands::Render3DScene()
{
    // Units 4-7 hold last frame's shadow maps; nothing may sample them while
    // this frame's maps are drawn.
    for (unsigned stage = 7; stage >= 4; --stage)
        RendererGL::BindTexture(0, stage);
    Scene3DFrameHooks::RenderShadowMaps();
}

void EngineCommands::Render3DObjects()
{
    FrameStatistics& statistics = FrameStatistics::Current();
    statistics.polygonsDrawn = 0;
    statistics.shadowPolygonsDrawn = 0;
    statistics.verticesProcessed = 0;
    const StageTimer timer;
    Scene3DFrameHooks::DrawObjects();
    Scene3DFrameHooks::DrawParticleEmitters3D();
    object3DDrawTime = timer.Elapsed();
}

void EngineCommands::DrawOverlays()
{
    const StageTimer timer;
    // The splash survives exactly one overlay pass after start-up.
    if (splashShown) {
        splashShown = false;
    } else if (splashSprite) {
        SpriteHooks::DeleteSprite(splashSprite);
        splashSprite = nullptr;
    }
    SpriteFrameHooks::DrawSprites(global3DDepth, kFrontOfThreeD);
    VirtualControlHooks::DrawAll();
    DrawDebugLines();
    TextFrameHooks::DrawPrintText(printBuffer.GetStr());
    if (physicsDebugOn)
        DrawPhysicsDebugView();
    AdvertHooks::DrawAdvertSprite();
    PlatformDrawTextInput();
    drawingTime += timer.Elapsed();
}

void EngineCommands::DrawDebugLines()
{
    DebugLineBuffer& lines = DebugLineBuffer::Engine();
    if (lines.Empty())
        return;
    cShaderProgram* shader = ShaderHooks::DefaultColorShader();
    if (shader) {
        RendererGL::BindVertexBuffer(0);
        RendererGL::BindIndexBuffer(0);
        shader->MakeActive();
        const DebugLine* first = lines.Lines();
        shader->SetAttribFloat(shader->GetAttribByName("position"), 2, 12, &first->x1);
        shader->SetAttribUByte(shader->GetAttribByName("color"), 4, 12, true, &first->color1);
        PrepareOverlayState(0);
        shader->DrawPrimitives(4, 0, lines.Count() * 2);
    }
    // Lines that cannot be drawn are still this frame's only: kept, they
    // would pile up frame after frame.
    lines.Clear();
}

void EngineCommands::ClearScreen()
{
    DebugLineBuffer::Engine().Clear();
    RendererGL::ClearScreen();
}

void EngineCommands::ClearDepthBuffer()
{
    RendererGL::ClearDepthBuffer();
}
