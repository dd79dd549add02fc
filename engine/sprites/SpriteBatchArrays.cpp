/*
 * Keeps a sprite batch's vertex data in four parallel arrays indexed by quad slot; the indices are
 * built once per reallocation and depend only on the slot number, so moving quads leaves them
 * alone.
 */
#include "engine/sprites/SpriteBatchArrays.h"

#include <algorithm>

void SpriteBatchArrays::Reallocate(int32_t quads)
{
    if (quads <= 0) {
        positions.reset();
        uvs.reset();
        colors.reset();
        indices.reset();
        capacity = 0;
        return;
    }
    const size_t count = static_cast<size_t>(quads);
    // Contents start uninitialised, and nothing is carried over from the old arrays.
    positions = std::make_unique_for_overwrite<float[]>(count * kPositionFloats);
    uvs = std::make_unique_for_overwrite<float[]>(count * kUVFloats);
    colors = std::make_unique_for_overwrite<unsigned char[]>(count * kColorBytes);
    indices = std::make_unique_for_overwrite<uint16_t[]>(count * kIndices);
    for (size_t q = 0; q < count; ++q) {
        // Quad 2 starts at vertex 8 and gets 8, 9, 10, 10, 9, 11. Quad 16383 ends at vertex 65535,
        // the largest 16-bit index.
        const auto first = static_cast<uint16_t>(q * 4);
        uint16_t* quad = indices.get() + q * kIndices;
        quad[0] = first;
        quad[1] = static_cast<uint16_t>(first + 1);
        quad[2] = static_cast<uint16_t>(first + 2);
        quad[3] = static_cast<uint16_t>(first + 2);
        quad[4] = static_cast<uint16_t>(first + 1);
        quad[5] = static_cast<uint16_t>(first + 3);
    }
    capacity = quads;
}

void SpriteBatchArrays::MoveQuads(int32_t from, int32_t count, int32_t to)
{
    if (count <= 0 || from == to || from < 0 || to < 0 || from + count > capacity)
        return;
    // A forward copy handles overlapping ranges only when moving down.
    std::copy(Positions(from), Positions(from + count), Positions(to));
    std::copy(UVs(from), UVs(from + count), UVs(to));
    std::copy(Colors(from), Colors(from + count), Colors(to));
}
