// The frame's update stages: the 2D world and objects, then the 3D scene.

#include <box2d/box2d.h>

#include "engine/core/EngineCommands.h"
#include "engine/particles/ParticleHooks.h"
#include "engine/physics2d/PointForces.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/runtime/AdvertHooks.h"
#include "engine/runtime/StageTimer.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Scene3DFrameHooks.h"
#include "engine/skeleton/SkeletonHooks.h"
#include "engine/sprites/SpriteFrameHooks.h"
#include "engine/text/TextFrameHooks.h"

void EngineCommands::StepFrame()
{
    UpdateScene2D(0.0f);
    UpdateScene3D(0.0f);
    RenderScene();
    PresentFrame();
}

void EngineCommands::UpdateScene(float seconds)
{
    UpdateScene2D(seconds);
    UpdateScene3D(seconds);
}

void EngineCommands::UpdateScene2D(float seconds)
{
    if (seconds == 0.0f)
        seconds = frameTime;
    // A host that stepped the world itself earlier in the frame is not
    // stepped twice.
    if (!physicsStepped)
        StepPhysics2D(seconds);
    physicsStepped = false;

    const StageTimer timer;
    SpriteFrameHooks::UpdateSprites(seconds);
    ParticleHooks::UpdateParticleEmitters2D(seconds);
    TextFrameHooks::UpdateTexts(seconds);
    SkeletonHooks::UpdateSkeletons2D(seconds);
    AdvertHooks::UpdateAdvert();
    // Tweens are not stepped here: hosts step them with UpdateAllTweens (or
    // the per-tween updates), and a second step would run them twice as fast.
    updateTime = timer.Elapsed();
}

void EngineCommands::StepPhysics2D(float seconds)
{
    const StageTimer timer;
    physicsStepped = true;
    SpriteFrameHooks::ForgetCollisionResults();
    if (physicsWorld) {
        PointForces::Apply(*physicsWorld, physicsScale, aspectCorrection);
        physicsWorld->Step(seconds, velocityIterations, positionIterations);
    }
    physicsTime = timer.Elapsed();
}

void EngineCommands::UpdateScene3D(float seconds)
{
    const StageTimer timer;
    cShaderProgram::UpdateAllCameraMatrices();
    ClearAllCameraViewChanged();
    ClearAllCameraProjChanged();
    if (seconds == 0.0f)
        seconds = frameTime;
    Scene3DFrameHooks::UpdateObjects(seconds);
    Scene3DFrameHooks::UpdateParticleEmitters3D(seconds);
    updateTime += timer.Elapsed();
}
