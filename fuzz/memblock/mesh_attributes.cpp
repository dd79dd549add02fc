// Fuzzes the mesh memblock attribute walk and the vertex commands: the
// first four bytes are a vertex index, the rest a memblock. Every getter
// and setter runs on it; nothing may be read or written outside it.
//
// covers: engine/memblock/MeshMemblockLayout.cpp
// covers: engine/memblock/MeshMemblockVertexCommands.cpp

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/EngineCommands.h"
#include "engine/memblock/MemoryBlock.h"
#include "engine/platform/DebugOutput.h"

using E = EngineCommands;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    E::SetErrorReportMode(0);
    DebugOutput::SetSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4) return 0;
    std::uint32_t vertex;
    std::memcpy(&vertex, data, 4);
    // Small indices most of the time, so that vertices are often found.
    if (data[0] & 0x80) vertex &= 0xFF;
    data += 4;
    size -= 4;
    E::CreateMemblock(1, std::uint32_t(size));
    if (size) std::memcpy(E::GetMemblockPointer(1), data, size);

    for (int round = 0; round < 2; ++round) { // the second round meets the caches
        E::SetMeshMemblockVertexPosition(1, vertex, 1.0f, 2.0f, 3.0f);
        E::SetMeshMemblockVertexNormal(1, vertex, 0.0f, 1.0f, 0.0f);
        E::SetMeshMemblockVertexUV(1, vertex, 0.5f, 0.25f);
        E::SetMeshMemblockVertexColor(1, vertex, 1, 2, 3, 4);
        float sum = E::GetMeshMemblockVertexX(1, vertex) + E::GetMeshMemblockVertexY(1, vertex) +
                    E::GetMeshMemblockVertexZ(1, vertex) + E::GetMeshMemblockVertexNormalX(1, vertex) +
                    E::GetMeshMemblockVertexNormalY(1, vertex) + E::GetMeshMemblockVertexNormalZ(1, vertex) +
                    E::GetMeshMemblockVertexU(1, vertex) + E::GetMeshMemblockVertexV(1, vertex);
        int colour = E::GetMeshMemblockVertexRed(1, vertex) + E::GetMeshMemblockVertexGreen(1, vertex) +
                     E::GetMeshMemblockVertexBlue(1, vertex) + E::GetMeshMemblockVertexAlpha(1, vertex);
        (void)sum;
        (void)colour;
    }
    E::DeleteMemblock(1);
    return 0;
}
