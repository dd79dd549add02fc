#pragma once
// The parts of the mesh memblock layout the vertex commands read, little-
// endian: uint32 attribute count at byte 8, vertex size at 12, where the
// first vertex begins at 16, and from byte 24 the attribute records (type,
// component count, normalise flag, name field length L, then L bytes of
// zero-terminated name). A type-1 attribute takes one 4-byte unit of a
// vertex, any other type one unit per component, in record order.
//
// Everything in the header comes from programs: the walk never reads past
// the bytes it is given, and vertex places are worked out in 64 bits.

#include <cstdint>
#include <string_view>

namespace MeshMemblockLayout {

constexpr std::uint32_t kAttributeCountOffset = 8;
constexpr std::uint32_t kVertexSizeOffset = 12;
constexpr std::uint32_t kVertexDataOffset = 16;
constexpr std::uint32_t kFirstRecord = 24;

struct AttributeMatch {
    bool found = false;
    std::uint32_t nameOffset = 0; // where the record's name field begins
    std::uint32_t position = 0;   // place in a vertex, in 4-byte units
};

std::uint32_t ReadUint32(const unsigned char* bytes, std::uint64_t offset);

/// Walks the attribute records for the one whose name is exactly name.
/// The walk stops at the records' count, at the end of the bytes, or where
/// a place would pass the largest cacheable one.
AttributeMatch FindAttribute(const unsigned char* bytes, std::uint64_t size, std::string_view name);

/// The byte where the unit of an attribute of a vertex lies: the vertex
/// begins at index x vertex size + vertex data offset, its first unit is
/// that byte / 4, and the attribute's units follow its place. False unless
/// the whole vertex and the units read or written (units of them) lie in
/// the bytes.
bool LocateUnits(const unsigned char* bytes, std::uint64_t size, std::uint32_t vertexIndex,
                 std::uint32_t attributePosition, std::uint32_t units, std::uint64_t& byteOffset);

} // namespace MeshMemblockLayout
