#pragma once
// The engine's state table: the values the state starts with before any
// start-up, and the values the engine reset restores. The fields themselves
// are static members of EngineCommands (engine/core/EngineCommands.h,
// sections "engine state" and "display scaling"), defined with their start
// values in engine/core/EngineState.cpp. Fields whose reset value is
// "unchanged" or "recomputed" have no entry under Reset.
//
//   field                      start        reset
//   virtual size               0 x 0        100 x 100 (100 x 100 once started)
//   display aspect             0.6666667    0.6666667
//   aspect from device         false        unchanged
//   device and window size     0            unchanged
//   viewport, borders, scissor 0            recomputed
//   aspect correction          0.6666667    recomputed
//   user scissor               off          off
//   orientation                1            1 when allowed
//   allowed orientations       all four     all four
//   display angle              0            0
//   orientation changed        false        false
//   view offset, zoom, mode    0, 0, 1, 0   0, 0, 1, 0
//   clear and border colour    0, 0         0, 0
//   clear colour/depth buffer  true, true   true, true
//   sync period                1/60         1/60
//   spin-only limiter          false        false
//   frame time                 0.016        unchanged
//   stage times                0            0
//   error mode                 2            1
//   random seed                1            1
//   2D physics world           none         recreated
//   physics scale              0.2          0.2
//   iterations                 10, 10       10, 10
//   maximum polygon points     8            8
//   physics debug drawing      off          off
//   default camera             none         recreated as camera 1
//   print text                 none         kept
//   print size chosen by host  false        false
//   splash sprite, shown       none, true   none, true
//   image filters, wrap        1, 1, 0, 0   1, 1, 0, 0
//   generate mipmaps           false        false

#include <cstdint>

namespace EngineState {

// Display.
constexpr int kStartedVirtualSize = 100;
constexpr float kDefaultDisplayAspect = 0.6666667f;
constexpr int kDefaultOrientation = 1;
constexpr unsigned int kAllOrientations = 1u | 2u | 4u | 8u;
constexpr float kDefaultViewZoom = 1.0f;
constexpr float kMinViewZoom = 0.001f;

// Frame.
constexpr float kDefaultSyncPeriod = 1.0f / 60.0f;
constexpr float kStartFrameTime = 0.016f;

// Errors.
constexpr int kStartedErrorMode = 1;

// 2D physics.
constexpr float kGravityX = 0.0f;
constexpr float kGravityY = 10.0f;
constexpr float kDefaultPhysicsScale = 0.2f;
constexpr int kDefaultIterations = 10;
constexpr int kDefaultMaxPolygonPoints = 8;

// The default camera.
constexpr std::uint32_t kDefaultCameraId = 1;
constexpr float kDefaultCameraPosition[3] = {0.0f, 10.0f, -20.0f};

// The print text.
constexpr int kPrintTextCapacity = 100;
constexpr float kPrintSizeDivisor = 30.0f;   // print size = virtual width / 30
constexpr float kResetPrintSize = 3.3333333f;

// The splash picture, in the read or write folder.
constexpr const char* kSplashFile = "/ZNTSplash.png";
constexpr unsigned int kSplashMilliseconds = 1000;

// The company name in the write folder path.
constexpr int kMaxCompanyNameBytes = 30;

} // namespace EngineState
