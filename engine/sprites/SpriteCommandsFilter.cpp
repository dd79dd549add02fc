// The sprite's collision filter: its group and its category and collide
// bits, which its physics fixtures and the filtered queries use.

#include "engine/core/EngineCommands.h"
#include "engine/sprites/Sprite2D.h"
#include "engine/sprites/SpriteCommandsShared.h"

using SpriteCommandsShared::Apply;
using SpriteCommandsShared::Get;

// Hands a sprite's group, category bits and collide bits to cSprite2D through Apply, and reads the
// group back through Get. Nothing is stored here: the values live in the sprite, where the hit
// queries by group and category look at them.
void EngineCommands::SetSpriteGroup(std::uint32_t spriteID, int group)
{
    Apply(spriteID, [&](cSprite2D& s) { s.SetGroup(group); });
}

int EngineCommands::GetSpriteGroup(std::uint32_t spriteID)
{
    return Get<int>(spriteID, [](cSprite2D& s) { return s.GetGroup(); });
}

void EngineCommands::SetSpriteCategoryBits(std::uint32_t spriteID, unsigned int bits)
{
    // GetSpriteHitCategory needs one shared bit: categoryBits of 6 match a query for 2 but not for
    // 1.
    Apply(spriteID, [&](cSprite2D& s) { s.SetCategoryBits(bits); });
}

void EngineCommands::SetSpriteCollideBits(std::uint32_t spriteID, unsigned int bits)
{
    Apply(spriteID, [&](cSprite2D& s) { s.SetCollideBits(bits); });
}

void EngineCommands::SetSpriteCategoryBit(std::uint32_t spriteID, unsigned int bit, int flag)
{
    Apply(spriteID, [&](cSprite2D& s) { s.SetCategoryBit(bit, flag); });
}

void EngineCommands::SetSpriteCollideBit(std::uint32_t spriteID, unsigned int bit, int flag)
{
    Apply(spriteID, [&](cSprite2D& s) { s.SetCollideBit(bit, flag); });
}
