#include "engine/runtime/SplashScreen.h"

#include <cstdint>
#include <vector>

#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/core/EngineState.h"
#include "engine/platform/File.h"
#include "engine/renderer/DecodedImage.h"
#include "engine/renderer/ImageDecoder.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/sprites/SpriteHooks.h"

namespace {

// The whole file, found by the engine's read rules; false when there is
// none (said without a message) or it cannot be read.
bool ReadWholeFile(const char* path, std::vector<unsigned char>& bytes)
{
    if (!cFile::Exists(path))
        return false;
    cFile file;
    if (!file.OpenToRead(path))
        return false;
    bytes.resize(file.GetSize());
    return file.ReadData(bytes.data(), static_cast<std::uint32_t>(bytes.size())) ==
           static_cast<std::int32_t>(bytes.size());
}

} // namespace

namespace SplashScreen {

bool ShowAtStartUp()
{
    using E = EngineCommands;
    if (E::PlatformSkipSplash())
        return false;
    // The picture's size is the sprite's: a sprite made from a file takes
    // its image's pixel size.
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(EngineState::kSplashFile, bytes))
        return false;
    DecodedImage picture;
    if (!DecodePNGBytes(bytes.data(), bytes.size(), picture) || picture.width == 0 || picture.height == 0)
        return false;

    E::SetDisplayAspect(1.0f);
    cSprite2D* sprite = SpriteHooks::CreateSpriteFromFile(EngineState::kSplashFile);
    E::SetVirtualResolution(static_cast<int>(picture.width), static_cast<int>(picture.height));
    if (picture.width > picture.height)
        E::SetOrientationAllowed(0, 0, 1, 1);
    else
        E::SetOrientationAllowed(1, 1, 0, 0);
    E::ReportWarning(Utf8String("Displayed Splash Screen"));
    E::splashShown = true;
    E::splashSprite = sprite;

    SpriteHooks::DrawSprite(sprite);
    FrameHooks::PresentFrame();
    E::Sleep(EngineState::kSplashMilliseconds);
    return true;
}

} // namespace SplashScreen
