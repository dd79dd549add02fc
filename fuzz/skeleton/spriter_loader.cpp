// Arbitrary bytes as a Spriter project, loaded from a folder that holds
// the pictures "a.png" and "parts/b.png", then checked, played with awkward
// time steps, drawn and deleted. Nothing may crash, hang, leak, read or
// write outside an array, load a picture from outside the project's folder,
// or size a list by a number from the file.
//
// covers: engine/skeleton/SpriterSkeletonLoader.cpp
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
    const std::string path = skeletonfuzz::PutInput(data, size, "project.json");
    const uint32_t id = EngineCommands::LoadSkeleton2DFromSpriterFile(path.c_str(), 2.0f, 0);
    skeletonfuzz::Check(id != 0);
    cSkeletonRig2D* skeleton = EngineCommands::skeleton2DRegistry.GetItem(id);
    // Every picture it loaded lies inside the project's folder.
    for (uint32_t i = 0; i < skeleton->GetSpriteCount(); ++i)
        if (const cImageTexture* picture = skeleton->GetSprite(i)->GetImage())
            skeletonfuzz::Check(std::string(picture->GetPath().GetStr()).rfind("raw:" + skeletonfuzz::State().folder, 0) == 0);
    skeletonfuzz::Exercise(id);
    return 0;
}
