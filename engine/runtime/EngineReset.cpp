// The full reset: every default restored and every object deleted, in an
// order where nothing is deleted before what still refers to it; and the
// shut-down that releases the engine's system resources.
#include "engine/base/EngineRandom.h"
#include "engine/base/IdRegistry.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/EngineState.h"
#include "engine/core/PrintTextSettings.h"
#include "engine/editbox/EditBoxHooks.h"
#include "engine/memblock/MemoryBlock.h"
#include "engine/network/NetworkHooks.h"
#include "engine/particles/ParticleHooks.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics3d/Physics3DHooks.h"
#include "engine/platform/InputHooks.h"
#include "engine/platform/MediaHooks.h"
#include "engine/renderer/DisplayView.h"
#include "engine/renderer/ImageHooks.h"
#include "engine/renderer/ImagePreCache.h"
#include "engine/renderer/RenderTargetHooks.h"
#include "engine/renderer/RendererGL.h"
#include "engine/renderer/ShaderHooks.h"
#include "engine/runtime/AdvertHooks.h"
#include "engine/runtime/DefaultCamera.h"
#include "engine/runtime/GraphicsHandOver.h"
#include "engine/runtime/ServiceIdentifiers.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Scene3DHooks.h"
#include "engine/skeleton/SkeletonHooks.h"
#include "engine/sprites/SpriteHooks.h"
#include "engine/text/PrintTextHooks.h"
#include "engine/text/TextHooks.h"
#include "engine/tween/TweenHooks.h"

namespace {

using E = EngineCommands;

void DefaultVirtualSize()
{
    E::virtualWidth = EngineState::kStartedVirtualSize;
    E::virtualHeight = EngineState::kStartedVirtualSize;
    E::displayAspect = 1.0f;
    E::RecomputeDisplayScaling();
    PrintTextHooks::RefreshSize();
    E::CreatePhysicsWalls();
    if (!E::printSizeChosenByHost)
        PrintTextHooks::SetSize(EngineState::kResetPrintSize);
}

void DeleteAllCameras()
{
    IdRegistry<cCamera>& cameras = E::cameraRegistry;
    for (cCamera* camera = cameras.GetFirst(); camera; camera = cameras.GetNext())
        delete camera;
    cameras.ClearAll();
}

void DeleteEveryObject()
{
    E::DeleteAllImages();
    SpriteHooks::DeleteAllSprites();
    TextHooks::DeleteAllTexts();
    TextHooks::DeleteAllFonts();
    // The world owns its joints; they go with it below.
    E::jointRegistry.ClearAll();
    SpriteHooks::DeleteAllForces();
    // Open files and raw folder listings.
    E::DeleteAllFiles();
    NetworkHooks::DeleteAllNetworks();
    NetworkHooks::DeleteAllNetworkMessages();
    NetworkHooks::DeleteAllHttpConnections();
    NetworkHooks::DeleteAllBroadcastListeners();
    NetworkHooks::DeleteAllSockets();
    NetworkHooks::DeleteAllSocketListeners();
    ParticleHooks::DeleteAllParticleEmitters2D();
    EditBoxHooks::DeleteAllEditBoxes();
    E::DeleteAllZips();
    cMemoryBlock::DeleteAll();
    SkeletonHooks::DeleteAllSkeletons2D();
    TweenHooks::DeleteAllTweens();
    SpriteHooks::ClearSpriteManager();
    Scene3DHooks::ClearObjectManager();
    Physics3DHooks::DeleteWorld();
    Scene3DHooks::DeleteAllObjects();
    DeleteAllCameras();
}

} // namespace

void EngineCommands::ResetEngine()
{
    // 1. The print text back on its font images.
    PrintTextSettings& print = PrintTextSettings::Current();
    if (print.usesTrueType || PrintTextHooks::UsesTrueType())
        PrintTextHooks::UseDefaultFontImage();
    print.usesTrueType = false;

    // 2-3. Folders, frame pacing, errors, window.
    RestoreWritePath();
    spinOnlyLimiter = false;
    SetVSync(0);
    syncPeriod = EngineState::kDefaultSyncPeriod;
    SetErrorReportMode(EngineState::kStartedErrorMode);
    SetWindowSize(0, 0, 0, 0);

    // 4-5. Display, print text and shadows.
    DefaultVirtualSize();
    RendererGL::SetMultisampling(0);
    PrintTextHooks::SetFontImages(defaultFontImage, defaultFontImageExt);
    Scene3DHooks::ResetShadowSettings();

    // 6. Advert and service identifiers.
    AdvertHooks::DeleteAdvert();
    ServiceIdentifiers::Current().ResetForEngine();

    // 7. Scissor, display aspect, orientations.
    userScissorOn = false;
    DefaultVirtualSize();
    SetDisplayAspect(EngineState::kDefaultDisplayAspect);
    SetOrientationAllowed(1, 1, 1, 1);
    orientationChanged = false;

    // 8. Clearing and image defaults.
    clearColorBuffer = true;
    clearDepthBuffer = true;
    SetDefaultMagFilter(1);
    SetDefaultMinFilter(1);
    SetDefaultWrapU(0);
    SetDefaultWrapV(0);
    clearColor = 0;
    borderColor = 0;
    DisplayView::Publish();

    // 9. Media, and texts back on the built-in font images.
    MediaHooks::DeleteVideo();
    MediaHooks::StopDeviceCamera();
    MediaHooks::StopAndClearMusicBank();
    TextHooks::ClearDefaultFontImages();

    // 10-12. Every object, then a fresh camera 1, then what may refer to
    // the objects.
    DeleteEveryObject();
    DefaultCamera::Create();
    ShaderHooks::DeleteAllShaders();
    Scene3DHooks::DeleteAllParticleEmitters3D();
    MediaHooks::DeleteAllOggMusic();
    Scene3DHooks::DeleteAllPointLights();

    // 13. The 3D scene's settings.
    Scene3DHooks::RestoreSceneDefaults();

    // 14. A new 2D world. The ground body comes back with it: mouse joints
    // hang from it, and the old one went with the old world.
    PhysicsWorld2D::DestroyWorld();
    PhysicsWorld2D::CreateWorld();
    PhysicsWorld2D::AttachDebugDraw();
    PhysicsWorld2D::CreateGroundBody();

    // 15. Print buffer, random seed, view, splash, timing, current folder.
    printBuffer.Clear();
    printSizeChosenByHost = false;
    PrintTextHooks::SetColor(255, 255, 255, 255);
    SetGenerateMipmaps(0);
    EngineRandom::ResetForEngineReset();
    viewOffsetX = 0.0f;
    viewOffsetY = 0.0f;
    viewZoom = EngineState::kDefaultViewZoom;
    viewZoomMode = 0;
    SpriteHooks::DeleteSprite(splashSprite);
    splashSprite = nullptr;
    splashShown = true;
    spinOnlyLimiter = false;
    syncPeriod = EngineState::kDefaultSyncPeriod;
    currentFolder.SetStr("media/");
    PlatformRefreshFolderListing();
    updateTime = 0.0f;
    physicsTime = 0.0f;
    drawingTime = 0.0f;
    swapTime = 0.0f;

    // 16. Input.
    InputHooks::ResetForEngine();

    // 17. 2D physics settings, then the walls, so that the walls are placed
    // at the scale the world now has.
    physicsScale = EngineState::kDefaultPhysicsScale;
    physicsDebugOn = 0;
    velocityIterations = EngineState::kDefaultIterations;
    positionIterations = EngineState::kDefaultIterations;
    maxPolygonPoints = EngineState::kDefaultMaxPolygonPoints;
    SetPhysicsWallBottom(1);
    SetPhysicsWallTop(1);
    SetPhysicsWallLeft(1);
    SetPhysicsWallRight(1);

    // 18. Sounds, then the platform's own reset steps.
    MediaHooks::DeleteAllSoundFiles();
    PlatformResetHookB();
    PlatformResetHookA();
}

void EngineCommands::ShutdownEngine()
{
    // The pre-cache thread ends first: it reads the folders and the
    // reporting state that the rest of the shut-down releases.
    StopPreCacheThread();
    // Open files and raw folder listings.
    DeleteAllFiles();
    NetworkHooks::DeleteAllNetworks();
    NetworkHooks::DeleteAllBroadcastListeners();
    NetworkHooks::DeleteAllSockets();
    NetworkHooks::DeleteAllSocketListeners();
    // The 2D world's island workers: no thread of the engine outlives it.
    PhysicsWorld2D::StopWorkers();
    // What lives only in the GL context is kept while it is still current.
    GraphicsHandOver::Release();
    // Sensors, video, sounds, music and the GL context.
    PlatformCleanUp();
    engineStarted = false;
}
