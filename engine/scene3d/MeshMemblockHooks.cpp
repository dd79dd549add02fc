/*
 * Reports every object as missing: queries return false or 0 and outputs stay untouched, so a
 * caller must check the result before reading data or size. The two void calls ignore their input.
 */
#include "engine/scene3d/MeshMemblockHooks.h"

namespace MeshMemblockHooks {

bool ObjectExists(std::uint32_t)
{
    return false;
}

std::uint32_t MeshCount(std::uint32_t)
{
    return 0;
}

bool GetMeshMemblockData(std::uint32_t, std::uint32_t, std::unique_ptr<unsigned char[]>&, std::uint32_t&)
{
    return false;
}

bool CreateObjectFromMeshData(std::uint32_t, const unsigned char*, std::uint32_t)
{
    return false;
}

void SetObjectMeshFromData(std::uint32_t, std::uint32_t, const unsigned char*, std::uint32_t)
{
}

void AddObjectMeshFromData(std::uint32_t, const unsigned char*, std::uint32_t)
{
}

} // namespace MeshMemblockHooks
