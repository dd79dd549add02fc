#pragma once
// The whole engine on the headless EGL host with a 2D physics scene: a
// 1000 x 1000 virtual screen (aspect correction 1) at the default physics
// scale of 0.2 metres per unit, so the world spans 200 m with its walls
// at the screen edges, and helpers that make box and circle sprites with
// bodies and step the frame's physics.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cstdint>
#include <string>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/physics2d/PhysicsJoints2D.h"
#include "engine/sprites/Sprite2D.h"
#include "tests/support/EngineHostFixture.h"

namespace zntest {

class PhysicsScene : public EngineOnHost {
protected:
    using E = EngineCommands;

    static constexpr int kVirtualSize = 1000;
    static constexpr float kStep = 1.0f / 60.0f;
    // Physics modes of SetSpritePhysicsOn.
    static constexpr int kStatic = 1, kDynamic = 2, kKinematic = 3;

    void SetUp() override
    {
        EngineOnHost::SetUp();
        Start(64, 64);
        E::SetVirtualResolution(kVirtualSize, kVirtualSize);
        E::SetErrorReportMode(1);
        ASSERT_FLOAT_EQ(E::aspectCorrection, 1.0f);
        ASSERT_FLOAT_EQ(E::physicsScale, 0.2f);
        errors.clear();
    }

    void TearDown() override { PhysicsJoints2D::SetHighestFreeIdForTesting(0); }

    /// A box sprite of w x h units centred on (x, y), with a body of the
    /// mode (0 for none).
    static std::uint32_t Box(std::uint32_t id, float x, float y, float w, float h, int mode = kDynamic)
    {
        E::CreateSprite(id, 0);
        E::SetSpriteSize(id, w, h);
        E::SetSpritePositionByOffset(id, x, y);
        E::SetSpriteShape(id, 2);
        if (mode != 0)
            E::SetSpritePhysicsOn(id, mode);
        return id;
    }

    /// A circle sprite of the radius centred on (x, y).
    static std::uint32_t Circle(std::uint32_t id, float x, float y, float radius, int mode = kDynamic)
    {
        E::CreateSprite(id, 0);
        E::SetSpriteSize(id, radius * 2.0f, radius * 2.0f);
        E::SetSpritePositionByOffset(id, x, y);
        E::SetSpriteShapeCircle(id, 0.0f, 0.0f, radius);
        if (mode != 0)
            E::SetSpritePhysicsOn(id, mode);
        return id;
    }

    static cSprite2D* Sprite(std::uint32_t id) { return E::spriteRegistry.GetItem(id); }
    static b2Body* Body(std::uint32_t id) { return Sprite(id) ? Sprite(id)->GetBody() : nullptr; }
    static b2Joint* Joint(std::uint32_t id) { return E::jointRegistry.GetItem(id); }

    /// Frames of the engine's 2D update (physics step, then the sprites
    /// follow their bodies) at 60 per second.
    static void Steps(int count)
    {
        for (int i = 0; i < count; ++i) E::UpdateScene2D(kStep);
    }

    static int JointCountInWorld()
    {
        int count = 0;
        for (b2Joint* joint = E::physicsWorld->GetJointList(); joint; joint = joint->GetNext()) ++count;
        return count;
    }

    bool Reported(const std::string& text) const
    {
        for (const std::string& error : errors)
            if (error == text)
                return true;
        return false;
    }
};

} // namespace zntest
