// Contact queries on the engine host: the world's touching contacts and
// one sprite's, one at a time, the contact between two sprites and its
// point, contacts without a point (a sensor's), and iterations that must
// step off contacts the world frees when a body, a fixture or a wall goes
// or a step runs.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/physics2d/MyRayCastCallback.h"
#include "tests/physics2d/PhysicsSceneFixture.h"

namespace {

using zntest::PhysicsScene;
using E = EngineCommands;

// Discs of radius 10 resting on a static ground whose top is at y = 590.
class SpriteContacts : public PhysicsScene {
protected:
    // The IDs are picked by the tests, so a contact's sprites can be compared by number. ID 0
    // stays free, because the queries return it where there is no sprite.
    static constexpr std::uint32_t kGround = 1, kDisc = 2, kSecond = 3, kThird = 4;

    void SetUp() override
    {
        PhysicsScene::SetUp();
        // Centred at y = 600 and 20 high, so its top is at 590. It spans x from 350 to 650, and a
        // disc outside that range misses it.
        Box(kGround, 500, 600, 300, 20, kStatic);
        // The bottom of the disc starts at 580, so it has to fall 10 units before it touches the
        // ground.
        Circle(kDisc, 500, 570, 10);
        ASSERT_TRUE(errors.empty());
    }

    // Gives the discs time to fall and come to rest. Call it after adding a test's bodies, because
    // contacts arise only in steps.
    void Settle() { Steps(90); }

    // A set, because a test must not depend on which of the two sprites the contact names first. A
    // side without a sprite appears as 0.
    static std::set<std::uint32_t> WorldContactPair()
    {
        return {E::GetContactSpriteID1(), E::GetContactSpriteID2()};
    }
};

TEST_F(SpriteContacts, ADiscOnABoxTouchesMidwayBetweenTheSurfaces)
{
    Settle();
    ASSERT_EQ(E::GetFirstContact(), 1);
    EXPECT_EQ(WorldContactPair(), (std::set<std::uint32_t>{kGround, kDisc}));
    const float worldX = E::GetContactWorldX(), worldY = E::GetContactWorldY();
    EXPECT_NEAR(worldX, 500.0f, 0.05f);
    EXPECT_NEAR(worldY, 590.0f, 0.1f);

    ASSERT_EQ(E::GetSpriteFirstContact(kDisc), 1);
    EXPECT_FLOAT_EQ(E::GetSpriteContactWorldX(), worldX);
    EXPECT_FLOAT_EQ(E::GetSpriteContactWorldY(), worldY);
    EXPECT_EQ(E::GetSpriteContactSpriteID(), kGround);
    EXPECT_EQ(E::GetSpriteContactSprite(), Sprite(kGround));
    // Asked from the ground's side, the same contact names the disc: the result is the other
    // sprite, not the one passed in.
    ASSERT_EQ(E::GetSpriteFirstContact(kGround), 1);
    EXPECT_EQ(E::GetSpriteContactSpriteID(), kDisc);

    // The contact between the two, in the world and relative to the disc.
    ASSERT_EQ(E::GetPhysicsCollision(kDisc, kGround), 1);
    EXPECT_FLOAT_EQ(E::GetPhysicsCollisionWorldX(), worldX);
    EXPECT_FLOAT_EQ(E::GetPhysicsCollisionWorldY(), worldY);
    const cSprite2D* disc = Sprite(kDisc);
    const float angle = disc->GetAngleRad();
    const float dx = worldX - disc->GetXByOffset(), dy = worldY - disc->GetYByOffset();
    // Turns the world offset back by the disc's angle. With the point 10 below the centre, dx = 0
    // and dy = 10: an angle of 0 gives (0, 10), a quarter turn gives (10, 0).
    EXPECT_NEAR(E::GetPhysicsCollisionX(), std::cos(angle) * dx + std::sin(angle) * dy, 1e-3f);
    EXPECT_NEAR(E::GetPhysicsCollisionY(), std::cos(angle) * dy - std::sin(angle) * dx, 1e-3f);
    // Turning keeps the length, so the point stays one radius from the centre however far the disc
    // has rolled.
    EXPECT_NEAR(std::hypot(E::GetPhysicsCollisionX(), E::GetPhysicsCollisionY()), 10.0f, 0.1f);
}

TEST_F(SpriteContacts, IterationsEndAfterTheLastTouchingContact)
{
    Circle(kSecond, 400, 570, 10);
    Circle(kThird, 600, 570, 10);
    Settle();
    std::set<std::uint32_t> others;
    // The first call already stands on a contact, so the body reads it before asking for the next
    // one. A result of 0 means there is nothing to read.
    for (int more = E::GetSpriteFirstContact(kGround); more; more = E::GetSpriteNextContact())
        others.insert(E::GetSpriteContactSpriteID());
    EXPECT_EQ(others, (std::set<std::uint32_t>{kDisc, kSecond, kThird}));
    // Asking again after the end is allowed and stays at 0. The getters then return zero or null
    // instead of the last contact's values.
    EXPECT_EQ(E::GetSpriteNextContact(), 0);
    EXPECT_EQ(E::GetSpriteContactWorldX(), 0.0f);
    EXPECT_EQ(E::GetSpriteContactSprite(), nullptr);

    int count = 0;
    for (int more = E::GetFirstContact(); more; more = E::GetNextContact()) ++count;
    EXPECT_EQ(count, 3);
    EXPECT_EQ(E::GetNextContact(), 0);
    EXPECT_EQ(E::GetContactWorldX(), 0.0f);
    EXPECT_EQ(E::GetContactSpriteID1(), 0u);
    EXPECT_EQ(E::GetContactSprite2(), nullptr);
}

TEST_F(SpriteContacts, SpritesApartHaveNoContactAndAContactPointOfZero)
{
    // At x = 200 this disc has no ground below it, so it falls past and never meets the other one.
    Circle(kSecond, 200, 300, 10);
    Settle();
    // A hit comes first so that a point is on record. The miss that follows must clear it, or the
    // old point would still be read.
    ASSERT_EQ(E::GetPhysicsCollision(kDisc, kGround), 1);
    EXPECT_EQ(E::GetPhysicsCollision(kDisc, kSecond), 0);
    EXPECT_EQ(E::GetPhysicsCollisionWorldX(), 0.0f);
    EXPECT_EQ(E::GetPhysicsCollisionX(), 0.0f);
    EXPECT_FALSE(Sprite(kDisc)->GetPhysicsCollision(nullptr));
    EXPECT_EQ(Sprite(kDisc)->GetPhysicsCollisionWorldY(), 0.0f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteContacts, ContactCommandsReportMissingSpritesAndBodies)
{
    // Sprite 9 exists but has no body, which separates the "not setup for physics" errors from
    // those for a sprite that does not exist.
    Box(9, 100, 100, 10, 10, 0);
    Settle();
    // Starts a valid iteration, so that the end of the test can show that failed calls stopped it.
    ASSERT_EQ(E::GetSpriteFirstContact(kDisc), 1);
    const struct {
        std::function<int()> command;
        std::string message;
    } cases[] = {
        {[] { return E::GetSpriteFirstContact(99); }, "Sprite 99 does not exist"},
        {[] { return E::GetSpriteFirstContact(4294967295u); }, "Sprite -1 does not exist"},
        {[] { return E::GetSpriteFirstContact(9); }, "Sprite 9 is not setup for physics"},
        {[] { return E::GetPhysicsCollision(99, kDisc); }, "Sprite 99 does not exist"},
        {[] { return E::GetPhysicsCollision(kDisc, 4294967295u); }, "Sprite -1 does not exist"},
        {[] { return E::GetPhysicsCollision(9, kDisc); }, "Sprite 9 not setup for physics"},
        {[] { return E::GetPhysicsCollision(kDisc, 9); }, "Sprite 9 not setup for physics"},
    };
    // The list is emptied for each case, so comparing the whole list proves exactly one message.
    // IDs are printed as signed numbers, which turns 4294967295 into -1, and the two commands word
    // the missing body differently.
    for (const auto& c : cases) {
        errors.clear();
        EXPECT_EQ(c.command(), 0);
        EXPECT_EQ(errors, std::vector<std::string>{c.message});
    }
    // A failed start ends the iteration that stood.
    EXPECT_EQ(E::GetSpriteNextContact(), 0);
    EXPECT_EQ(E::GetSpriteContactSpriteID(), 0u);
}

TEST_F(SpriteContacts, ASensorsContactTouchesWithoutAPoint)
{
    // Spans y from 550 to 610, so it encloses the place where the disc rests. As a sensor it does
    // not hold the disc up.
    Box(kSecond, 500, 580, 60, 60, kStatic);
    E::SetSpritePhysicsIsSensor(kSecond, 1);
    Settle();
    // Box2D marks a sensor's contact as touching but computes no contact points for it, so the
    // pair is reported while its point reads zero.
    ASSERT_EQ(E::GetPhysicsCollision(kDisc, kSecond), 1);
    EXPECT_EQ(E::GetPhysicsCollisionWorldX(), 0.0f);
    EXPECT_EQ(E::GetPhysicsCollisionWorldY(), 0.0f);
    EXPECT_EQ(E::GetPhysicsCollisionX(), 0.0f);
    EXPECT_EQ(E::GetPhysicsCollisionY(), 0.0f);

    bool sawSensor = false;
    // The disc now has two touching contacts, the sensor's and the ground's, in no order the test
    // relies on. Only the ground's has a point.
    for (int more = E::GetSpriteFirstContact(kDisc); more; more = E::GetSpriteNextContact()) {
        if (E::GetSpriteContactSpriteID() == kSecond) {
            sawSensor = true;
            EXPECT_EQ(E::GetSpriteContactWorldX(), 0.0f);
            EXPECT_EQ(E::GetSpriteContactWorldY(), 0.0f);
        } else {
            EXPECT_NEAR(E::GetSpriteContactWorldY(), 590.0f, 0.1f);
        }
    }
    // Without this the test would pass even if the loop never met the sensor.
    EXPECT_TRUE(sawSensor);
    for (int more = E::GetFirstContact(); more; more = E::GetNextContact()) {
        if (WorldContactPair().count(kSecond)) {
            EXPECT_EQ(E::GetContactWorldX(), 0.0f);
            EXPECT_EQ(E::GetContactWorldY(), 0.0f);
        }
    }
}

TEST_F(SpriteContacts, AStepEndsEveryIterationAndTheCollisionRecord)
{
    Settle();
    // The world's iteration, a sprite's iteration and the collision record are separate, so all
    // three are started before the step that must end them.
    ASSERT_EQ(E::GetFirstContact(), 1);
    ASSERT_EQ(E::GetSpriteFirstContact(kGround), 1);
    ASSERT_EQ(E::GetPhysicsCollision(kDisc, kGround), 1);
    Steps(1);
    // The contacts still touch, but an iteration never continues through
    // a step that could have freed them.
    EXPECT_EQ(E::GetContactWorldY(), 0.0f);
    EXPECT_EQ(E::GetNextContact(), 0);
    EXPECT_EQ(E::GetSpriteContactWorldY(), 0.0f);
    EXPECT_EQ(E::GetSpriteNextContact(), 0);
    EXPECT_EQ(E::GetPhysicsCollisionWorldY(), 0.0f);
    EXPECT_EQ(E::GetFirstContact(), 1);
}

TEST_F(SpriteContacts, DeletingABodyMovesTheWorldIterationOnToTheNextContactWithoutIt)
{
    Circle(kSecond, 400, 570, 10);
    Circle(kThird, 600, 570, 10);
    Settle();
    ASSERT_EQ(E::GetFirstContact(), 1);
    std::set<std::uint32_t> pair = WorldContactPair();
    pair.erase(kGround);
    // With the ground taken out, the disc of the current contact is left. Which one that is
    // depends on the world's order.
    const std::uint32_t first = *pair.begin();
    // Frees the contact the iteration stands on, so the iteration has to move to another one
    // before it is read again.
    E::SetSpritePhysicsDelete(first);
    // Now on a contact of one of the other discs.
    std::set<std::uint32_t> seen;
    // A do loop, since the iteration should already stand on a valid contact. Starting over with
    // GetFirstContact would hide a failure to move on.
    do {
        const std::set<std::uint32_t> now = WorldContactPair();
        EXPECT_EQ(now.count(first), 0u);
        EXPECT_EQ(now.count(kGround), 1u);
        seen.insert(now.begin(), now.end());
    } while (E::GetNextContact());
    // The ground and the two discs that are left.
    EXPECT_EQ(seen.size(), 3u);

    // The same for a sprite's iteration: the ground's steps off the disc.
    ASSERT_EQ(E::GetSpriteFirstContact(kGround), 1);
    const std::uint32_t current = E::GetSpriteContactSpriteID();
    // Two discs still rest on the ground. Deleting the current one moves the iteration to the
    // other, after which no contact remains.
    E::DeleteSprite(current);
    EXPECT_NE(E::GetSpriteContactSpriteID(), current);
    EXPECT_NE(E::GetSpriteContactSpriteID(), 0u);
    EXPECT_EQ(E::GetSpriteNextContact(), 0);
}

TEST_F(SpriteContacts, DeletingTheIteratedSpriteEndsItsIteration)
{
    Settle();
    ASSERT_EQ(E::GetSpriteFirstContact(kDisc), 1);
    ASSERT_EQ(E::GetPhysicsCollision(kDisc, kGround), 1);
    E::DeleteSprite(kDisc);
    // Both fields hold plain pointers to the sprite, so they must be null once it is deleted, or
    // the calls below would follow a dangling pointer.
    EXPECT_EQ(E::currentContactSprite, nullptr);
    EXPECT_EQ(E::collisionSprite, nullptr);
    EXPECT_EQ(E::GetSpriteNextContact(), 0);
    EXPECT_EQ(E::GetPhysicsCollisionWorldX(), 0.0f);
}

TEST_F(SpriteContacts, IterationsStepOffContactsOfARebuiltShapeOrARemovedWall)
{
    // A disc resting on the bottom wall, and one on the ground.
    Circle(kSecond, 200, 985, 10);
    Settle();
    ASSERT_EQ(E::GetSpriteFirstContact(kSecond), 1);
    EXPECT_EQ(E::GetSpriteContactSprite(), nullptr);  // the wall has no sprite
    bool onWall = false;
    // Once the wall's contact is found, the step expression yields 1 instead of calling
    // GetNextContact, so the iteration stays on exactly that contact when the wall goes.
    for (int more = E::GetFirstContact(); more && !onWall; more = onWall ? 1 : E::GetNextContact())
        onWall = WorldContactPair() == std::set<std::uint32_t>{0, kSecond};
    ASSERT_TRUE(onWall);
    E::SetPhysicsWallBottom(0);
    // The wall's contact was the only one this disc had, so its iteration ends instead of moving
    // on.
    EXPECT_EQ(E::GetSpriteContactWorldX(), 0.0f);
    EXPECT_EQ(E::GetSpriteNextContact(), 0);
    EXPECT_NE(WorldContactPair(), (std::set<std::uint32_t>{0, kSecond}));
    // The result does not matter; the call must merely work after the contact it stood on was
    // freed.
    E::GetNextContact();

    // A new shape for the ground frees its contact with the disc.
    ASSERT_EQ(E::GetSpriteFirstContact(kDisc), 1);
    ASSERT_EQ(E::GetPhysicsCollision(kGround, kDisc), 1);
    // Replacing the shape destroys the old fixture and its contacts, although both bodies live on.
    // The disc's iteration and the collision record must both let go.
    E::SetSpriteShape(kGround, 2);
    EXPECT_EQ(E::GetSpriteContactWorldX(), 0.0f);
    EXPECT_EQ(E::GetSpriteNextContact(), 0);
    EXPECT_EQ(E::GetPhysicsCollisionWorldX(), 0.0f);
    Steps(2);
}

TEST_F(SpriteContacts, AResetForgetsJointsContactsAndTheRayCastHit)
{
    Settle();
    const std::uint32_t joint = E::CreateRevoluteJoint(kGround, kDisc, 500, 580, 0);
    ASSERT_NE(joint, 0u);
    ASSERT_EQ(E::GetFirstContact(), 1);
    // The ray runs straight down through the disc and the ground, so the reset has a hit to
    // forget.
    ASSERT_EQ(E::PhysicsRayCast(500, 500, 500, 700), 1);
    E::ResetEngine();
    EXPECT_EQ(E::GetJointExists(joint), 0);
    EXPECT_EQ(E::jointRegistry.GetCount(), 0u);
    EXPECT_EQ(E::GetContactWorldX(), 0.0f);
    EXPECT_EQ(E::GetNextContact(), 0);
    EXPECT_EQ(E::GetRayCastSpriteID(), 0u);
    // The result points into the old world, so the pointer must be cleared along with it.
    EXPECT_EQ(E::rayCastResult.hitFixture, nullptr);
}

} // namespace
