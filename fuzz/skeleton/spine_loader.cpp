// Arbitrary bytes as a Spine skeleton file, loaded with an atlas whose sub
// images the file may name, then checked, played with awkward time steps,
// drawn and deleted. Nothing may crash, hang, leak, read or write outside
// an array, or leave a link pointing outside the skeleton's own arrays
// (duplicate slot names, huge lists, bad curves and missing keys included).
//
// covers: engine/skeleton/SpineSkeletonLoader.cpp
// covers: engine/skeleton/SkeletonJSON.cpp

#include <cstdint>

#include "fuzz/skeleton/SkeletonFuzzHarness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    skeletonfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = skeletonfuzz::PutInput(data, size, "skeleton.json");
    // Odd sizes load without the animations, so both paths are reached.
    const uint32_t id = EngineCommands::LoadSkeleton2DFromSpineFile(path.c_str(), 1.5f, skeletonfuzz::State().atlasID,
                                                                    size % 2 == 0 ? 1 : 0);
    skeletonfuzz::Check(id != 0);
    skeletonfuzz::Exercise(id);
    return 0;
}
