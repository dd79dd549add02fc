#pragma once
// An engine memblock: a byte buffer of fixed size addressed by an ID in the
// memblock registry. Besides the bytes it remembers where the vertex
// commands last found each mesh attribute in its header, so that repeated
// calls on one mesh memblock skip the search.
//
// The memblock family sits above the renderer and the platform: it turns
// memblocks into images, sounds, files and (through the 3D scene's seam)
// meshes and back, so it reaches all of them and none of them reaches it.

#include <cstdint>
#include <memory>

class cMemoryBlock {
public:
    /// The largest memblock CreateMemblock makes (and the largest file
    /// CreateMemblockFromFile reads).
    static constexpr std::uint32_t kMaxCreateSize = 100000000;
    /// An attribute lookup that found nothing; also an unknown cache half.
    static constexpr std::uint32_t kNotFound = 0xFFFF;
    /// Where mesh memblock attribute records begin, and the smallest mesh
    /// memblock.
    static constexpr std::uint32_t kMeshHeaderSize = 24;

    // One attribute's cache: where its name field starts in the buffer and
    // its place in a vertex, in 4-byte units.
    struct AttributeCache {
        std::uint16_t nameOffset = 0xFFFF;
        std::uint16_t position = 0xFFFF;
    };

    /// size zero bytes.
    cMemoryBlock(std::uint32_t id, std::uint32_t size);
    /// Takes over bytes made elsewhere.
    cMemoryBlock(std::uint32_t id, std::unique_ptr<unsigned char[]> bytes, std::uint32_t size);
    cMemoryBlock(const cMemoryBlock&) = delete;
    cMemoryBlock& operator=(const cMemoryBlock&) = delete;

    std::uint32_t GetID() const { return id; }
    std::uint32_t GetSize() const { return size; }
    unsigned char* GetData() { return data.get(); }
    const unsigned char* GetData() const { return data.get(); }
    /// Whether width bytes from offset lie wholly inside, without wrap.
    bool Holds(std::uint64_t offset, std::uint64_t width) const { return offset <= size && width <= size - offset; }

    // Mesh attribute lookups: the attribute's place in a vertex in 4-byte
    // units, kNotFound when the header names no such attribute. The caller
    // has checked that the memblock holds a mesh header.
    std::uint32_t FindPositionAttribute() { return FindAttribute("position", positionAttrib); }
    std::uint32_t FindNormalAttribute() { return FindAttribute("normal", normalAttrib); }
    std::uint32_t FindUVAttribute() { return FindAttribute("uv", uvAttrib); }
    std::uint32_t FindColorAttribute() { return FindAttribute("color", colorAttrib); }

    /// Deletes every memblock and empties the registry.
    static void DeleteAll();
    /// The memblock of an ID, or null.
    static cMemoryBlock* Find(std::uint32_t id);
    /// Hands the memblock to the registry under its ID.
    static void Register(std::unique_ptr<cMemoryBlock> memblock);

    AttributeCache positionAttrib;
    AttributeCache normalAttrib;
    AttributeCache uvAttrib;
    AttributeCache colorAttrib;

private:
    std::uint32_t FindAttribute(const char* name, AttributeCache& cache);

    std::uint32_t id;
    std::unique_ptr<unsigned char[]> data;
    std::uint32_t size;
};
