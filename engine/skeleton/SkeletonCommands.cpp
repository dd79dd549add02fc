// Creating, loading and deleting 2D skeletons by ID, and placing them: each
// command looks its skeleton up, reports a missing one with its own
// message, and hands the values to the skeleton.

#include <memory>

#include "engine/base/IdRegistry.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/skeleton/SkeletonCommandSupport.h"
#include "engine/skeleton/SkeletonRig2D.h"
#include "engine/sprites/SpriteMgrEx.h"

using namespace SkeletonCommandSupport;

namespace {

using E = EngineCommands;

// The largest depth SetSkeleton2DDepth passes on; larger values are cut to it.
constexpr int32_t kMaxDepth = 10000;

// Chooses which load method LoadInto calls on the new skeleton.
enum class Loader { Spine, Spriter };

// Builds the whole message from the command's opening words, for example "Failed to load 2D
// skeleton 5 - ID already exists". The ID is appended as an unsigned number, unlike in Report.
void ReportIdInUse(const char* words, uint32_t skeletonID)
{
    Utf8String message(words);
    message.AppendUInt(skeletonID);
    message.Append(" - ID already exists");
    E::ReportError(message);
}

// A new skeleton in the registry and the sprite manager's draw list.
cSkeletonRig2D* Register(uint32_t skeletonID)
{
    // The unique_ptr owns the skeleton until it is both in the draw list and in the registry. The
    // release at the end leaves it to be deleted through its ID.
    auto skeleton = std::make_unique<cSkeletonRig2D>();
    skeleton->SetID(skeletonID);
    skeleton->SetManager(&E::spriteManager);
    E::skeleton2DRegistry.AddItem(skeleton.get(), skeletonID);
    return skeleton.release();
}

// The shared path of both loads once the ID is known to be free. The
// skeleton is registered before its file is read: a load that fails keeps
// what it read under the ID, and a strict error mode that stops the
// command part-way leaves nothing unowned. False when the atlas is missing.
bool LoadInto(uint32_t skeletonID, Loader loader, const char* file, float scale, uint32_t atlasImageID,
              int loadAnimations)
{
    // Stays null when the atlas ID is 0, which means a load without an atlas and is no error.
    cImageTexture* atlas = nullptr;
    if (atlasImageID != 0) {
        // The atlas is looked up before Register, so a missing image leaves no empty skeleton
        // behind and the ID stays free.
        atlas = E::imageRegistry.GetItem(atlasImageID);
        if (!atlas) {
            Report("Failed to load 2D skeleton %d - Atlas image %d does not exist", skeletonID, atlasImageID);
            return false;
        }
    }
    cSkeletonRig2D* skeleton = Register(skeletonID);
    // Only the Spine loader takes loadAnimations; on the Spriter path the argument has no effect.
    if (loader == Loader::Spine)
        skeleton->LoadFromSpine(file, scale, atlas, loadAnimations);
    else
        skeleton->LoadFromSpriter(file, scale, atlas);
    // The load methods return nothing, so true means only that the skeleton was registered. A file
    // that could not be read still gives true, and the skeleton stays under its ID until it is
    // deleted.
    return true;
}

// Loads under an ID the caller chose. Both checks come before LoadInto, which registers without
// looking at the ID itself.
void LoadWithID(uint32_t skeletonID, Loader loader, const char* file, float scale, uint32_t atlasImageID,
                int loadAnimations)
{
    // 0 is kept out because the commands that pick an ID themselves return it for failure.
    if (skeletonID == 0) {
        Report("Failed to load 2D skeleton %d, ID must be greater than 0", skeletonID);
        return;
    }
    // An ID in use is refused rather than replaced, so the skeleton already there stays as it was.
    if (E::skeleton2DRegistry.GetItem(skeletonID)) {
        ReportIdInUse("Failed to load 2D skeleton ", skeletonID);
        return;
    }
    LoadInto(skeletonID, loader, file, scale, atlasImageID, loadAnimations);
}

// Picks an unused ID up to kMaxId. A result of 0 means none was left and has been reported here,
// so callers pass the 0 on without a second message.
uint32_t FreeSkeletonID()
{
    const uint32_t skeletonID = E::skeleton2DRegistry.GetFreeID(IdRegistryBase::kMaxId);
    if (skeletonID == 0)
        E::ReportErrorText("Failed to create 2D skeleton - No free IDs found");
    return skeletonID;
}

uint32_t LoadWithFreeID(Loader loader, const char* file, float scale, uint32_t atlasImageID, int loadAnimations)
{
    const uint32_t skeletonID = FreeSkeletonID();
    if (skeletonID == 0)
        return 0;
    // Gives 0 when the atlas is missing. A failed file read still gives the new ID, because
    // LoadInto reports success once the skeleton is registered.
    return LoadInto(skeletonID, loader, file, scale, atlasImageID, loadAnimations) ? skeletonID : 0;
}

} // namespace

// Makes an empty skeleton, without bones or sprites, under the caller's ID. An ID of 0 or one in
// use is reported and nothing is created.
void EngineCommands::CreateSkeleton2D(std::uint32_t skeletonID)
{
    if (skeletonID == 0) {
        Report("Failed to create 2D skeleton %d, ID must be greater than 0", skeletonID);
        return;
    }
    if (skeleton2DRegistry.GetItem(skeletonID)) {
        ReportIdInUse("Failed to create 2D skeleton ", skeletonID);
        return;
    }
    Register(skeletonID);
}

// As above with an ID picked here; 0 when no ID was free.
std::uint32_t EngineCommands::CreateSkeleton2D()
{
    const uint32_t skeletonID = FreeSkeletonID();
    if (skeletonID != 0)
        Register(skeletonID);
    return skeletonID;
}

// A plain query: a missing ID gives 0 without a message.
int EngineCommands::GetSkeleton2DExists(std::uint32_t skeletonID)
{
    return skeleton2DRegistry.GetItem(skeletonID) ? 1 : 0;
}

// RemoveItem takes the skeleton out of the registry but does not destroy it, so the delete has to
// happen here. The command reports nothing itself, not even for an ID without a skeleton.
void EngineCommands::DeleteSkeleton2D(std::uint32_t skeletonID)
{
    // The skeleton leaves the sprite manager's list as it is destroyed.
    delete skeleton2DRegistry.RemoveItem(skeletonID);
}

void EngineCommands::LoadSkeleton2DFromSpineFile(std::uint32_t skeletonID, const char* file, float scale,
                                                 std::uint32_t atlasImageID, int loadAnimations)
{
    LoadWithID(skeletonID, Loader::Spine, file, scale, atlasImageID, loadAnimations);
}

std::uint32_t EngineCommands::LoadSkeleton2DFromSpineFile(const char* file, float scale, std::uint32_t atlasImageID,
                                                          int loadAnimations)
{
    return LoadWithFreeID(Loader::Spine, file, scale, atlasImageID, loadAnimations);
}

// The 0 passed for loadAnimations only fills the shared parameter list; LoadInto does not use it
// for Spriter.
void EngineCommands::LoadSkeleton2DFromSpriterFile(std::uint32_t skeletonID, const char* file, float scale,
                                                   std::uint32_t atlasImageID)
{
    LoadWithID(skeletonID, Loader::Spriter, file, scale, atlasImageID, 0);
}

std::uint32_t EngineCommands::LoadSkeleton2DFromSpriterFile(const char* file, float scale,
                                                            std::uint32_t atlasImageID)
{
    return LoadWithFreeID(Loader::Spriter, file, scale, atlasImageID, 0);
}

// SetPosition also runs an update of zero seconds, so the move does not wait for the next frame
// step.
void EngineCommands::SetSkeleton2DPosition(std::uint32_t skeletonID, float x, float y)
{
    With(skeletonID, "Failed to set position for skeleton %d - ID does not exist",
         [&](cSkeletonRig2D& s) { s.SetPosition(x, y); });
}

void EngineCommands::SetSkeleton2DRotation(std::uint32_t skeletonID, float angle)
{
    With(skeletonID, "Failed to set rotation for skeleton %d - ID does not exist",
         [&](cSkeletonRig2D& s) { s.SetAngle(angle); });
}

// Both flips are set on each call, so passing 0 for one of them clears it. They are only stored as
// flags here and show at the next update.
void EngineCommands::SetSkeleton2DFlip(std::uint32_t skeletonID, int flipH, int flipV)
{
    With(skeletonID, "Failed to set flip mode for skeleton %d - ID does not exist", [&](cSkeletonRig2D& s) {
        s.SetFlipH(flipH != 0);
        s.SetFlipV(flipV != 0);
    });
}

void EngineCommands::SetSkeleton2DDepth(std::uint32_t skeletonID, int depth)
{
    With(skeletonID, "Failed to set depth for skeleton %d - ID does not exist", [&](cSkeletonRig2D& s) {
        // Taken as unsigned, so a negative depth is also beyond the limit.
        const uint32_t limited = static_cast<uint32_t>(depth) > uint32_t(kMaxDepth) ? uint32_t(kMaxDepth)
                                                                                    : static_cast<uint32_t>(depth);
        // A depth of 250 passes unchanged, while 20000 and -1 (4294967295 as unsigned) both become
        // 10000.
        s.SetDepth(static_cast<int32_t>(limited));
    });
}

void EngineCommands::FixSkeleton2DToScreen(std::uint32_t skeletonID, int mode)
{
    With(skeletonID, "Failed to fix skeleton %d to screen - ID does not exist",
         [&](cSkeletonRig2D& s) { s.FixToScreen(mode != 0); });
}

void EngineCommands::SetSkeleton2DVisible(std::uint32_t skeletonID, int visible)
{
    With(skeletonID, "Failed to set skeleton %d visibility - ID does not exist",
         [&](cSkeletonRig2D& s) { s.SetVisible(visible != 0); });
}

// A missing skeleton gives 0 after the report, the same value as a skeleton standing at 0, so
// callers that must tell them apart ask GetSkeleton2DExists first. The Y and angle getters work
// the same way.
float EngineCommands::GetSkeleton2DX(std::uint32_t skeletonID)
{
    return Read(skeletonID, "Failed to get X position for skeleton %d - ID does not exist", 0.0f,
                [](cSkeletonRig2D& s) { return s.GetX(); });
}

float EngineCommands::GetSkeleton2DY(std::uint32_t skeletonID)
{
    return Read(skeletonID, "Failed to get Y position for skeleton %d - ID does not exist", 0.0f,
                [](cSkeletonRig2D& s) { return s.GetY(); });
}

float EngineCommands::GetSkeleton2DAngle(std::uint32_t skeletonID)
{
    return Read(skeletonID, "Failed to get angle for skeleton %d - ID does not exist", 0.0f,
                [](cSkeletonRig2D& s) { return s.GetAngle(); });
}
