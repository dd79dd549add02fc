#pragma once
// What the sprite commands share: the lookup that reports an unknown sprite,
// the refusal of numbers that are not finite, the free-ID search and the
// hand-over of a new sprite to the registry and the sprite manager.

#include <cstdint>
#include <initializer_list>

class cSprite2D;

namespace SpriteCommandsShared {

/// The registered sprite; null after reporting "Sprite <ID> does not exist"
/// (the ID printed unsigned).
cSprite2D* Find(std::uint32_t spriteID);

/// True when every value is a finite number; otherwise reports that the
/// command was given one that is not and returns false. A NaN would pass
/// every clamp of the sprite and poison its position, size or angle.
bool Finite(const char* command, std::uint32_t spriteID, std::initializer_list<float> values);

/// A free sprite ID, 0 when none is free.
std::uint32_t FreeId();
/// Lowers the highest ID the free-ID search hands out, so that running out
/// can be checked; 0 restores 2147483647.
void SetHighestFreeIdForTesting(std::uint32_t highest);

/// Gives the sprite its ID and the registry the sprite; a drawn sprite also
/// goes on the sprite manager's draw list.
void Register(cSprite2D* sprite, std::uint32_t spriteID, bool drawn);

/// Runs the change on the sprite when it exists (else reports).
template <class Edit>
void Apply(std::uint32_t spriteID, Edit edit)
{
    if (cSprite2D* sprite = Find(spriteID))
        edit(*sprite);
}

/// A change with float arguments: runs it when the sprite exists and every
/// value is finite (else reports).
template <class Edit>
void ApplyFinite(const char* command, std::uint32_t spriteID, std::initializer_list<float> values, Edit edit)
{
    Apply(spriteID, [&](cSprite2D& sprite) {
        if (Finite(command, spriteID, values))
            edit(sprite);
    });
}

/// The value read from the sprite, or 0 for an unknown one (reported).
template <class Result, class Read>
Result Get(std::uint32_t spriteID, Read read)
{
    cSprite2D* sprite = Find(spriteID);
    return sprite ? static_cast<Result>(read(*sprite)) : Result(0);
}

/// Takes the sprite off the draw list and destroys it (it is no longer in
/// the registry).
void Destroy(cSprite2D* sprite);

} // namespace SpriteCommandsShared
