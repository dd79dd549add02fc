/*
 * Holds two unrelated commands: one forwards a draw to the advert hooks, the other writes integers
 * to a file that does not exist yet.
 */
#include "engine/core/EngineCommands.h"
#include "engine/platform/FileHooks.h"
#include "engine/runtime/AdvertHooks.h"

#include <cstdint>
#include <vector>

void EngineCommands::DrawAdvertSprite()
{
    AdvertHooks::DrawAdvertSprite();
}

// Returns 1 when the file was already there and is left untouched; 0 covers a null path as well as
// the write.
int EngineCommands::WriteIntegersIfMissing(const char* path, int count, const int* values)
{
    if (!path)
        return 0;
    if (FileHooks::FileExists(path))
        return 1;
    // A negative count or null array still leads to a file, with no bytes in it.
    if (count < 0 || !values)
        count = 0;

    // The engine's integers are 4 bytes, little-endian.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count) * 4);
    for (int i = 0; i < count; ++i) {
        const auto value = static_cast<std::uint32_t>(values[i]);
        // Lowest byte first: 258 is written as 2, 1, 0, 0, whatever the byte order of the machine.
        for (int b = 0; b < 4; ++b)
            bytes[static_cast<std::size_t>(i) * 4 + b] = static_cast<unsigned char>(value >> (8 * b));
    }
    FileHooks::CreateFileWithBytes(path, bytes.data(), bytes.size());
    return 0;
}
