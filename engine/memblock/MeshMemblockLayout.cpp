/*
 * Reads the header and attribute records of a mesh memblock and turns a vertex index and an
 * attribute's place into a byte offset. FindAttribute gives the place that LocateUnits then takes.
 * Both work on a bare pointer and size, and keep no state.
 */
#include "engine/memblock/MeshMemblockLayout.h"

#include <cstring>

namespace MeshMemblockLayout {

namespace {

// Places from this value on cannot be kept in a 16-bit cache half.
constexpr std::uint32_t kPositionLimit = 0xFFFF;

} // namespace

// Builds the value byte by byte, so neither the host's byte order nor the offset's alignment
// matters. The caller must know that four bytes lie there.
std::uint32_t ReadUint32(const unsigned char* bytes, std::uint64_t offset)
{
    const unsigned char* at = bytes + offset;
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

AttributeMatch FindAttribute(const unsigned char* bytes, std::uint64_t size, std::string_view name)
{
    AttributeMatch match;
    if (!bytes || size < kFirstRecord)
        return match;
    const std::uint32_t count = ReadUint32(bytes, kAttributeCountOffset);
    std::uint64_t record = kFirstRecord;
    std::uint32_t position = 0;
    for (std::uint32_t i = 0; i < count && position < kPositionLimit; ++i) {
        if (record + 4 > size)
            break;
        const unsigned char type = bytes[record];
        const unsigned char components = bytes[record + 1];
        const std::uint32_t fieldLength = bytes[record + 3];
        const std::uint64_t field = record + 4;
        if (field + fieldLength > size)
            break;
        // The name ends at its first zero, and never uses the field's last
        // byte.
        const std::size_t usable = fieldLength > 0 ? fieldLength - 1 : 0;
        // For a 12-byte field holding "position" and zeros, usable is 11, the zero is found at 8,
        // and eight characters are compared.
        const void* zero = std::memchr(bytes + field, 0, usable);
        const std::size_t length = zero ? std::size_t(static_cast<const unsigned char*>(zero) - (bytes + field)) : usable;
        if (std::string_view(reinterpret_cast<const char*>(bytes + field), length) == name) {
            match.found = true;
            match.nameOffset = std::uint32_t(field);
            match.position = position;
            return match;
        }
        // After records of 3, 3 and 2 components of other types, a type-1 record is at place 8,
        // and the next at 9.
        position += type == 1 ? 1u : components;
        record = field + fieldLength;
    }
    return match;
}

bool LocateUnits(const unsigned char* bytes, std::uint64_t size, std::uint32_t vertexIndex,
                 std::uint32_t attributePosition, std::uint32_t units, std::uint64_t& byteOffset)
{
    if (!bytes || size < kFirstRecord)
        return false;
    const std::uint64_t vertexSize = ReadUint32(bytes, kVertexSizeOffset);
    const std::uint64_t vertexData = ReadUint32(bytes, kVertexDataOffset);
    // At most 2^32 x 2^32 + 2^32: no wrap in 64 bits.
    const std::uint64_t start = std::uint64_t(vertexIndex) * vertexSize + vertexData;
    // Testing start first keeps size - start from wrapping.
    if (start > size || vertexSize > size - start)
        return false;
    // The division rounds down to a whole unit. With vertex data at 60, vertex size 36 and index
    // 2, start is 132 and firstUnit 33; place 3 gives unit 36, so byte 144.
    const std::uint64_t firstUnit = start / 4 + attributePosition;
    const std::uint64_t end = (firstUnit + units) * 4;
    if (end > size)
        return false;
    byteOffset = firstUnit * 4;
    return true;
}

} // namespace MeshMemblockLayout
