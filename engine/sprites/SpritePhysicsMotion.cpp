// The sprite body's motion: velocities, damping, rotation, bullet flag,
// forces, impulses and torque, in virtual units on the sprite's side.
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpritePhysicsGeometry.h"

using namespace SpritePhysicsGeometry;

// Zero locks the rotation and any other value frees it.
void cSprite2D::SetPhysicsCanRotate(uint8_t canRotate)
{
    if (!body)
        return;
    body->SetFixedRotation(canRotate == 0);
    // The library skips this when the flag does not change.
    body->ResetMassData();
}

void cSprite2D::SetPhysicsIsBullet(uint8_t bullet)
{
    if (body)
        body->SetBullet(bullet != 0);
}

// Converted like a position, so the vertical part is also divided by the aspect correction.
void cSprite2D::SetPhysicsVelocity(float vx, float vy)
{
    if (body)
        body->SetLinearVelocity(ToMetres(vx, vy));
}

// Radians per second, handed over without conversion.
void cSprite2D::SetPhysicsAngularVelocity(float w)
{
    if (body)
        body->SetAngularVelocity(w);
}

void cSprite2D::SetPhysicsDamping(float damping)
{
    if (body)
        body->SetLinearDamping(damping);
}

void cSprite2D::SetPhysicsAngularDamping(float damping)
{
    if (body)
        body->SetAngularDamping(damping);
}

float cSprite2D::GetPhysicsVelocityX() const
{
    return body ? body->GetLinearVelocity().x / Scale() : 0.0f;
}

float cSprite2D::GetPhysicsVelocityY() const
{
    // Undoes the setter's conversion: with scale 0.1 and aspect 2, a velocity of 50 is stored as
    // 2.5 and read back as 2.5 * 2 / 0.1 = 50.
    return body ? body->GetLinearVelocity().y * Aspect() / Scale() : 0.0f;
}

float cSprite2D::GetPhysicsAngularVelocity() const
{
    return body ? body->GetAngularVelocity() : 0.0f;
}

float cSprite2D::GetPhysicsMass() const
{
    // Zero is also the mass Box2D reports for a static body.
    return body ? body->GetMass() : 0.0f;
}

// The point is a world position, not one relative to the sprite; a force off the centre of mass
// also turns the body. A sleeping body is woken.
void cSprite2D::SetPhysicsForce(float px, float py, float fx, float fy)
{
    if (body)
        body->ApplyForce(ToMetres(fx, fy), ToMetres(px, py), true);
}

// Unlike a force, this changes the velocity at once instead of over the next step.
void cSprite2D::SetPhysicsImpulse(float px, float py, float jx, float jy)
{
    if (body)
        body->ApplyLinearImpulse(ToMetres(jx, jy), ToMetres(px, py), true);
}

void cSprite2D::SetPhysicsTorque(float torque)
{
    if (body)
        body->ApplyTorque(torque, true);
}

void cSprite2D::SetPhysicsAngularImpulse(float impulse)
{
    if (body)
        body->ApplyAngularImpulse(impulse, true);
}
