// The mesh memblock vertex commands over every vertex of a 100,000-vertex
// mesh memblock (position, normal, uv, color): the attribute caches hit on
// every call after the first.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/core/EngineCommands.h"

namespace {

using E = EngineCommands;

constexpr std::uint32_t kVertices = 100000;
constexpr std::uint32_t kMemblock = 1;

// Copies the value in the machine's byte order, with no alignment needed. The vector must already
// reach at + 4 bytes, since nothing grows here.
void Put32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

// Assembles the whole block in a vector (24-byte header, attribute records, zeroed vertices), then
// copies it into the memblock. The first benchmark to run creates it; later ones reuse it with
// whatever values were left there.
void MakeMesh()
{
    if (E::GetMemblockExists(kMemblock)) return;
    std::vector<unsigned char> bytes(24, 0);
    struct Record {
        unsigned char type, components;
        const char* name;
        // Bytes reserved for the name, zero padding included. It must exceed the name's length to
        // keep a terminator: "position" has 8 characters and gets 12.
        unsigned char field;
    };
    const Record records[] = {{0, 3, "position", 12}, {0, 3, "normal", 8}, {0, 2, "uv", 4}, {1, 4, "color", 8}};
    for (const Record& r : records) {
        bytes.insert(bytes.end(), {r.type, r.components, 0, r.field});
        std::vector<unsigned char> name(r.field, 0);
        std::memcpy(name.data(), r.name, std::strlen(r.name));
        bytes.insert(bytes.end(), name.begin(), name.end());
    }
    // Position, normal and uv take one 4-byte word per component, but the four colour components
    // share one word, giving 9 * 4 = 36 bytes.
    const std::uint32_t vertexSize = (3 + 3 + 2 + 1) * 4;
    // Taken before the resize, while the size is still the offset of the first vertex: 24 + 16 +
    // 12 + 8 + 12 = 72.
    const std::uint32_t vertexData = std::uint32_t(bytes.size());
    bytes.resize(bytes.size() + std::size_t(vertexSize) * kVertices, 0);
    Put32(bytes, 0, kVertices);
    // This 4 is the number of entries in records and has to change with them.
    Put32(bytes, 8, 4);
    Put32(bytes, 12, vertexSize);
    Put32(bytes, 16, vertexData);
    E::CreateMemblock(kMemblock, std::uint32_t(bytes.size()));
    std::memcpy(E::GetMemblockPointer(kMemblock), bytes.data(), bytes.size());
}

void SetPositions(benchmark::State& state)
{
    MakeMesh();
    for (auto _ : state) {
        for (std::uint32_t v = 0; v < kVertices; ++v)
            E::SetMeshMemblockVertexPosition(kMemblock, v, float(v), 1.0f, 2.0f);
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}

// The setters alternate within each vertex, so successive calls switch attribute. An item here is
// a vertex, that is four calls, which matters when comparing rates with SetPositions.
void SetEveryAttribute(benchmark::State& state)
{
    MakeMesh();
    for (auto _ : state) {
        for (std::uint32_t v = 0; v < kVertices; ++v) {
            E::SetMeshMemblockVertexPosition(kMemblock, v, float(v), 1.0f, 2.0f);
            E::SetMeshMemblockVertexNormal(kMemblock, v, 0.0f, 1.0f, 0.0f);
            E::SetMeshMemblockVertexUV(kMemblock, v, 0.5f, 0.5f);
            E::SetMeshMemblockVertexColor(kMemblock, v, 255, 128, 0, 255);
        }
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}

// Reads whatever the shared mesh holds: the x values written by an earlier benchmark, or zeros
// when this one is run alone.
void GetPositions(benchmark::State& state)
{
    MakeMesh();
    for (auto _ : state) {
        float sum = 0.0f;
        for (std::uint32_t v = 0; v < kVertices; ++v) sum += E::GetMeshMemblockVertexX(kMemblock, v);
        // Without a use of the sum the compiler could drop the reads.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}

BENCHMARK(SetPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(SetEveryAttribute)->Unit(benchmark::kMillisecond);
BENCHMARK(GetPositions)->Unit(benchmark::kMillisecond);

}  // namespace
