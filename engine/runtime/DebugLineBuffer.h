#pragma once
// The frame-long buffer of coloured 2D lines that the debug drawing
// commands append to and the frame step draws after the sprites and then
// empties. Positions are virtual units; colours are packed (red in the low
// byte). The array grows by half (at least to 100 lines), is kept for reuse
// and never shrinks.
//
// It is capped: past kMaxLines a frame's further lines are dropped (with
// one warning per frame), so that a runaway caller cannot exhaust memory
// or overflow the sizes.

#include <cstdint>
#include <memory>

/// One line as GL reads it: two vertices of 12 bytes, x, y and a colour.
struct DebugLine {
    float x1, y1;
    std::uint32_t color1;
    float x2, y2;
    std::uint32_t color2;
};
static_assert(sizeof(DebugLine) == 24, "two 12-byte vertices");

class DebugLineBuffer {
public:
    static constexpr std::int32_t kFirstCapacity = 100;
    static constexpr std::int32_t kMaxLines = 1 << 20;

    /// Appends a line; false when the buffer is full.
    bool Add(const DebugLine& line);
    /// Empties the buffer, keeping the array.
    void Clear();

    std::int32_t Count() const { return count; }
    std::int32_t Capacity() const { return capacity; }
    const DebugLine* Lines() const { return lines.get(); }
    bool Empty() const { return count == 0; }

    /// The engine's one buffer.
    static DebugLineBuffer& Engine();

private:
    std::int32_t count = 0;
    std::int32_t capacity = 0;
    std::unique_ptr<DebugLine[]> lines;
    bool warnedFull = false;
};
