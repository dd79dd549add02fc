// Skeletons drawn by the whole engine on the headless EGL host, read back
// pixel by pixel: attachments where their bones put them at two times of an
// animation, on a turned skeleton, after an attachment switch, in depth
// order with a sprite, and pictures a Spriter project loads from its own
// folder, stretched by its bone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ImageFiles.h"
#include "engine/renderer/ImageTexture.h"
#include "engine/skeleton/SkeletonHooks.h"
#include "engine/skeleton/SkeletonRig2D.h"
#include "engine/sprites/Sprite2D.h"
#include "tests/support/EngineHostFixture.h"
#include "tests/support/Pixels.h"

namespace {

using E = EngineCommands;
using zntest::Rgba;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr uint32_t kAtlasID = 9;

// A root bone with an arm 10 units to its right; the hand on the arm shows
// the 8 x 8 region "red" centred on the arm. "slide" moves the arm 30 units
// further right over a second and switches the hand to "green" at 0.75.
const char* const kSlider = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10}],
  "slots": [{"name": "hand", "bone": "arm", "attachment": "red"}],
  "skins": {"default": {"hand": {"red": {"width": 8, "height": 8}, "green": {"width": 8, "height": 8}}}},
  "animations": {"slide": {
    "bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 30, "y": 0}]}},
    "slots": {"hand": {"attachment": [{"time": 0.75, "name": "green"}]}}
  }}
})";

class SkeletonOnHost : public zntest::EngineOnHost {
protected:
    static constexpr int kSize = 64;

    void SetUp() override
    {
        EngineOnHost::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start(kSize, kSize));
        E::SetErrorReportMode(1);
        E::SetVirtualResolution(kSize, kSize);
        E::SetClearColor(0, 0, 0);
        folder = std::filesystem::temp_directory_path() / ("skeleton-draw-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }

    void TearDown() override
    {
        for (const std::string& error : errors)
            ADD_FAILURE() << "reported: " << error;
        SkeletonHooks::DeleteAllSkeletons2D();
        if (E::GetImageExists(kAtlasID))
            E::DeleteImage(kAtlasID);
        std::filesystem::remove_all(folder);
    }

    std::string Put(const std::string& name, const std::string& text)
    {
        std::ofstream(folder / name, std::ios::binary) << text;
        return "raw:" + (folder / name).string();
    }

    // A 32 x 16 atlas: the region "red" on the left, "green" on the right.
    void MakeAtlas()
    {
        std::vector<unsigned char> pixels(32 * 16 * 4);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) {
                unsigned char* p = &pixels[size_t(y * 32 + x) * 4];
                p[0] = x < 16 ? 255 : 0;
                p[1] = x < 16 ? 0 : 255;
                p[2] = 0;
                p[3] = 255;
            }
        auto* atlas = new cImageTexture();
        atlas->LoadFromData(32, 16, pixels.data(), 0);
        atlas->GetSubImageList().Assign({{"red", 0, 0, 16, 16}, {"green", 16, 0, 16, 16}});
        atlas->SetID(kAtlasID);
        E::imageRegistry.AddItem(atlas, kAtlasID);
    }

    void DrawFrame()
    {
        E::ClearScreen();
        E::RenderScene();
        pixels = std::make_unique<zntest::PixelReadback>(kSize, kSize);
    }

    void ExpectPixel(int x, int y, Rgba expected)
    {
        const Rgba got = pixels->colourAt(x, y);
        EXPECT_TRUE(zntest::Near(got, expected, 3)) << "pixel " << x << "," << y << " is " << int(got.r) << " "
                                                    << int(got.g) << " " << int(got.b);
    }

    // The colour fills the square of that half side about (x, y), and the
    // pixels just outside it are background.
    void ExpectSquare(int x, int y, int half, Rgba colour)
    {
        ExpectPixel(x, y, colour);
        ExpectPixel(x - half + 1, y - half + 1, colour);
        ExpectPixel(x + half - 1, y + half - 1, colour);
        ExpectPixel(x - half - 1, y, kBlack);
        ExpectPixel(x + half + 1, y, kBlack);
        ExpectPixel(x, y - half - 1, kBlack);
        ExpectPixel(x, y + half + 1, kBlack);
    }

    std::filesystem::path folder;
    std::unique_ptr<zntest::PixelReadback> pixels;
};

TEST_F(SkeletonOnHost, AttachmentFollowsItsBoneThroughTheAnimation)
{
    MakeAtlas();
    const uint32_t id = E::LoadSkeleton2DFromSpineFile(Put("slider.json", kSlider).c_str(), 1.0f, kAtlasID, 1);
    ASSERT_NE(id, 0u);
    E::SetSkeleton2DPosition(id, 16.0f, 32.0f);
    DrawFrame();
    ExpectSquare(26, 32, 4, kRed);

    // Half way through the arm has moved 15 units; the frame step moves it.
    E::PlaySkeleton2DAnimation(id, "slide", 0.0f, 0, 0.0f);
    E::UpdateScene2D(0.5f);
    DrawFrame();
    ExpectSquare(41, 32, 4, kRed);
    ExpectPixel(26, 32, kBlack);

    // After the attachment key the other region shows in the same place.
    E::UpdateScene2D(0.3f);
    DrawFrame();
    ExpectSquare(50, 32, 4, kGreen);

    // Turned a quarter (clockwise on screen), the arm hangs below the root.
    E::StopSkeleton2DAnimation(id);
    E::SetSkeleton2DAnimationFrame(id, "slide", 0.0f, 0.0f);
    E::SetSkeleton2DRotation(id, 90.0f);
    DrawFrame();
    ExpectSquare(16, 42, 4, kRed);

    // Hidden, it draws nothing.
    E::SetSkeleton2DVisible(id, 0);
    DrawFrame();
    ExpectPixel(16, 42, kBlack);
}

TEST_F(SkeletonOnHost, DrawnAtItsDepthAmongSprites)
{
    MakeAtlas();
    const uint32_t id = E::LoadSkeleton2DFromSpineFile(Put("slider.json", kSlider).c_str(), 1.0f, kAtlasID, 1);
    E::SetSkeleton2DPosition(id, 22.0f, 32.0f);  // the hand at (32, 32)
    const uint32_t sprite = E::CreateSprite(0u);
    E::SetSpriteSize(sprite, 20.0f, 20.0f);
    E::SetSpritePosition(sprite, 22.0f, 22.0f);
    E::SetSpriteColor(sprite, 0, 0, 255, 255);

    E::SetSkeleton2DDepth(id, 5);  // nearer than the sprite's 10
    DrawFrame();
    ExpectPixel(32, 32, kRed);
    ExpectPixel(24, 24, kBlue);

    E::SetSkeleton2DDepth(id, 20);
    DrawFrame();
    ExpectPixel(32, 32, kBlue);
    E::DeleteSprite(sprite);
}

TEST_F(SkeletonOnHost, AFailedLoadIsRegisteredAndDrawsNothing)
{
    MakeAtlas();
    const std::string broken = std::string(kSlider).substr(0, std::string(kSlider).find("\"animations\"")) + "\"x\": 1}";
    const uint32_t id = E::LoadSkeleton2DFromSpineFile(Put("broken.json", broken).c_str(), 1.0f, kAtlasID, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "Failed to load Spine skeleton, JSON animations is missing or not an object");
    errors.clear();
    EXPECT_EQ(E::GetSkeleton2DExists(id), 1);
    // Bones, slots and sprites were read: the hand shows.
    E::SetSkeleton2DPosition(id, 16.0f, 32.0f);
    DrawFrame();
    ExpectSquare(26, 32, 4, kRed);

    const uint32_t empty = E::LoadSkeleton2DFromSpineFile(Put("array.json", "[]").c_str(), 1.0f, kAtlasID, 1);
    errors.clear();
    E::SetSkeleton2DVisible(id, 0);
    E::SetSkeleton2DPosition(empty, 16.0f, 32.0f);
    DrawFrame();
    EXPECT_EQ(pixels->count(0, 0, kSize, kSize, [](Rgba c) { return c.r > 8 || c.g > 8 || c.b > 8; }), 0);
}

TEST_F(SkeletonOnHost, SpriterPicturesComeFromTheProjectsFolderAndStretchWithTheirBone)
{
    // A 4 x 4 blue picture in a folder beside the project.
    std::filesystem::create_directories(folder / "parts");
    std::vector<unsigned char> blue(4 * 4 * 4);
    for (size_t i = 0; i < blue.size(); i += 4) {
        blue[i + 2] = 255;
        blue[i + 3] = 255;
    }
    ASSERT_TRUE(EncodePNGFile((folder / "parts" / "blue.png").c_str(), 4, 4, blue.data()));
    const char* project = R"({
      "folder": [{"file": [{"name": "parts/blue.png", "width": 8, "height": 4, "pivot_x": 0.5, "pivot_y": 0.5}]}],
      "entity": [{"obj_info": [{"name": "b", "type": "bone"}],
        "animation": [{"name": "grow", "length": 1000,
          "mainline": {"key": [
            {"bone_ref": [{"timeline": "0", "key": 0}], "object_ref": [{"parent": 0, "timeline": "1", "key": 0}]},
            {"time": 1000, "bone_ref": [{"timeline": "0", "key": 1}], "object_ref": [{"parent": 0, "timeline": "1", "key": 0}]}]},
          "timeline": [
            {"key": [{"bone": {"x": 0, "y": 0}}, {"time": 1000, "bone": {"x": 0, "y": 0, "scale_x": 3}}]},
            {"key": [{"object": {"folder": 0, "file": 0}}]}]}]}]
    })";
    const uint32_t id = E::LoadSkeleton2DFromSpriterFile(Put("project.json", project).c_str(), 1.0f, 0);
    ASSERT_EQ(E::GetSkeleton2DExists(id), 1);
    cSkeletonRig2D* skeleton = E::skeleton2DRegistry.GetItem(id);
    ASSERT_NE(skeleton->GetSprite(0)->GetImage(), nullptr);
    EXPECT_STREQ(skeleton->GetSprite(0)->GetImage()->GetPath().GetStr(),
                 ("raw:" + (folder / "parts" / "blue.png").string()).c_str());

    E::SetSkeleton2DPosition(id, 32.0f, 32.0f);
    DrawFrame();
    ExpectPixel(32, 32, kBlue);
    ExpectPixel(29, 33, kBlue);
    ExpectPixel(37, 32, kBlack);

    // Half way the bone is twice as wide, and the picture with it.
    E::PlaySkeleton2DAnimation(id, "grow", 0.5f, 0, 0.0f);
    E::UpdateScene2D(0.0001f);
    DrawFrame();
    ExpectPixel(39, 32, kBlue);
    ExpectPixel(25, 32, kBlue);
    ExpectPixel(41, 32, kBlack);
    ExpectPixel(32, 35, kBlack);
}

TEST_F(SkeletonOnHost, DebugBonesAreTwoTrianglesAlongEachBone)
{
    const char* doc = R"({"bones": [{"name": "r", "length": 40}], "slots": [{"name": "s", "bone": "r"}]})";
    const uint32_t id = E::LoadSkeleton2DFromSpineFile(Put("bone.json", doc).c_str(), 1.0f, 0, 0);
    cSkeletonRig2D* skeleton = E::skeleton2DRegistry.GetItem(id);
    ASSERT_NE(skeleton, nullptr);
    E::SetSkeleton2DPosition(id, 10.0f, 32.5f);
    E::ClearScreen();
    E::RenderScene();
    skeleton->DrawBones();
    pixels = std::make_unique<zntest::PixelReadback>(kSize, kSize);
    // The lighter inner triangle reaches three quarters of the bone, the
    // darker outer one the whole of it.
    ExpectPixel(15, 32, Rgba{0x96, 0x96, 0x96, 255});
    ExpectPixel(42, 32, Rgba{0x60, 0x60, 0x60, 255});
    ExpectPixel(52, 32, kBlack);
    ExpectPixel(15, 36, kBlack);
    ExpectPixel(8, 32, kBlack);
}

} // namespace
