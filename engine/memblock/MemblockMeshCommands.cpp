// Meshes of 3D objects to mesh memblocks and back, through the 3D scene's
// seam (engine/scene3d/MeshMemblockHooks.h).

#include <memory>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/memblock/MemblockReport.h"
#include "engine/memblock/MemoryBlock.h"
#include "engine/scene3d/MeshMemblockHooks.h"

namespace {

using MemblockReport::Fail;
using MemblockReport::Signed;

} // namespace

// Asks the scene for the mesh as a ready memblock and registers it. The IDs and the index are
// checked before the scene is asked for data, so a refused call registers nothing.
void EngineCommands::CreateMemblockFromObjectMesh(std::uint32_t memblockID, std::uint32_t objectID,
                                                  std::uint32_t meshIndex)
{
    if (memblockID == 0) {
        Fail("Failed to create memblock, ID must be greater than 0");
        return;
    }
    if (cMemoryBlock::Find(memblockID)) {
        Fail(Utf8String().Format("Failed to create memblock %d from object %d, memblock already exists",
                                 Signed(memblockID), Signed(objectID)));
        return;
    }
    if (!MeshMemblockHooks::ObjectExists(objectID)) {
        Fail(Utf8String().Format("Failed to create mesh memblock from object %d, object does not exist",
                                 Signed(objectID)));
        return;
    }
    // Programs count meshes from 1: with 3 meshes, 1 to 3 pass and go to the scene as 0 to 2. Zero
    // must be refused here, because meshIndex - 1 would wrap to 4294967295. MeshCount is asked
    // only after the object is known to exist.
    if (meshIndex == 0 || meshIndex > MeshMemblockHooks::MeshCount(objectID)) {
        Fail(Utf8String().Format("Failed to create memblock from object %d mesh %d - mesh index is out of range",
                                 Signed(objectID), Signed(meshIndex)));
        return;
    }
    std::unique_ptr<unsigned char[]> data;
    std::uint32_t size = 0;
    // On false the ID stays unused, and this command adds no message of its own.
    if (!MeshMemblockHooks::GetMeshMemblockData(objectID, meshIndex - 1, data, size))
        return;
    // The buffer moves into the memblock, which then owns it. The size must be the one returned
    // with that buffer, since later range checks rest on it.
    cMemoryBlock::Register(std::make_unique<cMemoryBlock>(memblockID, std::move(data), size));
}

std::uint32_t EngineCommands::CreateMemblockFromObjectMesh(std::uint32_t objectID, std::uint32_t meshIndex)
{
    const std::uint32_t id = memblockRegistry.GetFreeID(IdRegistryBase::kMaxId);
    if (id == 0) {
        Fail("Failed to create memblock from object mesh - No free IDs found");
        return 0;
    }
    CreateMemblockFromObjectMesh(id, objectID, meshIndex);
    // Covers each way the form above can stop, such as a missing object or a mesh index out of
    // range: no memblock under the ID means 0.
    return MemblockReport::IfMade(id);
}

// Makes a new object and refuses an ID in use; SetObjectMeshFromMemblock and
// AddObjectMeshFromMemblock are the ways to change an existing one. The object ID is checked
// before the memblock, which settles the message when both are wrong.
void EngineCommands::CreateObjectFromMeshMemblock(std::uint32_t objectID, std::uint32_t memblockID)
{
    if (MeshMemblockHooks::ObjectExists(objectID)) {
        Fail(Utf8String().Format("Failed to create object %d from mesh memblock - object ID already exists",
                                 Signed(objectID)));
        return;
    }
    const cMemoryBlock* memblock = cMemoryBlock::Find(memblockID);
    if (!memblock) {
        Fail(Utf8String().Format("Failed to create object %d from memblock %d, memblock does not exist",
                                 Signed(objectID), Signed(memblockID)));
        return;
    }
    // The bytes are not examined here. They go to the scene as a const pointer with their size,
    // and the memblock stays registered and keeps owning them.
    MeshMemblockHooks::CreateObjectFromMeshData(objectID, memblock->GetData(), memblock->GetSize());
}

std::uint32_t EngineCommands::CreateObjectFromMeshMemblock(std::uint32_t memblockID)
{
    // The new ID names an object, so it comes from the object registry; memblockID is the caller's
    // source.
    const std::uint32_t id = objectRegistry.GetFreeID(IdRegistryBase::kMaxId);
    if (id == 0) {
        Fail("Failed to create object mesh from memblock - No free IDs found");
        return 0;
    }
    CreateObjectFromMeshMemblock(id, memblockID);
    // The scene call's outcome is not seen here, so the object itself is looked up.
    // MemblockReport::IfMade would not do, as it asks about memblocks.
    return MeshMemblockHooks::ObjectExists(id) ? id : 0;
}

// Hands the scene new data for one mesh of an existing object. Object, index and memblock are
// checked in that order, and the scene is called only when all three pass.
void EngineCommands::SetObjectMeshFromMemblock(std::uint32_t objectID, std::uint32_t meshIndex,
                                               std::uint32_t memblockID)
{
    if (!MeshMemblockHooks::ObjectExists(objectID)) {
        Fail(Utf8String().Format("Failed to set object mesh from memblock - object %d does not exist",
                                 Signed(objectID)));
        return;
    }
    // The same 1-based rule as in CreateMemblockFromObjectMesh: with 2 meshes, index 3 is refused
    // and 2 is passed on as 1. To go beyond the present count, use AddObjectMeshFromMemblock.
    if (meshIndex == 0 || meshIndex > MeshMemblockHooks::MeshCount(objectID)) {
        Fail(Utf8String().Format("Failed to set object %d mesh from memblock - mesh index %d is out of range",
                                 Signed(objectID), Signed(meshIndex)));
        return;
    }
    const cMemoryBlock* memblock = cMemoryBlock::Find(memblockID);
    if (!memblock) {
        Fail(Utf8String().Format("Failed to set object mesh from memblock %d, memblock does not exist",
                                 Signed(memblockID)));
        return;
    }
    MeshMemblockHooks::SetObjectMeshFromData(objectID, meshIndex - 1, memblock->GetData(), memblock->GetSize());
}

// Takes no mesh index, so the object and the memblock are the two things checked before the scene
// gets the data.
void EngineCommands::AddObjectMeshFromMemblock(std::uint32_t objectID, std::uint32_t memblockID)
{
    if (!MeshMemblockHooks::ObjectExists(objectID)) {
        Fail(Utf8String().Format("Failed to add object mesh from memblock - object %d does not exist",
                                 Signed(objectID)));
        return;
    }
    const cMemoryBlock* memblock = cMemoryBlock::Find(memblockID);
    if (!memblock) {
        Fail(Utf8String().Format("Failed to add object mesh from memblock %d, memblock does not exist",
                                 Signed(memblockID)));
        return;
    }
    MeshMemblockHooks::AddObjectMeshFromData(objectID, memblock->GetData(), memblock->GetSize());
}
