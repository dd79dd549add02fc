/*
 * Grows, fills and empties the array of debug lines. Add enlarges it only when count reaches
 * capacity, and Clear resets the count alone, so later lines overwrite the same memory.
 */
#include "engine/runtime/DebugLineBuffer.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"

bool DebugLineBuffer::Add(const DebugLine& line)
{
    if (count >= capacity) {
        if (capacity >= kMaxLines) {
            if (!warnedFull) {
                warnedFull = true;
                Utf8String message;
                message.Format("Too many debug lines in one frame, lines after the first %d are not drawn",
                               kMaxLines);
                EngineCommands::ReportWarning(message);
            }
            return false;
        }
        // Capacities run 0, 100, 150, 225 and so on, with the last step cut to kMaxLines.
        const std::int32_t grown = std::min(std::max(capacity + capacity / 2, kFirstCapacity), kMaxLines);
        std::unique_ptr<DebugLine[]> larger(new DebugLine[grown]);
        if (count > 0)
            std::memcpy(larger.get(), lines.get(), sizeof(DebugLine) * static_cast<std::size_t>(count));
        // Frees the old array, so it must follow the copy; a pointer taken from Lines() earlier is
        // no longer valid.
        lines = std::move(larger);
        capacity = grown;
    }
    lines[count++] = line;
    return true;
}

void DebugLineBuffer::Clear()
{
    count = 0;
    warnedFull = false;
}

DebugLineBuffer& DebugLineBuffer::Engine()
{
    static DebugLineBuffer buffer;
    return buffer;
}
