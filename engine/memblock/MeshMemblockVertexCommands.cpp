// The mesh memblock vertex commands: one vertex's position, normal, UV or
// colour, read or written in place through the attribute the memblock's
// header names.

#include <algorithm>
#include <cstring>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/memblock/MemblockReport.h"
#include "engine/memblock/MemoryBlock.h"
#include "engine/memblock/MeshMemblockLayout.h"

namespace {

using MemblockReport::Fail;
using MemblockReport::Signed;

// Selects which lookup Units makes. The wording of a refusal is passed separately, because several
// commands share one attribute.
enum class Attribute { Position, Normal, UV, Color };

// Used only in the "no %s attribute found" message. The lookup itself uses the names in
// cMemoryBlock, where the UV attribute is spelt in lower case.
const char* AttributeWord(Attribute attribute)
{
    switch (attribute) {
    case Attribute::Position:
        return "position";
    case Attribute::Normal:
        return "normal";
    case Attribute::UV:
        return "UV";
    case Attribute::Color:
        return "color";
    }
    return "";
}

// One command's road to the units of its vertex: the memblock, its mesh
// header, the attribute and the vertex's place, each refusal reported as
// "Failed to <set|get> memblock %d vertex <word>, ...". Null after a
// refusal.
unsigned char* Units(std::uint32_t memblockID, std::uint32_t vertexIndex, bool setter, const char* word,
                     Attribute attribute, std::uint32_t units)
{
    // The setter flag changes only this word in the messages; the checks are the same for reading
    // and writing.
    const char* verb = setter ? "set" : "get";
    cMemoryBlock* memblock = cMemoryBlock::Find(memblockID);
    if (!memblock) {
        Fail(Utf8String().Format("Failed to %s memblock %d vertex %s, memblock does not exist", verb,
                                 Signed(memblockID), word));
        return nullptr;
    }
    // The attribute lookups expect a whole mesh header, so this test has to come before them. A
    // memblock of exactly 24 bytes passes it.
    if (memblock->GetSize() < cMemoryBlock::kMeshHeaderSize) {
        Fail(Utf8String().Format("Failed to %s memblock %d vertex %s, memblock is not big enough to be holding a mesh",
                                 verb, Signed(memblockID), word));
        return nullptr;
    }
    // Starts as not found, since 0 is a real place: that of the first attribute in a vertex.
    std::uint32_t position = cMemoryBlock::kNotFound;
    // Going through the memblock's own methods lets each attribute use its own cache, so a run of
    // calls on one mesh need not walk the records every time.
    switch (attribute) {
    case Attribute::Position:
        position = memblock->FindPositionAttribute();
        break;
    case Attribute::Normal:
        position = memblock->FindNormalAttribute();
        break;
    case Attribute::UV:
        position = memblock->FindUVAttribute();
        break;
    case Attribute::Color:
        position = memblock->FindColorAttribute();
        break;
    }
    if (position == cMemoryBlock::kNotFound) {
        Fail(Utf8String().Format("Failed to %s memblock %d vertex %s, no %s attribute found for this mesh", verb,
                                 Signed(memblockID), word, AttributeWord(attribute)));
        return nullptr;
    }
    // This step also checks the vertex index, so an index past the last vertex that fits is
    // refused with the same message as a malformed header.
    std::uint64_t offset = 0;
    if (!MeshMemblockLayout::LocateUnits(memblock->GetData(), memblock->GetSize(), vertexIndex, position, units,
                                         offset)) {
        Fail(Utf8String().Format(
            "Failed to %s memblock %d vertex %s, memblock is not holding a mesh or it is not formatted correctly", verb,
            Signed(memblockID), word));
        return nullptr;
    }
    // Points into the memblock's own buffer, so it is valid only while the memblock exists. The
    // callers here use it at once and don't keep it.
    return memblock->GetData() + offset;
}

// count serves both as the units to locate and as the floats to copy, which works because a float
// fills one 4-byte unit. It must not exceed the length of values.
void SetFloats(std::uint32_t memblockID, std::uint32_t vertexIndex, const char* word, Attribute attribute,
               const float* values, std::uint32_t count)
{
    // After a refusal nothing is written. Otherwise the whole range was checked beforehand, so a
    // vertex is not left half set.
    if (unsigned char* at = Units(memblockID, vertexIndex, true, word, attribute, count))
        std::memcpy(at, values, count * sizeof(float));
}

// The float in unit `unit` of the attribute.
float GetFloat(std::uint32_t memblockID, std::uint32_t vertexIndex, const char* word, Attribute attribute,
               std::uint32_t unit)
{
    // Asks for the units up to and including the wanted one, so that the last one read is covered
    // by the check. For Z, unit is 2: three units are checked, and the float is read 8 bytes after
    // the start.
    const unsigned char* at = Units(memblockID, vertexIndex, false, word, attribute, unit + 1);
    // A stored zero gives the same result, so only the reported message tells a refusal apart.
    if (!at)
        return 0.0f;
    float value;
    // Copying the bytes avoids reading a float through a pointer to unsigned char, which C++
    // aliasing rules don't allow by a plain cast.
    std::memcpy(&value, at + unit * 4, sizeof value);
    return value;
}

// The four channels share one unit, so one unit is located and byte picks the channel inside it.
// byte must be 0 to 3, as nothing here checks it.
int GetColorByte(std::uint32_t memblockID, std::uint32_t vertexIndex, const char* word, std::uint32_t byte)
{
    const unsigned char* at = Units(memblockID, vertexIndex, false, word, Attribute::Color, 1);
    return at ? at[byte] : 0;
}

} // namespace

void EngineCommands::SetMeshMemblockVertexPosition(std::uint32_t memblockID, std::uint32_t vertexIndex, float x,
                                                   float y, float z)
{
    // The array order is the order in memory, and GetFloat's unit numbers 0, 1 and 2 rely on it.
    const float values[3] = {x, y, z};
    SetFloats(memblockID, vertexIndex, "position", Attribute::Position, values, 3);
}

void EngineCommands::SetMeshMemblockVertexNormal(std::uint32_t memblockID, std::uint32_t vertexIndex, float x,
                                                 float y, float z)
{
    const float values[3] = {x, y, z};
    SetFloats(memblockID, vertexIndex, "normal", Attribute::Normal, values, 3);
}

void EngineCommands::SetMeshMemblockVertexUV(std::uint32_t memblockID, std::uint32_t vertexIndex, float u, float v)
{
    // Only two units are located and written, so whatever follows the pair in the vertex keeps its
    // value.
    const float values[2] = {u, v};
    SetFloats(memblockID, vertexIndex, "UV", Attribute::UV, values, 2);
}

void EngineCommands::SetMeshMemblockVertexColor(std::uint32_t memblockID, std::uint32_t vertexIndex, int red,
                                                int green, int blue, int alpha)
{
    // One unit is enough for all four channels, at a byte each.
    unsigned char* at = Units(memblockID, vertexIndex, true, "color", Attribute::Color, 1);
    if (!at)
        return;
    // Clamping comes before the narrowing cast, which would otherwise wrap: 300 would be stored as
    // 44 and -1 as 255. With the clamp they become 255 and 0.
    at[0] = static_cast<unsigned char>(std::clamp(red, 0, 255));
    at[1] = static_cast<unsigned char>(std::clamp(green, 0, 255));
    at[2] = static_cast<unsigned char>(std::clamp(blue, 0, 255));
    at[3] = static_cast<unsigned char>(std::clamp(alpha, 0, 255));
}

float EngineCommands::GetMeshMemblockVertexX(std::uint32_t memblockID, std::uint32_t vertexIndex)
{
    // The word "X" appears only in messages, such as "Failed to get memblock 5 vertex X, memblock
    // does not exist". The attribute and the unit decide what is read.
    return GetFloat(memblockID, vertexIndex, "X", Attribute::Position, 0);
}

float EngineCommands::GetMeshMemblockVertexY(std::uint32_t memblockID, std::uint32_t vertexIndex)
{
    return GetFloat(memblockID, vertexIndex, "Y", Attribute::Position, 1);
}

float EngineCommands::GetMeshMemblockVertexZ(std::uint32_t memblockID, std::uint32_t vertexIndex)
{
    // Unit 2 is the third float that SetMeshMemblockVertexPosition writes.
    return GetFloat(memblockID, vertexIndex, "Z", Attribute::Position, 2);
}

float EngineCommands::GetMeshMemblockVertexNormalX(std::uint32_t memblockID, std::uint32_t vertexIndex)
{
    // Shares GetFloat with the position getters. The longer word keeps a failed normal read
    // distinct from a failed position read in the report.
    return GetFloat(memblockID, vertexIndex, "normal X", Attribute::Normal, 0);
}

float EngineCommands::GetMeshMemblockVertexNormalY(std::uint32_t memblockID, std::uint32_t vertexIndex)
{
    return GetFloat(memblockID, vertexIndex, "normal Y", Attribute::Normal, 1);
}

float EngineCommands::GetMeshMemblockVertexNormalZ(std::uint32_t memblockID, std::uint32_t vertexIndex)
{
    return GetFloat(memblockID, vertexIndex, "normal Z", Attribute::Normal, 2);
}

float EngineCommands::GetMeshMemblockVertexU(std::uint32_t memblockID, std::uint32_t vertexIndex)
{
    return GetFloat(memblockID, vertexIndex, "U", Attribute::UV, 0);
}

float EngineCommands::GetMeshMemblockVertexV(std::uint32_t memblockID, std::uint32_t vertexIndex)
{
    // V is the second of the two floats, 4 bytes after U.
    return GetFloat(memblockID, vertexIndex, "V", Attribute::UV, 1);
}

int EngineCommands::GetMeshMemblockVertexRed(std::uint32_t memblockID, std::uint32_t vertexIndex)
{
    // Bytes 0 to 3 are red, green, blue and alpha, matching the order SetMeshMemblockVertexColor
    // writes them in.
    return GetColorByte(memblockID, vertexIndex, "red", 0);
}

int EngineCommands::GetMeshMemblockVertexGreen(std::uint32_t memblockID, std::uint32_t vertexIndex)
{
    return GetColorByte(memblockID, vertexIndex, "green", 1);
}

int EngineCommands::GetMeshMemblockVertexBlue(std::uint32_t memblockID, std::uint32_t vertexIndex)
{
    return GetColorByte(memblockID, vertexIndex, "blue", 2);
}

int EngineCommands::GetMeshMemblockVertexAlpha(std::uint32_t memblockID, std::uint32_t vertexIndex)
{
    // A refused read gives 0, the same as a stored alpha of 0.
    return GetColorByte(memblockID, vertexIndex, "alpha", 3);
}
