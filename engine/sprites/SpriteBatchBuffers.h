#pragma once
// The GL buffers a sprite batch is drawn from: one vertex buffer holding the
// positions, texture coordinates and colours of SpriteBatchArrays in three
// regions of the arrays' capacity, and one index buffer with the arrays'
// prebuilt indices. Quads are uploaded where they lie in the arrays, so one
// set of attribute pointers serves every draw and a draw picks its quads by
// the offset into the index buffer.
//
// Drawing from buffers spares the driver a copy of client-side arrays on
// every draw call, which is most of what a draw of a quad or two costs on a
// software renderer.

#include <cstddef>
#include <cstdint>

#include "engine/sprites/SpriteBatchArrays.h"

class SpriteBatchBuffers {
public:
    SpriteBatchBuffers() = default;
    // No GL here: an owner destroyed at exit may outlive the context and
    // the GL table; its owner deletes the buffers while the context lives.
    ~SpriteBatchBuffers() = default;
    SpriteBatchBuffers(const SpriteBatchBuffers&) = delete;
    SpriteBatchBuffers& operator=(const SpriteBatchBuffers&) = delete;

    /// Buffers sized for the arrays' capacity, made or re-made as needed.
    /// False when the context gives no buffers (or there is no context):
    /// the batch is then drawn from the arrays themselves.
    bool Prepare(const SpriteBatchArrays& arrays);
    /// Copies quads [first, first + count) of the arrays to the same place
    /// in the vertex buffer.
    void Upload(const SpriteBatchArrays& arrays, int32_t first, int32_t count);
    /// Gives the vertex buffer fresh storage, so quads written from slot 0
    /// again need not wait for draws that still read the old ones.
    void Orphan();
    /// Deletes the buffers (names from an earlier context are only forgotten).
    void Free();
    /// Drops the names without a GL call, leaving the buffers to the context.
    void Forget()
    {
        vertexBuffer = 0;
        indexBuffer = 0;
        capacity = 0;
    }

    bool Ready() const { return vertexBuffer != 0 && indexBuffer != 0; }
    uint32_t VertexBuffer() const { return vertexBuffer; }
    uint32_t IndexBuffer() const { return indexBuffer; }
    size_t PositionOffset() const { return 0; }
    size_t UVOffset() const { return PositionBytes(capacity); }
    size_t ColorOffset() const { return PositionBytes(capacity) + UVBytes(capacity); }
    /// Byte offset of the first index of a quad.
    static size_t IndexOffset(int32_t quad)
    {
        return static_cast<size_t>(quad) * SpriteBatchArrays::kIndices * sizeof(uint16_t);
    }

private:
    static size_t PositionBytes(int32_t quads)
    {
        return static_cast<size_t>(quads) * SpriteBatchArrays::kPositionFloats * sizeof(float);
    }
    static size_t UVBytes(int32_t quads)
    {
        return static_cast<size_t>(quads) * SpriteBatchArrays::kUVFloats * sizeof(float);
    }
    static size_t ColorBytes(int32_t quads) { return static_cast<size_t>(quads) * SpriteBatchArrays::kColorBytes; }
    size_t VertexBytes() const { return PositionBytes(capacity) + UVBytes(capacity) + ColorBytes(capacity); }
    void ForgetLostNames();

    uint32_t vertexBuffer = 0;
    uint32_t indexBuffer = 0;
    int32_t capacity = 0;  // quads the buffers hold
    uint32_t generation = 0;  // the renderer's context generation the names belong to
};
