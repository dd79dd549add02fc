/*
 * Lets the Ogg decoder read from a cFile or from bytes in memory through two tables of stdio-like
 * callbacks. The source arrives as an untyped pointer, so each table must be paired with its own
 * kind: OggFileCallbacks with a cFile, OggMemoryCallbacks with an OggMemory.
 */
#include "engine/platform/OggCallbacks.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "engine/platform/File.h"

std::size_t OggFileRead(void* buffer, std::size_t size, std::size_t count, void* file)
{
    cFile* source = static_cast<cFile*>(file);
    if (!source || !source->IsOpen() || size == 0 || count == 0)
        return 0;
    const std::size_t wanted = std::min<std::size_t>(size * count, UINT32_MAX);
    const int32_t got = source->ReadData(buffer, static_cast<uint32_t>(wanted));
    // A failed read is turned into 0 bytes. The result counts bytes rather than items, which agree
    // when size is 1.
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

int OggFileSeek(void* file, ogg_int64_t offset, int whence)
{
    cFile* source = static_cast<cFile*>(file);
    if (!source || !source->IsOpen())
        return 1;
    ogg_int64_t target = 0;
    switch (whence) {
    case 0:
        target = offset;
        break;
    case 1:
        target = source->GetPos() + offset;
        break;
    case 2:
        target = ogg_int64_t(source->GetSize()) + offset;
        break;
    default:
        return 0;
    }
    // Seek takes a 32-bit offset, so the target is held between 0 and INT32_MAX instead of being
    // cut off by the cast.
    source->Seek(static_cast<int32_t>(std::clamp<ogg_int64_t>(target, 0, INT32_MAX)));
    return 0;
}

int OggFileClose(void* file)
{
    if (cFile* source = static_cast<cFile*>(file))
        source->Close();
    return 0;
}

long OggFileTell(void* file)
{
    cFile* source = static_cast<cFile*>(file);
    return source && source->IsOpen() ? long(source->GetPos()) : 0;
}

ov_callbacks OggFileCallbacks()
{
    return ov_callbacks{&OggFileRead, &OggFileSeek, &OggFileClose, &OggFileTell};
}

namespace {

std::size_t MemoryRead(void* buffer, std::size_t size, std::size_t count, void* source)
{
    OggMemory* memory = static_cast<OggMemory*>(source);
    if (!memory || size == 0 || count == 0 || memory->position >= memory->size)
        return 0;
    // Dividing first avoids overflow in size * count; the next line then limits the read to the
    // bytes left.
    const std::size_t wanted = count > SIZE_MAX / size ? SIZE_MAX : size * count;
    const std::size_t got = std::min(wanted, memory->size - memory->position);
    std::memcpy(buffer, memory->data + memory->position, got);
    memory->position += got;
    return got;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence)
{
    OggMemory* memory = static_cast<OggMemory*>(source);
    if (!memory)
        return 1;
    ogg_int64_t base = 0;
    if (whence == 1)
        base = ogg_int64_t(memory->position);
    else if (whence == 2)
        base = ogg_int64_t(memory->size);
    else if (whence != 0)
        return 0;
    // Offsets are clamped into the bytes held, so no sum can overflow.
    const ogg_int64_t size = ogg_int64_t(memory->size);
    // With 100 bytes and position 90, a relative offset of 20 exceeds the 10 left and gives 100,
    // while -95 gives 0.
    const ogg_int64_t target = offset < -base ? 0 : (offset > size - base ? size : base + offset);
    memory->position = std::size_t(target);
    return 0;
}

int MemoryClose(void*)
{
    // The callbacks don't own the bytes, so closing the stream frees nothing.
    return 0;
}

long MemoryTell(void* source)
{
    const OggMemory* memory = static_cast<const OggMemory*>(source);
    return memory ? long(memory->position) : 0;
}

} // namespace

ov_callbacks OggMemoryCallbacks()
{
    return ov_callbacks{&MemoryRead, &MemorySeek, &MemoryClose, &MemoryTell};
}
