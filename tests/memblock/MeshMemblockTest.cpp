// Mesh memblocks: the vertex commands with their attribute caches and
// bounds, and the mesh conversions, which find no 3D object until the 3D
// scene is built.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/memblock/MeshMemblockLayout.h"
#include "tests/memblock/MemblockFixture.h"

namespace {

using namespace zntest;
using E = EngineCommands;
using Bytes = std::vector<unsigned char>;

// One entry of the attribute table, as MeshBytes writes it. The type decides how much room the
// attribute takes in each vertex.
struct Attribute {
    unsigned char type; // 1: four packed bytes, else floats
    unsigned char components;
    std::string name;
};

// Copies the value in the host's byte order. The four bytes from offset must already exist, as the
// buffer is not grown here; memcpy also allows an offset that is not aligned.
void Put32(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

// The mesh memblock layout: header, records (name fields padded to a
// multiple of 4 with at least one zero), then the vertices.
Bytes MeshBytes(const std::vector<Attribute>& attributes, std::uint32_t vertexCount)
{
    // The 24 header bytes start as zeros and are filled in at the end, once the number of units
    // and the start of the vertices are known. Offsets 4 and 20 stay zero.
    Bytes bytes(24, 0);
    std::uint32_t units = 0;
    for (const Attribute& a : attributes) {
        // Rounds down to a multiple of 4 and adds 4, so a terminating zero always fits: "uv" takes
        // 4 bytes, "color" 8 and "position" 12. A name of exactly 8 letters gets a whole extra
        // group.
        const std::size_t field = (a.name.size() / 4) * 4 + 4;
        // Each record opens with four bytes: type, component count, a zero and the length of the
        // name field. A reader needs that length to step to the next record.
        bytes.push_back(a.type);
        bytes.push_back(a.components);
        bytes.push_back(0);
        bytes.push_back(static_cast<unsigned char>(field));
        Bytes name(field, 0);
        std::memcpy(name.data(), a.name.data(), a.name.size());
        bytes.insert(bytes.end(), name.begin(), name.end());
        // A unit is 4 bytes. Type 1 packs its four components into a single unit, while the others
        // use one unit per component, so position, color and uv make 3 + 1 + 2 = 6 units.
        units += a.type == 1 ? 1 : a.components;
    }
    // Taken before the vertices are appended, while the size still marks the end of the table. For
    // position, color and uv it is 24 + 16 + 12 + 8 = 60.
    const std::uint32_t vertexOffset = std::uint32_t(bytes.size());
    bytes.resize(bytes.size() + std::size_t(units) * 4 * vertexCount, 0);
    // The header holds the vertex count at 0, the attribute count at 8, the vertex size in bytes
    // at 12 and the offset of the first vertex at 16.
    Put32(bytes, 0, vertexCount);
    Put32(bytes, 8, std::uint32_t(attributes.size()));
    Put32(bytes, 12, units * 4);
    Put32(bytes, 16, vertexOffset);
    return bytes;
}

const std::vector<Attribute> kPositionColorUV = {{0, 3, "position"}, {1, 4, "color"}, {0, 2, "uv"}};

// Each test starts with memblock 1 holding a well-formed mesh of four vertices, all zero. FloatAt
// reads its bytes directly, so a setter can be checked without relying on the matching getter.
class MeshMemblock : public MemblockFixture {
protected:
    // position (3 floats), color (type 1), uv (2 floats): 24 bytes a vertex.
    void SetUp() override
    {
        MemblockFixture::SetUp();
        MakeMemblock(1, MeshBytes(kPositionColorUV, 4));
        // Read back from the header and not computed again, so the fixture follows whatever layout
        // MeshBytes wrote. Here it is 60.
        vertexData_ = MeshMemblockLayout::ReadUint32(E::GetMemblockPointer(1), 16);
    }

    // Only for memblock 1, as the 24-byte vertex size is fixed here. Vertex 2, unit 4 is at 60 +
    // 48 + 16 = byte 124. There is no bounds check, so the caller must stay within the four
    // vertices.
    float FloatAt(std::uint32_t vertex, std::uint32_t unit) const
    {
        float value;
        std::memcpy(&value, E::GetMemblockPointer(1) + vertexData_ + vertex * 24 + unit * 4, 4);
        return value;
    }

    std::uint32_t vertexData_ = 0;
};

TEST_F(MeshMemblock, ColourAtUnitThreeAndUVAtUnitFour)
{
    E::SetMeshMemblockVertexPosition(1, 2, 1.5f, -2.0f, 3.25f);
    // Two components lie outside a byte: 300 is stored as 255 and -4 as 0, so they are clamped and
    // not wrapped.
    E::SetMeshMemblockVertexColor(1, 2, 300, 128, -4, 77);
    E::SetMeshMemblockVertexUV(1, 2, 0.25f, 0.75f);
    ASSERT_TRUE(errors.empty()) << LastError();
    EXPECT_EQ(FloatAt(2, 0), 1.5f);
    EXPECT_EQ(FloatAt(2, 2), 3.25f);
    // Byte 12 of the vertex is unit 3, just after the three position floats. The four bytes lie in
    // the order red, green, blue, alpha.
    const unsigned char* colour = E::GetMemblockPointer(1) + vertexData_ + 2 * 24 + 12;
    EXPECT_EQ(colour[0], 255);
    EXPECT_EQ(colour[1], 128);
    EXPECT_EQ(colour[2], 0);
    EXPECT_EQ(colour[3], 77);
    EXPECT_EQ(FloatAt(2, 4), 0.25f);
    EXPECT_EQ(FloatAt(2, 5), 0.75f);

    EXPECT_EQ(E::GetMeshMemblockVertexX(1, 2), 1.5f);
    EXPECT_EQ(E::GetMeshMemblockVertexY(1, 2), -2.0f);
    EXPECT_EQ(E::GetMeshMemblockVertexZ(1, 2), 3.25f);
    EXPECT_EQ(E::GetMeshMemblockVertexRed(1, 2), 255);
    EXPECT_EQ(E::GetMeshMemblockVertexGreen(1, 2), 128);
    EXPECT_EQ(E::GetMeshMemblockVertexBlue(1, 2), 0);
    EXPECT_EQ(E::GetMeshMemblockVertexAlpha(1, 2), 77);
    EXPECT_EQ(E::GetMeshMemblockVertexU(1, 2), 0.25f);
    EXPECT_EQ(E::GetMeshMemblockVertexV(1, 2), 0.75f);
    // Other vertices are untouched.
    EXPECT_EQ(E::GetMeshMemblockVertexX(1, 1), 0.0f);
    EXPECT_EQ(E::GetMeshMemblockVertexRed(1, 3), 0);
    // The cached positions count units from the start of a vertex, not bytes. The color takes one
    // unit, which puts uv at 4 and not at 7.
    cMemoryBlock* memblock = cMemoryBlock::Find(1);
    EXPECT_EQ(memblock->colorAttrib.position, 3);
    EXPECT_EQ(memblock->uvAttrib.position, 4);
    EXPECT_EQ(memblock->positionAttrib.position, 0);
}

TEST_F(MeshMemblock, EachAttributeHasItsOwnCacheAndARewrittenTableIsSearchedAgain)
{
    // With "normal" between color and uv, a vertex has 9 units, and the normal starts at unit 4,
    // where uv was in memblock 1.
    MakeMemblock(2, MeshBytes({{0, 3, "position"}, {1, 4, "color"}, {0, 3, "normal"}, {0, 2, "uv"}}, 2));
    // This read fills the color cache and the next call fills the normal cache. If the two shared
    // one slot, the second lookup would overwrite the first.
    EXPECT_EQ(E::GetMeshMemblockVertexRed(2, 0), 0);
    E::SetMeshMemblockVertexNormal(2, 1, 0.0f, 1.0f, 0.0f);
    cMemoryBlock* memblock = cMemoryBlock::Find(2);
    EXPECT_EQ(memblock->colorAttrib.position, 3);
    EXPECT_EQ(memblock->normalAttrib.position, 4);
    EXPECT_EQ(E::GetMeshMemblockVertexNormalY(2, 1), 1.0f);

    // A host rewrites the table: "normal" renamed "tangent".
    std::memcpy(E::GetMemblockPointer(2) + memblock->normalAttrib.nameOffset, "tangent", 7);
    // "normal" has an 8-byte name field, so the seven letters of "tangent" fit and the last byte
    // stays zero. The table remains well formed; only the name differs.
    errors.clear();
    // The cached normal is not trusted blindly: its name no longer matches, the table is searched
    // again, and the getter reports the missing attribute and returns 0.
    EXPECT_EQ(E::GetMeshMemblockVertexNormalX(2, 1), 0.0f);
    EXPECT_EQ(LastError(), "Failed to get memblock 2 vertex normal X, no normal attribute found for this mesh");
    // The colour's cache still points at "co...".
    errors.clear();
    EXPECT_EQ(E::GetMeshMemblockVertexGreen(2, 0), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MeshMemblock, VerticesMustLieInsideWithoutWrap)
{
    // Four vertices make 3 the last valid index. Vertex 4 would start at 60 + 96 = 156, exactly
    // the end of the memblock.
    const std::uint32_t lastGood = 3;
    E::SetMeshMemblockVertexUV(1, lastGood, 1.0f, 2.0f);
    EXPECT_TRUE(errors.empty()) << LastError();
    E::SetMeshMemblockVertexUV(1, lastGood + 1, 1.0f, 2.0f);
    EXPECT_EQ(LastError(), "Failed to set memblock 1 vertex UV, memblock is not holding a mesh or it is not "
                           "formatted correctly");

    // index x vertex size passes 2^32: 178956971 x 24 = 2^32 + 8.
    errors.clear();
    // Wrapped to 32 bits, the offset would be 8 bytes into vertex 0, well inside the memblock, and
    // the write would pass a plain end check. The index must be refused before it can wrap.
    E::SetMeshMemblockVertexPosition(1, 178956971u, 9.0f, 9.0f, 9.0f);
    E::SetMeshMemblockVertexColor(1, 178956971u, 1, 1, 1, 1);
    // The largest index wraps as well: times 24 it becomes -24 in 32 bits, which added to 60 gives
    // byte 36, inside the attribute table.
    EXPECT_EQ(E::GetMeshMemblockVertexX(1, 0xFFFFFFFFu), 0.0f);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[1], "Failed to set memblock 1 vertex color, memblock is not holding a mesh or it is not "
                         "formatted correctly");
    for (std::uint32_t vertex = 0; vertex < 4; ++vertex) EXPECT_EQ(FloatAt(vertex, 0), 0.0f);

    // A vertex size that reaches past the end for the first vertex.
    Bytes partial = MeshBytes(kPositionColorUV, 1);
    // One vertex needs 60 + 24 = 84 bytes and 83 are left. The position itself is all there, but
    // the whole vertex has to fit, so even X is refused.
    partial.resize(partial.size() - 1);
    MakeMemblock(3, partial);
    errors.clear();
    E::GetMeshMemblockVertexX(3, 0);
    EXPECT_EQ(LastError(), "Failed to get memblock 3 vertex X, memblock is not holding a mesh or it is not formatted "
                           "correctly");
}

TEST_F(MeshMemblock, ReportsNameTheCommandAndTheAttribute)
{
    // attribute is the name as the report spells it, which is "UV" in capitals although the table
    // entry is called "uv".
    struct Call {
        std::function<void(std::uint32_t)> run;
        const char* prefix;
        const char* attribute;
    };
    const std::vector<Call> calls = {
        {[](std::uint32_t id) { E::SetMeshMemblockVertexPosition(id, 0, 1, 1, 1); }, "Failed to set memblock %d vertex position", "position"},
        {[](std::uint32_t id) { E::SetMeshMemblockVertexNormal(id, 0, 1, 1, 1); }, "Failed to set memblock %d vertex normal", "normal"},
        {[](std::uint32_t id) { E::SetMeshMemblockVertexUV(id, 0, 1, 1); }, "Failed to set memblock %d vertex UV", "UV"},
        {[](std::uint32_t id) { E::SetMeshMemblockVertexColor(id, 0, 1, 1, 1, 1); }, "Failed to set memblock %d vertex color", "color"},
        {[](std::uint32_t id) { E::GetMeshMemblockVertexX(id, 0); }, "Failed to get memblock %d vertex X", "position"},
        {[](std::uint32_t id) { E::GetMeshMemblockVertexY(id, 0); }, "Failed to get memblock %d vertex Y", "position"},
        {[](std::uint32_t id) { E::GetMeshMemblockVertexZ(id, 0); }, "Failed to get memblock %d vertex Z", "position"},
        {[](std::uint32_t id) { E::GetMeshMemblockVertexNormalX(id, 0); }, "Failed to get memblock %d vertex normal X", "normal"},
        {[](std::uint32_t id) { E::GetMeshMemblockVertexNormalY(id, 0); }, "Failed to get memblock %d vertex normal Y", "normal"},
        {[](std::uint32_t id) { E::GetMeshMemblockVertexNormalZ(id, 0); }, "Failed to get memblock %d vertex normal Z", "normal"},
        {[](std::uint32_t id) { E::GetMeshMemblockVertexU(id, 0); }, "Failed to get memblock %d vertex U", "UV"},
        {[](std::uint32_t id) { E::GetMeshMemblockVertexV(id, 0); }, "Failed to get memblock %d vertex V", "UV"},
        {[](std::uint32_t id) { E::GetMeshMemblockVertexRed(id, 0); }, "Failed to get memblock %d vertex red", "color"},
        {[](std::uint32_t id) { E::GetMeshMemblockVertexGreen(id, 0); }, "Failed to get memblock %d vertex green", "color"},
        {[](std::uint32_t id) { E::GetMeshMemblockVertexBlue(id, 0); }, "Failed to get memblock %d vertex blue", "color"},
        {[](std::uint32_t id) { E::GetMeshMemblockVertexAlpha(id, 0); }, "Failed to get memblock %d vertex alpha", "color"},
    };
    // One byte less than the 24-byte header, the largest size that must be turned away as too
    // small.
    E::CreateMemblock(4, 23);
    // A well-formed mesh with one vertex, so the size and range checks pass and only the attribute
    // lookup can fail.
    MakeMemblock(5, MeshBytes({{0, 1, "other"}}, 1));
    for (const Call& call : calls) {
        // Builds the expected text by putting the ID in place of "%d" in the prefix, so each row
        // serves for all three memblocks.
        auto text = [&](std::uint32_t id, const std::string& tail) {
            std::string prefix = call.prefix;
            prefix.replace(prefix.find("%d"), 2, std::to_string(id));
            return prefix + tail;
        };
        errors.clear();
        // The three calls fail at successive checks: no memblock, too small for a header,
        // attribute not found. The errors are compared in this same order.
        call.run(9);
        call.run(4);
        call.run(5);
        ASSERT_EQ(errors.size(), 3u) << call.prefix;
        EXPECT_EQ(errors[0], text(9, ", memblock does not exist"));
        EXPECT_EQ(errors[1], text(4, ", memblock is not big enough to be holding a mesh"));
        EXPECT_EQ(errors[2], text(5, std::string(", no ") + call.attribute + " attribute found for this mesh"));
    }
}

// Attribute counts and name fields that run past the end: the walk stays
// inside and finds nothing.
TEST_F(MeshMemblock, LyingHeadersAreWalkedWithinTheBytes)
{
    Bytes bytes = MeshBytes(kPositionColorUV, 1);
    // The count promises over four thousand million records, so the walk has to end at the last
    // byte and not at the count.
    Put32(bytes, 8, 0xFFFFFFFFu);
    bytes[24 + 3] = 255; // the first name field claims 255 bytes
    // 40 bytes are the header and the first record as it was really written. The name "position"
    // is complete, but the claimed field would end at 28 + 255 = 283, so the record does not
    // count.
    MakeMemblock(6, Bytes(bytes.begin(), bytes.begin() + 40));
    EXPECT_EQ(E::GetMeshMemblockVertexX(6, 0), 0.0f);
    EXPECT_EQ(LastError(), "Failed to get memblock 6 vertex X, no position attribute found for this mesh");

    // A name that fills its field without a zero: the last byte is not
    // part of it.
    Bytes full = MeshBytes({{0, 2, "uvX"}}, 1);
    MakeMemblock(7, full);
    errors.clear();
    // The name is compared as a whole: "uvX" starts with "uv" but is a different attribute.
    E::GetMeshMemblockVertexU(7, 0);
    EXPECT_EQ(LastError(), "Failed to get memblock 7 vertex U, no UV attribute found for this mesh");
    // The name field now holds 'u', 'v', 0, 'Z'. The name ends at its first zero, so it reads as
    // "uv" and is found despite the byte after it.
    full[24 + 4 + 2] = 0;
    full[24 + 4 + 3] = 'Z';
    E::DeleteMemblock(7);
    MakeMemblock(7, full);
    errors.clear();
    E::GetMeshMemblockVertexU(7, 0);
    EXPECT_TRUE(errors.empty()) << LastError();

    // The array keeps its full 84 bytes and only the stated size varies. The first record's field
    // still claims 255 bytes, past each of these sizes, so the walk can never step on to "uv".
    for (std::size_t size = 24; size < 80; ++size) {
        const MeshMemblockLayout::AttributeMatch match =
            MeshMemblockLayout::FindAttribute(bytes.data(), size, "uv");
        EXPECT_FALSE(match.found) << size;
    }
}

TEST_F(MeshMemblock, MeshConversionsFindNoObjectYet)
{
    E::CreateMemblockFromObjectMesh(0, 1, 1);
    EXPECT_EQ(LastError(), "Failed to create memblock, ID must be greater than 0");
    // Memblock 1 comes from SetUp and object 5 does not exist; the taken memblock ID is reported
    // first.
    E::CreateMemblockFromObjectMesh(1, 5, 1);
    EXPECT_EQ(LastError(), "Failed to create memblock 1 from object 5, memblock already exists");
    E::CreateMemblockFromObjectMesh(8, 5, 1);
    EXPECT_EQ(LastError(), "Failed to create mesh memblock from object 5, object does not exist");
    // The object is looked up before a memblock is left under the ID, so 8 is still free.
    EXPECT_EQ(E::GetMemblockExists(8), 0);

    errors.clear();
    // With a valid memblock this form makes no report, so a caller cannot tell from the errors
    // that no object was built.
    E::CreateObjectFromMeshMemblock(5, 1);
    EXPECT_TRUE(errors.empty()) << LastError();
    E::CreateObjectFromMeshMemblock(5, 9);
    EXPECT_EQ(LastError(), "Failed to create object 5 from memblock 9, memblock does not exist");
    // The form that picks its own object ID shows the failure by returning 0.
    EXPECT_EQ(E::CreateObjectFromMeshMemblock(1), 0u);
    E::SetObjectMeshFromMemblock(5, 1, 1);
    EXPECT_EQ(LastError(), "Failed to set object mesh from memblock - object 5 does not exist");
    E::AddObjectMeshFromMemblock(5, 1);
    EXPECT_EQ(LastError(), "Failed to add object mesh from memblock - object 5 does not exist");
}

}  // namespace
