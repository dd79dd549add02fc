/*
 * Owns a memblock's bytes, caches where its mesh attributes were last found, and passes ownership
 * to and from the registry. The four public attribute lookups in the header go through one search,
 * which tries the cache before walking the records again.
 */
#include "engine/memblock/MemoryBlock.h"

#include <cstring>

#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/memblock/MeshMemblockLayout.h"

// A size of 0 still allocates one byte, so GetData never gives null here, while GetSize reports 0.
cMemoryBlock::cMemoryBlock(std::uint32_t id, std::uint32_t size)
    : id(id), data(new unsigned char[size > 0 ? size : 1]()), size(size)
{
}

// The size initialiser tests the member data, which is set first because the class declares data
// before size. Swapping those declarations would test an unset pointer.
cMemoryBlock::cMemoryBlock(std::uint32_t id, std::unique_ptr<unsigned char[]> bytes, std::uint32_t size)
    : id(id), data(std::move(bytes)), size(data ? size : 0)
{
    if (!data)
        data.reset(new unsigned char[1]());
}

std::uint32_t cMemoryBlock::FindAttribute(const char* name, AttributeCache& cache)
{
    // The cache holds while the two bytes at its name offset still begin
    // the wanted name; a rewritten table is searched again.
    if (cache.nameOffset != 0xFFFF && cache.position != 0xFFFF && Holds(cache.nameOffset, 2) &&
        data[cache.nameOffset] == static_cast<unsigned char>(name[0]) &&
        data[cache.nameOffset + 1u] == static_cast<unsigned char>(name[1]))
        return cache.position;
    const MeshMemblockLayout::AttributeMatch match = MeshMemblockLayout::FindAttribute(data.get(), size, name);
    if (!match.found)
        return kNotFound;
    // 0xFFFF marks an unknown cache half, so a name field starting there or later is searched for
    // on each call.
    if (match.nameOffset < 0xFFFF) {
        cache.nameOffset = static_cast<std::uint16_t>(match.nameOffset);
        cache.position = static_cast<std::uint16_t>(match.position);
    }
    return match.position;
}

void cMemoryBlock::DeleteAll()
{
    IdRegistry<cMemoryBlock>& memblocks = EngineCommands::memblockRegistry;
    for (cMemoryBlock* memblock = memblocks.GetFirst(); memblock; memblock = memblocks.GetNext())
        delete memblock;
    memblocks.ClearAll();
}

cMemoryBlock* cMemoryBlock::Find(std::uint32_t id)
{
    return EngineCommands::memblockRegistry.GetItem(id);
}

void cMemoryBlock::Register(std::unique_ptr<cMemoryBlock> memblock)
{
    // The ID is read first because release() leaves the pointer null.
    const std::uint32_t id = memblock->GetID();
    EngineCommands::memblockRegistry.AddItem(memblock.release(), id);
}
