// The sprite entity: its image at its layout on screen, atlas sub-images,
// frame animations (bad frames reported and left out, earlier frames
// deleted), clones with images of their own, and the kept-only values.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/EditorState.h"
#include "tests/editor/scene/EntityMaking.h"
#include "tests/editor/scene/SceneFixture.h"

namespace {

using E = EngineCommands;
using zntest::Rgba;

// These colours are both written into the test pictures and expected back from the rendered
// screen. Black is what the tests expect where no sprite is drawn.
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

class SpriteEntity : public zntest::SceneOnHost {
protected:
    std::string AtlasReference(const std::string& atlasPath, const std::string& name)
    {
        return "subimage\nraw:" + atlasPath + "\n" + name;
    }

    // The atlas flag is worked out from the reference itself, so the two cannot disagree in a
    // test.
    static AnimationFrameInfo Frame(const std::string& reference)
    {
        AnimationFrameInfo frame;
        frame.image = wxString::FromUTF8(reference);
        frame.isAtlas = AnimationFrameInfo::IsAtlasReference(frame.image);
        return frame;
    }

    // An empty list of references gives an animation that has a name and speed but no frames,
    // which the last test relies on.
    static AnimationInfo Animation(std::vector<std::string> references, float speed = 10)
    {
        AnimationInfo animation;
        animation.name = "walk";
        animation.speed = speed;
        for (const std::string& reference : references)
            animation.frames.push_back(Frame(reference));
        return animation;
    }
};

TEST_F(SpriteEntity, DrawnAtItsStoredLayoutForTheResolution)
{
    auto sprite = zntest::MakeSpriteEntity("raw:" + WriteMediaPng("red.png", 16, 16, kRed), "red.png");
    sprite->SetPosition(40, 30);
    sprite->SetSize(32, 32);
    sprite->SetLayout(640, 480, 100, 80, 20, 20, false);
    // A second layout with different numbers shows that the one matching the resolution is chosen,
    // not the last one stored.
    sprite->SetLayout(320, 240, 200, 150, 40, 10, false);
    sprite->ApplyResolutionLayout(640, 480);
    EXPECT_EQ(sprite->GetX(), 100);
    EXPECT_EQ(sprite->GetY(), 80);
    EXPECT_EQ(sprite->GetWidth(), 20);

    RenderAndRead();
    // At x 100 and width 20 the sprite covers columns 100 to 119, and rows 80 to 99 in the same
    // way. The checks take the first and last pixel inside and then the nearest ones outside.
    EXPECT_TRUE(Is(100, 80, kRed));
    EXPECT_TRUE(Is(119, 99, kRed));
    EXPECT_TRUE(Is(99, 90, kBlack));
    EXPECT_TRUE(Is(120, 90, kBlack));
    EXPECT_TRUE(Is(110, 100, kBlack));
    EXPECT_TRUE(Is(50, 40, kBlack));  // nothing left where it stood before
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteEntity, HiddenWhenEitherFlagIsOff)
{
    auto sprite = zntest::MakeSpriteEntity("raw:" + WriteMediaPng("red.png", 16, 16, kRed), "red.png");
    sprite->SetPosition(0, 0);
    // The first flag is stored and answered by IsVisible; the second only takes part in what the
    // engine shows. The engine sprite is visible when both are true.
    sprite->SetVisible(true, false);
    EXPECT_EQ(E::GetSpriteVisible(sprite->GetEngineId()), 0);
    EXPECT_TRUE(sprite->IsVisible());
    sprite->SetVisible(false, true);
    EXPECT_EQ(E::GetSpriteVisible(sprite->GetEngineId()), 0);
    RenderAndRead();
    EXPECT_TRUE(Is(8, 8, kBlack));
    sprite->SetVisible(true, true);
    RenderAndRead();
    EXPECT_TRUE(Is(8, 8, kRed));
}

TEST_F(SpriteEntity, AtlasFramesAndImageFramesOfAnyCaseLoadAndBadOnesAreLeftOut)
{
    const std::string atlas = WriteMediaAtlas("walk", 8, {{"one", kRed}, {"two", kGreen}});
    // The upper-case extension has to be accepted like a lower-case one.
    const std::string upper = WriteMediaPng("STEP.PNG", 8, 8, kBlue);
    auto sprite = zntest::MakeSpriteEntity("raw:" + WriteMediaPng("base.png", 8, 8, kRed), "base.png");
    EXPECT_TRUE(cEntitySprite::IsLoadableImageName("raw:/p/a.GIF"));
    EXPECT_TRUE(cEntitySprite::IsLoadableImageName("b.Jpeg"));
    // Here "png" occurs only in a folder name, so a plain search of the whole path would wrongly
    // accept it.
    EXPECT_FALSE(cEntitySprite::IsLoadableImageName("raw:/p/png.folder/readme"));

    // Five references give three frames: "one", "two" and STEP.PNG. The text file is refused for
    // its name and reported as a problem, while the missing sub-image passes the name check and
    // fails in the engine.
    sprite->animations.push_back(Animation({AtlasReference(atlas, "one"), "raw:" + (Media() / "notes.txt").string(),
                                            AtlasReference(atlas, "two"), "raw:" + upper,
                                            AtlasReference(atlas, "missing")}));
    sprite->LoadAnimationFrames();

    EXPECT_EQ(E::GetSpriteFrameCount(sprite->GetEngineId()), 3);
    // Must stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(sprite->GetFrameImages().size(), 3u);
    EXPECT_EQ(E::GetImageWidth(sprite->GetFrameImages()[0]), 8);
    // One problem, not two: the missing sub-image shows up among the engine errors instead.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(cEntitySprite::kInvalidFrameMessage), std::string::npos);
    // The missing sub-image is reported by the engine, which the entity
    // contains, and left out.
    EXPECT_FALSE(errors.empty());
}

TEST_F(SpriteEntity, RebuildingFramesDeletesTheFramesBefore)
{
    const std::string atlas = WriteMediaAtlas("walk", 8, {{"one", kRed}, {"two", kGreen}});
    auto sprite = zntest::MakeSpriteEntity("raw:" + WriteMediaPng("base.png", 8, 8, kBlue), "base.png");
    sprite->animations.push_back(Animation({AtlasReference(atlas, "one"), AtlasReference(atlas, "two")}));
    sprite->LoadAnimationFrames();
    sprite->PlayAnimation();
    E::UpdateScene2D(0.25f);  // the sprite now shows a frame image
    // The baseline includes the first set of frames, so a rebuild has to delete as many objects as
    // it makes. An image left behind in any of the five rounds would raise the counts.
    const auto afterFirst = zntest::EngineObjectCounts::Now();
    for (int i = 0; i < 5; ++i)
        sprite->LoadAnimationFrames();
    EXPECT_EQ(zntest::EngineObjectCounts::Now(), afterFirst);
    EXPECT_EQ(E::GetSpriteFrameCount(sprite->GetEngineId()), 2);

    // No animations, or an index beyond them: the engine sprite is left as it is.
    auto plain = zntest::MakeSpriteEntity("raw:" + WriteMediaPng("p.png", 8, 8, kBlue), "p.png");
    // This frame is added straight to the engine, behind the entity's back. If loading cleared the
    // frames before finding there is no animation, the count would drop to 0.
    E::AddSpriteAnimationFrame(plain->GetEngineId(), plain->GetBaseImage());
    plain->LoadAnimationFrames();
    EXPECT_EQ(E::GetSpriteFrameCount(plain->GetEngineId()), 1);
    // There is one animation, so index 3 is past the end and the two frames already loaded must
    // stay.
    sprite->SetAnimationIndex(3);
    sprite->LoadAnimationFrames();
    EXPECT_EQ(E::GetSpriteFrameCount(sprite->GetEngineId()), 2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteEntity, AnAtlasCloneKeepsItsSubImageAndOwnsItsAtlas)
{
    const std::string atlas = WriteMediaAtlas("sheet", 16, {{"red", kRed}, {"green", kGreen}});
    const std::uint32_t atlasImage = E::LoadImage(("raw:" + atlas).c_str());
    const std::uint32_t subImage = E::LoadSubImage(atlasImage, "green");
    auto source = std::make_unique<cEntitySprite>();
    source->SetEngineId(E::CreateSprite(subImage));
    source->AdoptImage(subImage, true);
    source->SetImageName("green");
    // Hands the atlas to the source as well as the sub-image, which is why the atlas disappears
    // when the source is destroyed below.
    source->SetSubImage(atlasImage, "raw:" + atlas, "green");

    std::unique_ptr<cEntity> cloned(source->Clone(0, 50, 60));
    auto* clone = dynamic_cast<cEntitySprite*>(cloned.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetSubImageName(), "green");
    EXPECT_EQ(clone->GetAtlasImageName(), "raw:" + atlas);
    EXPECT_NE(clone->GetAtlasImageId(), 0u);
    // A shared atlas id would leave the clone without its picture once the source is gone.
    EXPECT_NE(clone->GetAtlasImageId(), atlasImage);
    EXPECT_NE(E::GetSpriteImageID(clone->GetEngineId()), subImage);

    // The source goes with its atlas; the clone still shows green.
    source.reset();
    EXPECT_EQ(E::GetImageExists(atlasImage), 0);
    // The clone stands at (50, 60) and is made 16 by 16, so the pixel read at (58, 68) is in its
    // middle.
    E::SetSpriteSize(clone->GetEngineId(), 16, 16);
    RenderAndRead();
    EXPECT_TRUE(Is(58, 68, kGreen));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteEntity, ACloneLoadsItsOwnImageAndCopiesTheSourcesValues)
{
    WriteMediaPng("ship.png", 20, 10, kBlue);
    // The counter is global and may have moved in earlier tests, so the name and the new count are
    // checked relative to this value. Making the source does not advance it; cloning does, by one.
    const std::uint32_t before = EditorState::spriteCounter;
    auto source = zntest::MakeSpriteEntity(GetProjectFile().MakeMediaPath("ship.png"), "ship.png");
    source->SetSize(40, 30);
    source->SetAngle(15);
    source->SetDepth(77);
    source->SetColour(10, 20, 30, 40);
    source->SetLocked(true);
    source->SetFixToScreen(true);
    source->SetCustomString(2, "c");
    source->SetFlip(true, false);
    source->SetPhysicsEnabled(true);
    source->SetPhysicsType(2);
    source->SetPhysicsMass(3.5f);
    // Cut toward zero, so 2.9 is kept as 2 and -2.9 as -2, not -3.
    source->SetCentreOfMass(2.9f, -2.9f);
    source->SetPhysicsCanRotate(false);
    EXPECT_EQ(source->GetCentreOfMassX(), 2);
    EXPECT_EQ(source->GetCentreOfMassY(), -2);

    // The arguments are the scene index and the new position. These replace the source's values,
    // while size, angle, depth and the rest are copied.
    std::unique_ptr<cEntity> cloned(source->Clone(3, 5, 6));
    auto* clone = dynamic_cast<cEntitySprite*>(cloned.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "sprite " + std::to_string(before));
    EXPECT_EQ(EditorState::spriteCounter, static_cast<std::int32_t>(before) + 1);
    EXPECT_EQ(clone->GetSceneIndex(), 3);
    EXPECT_EQ(clone->GetX(), 5);
    EXPECT_EQ(clone->GetY(), 6);
    EXPECT_EQ(clone->GetWidth(), 40);
    EXPECT_EQ(clone->GetHeight(), 30);
    EXPECT_NEAR(clone->GetAngle(), 15, 1e-4);
    EXPECT_EQ(clone->GetDepth(), 77);
    // SetColour takes red, green, blue and alpha, but the packed value has alpha in the top byte,
    // then red, green and blue: 40, 10, 20, 30.
    EXPECT_EQ(clone->GetColour(), 40u << 24 | 10u << 16 | 20u << 8 | 30u);
    EXPECT_TRUE(clone->IsLocked());
    EXPECT_TRUE(clone->GetFixToScreen());
    EXPECT_EQ(clone->GetCustomString(2), "c");
    EXPECT_TRUE(clone->GetFlipHorizontal());
    EXPECT_TRUE(clone->GetPhysicsEnabled());
    EXPECT_EQ(clone->GetPhysicsType(), 2);
    EXPECT_EQ(clone->GetPhysicsMass(), 3.5f);
    EXPECT_EQ(clone->GetCentreOfMassX(), 2);
    EXPECT_FALSE(clone->GetPhysicsCanRotate());
    // Its own image, loaded from the media folder under the plain name.
    EXPECT_NE(clone->GetBaseImage(), source->GetBaseImage());
    EXPECT_EQ(clone->GetImageFileName(), GetProjectFile().MakeMediaPath("ship.png"));

    // A name that already holds "raw:" is loaded as it stands.
    const std::string raw = "raw:" + WriteMediaPng("sub/other.png", 4, 4, kRed);
    // The reference is passed as path and as name, because the clone goes by the name.
    auto rawSource = zntest::MakeSpriteEntity(raw, raw);
    std::unique_ptr<cEntity> rawClone(rawSource->Clone(0, 0, 0));
    EXPECT_EQ(dynamic_cast<cEntitySprite*>(rawClone.get())->GetImageFileName(), raw);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteEntity, ACloneOfAnAnimatedSpritePlaysItsOwnFrames)
{
    const std::string atlas = WriteMediaAtlas("walk", 8, {{"one", kRed}, {"two", kGreen}});
    auto source = zntest::MakeSpriteEntity("raw:" + WriteMediaPng("base.png", 8, 8, kBlue), "base.png");
    source->animations.push_back(Animation({AtlasReference(atlas, "one"), AtlasReference(atlas, "two")}, 5));
    source->LoadAnimationFrames();
    std::unique_ptr<cEntity> cloned(source->Clone(0, 0, 0));
    auto* clone = dynamic_cast<cEntitySprite*>(cloned.get());
    ASSERT_NE(clone, nullptr);
    // The source was never told to play, so the clone starts its animation by itself.
    EXPECT_TRUE(clone->IsAnimationPlaying());
    EXPECT_EQ(E::GetSpritePlaying(clone->GetEngineId()), 1);
    EXPECT_EQ(E::GetSpriteFrameCount(clone->GetEngineId()), 2);
    // Compares every pair, since one shared frame image would be deleted under the other sprite
    // when either rebuilds its frames.
    for (std::uint32_t image : clone->GetFrameImages())
        for (std::uint32_t sourceImage : source->GetFrameImages())
            EXPECT_NE(image, sourceImage);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteEntity, ReplacedImagesAreDeletedAndLentOnesAreNot)
{
    const std::uint32_t lent = E::LoadImage(("raw:" + WriteMediaPng("lent.png", 4, 4, kRed)).c_str());
    auto sprite = zntest::MakeSpriteEntity("raw:" + WriteMediaPng("own.png", 4, 4, kBlue), "own.png");
    const std::uint32_t own = sprite->GetBaseImage();
    // False marks the new image as lent. The sprite's own image is still deleted at once, because
    // ownership belongs to the image being replaced.
    sprite->ReplaceImage(lent, false);
    EXPECT_EQ(E::GetImageExists(own), 0);
    EXPECT_EQ(E::GetSpriteImageID(sprite->GetEngineId()), lent);
    // Destroying the sprite must leave the lent image alive for whoever loaded it.
    sprite.reset();
    EXPECT_EQ(E::GetImageExists(lent), 1);
}

TEST_F(SpriteEntity, AnswersWithoutAnImageOrAnAnimation)
{
    auto sprite = std::make_unique<cEntitySprite>();
    // Image id 0 gives a sprite without a picture, so the file name has to fall back to "unknown".
    sprite->SetEngineId(E::CreateSprite(0u));
    EXPECT_EQ(sprite->GetImageFileName(), "unknown");
    // With no animations, index 0 is already out of range; the getters answer an empty name, speed
    // 0 and no loop.
    EXPECT_EQ(sprite->GetAnimationName(0), "");
    EXPECT_EQ(sprite->GetAnimationSpeed(0), 0);
    EXPECT_FALSE(sprite->GetAnimationLoop(0));
    sprite->SetAnimationSpeed(0, 5);  // ignored
    sprite->animations.push_back(Animation({}, 12));
    EXPECT_EQ(sprite->GetAnimationName(0), "walk");
    // Index 1 is just past the single animation and answers 0, while index 0 gives 12, so the
    // ignored speed of 5 was not kept for later.
    EXPECT_EQ(sprite->GetAnimationSpeed(1), 0);
    EXPECT_EQ(sprite->GetAnimationSpeed(0), 12);
    EXPECT_TRUE(errors.empty());
}

} // namespace
