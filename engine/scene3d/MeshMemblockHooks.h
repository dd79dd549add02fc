#pragma once
// What the memblock commands ask of the 3D scene to turn object meshes into
// mesh memblocks and back. Until the 3D scene family is built no object
// exists, so no object is ever found and none is made.

#include <cstdint>
#include <memory>

namespace MeshMemblockHooks {

/// Whether a 3D object holds the ID.
bool ObjectExists(std::uint32_t objectID);
/// The object's mesh count (0 for an unknown object).
std::uint32_t MeshCount(std::uint32_t objectID);
/// The mesh (index from 0) in the mesh memblock layout; false when the
/// object has no such mesh.
bool GetMeshMemblockData(std::uint32_t objectID, std::uint32_t meshIndex, std::unique_ptr<unsigned char[]>& data,
                         std::uint32_t& size);
/// A new object under the ID with one mesh made from the bytes; false when
/// none was made.
bool CreateObjectFromMeshData(std::uint32_t objectID, const unsigned char* data, std::uint32_t size);
/// Refills the object's mesh (index from 0) from the bytes and rebuilds
/// its collision data.
void SetObjectMeshFromData(std::uint32_t objectID, std::uint32_t meshIndex, const unsigned char* data,
                           std::uint32_t size);
/// Appends a mesh made from the bytes to the object.
void AddObjectMeshFromData(std::uint32_t objectID, const unsigned char* data, std::uint32_t size);

} // namespace MeshMemblockHooks
