// The engine's process-wide state with its start values (the table is in
// engine/core/EngineState.h).
#include "engine/core/EngineState.h"

#include "engine/base/Mat4.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"

// ---- frame, print text, splash ----
float EngineCommands::frameTime = EngineState::kStartFrameTime;
double EngineCommands::lastFrameTime = 0.0;
bool EngineCommands::spinOnlyLimiter = false;
float EngineCommands::updateTime = 0.0f;
float EngineCommands::physicsTime = 0.0f;
float EngineCommands::drawingTime = 0.0f;
float EngineCommands::swapTime = 0.0f;
int EngineCommands::pixelsDrawn = 0;
int EngineCommands::drawCounter = 0;
int EngineCommands::particleQuadsDrawn = 0;
cTextBlock* EngineCommands::printText = nullptr;
// Starts as empty text. Unlike the plain values around it, this is an object with a constructor,
// so static set-up code in other source files must not count on it being built.
Utf8String EngineCommands::printBuffer{"", EngineState::kPrintTextCapacity};
bool EngineCommands::printSizeChosenByHost = false;
cImageTexture* EngineCommands::defaultFontImage = nullptr;
cImageTexture* EngineCommands::defaultFontImageExt = nullptr;
cSprite2D* EngineCommands::splashSprite = nullptr;
// True although splashSprite is still null, so the flag alone does not prove that a sprite exists.
bool EngineCommands::splashShown = true;
bool EngineCommands::engineStarted = false;

// ---- display ----
int EngineCommands::virtualWidth = 0;
int EngineCommands::virtualHeight = 0;
// The virtual size is still 0 x 0, so no ratio could be worked out from it yet.
float EngineCommands::displayAspect = EngineState::kDefaultDisplayAspect;
bool EngineCommands::aspectFromDevice = false;
std::uint8_t EngineCommands::renderToImageActive = 0;
int EngineCommands::renderImageWidth = 0;
int EngineCommands::renderImageHeight = 0;
int EngineCommands::viewportOffsetX = 0;
int EngineCommands::viewportOffsetY = 0;
int EngineCommands::viewportWidth = 0;
int EngineCommands::viewportHeight = 0;
float EngineCommands::borderX = 0.0f;
float EngineCommands::borderY = 0.0f;
int EngineCommands::scissorRect[4] = {0, 0, 0, 0};
bool EngineCommands::userScissorOn = false;
float EngineCommands::userScissor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
// Starts equal to displayAspect; change the two start values together.
float EngineCommands::aspectCorrection = EngineState::kDefaultDisplayAspect;
Mat4 EngineCommands::orthoMatrix;  // the identity until the display is fitted
int EngineCommands::orientation = EngineState::kDefaultOrientation;
// One bit for each of the four orientations: 1 | 2 | 4 | 8 = 15.
unsigned int EngineCommands::allowedOrientations = EngineState::kAllOrientations;
float EngineCommands::displayAngle = 0.0f;
bool EngineCommands::orientationChanged = false;
float EngineCommands::viewOffsetX = 0.0f;
float EngineCommands::viewOffsetY = 0.0f;
// One, not zero: a zoom of 0 would lie below kMinViewZoom, 0.001.
float EngineCommands::viewZoom = EngineState::kDefaultViewZoom;
int EngineCommands::viewZoomMode = 0;
unsigned int EngineCommands::clearColor = 0;
unsigned int EngineCommands::borderColor = 0;
bool EngineCommands::clearColorBuffer = true;
bool EngineCommands::clearDepthBuffer = true;

// ---- 2D physics ----
b2World* EngineCommands::physicsWorld = nullptr;
// Box2D bodies belong to their world and are freed with it, so this pointer and the walls below
// must be replaced or nulled whenever physicsWorld is destroyed.
b2Body* EngineCommands::groundBody = nullptr;
b2Body* EngineCommands::physicsWalls[4] = {nullptr, nullptr, nullptr, nullptr};
float EngineCommands::physicsScale = EngineState::kDefaultPhysicsScale;
// Box2D takes this and the position count on each world step; higher counts are more accurate but
// slower.
int EngineCommands::velocityIterations = EngineState::kDefaultIterations;
int EngineCommands::positionIterations = EngineState::kDefaultIterations;
int EngineCommands::maxPolygonPoints = EngineState::kDefaultMaxPolygonPoints;
std::uint8_t EngineCommands::physicsDebugOn = 0;
// Box2D does not own its listener, so the object must stay alive while the world can still call
// it.
ZNT::MyDestructionListener* EngineCommands::destructionListener = nullptr;
