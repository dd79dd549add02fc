// The three starts and their common tail: the 2D physics world with its
// ground and walls, the default camera, the print text with the built-in
// font images, the first cleared frame and the splash.
#include <algorithm>

#include "engine/base/EngineRandom.h"
#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/EngineState.h"
#include "engine/core/ErrorReporter.h"
#include "engine/physics2d/PhysicsWalls.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/platform/InputHooks.h"
#include "engine/platform/MediaHooks.h"
#include "engine/platform/PathCaseEntry.h"
#include "engine/renderer/ImageHooks.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/renderer/RendererGL.h"
#include "engine/runtime/CompanyName.h"
#include "engine/runtime/DefaultCamera.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/GraphicsHandOver.h"
#include "engine/runtime/SplashScreen.h"
#include "engine/text/PrintTextHooks.h"

namespace {

using E = EngineCommands;

// Writes the fields directly: SetVirtualResolution would also recompute the scaling and rebuild
// the walls, and at this point neither the platform nor the physics world has been started.
void StartVirtualSize()
{
    E::virtualWidth = EngineState::kStartedVirtualSize;
    E::virtualHeight = EngineState::kStartedVirtualSize;
}

void TakeFrameTimeOrigin()
{
    E::PlatformUpdateTime();
    E::lastFrameTime = E::timerNow;
}

// A failed platform start reports; in the strictest error mode the report
// stops the start itself. Either way the host learns of it from the result.
template <class Start>
bool RunPlatformStart(Start start)
{
    // Only the int kEngineStop turns into a false result; another int is thrown on, and exceptions
    // of other types pass straight through.
    try {
        return start();
    } catch (int stop) {
        if (stop != ErrorReporter::kEngineStop)
            throw;
        return false;
    }
}

// The slot is a reference to the caller's field, so a loaded image is kept there and later calls
// return it without looking at the name. If a load gives null, the slot stays empty and the next
// call tries again.
cImageTexture* LoadBuiltinFontImage(cImageTexture*& slot, const char* name)
{
    if (!slot)
        slot = ImageHooks::LoadImage(name);
    return slot;
}

} // namespace

// The platform start comes before everything that draws. When it fails, the function returns
// before FinishEngineInit, so engineStarted is not set.
bool EngineCommands::InitForExternalHost(void* window, int width, int height, void (*swapFunction)(void* user),
                                         void* user)
{
    ErrorReporter::DesignateHostThread();
    StartVirtualSize();
    PlatformResetTime();
    CreateWritePathOnce();
    // A canvas that has no size yet still gets a one-pixel render area:
    // everything downstream divides by it.
    width = std::max(width, 1);
    // A height of 0 or -5 becomes 1, as the width does.
    height = std::max(height, 1);
    if (!RunPlatformStart([&] { return PlatformInitExternal(window, width, height, swapFunction, user); }))
        return false;
    GraphicsHandOver::RestoreAfterStart();
    FinishEngineInit();
    return true;
}

bool EngineCommands::InitForWindow(void* window)
{
    ErrorReporter::DesignateHostThread();
    StartVirtualSize();
    PlatformResetTime();
    CreateWritePathOnce();
    if (!RunPlatformStart([&] { return PlatformInitWindow(window); }))
        return false;
    GraphicsHandOver::RestoreAfterStart();
    FinishEngineInit();
    return true;
}

// Skips FinishEngineInit, so there is no physics world, camera, print text or splash. The steps
// that still apply, namely random seed, sound bank, time origin and error mode, are repeated here.
void EngineCommands::InitWithoutGraphics()
{
    ErrorReporter::DesignateHostThread();
    PlatformResetTime();
    CreateWritePathOnce();
    PlatformInitConsole();
    EngineRandom::SeedForStartUp();
    MediaHooks::InitSoundBank();
    TakeFrameTimeOrigin();
    SetErrorReportMode(EngineState::kStartedErrorMode);
    engineStarted = true;
}

void EngineCommands::FinishEngineInit()
{
    // The ground body and the walls below are made in this world, so it has to exist first.
    PhysicsWorld2D::CreateWorld();

    RendererGL::SetMultisampling(0);
    RendererGL::DisableScissor();
    RendererGL::DisableStencil();

    EngineRandom::SeedForStartUp();

    // Works from the virtual size set by StartVirtualSize and the render size known since the
    // platform start.
    RecomputeDisplayScaling();
    RendererGL::ResetRenderState();
    MediaHooks::InitSoundBank();

    PhysicsWorld2D::CreateGroundBody();
    for (WallSide side : {WallSide::Bottom, WallSide::Right, WallSide::Left, WallSide::Top})
        PhysicsWalls::TurnOn(side);
    PhysicsWorld2D::AttachDebugDraw();

    DefaultCamera::Create();

    PrintTextHooks::Create(EngineState::kPrintTextCapacity, 0);
    LoadDefaultFontImages();

    // Taken after the font images have loaded, so that lastFrameTime does not date from before
    // that work.
    TakeFrameTimeOrigin();
    SetDefaultWrapU(0);
    SetDefaultWrapV(0);

    // One cleared frame shown before anything else is drawn.
    FrameHooks::ClearDebugLines();
    RendererGL::ClearScreen();
    FrameHooks::PresentFrame();
    FrameHooks::ClearDebugLines();
    // The buffer cleared above has been presented, so the one drawn to next is cleared as well.
    RendererGL::ClearScreen();

    SplashScreen::ShowAtStartUp();

    SetErrorReportMode(EngineState::kStartedErrorMode);
    // Set last, once everything above is in place.
    engineStarted = true;
}

void EngineCommands::LoadDefaultFontImages()
{
    PrintTextHooks::SetAlignment(0);
    PrintTextHooks::SetColor(255, 255, 255, 255);
    // Derived from virtualWidth, which must therefore be set before this call.
    PrintTextHooks::SetSize(static_cast<float>(virtualWidth) / EngineState::kPrintSizeDivisor);
    PrintTextHooks::SetSpacing(0.0f);
    PrintTextHooks::SetPosition(0.0f, 0.0f);
    PrintTextHooks::FixToScreen(true);
    printSizeChosenByHost = false;

    // Engine-wide images, made once and kept across resets.
    if (cImageTexture* font = LoadBuiltinFontImage(defaultFontImage, "ascii.png")) {
        // FinishEngineInit sets the default wrap modes only after this load, so the font image
        // gets its own here.
        font->wrapU = 0;
        font->wrapV = 0;
        font->ApplyWrapU(false);
        font->ApplyWrapV(false);
    }
    LoadBuiltinFontImage(defaultFontImageExt, "asciiExt.png");
    PrintTextHooks::SetFontImages(defaultFontImage, defaultFontImageExt);
    InputHooks::ZeroKeyArrays();
}

void EngineCommands::CreateWritePathOnce()
{
    // The flag lasts as long as the process, so a start after ShutdownEngine does not create the
    // path again.
    static bool created = false;
    if (created)
        return;
    created = true;
    PlatformCreateWritePath();
    PlatformWritePathChanged();
}

void EngineCommands::RestoreWritePath()
{
    PlatformRestoreWritePath();
    ClearPathCaseTable();
    PlatformWritePathChanged();
}

void EngineCommands::ClearPathCaseTable()
{
    // The table holds deleted pointers until ClearAll, so nothing may look up an entry in between.
    for (PathCaseEntry* entry = pathCaseTable.GetFirst(); entry; entry = pathCaseTable.GetNext())
        delete entry;
    pathCaseTable.ClearAll();
}

void EngineCommands::SetCompanyName(const char* name)
{
    companyName = CleanCompanyName(name);
}
