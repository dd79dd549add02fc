/*
 * Mirrors the client arrays in two GL buffers, one for vertices and one for indices. Prepare comes
 * first, as it creates the names and sizes the storage; Upload then copies ranges of quads, and
 * Orphan replaces the vertex storage. The names belong to one GL context, so Prepare and Free
 * first drop those of a lost one.
 */
#include "engine/sprites/SpriteBatchBuffers.h"

#include "engine/renderer/RendererGL.h"

void SpriteBatchBuffers::ForgetLostNames()
{
    if (generation == RendererGL::ContextGeneration())
        return;
    // The context that made them is gone, and with it the buffers.
    vertexBuffer = 0;
    // Zeroed without a GL delete, because a new context may have given the same numbers to other
    // buffers.
    indexBuffer = 0;
    capacity = 0;
    generation = RendererGL::ContextGeneration();
}

bool SpriteBatchBuffers::Prepare(const SpriteBatchArrays& arrays)
{
    ForgetLostNames();
    if (arrays.Capacity() <= 0)
        return false;
    // A different array capacity falls through and resizes both buffers under their existing
    // names.
    if (Ready() && capacity == arrays.Capacity())
        return true;
    const GlApi& gl = RendererGL::Gl();
    if (vertexBuffer == 0)
        gl.GenBuffers(1, &vertexBuffer);
    if (indexBuffer == 0)
        gl.GenBuffers(1, &indexBuffer);
    if (!Ready())
        return false;
    capacity = arrays.Capacity();
    RendererGL::BindVertexBuffer(vertexBuffer);
    // Null data only reserves the storage; Upload fills it.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(VertexBytes()), nullptr, GL_STREAM_DRAW);
    RendererGL::BindIndexBuffer(indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(IndexOffset(capacity)), arrays.Indices(),
                  GL_STATIC_DRAW);
    return true;
}

void SpriteBatchBuffers::Upload(const SpriteBatchArrays& arrays, int32_t first, int32_t count)
{
    if (!Ready() || count <= 0 || first < 0 || first + count > capacity)
        return;
    const GlApi& gl = RendererGL::Gl();
    RendererGL::BindVertexBuffer(vertexBuffer);
    // Positions, texture coordinates and colours lie in separate blocks, so one range of quads
    // takes three writes.
    gl.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(PositionOffset() + PositionBytes(first)),
                     static_cast<GLsizeiptr>(PositionBytes(count)), arrays.Positions(first));
    gl.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(UVOffset() + UVBytes(first)),
                     static_cast<GLsizeiptr>(UVBytes(count)), arrays.UVs(first));
    gl.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(ColorOffset() + ColorBytes(first)),
                     static_cast<GLsizeiptr>(ColorBytes(count)), arrays.Colors(first));
}

void SpriteBatchBuffers::Orphan()
{
    if (!Ready())
        return;
    RendererGL::BindVertexBuffer(vertexBuffer);
    // Respecifying with null lets the driver supply new memory while earlier draws still read the
    // old. The contents are undefined afterwards, so quads must be uploaded again before drawing.
    RendererGL::Gl().BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(VertexBytes()), nullptr, GL_STREAM_DRAW);
}

void SpriteBatchBuffers::Free()
{
    ForgetLostNames();
    RendererGL::DeleteBuffer(vertexBuffer);
    RendererGL::DeleteBuffer(indexBuffer);
    vertexBuffer = 0;
    indexBuffer = 0;
    capacity = 0;
}
