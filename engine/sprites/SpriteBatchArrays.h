#pragma once
// The client-memory vertex arrays a sprite batch is written into: per quad
// 12 position floats (4 vertices x, y, z), 8 texture floats, 16 colour bytes
// and 6 prebuilt 16-bit indices (two triangles 0-1-2, 2-1-3).

#include <cstdint>
#include <memory>

class SpriteBatchArrays {
public:
    static constexpr int kPositionFloats = 12;
    static constexpr int kUVFloats = 8;
    static constexpr int kColorBytes = 16;
    static constexpr int kIndices = 6;

    /// New arrays of exactly quads quads (0 frees them), indices filled.
    void Reallocate(int32_t quads);
    void Free() { Reallocate(0); }

    int32_t Capacity() const { return capacity; }
    /// Copies quads [from, from + count) down to slot to (to <= from).
    void MoveQuads(int32_t from, int32_t count, int32_t to);
    float* Positions(int32_t quad) { return positions.get() + quad * kPositionFloats; }
    float* UVs(int32_t quad) { return uvs.get() + quad * kUVFloats; }
    unsigned char* Colors(int32_t quad) { return colors.get() + quad * kColorBytes; }
    const float* Positions(int32_t quad) const { return positions.get() + quad * kPositionFloats; }
    const float* UVs(int32_t quad) const { return uvs.get() + quad * kUVFloats; }
    const unsigned char* Colors(int32_t quad) const { return colors.get() + quad * kColorBytes; }
    const uint16_t* Indices() const { return indices.get(); }

private:
    std::unique_ptr<float[]> positions;
    std::unique_ptr<float[]> uvs;
    std::unique_ptr<unsigned char[]> colors;
    std::unique_ptr<uint16_t[]> indices;
    int32_t capacity = 0;
};
