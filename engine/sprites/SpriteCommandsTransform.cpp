// Position, angle, depth, size, scale, offset, flip, visibility and the
// screen: thin commands over the sprite's own setters and getters.

#include "engine/core/EngineCommands.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteCommandsShared.h"

using SpriteCommandsShared::Apply;
using SpriteCommandsShared::ApplyFinite;
using SpriteCommandsShared::Get;

// ---- position, angle and depth ----

void EngineCommands::SetSpritePosition(std::uint32_t spriteID, float x, float y)
{
    // The sprite is found first, then both numbers are tested, then the position is set. If x is
    // fine and y is NaN, the sprite does not move on either axis.
    ApplyFinite("SetSpritePosition", spriteID, {x, y}, [&](cSprite2D& s) { s.SetPosition(x, y); });
}

void EngineCommands::SetSpritePositionByOffset(std::uint32_t spriteID, float x, float y)
{
    // Passes the same kind of pair to a different sprite method; the choice between plain and
    // ByOffset placement is made by the command called, not by a flag.
    ApplyFinite("SetSpritePositionByOffset", spriteID, {x, y}, [&](cSprite2D& s) { s.SetPositionByOffset(x, y); });
}

void EngineCommands::SetSpriteX(std::uint32_t spriteID, float x)
{
    // One coordinate is tested and set alone, so this command hands no y to the sprite.
    ApplyFinite("SetSpriteX", spriteID, {x}, [&](cSprite2D& s) { s.SetX(x); });
}

void EngineCommands::SetSpriteY(std::uint32_t spriteID, float y)
{
    ApplyFinite("SetSpriteY", spriteID, {y}, [&](cSprite2D& s) { s.SetY(y); });
}

void EngineCommands::SetSpriteAngle(std::uint32_t spriteID, float degrees)
{
    // The angle is passed on in degrees without wrapping here, so 370 reaches the sprite as 370.
    ApplyFinite("SetSpriteAngle", spriteID, {degrees}, [&](cSprite2D& s) { s.SetAngle(degrees); });
}

void EngineCommands::SetSpriteAngleRad(std::uint32_t spriteID, float radians)
{
    // Radians have their own setter in the sprite, so no conversion takes place in this command.
    ApplyFinite("SetSpriteAngleRad", spriteID, {radians}, [&](cSprite2D& s) { s.SetAngleRad(radians); });
}

void EngineCommands::SetSpriteDepth(std::uint32_t spriteID, int depth)
{
    // An int cannot be NaN or infinite, so depth needs no finite test and goes through plain
    // Apply.
    Apply(spriteID, [&](cSprite2D& s) { s.SetDepth(depth); });
}

float EngineCommands::GetSpriteX(std::uint32_t spriteID)
{
    // An unknown sprite gives 0 after the report. That is also a valid position, so the number
    // alone does not prove that the sprite exists.
    return Get<float>(spriteID, [](cSprite2D& s) { return s.GetX(); });
}

float EngineCommands::GetSpriteY(std::uint32_t spriteID)
{
    return Get<float>(spriteID, [](cSprite2D& s) { return s.GetY(); });
}

float EngineCommands::GetSpriteXByOffset(std::uint32_t spriteID)
{
    // Pairs with SetSpritePositionByOffset as GetSpriteX pairs with SetSpritePosition; mixing the
    // two pairs would mix two reference points.
    return Get<float>(spriteID, [](cSprite2D& s) { return s.GetXByOffset(); });
}

float EngineCommands::GetSpriteYByOffset(std::uint32_t spriteID)
{
    return Get<float>(spriteID, [](cSprite2D& s) { return s.GetYByOffset(); });
}

float EngineCommands::GetSpriteOffsetX(std::uint32_t spriteID)
{
    return Get<float>(spriteID, [](cSprite2D& s) { return s.GetOffsetX(); });
}

float EngineCommands::GetSpriteOffsetY(std::uint32_t spriteID)
{
    return Get<float>(spriteID, [](cSprite2D& s) { return s.GetOffsetY(); });
}

float EngineCommands::GetSpriteAngle(std::uint32_t spriteID)
{
    return Get<float>(spriteID, [](cSprite2D& s) { return s.GetAngle(); });
}

float EngineCommands::GetSpriteAngleRad(std::uint32_t spriteID)
{
    // Reads the radian value from the sprite itself and does not convert the result of
    // GetSpriteAngle.
    return Get<float>(spriteID, [](cSprite2D& s) { return s.GetAngleRad(); });
}

int EngineCommands::GetSpriteDepth(std::uint32_t spriteID)
{
    return Get<int>(spriteID, [](cSprite2D& s) { return s.GetDepth(); });
}

// ---- size, scale, offset, flip and the screen ----

void EngineCommands::SetSpriteSize(std::uint32_t spriteID, float width, float height)
{
    // Width and height are tested together, so neither is applied when one is not finite. Zero and
    // negative sizes pass this test and are left to the sprite.
    ApplyFinite("SetSpriteSize", spriteID, {width, height}, [&](cSprite2D& s) { s.SetSize(width, height, true); });
}

void EngineCommands::SetSpriteScale(std::uint32_t spriteID, float x, float y)
{
    // The two factors stand or fall together; 0 and negative factors are finite and so are passed
    // on.
    ApplyFinite("SetSpriteScale", spriteID, {x, y}, [&](cSprite2D& s) { s.SetScale(x, y); });
}

void EngineCommands::SetSpriteScaleByOffset(std::uint32_t spriteID, float x, float y)
{
    // Has the same arguments and tests as SetSpriteScale but calls another sprite method, so the
    // two are not interchangeable.
    ApplyFinite("SetSpriteScaleByOffset", spriteID, {x, y}, [&](cSprite2D& s) { s.SetScaleByOffset(x, y); });
}

void EngineCommands::SetSpriteOffset(std::uint32_t spriteID, float x, float y)
{
    ApplyFinite("SetSpriteOffset", spriteID, {x, y}, [&](cSprite2D& s) { s.SetOffset(x, y); });
}

void EngineCommands::SetSpriteFlip(std::uint32_t spriteID, int horizontal, int vertical)
{
    // Here a non-zero number means flipped, negative ones included: (-1, 0) flips horizontally
    // only. Both axes are set by each call, so passing 0 removes a flip.
    Apply(spriteID, [&](cSprite2D& s) { s.SetFlip(horizontal != 0, vertical != 0); });
}

void EngineCommands::SetSpriteSnap(std::uint32_t spriteID, int mode)
{
    // The mode is not reduced to true or false as in the neighbouring commands; the sprite gets
    // the number itself.
    Apply(spriteID, [&](cSprite2D& s) { s.SetSnap(mode); });
}

void EngineCommands::FixSpriteToScreen(std::uint32_t spriteID, int mode)
{
    // Non-zero counts as on, so -1 fixes the sprite to the screen.
    Apply(spriteID, [&](cSprite2D& s) { s.FixToScreen(mode != 0); });
}

float EngineCommands::GetSpriteWidth(std::uint32_t spriteID)
{
    // The width is read from the sprite at the time of the call, and an unknown sprite gives 0.
    return Get<float>(spriteID, [](cSprite2D& s) { return s.GetWidth(); });
}

float EngineCommands::GetSpriteHeight(std::uint32_t spriteID)
{
    return Get<float>(spriteID, [](cSprite2D& s) { return s.GetHeight(); });
}

float EngineCommands::GetSpriteScaleX(std::uint32_t spriteID)
{
    return Get<float>(spriteID, [](cSprite2D& s) { return s.GetScaleX(); });
}

float EngineCommands::GetSpriteScaleY(std::uint32_t spriteID)
{
    return Get<float>(spriteID, [](cSprite2D& s) { return s.GetScaleY(); });
}

// ---- visibility and activity ----

void EngineCommands::SetSpriteVisible(std::uint32_t spriteID, int visible)
{
    // The test is for a positive number, unlike the non-zero test of SetSpriteFlip and
    // FixSpriteToScreen: -1 hides the sprite, while the same -1 would switch those two on.
    Apply(spriteID, [&](cSprite2D& s) { s.SetVisible(visible > 0); });
}

void EngineCommands::SetSpriteActive(std::uint32_t spriteID, int active)
{
    // Follows SetSpriteVisible: 1 or more activates, 0 or less deactivates.
    Apply(spriteID, [&](cSprite2D& s) { s.SetActive(active > 0); });
}

int EngineCommands::GetSpriteVisible(std::uint32_t spriteID)
{
    // The answer 0 covers both a hidden sprite and an unknown one; only the unknown one is
    // reported.
    return Get<int>(spriteID, [](cSprite2D& s) { return s.GetVisible() ? 1 : 0; });
}

int EngineCommands::GetSpriteActive(std::uint32_t spriteID)
{
    // Gives exactly 1 or 0, so the result can be passed back to SetSpriteActive unchanged.
    return Get<int>(spriteID, [](cSprite2D& s) { return s.GetActive() ? 1 : 0; });
}
