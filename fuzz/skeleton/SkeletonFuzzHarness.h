#pragma once
// What both skeleton loader targets share: the engine started once on the
// headless GL host with a private folder, an atlas whose sub images the
// Spine files can name, two small pictures the Spriter files can name, and
// the work every loaded skeleton goes through: its structure checked, every
// animation played, blended, flipped and stepped with awkward time steps,
// drawn, and deleted.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageFiles.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/skeleton/SkeletonRig2D.h"
#include "engine/sprites/Sprite2D.h"
#include "tests/support/EglHost.h"

namespace skeletonfuzz {

namespace fs = std::filesystem;

inline void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

struct Harness {
    std::unique_ptr<zntest::EglHost> host;
    std::string folder;
    uint32_t atlasID = 0;
};

inline Harness& State()
{
    static Harness harness;
    return harness;
}

inline void RemoveFolder()
{
    std::error_code ignored;
    fs::remove_all(State().folder, ignored);
}

inline void WritePicture(const std::string& path, unsigned char red, unsigned char green, unsigned char blue)
{
    std::vector<unsigned char> rgba(4 * 4 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = red;
        rgba[i + 1] = green;
        rgba[i + 2] = blue;
        rgba[i + 3] = 255;
    }
    Check(EncodePNGFile(path.c_str(), 4, 4, rgba.data()));
}

/// Starts the engine once per process; the inputs' files go into folder.
inline void Start()
{
    Harness& harness = State();
    std::string pattern = (fs::temp_directory_path() / "znt-fuzz-skeleton-XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr);
    harness.folder = pattern + "/";
    std::atexit(RemoveFolder);
    setenv("HOME", harness.folder.c_str(), 1);
    setenv("XDG_DATA_HOME", (harness.folder + "data").c_str(), 1);
    harness.host = std::make_unique<zntest::EglHost>(64, 64);
    Check(harness.host->ok());
    Check(EngineCommands::InitForExternalHost(nullptr, 64, 64, &zntest::EglHost::swapCallback, harness.host.get()));
    // Reports are recorded only: a failed load must go on to the next input.
    EngineCommands::SetErrorReportMode(0);

    fs::create_directories(harness.folder + "parts");
    WritePicture(harness.folder + "a.png", 255, 0, 0);
    WritePicture(harness.folder + "parts/b.png", 0, 255, 0);

    auto* atlas = new cImageTexture();
    std::vector<unsigned char> pixels(32 * 32 * 4, 200);
    atlas->LoadFromData(32, 32, pixels.data(), 0);
    atlas->GetSubImageList().Assign(
        {{"a", 0, 0, 16, 16}, {"b", 16, 0, 16, 16}, {"head", 0, 16, 32, 16}, {"big", 0, 0, 64, 64}});
    harness.atlasID = 77;
    atlas->SetID(harness.atlasID);
    EngineCommands::imageRegistry.AddItem(atlas, harness.atlasID);
}

/// Writes the input as the skeleton file; its "raw:" path.
inline std::string PutInput(const uint8_t* data, size_t size, const char* name)
{
    const std::string path = State().folder + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return "raw:" + path;
}

/// Every link of the skeleton stays inside its own arrays.
inline void CheckStructure(const cSkeletonRig2D& skeleton)
{
    const Bone2D* firstBone = skeleton.GetBoneCount() ? skeleton.GetBone(0) : nullptr;
    const auto isBone = [&](const Bone2D* bone) {
        return bone == nullptr || (firstBone && bone >= firstBone && bone < firstBone + skeleton.GetBoneCount());
    };
    const cSprite2D* firstSprite = skeleton.GetSpriteCount() ? skeleton.GetSprite(0) : nullptr;
    const auto isSprite = [&](const cSprite2D* sprite) {
        return sprite == nullptr ||
               (firstSprite && sprite >= firstSprite && sprite < firstSprite + skeleton.GetSpriteCount());
    };
    for (uint32_t i = 0; i < skeleton.GetBoneCount(); ++i)
        Check(isBone(skeleton.GetBone(static_cast<int>(i))->parent));
    for (uint32_t i = 0; i < skeleton.GetSlotCount(); ++i) {
        const Slot2D* slot = skeleton.GetSlot(i);
        Check(isBone(slot->bone));
        Check(isSprite(slot->currentAttachment));
        Check(isSprite(slot->setupAttachment));
    }
    for (uint32_t i = 0; i < skeleton.GetSpriteCount(); ++i)
        Check(isBone(skeleton.GetSprite(i)->GetBone()));
    for (uint32_t a = 0; a < skeleton.GetAnimationCount(); ++a) {
        const Animation2D* animation = skeleton.GetAnimation(a);
        for (uint32_t t = 0; t < animation->boneTrackCount; ++t) {
            const Anim2DBone& track = animation->boneTracks[t];
            Check(track.boneIndex < static_cast<int32_t>(skeleton.GetBoneCount()));
            for (const auto& key : track.rotations)
                Check(key != nullptr);
            for (const auto& key : track.positions)
                Check(key != nullptr);
            for (const auto& key : track.scales)
                Check(key != nullptr);
        }
        for (uint32_t t = 0; t < animation->slotTrackCount; ++t) {
            const Anim2DSlot& track = animation->slotTracks[t];
            Check(track.slotIndex < static_cast<int32_t>(skeleton.GetSlotCount()));
            for (const auto& key : track.colors)
                Check(key != nullptr);
            for (const auto& key : track.attachments)
                Check(key != nullptr && isSprite(key->sprite));
        }
    }
}

/// Plays what was loaded with time steps that have hung or broken looping
/// before: nothing, tiny, huge, negative speed, blends; then draws it.
inline void Exercise(uint32_t id)
{
    cSkeletonRig2D* skeleton = EngineCommands::skeleton2DRegistry.GetItem(id);
    Check(skeleton != nullptr);
    CheckStructure(*skeleton);
    EngineCommands::SetSkeleton2DPosition(id, 32.0f, 32.0f);
    skeleton->Update(0.016f);
    const uint32_t animations = skeleton->GetAnimationCount();
    for (uint32_t a = 0; a < animations && a < 4; ++a) {
        const char* name = skeleton->GetAnimation(a)->name.GetStr();
        EngineCommands::PlaySkeleton2DAnimation(id, name, 0.0f, a % 2 ? 3 : 1, a == 0 ? 0.0f : 0.1f);
        for (float step : {0.0f, 0.016f, 0.07f, 1.0e9f, 0.016f})
            skeleton->Update(step);
        EngineCommands::SetSkeleton2DAnimationSpeed(id, -2.5f);
        EngineCommands::SetSkeleton2DFlip(id, 1, static_cast<int>(a & 1));
        skeleton->Update(0.3f);
        EngineCommands::SetSkeleton2DAnimationFrame(id, name, 0.25f, 0.05f);
        skeleton->Update(0.1f);
        EngineCommands::SetSkeleton2DAnimationSpeed(id, 1.0f);
        Check(std::isfinite(EngineCommands::GetSkeleton2DCurrentTime(id)));
    }
    skeleton->DrawBones();
    EngineCommands::ClearScreen();
    EngineCommands::RenderScene();
    CheckStructure(*skeleton);
    EngineCommands::DeleteSkeleton2D(id);
}

} // namespace skeletonfuzz
