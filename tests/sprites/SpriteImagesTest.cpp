// The pictures of a sprite on real images: shared and owned stage-0 images,
// stage images, image-user tracking and what deleting an image does to the
// sprites that show it.

#include <filesystem>
#include <memory>

#include "engine/core/EngineCommands.h"
#include "engine/renderer/ShaderProgram.h"
#include "tests/sprites/SpriteFixture.h"

namespace spritetest {
namespace {

// Follows the images a sprite refers to in three places, its own picture, its animation frames and
// its extra stages, and checks what happens to those references when an image is set, replaced,
// copied or deleted. The tests create images, hand them to sprites and read the outcome from the
// sprite's getters and from HasUsers, which tells whether a sprite is still in the image's user
// set. Deleting an image reaches the sprites in that set, so shared images are deleted by hand
// either after the sprite has gone or while it is still tracked. A picture the sprite loaded from
// a file belongs to the sprite and stays out of the set.
TEST_F(SpriteImageTest, SpriteTakesTheSizeOfItsImage)
{
    cImageTexture* picture = MakeImage(200, 100);
    {
        cSprite2D sprite(picture);
        EXPECT_FLOAT_EQ(sprite.GetWidth(), 200.0f);
        EXPECT_FLOAT_EQ(sprite.GetHeight(), 100.0f);
        // A side of -1 is worked out from the other side and the image's proportions: 50 high on a
        // 200 x 100 image gives 50 * 200 / 100 = 100 wide.
        sprite.SetSize(-1.0f, 50.0f);
        EXPECT_FLOAT_EQ(sprite.GetWidth(), 100.0f);
        EXPECT_FLOAT_EQ(sprite.GetHeight(), 50.0f);
        // With both sides at -1 there is nothing to scale from, so the size returns to that of the
        // image.
        sprite.SetSize(-1.0f, -1.0f);
        EXPECT_FLOAT_EQ(sprite.GetWidth(), 200.0f);
        EXPECT_FLOAT_EQ(sprite.GetHeight(), 100.0f);
        EXPECT_EQ(sprite.GetShader(), cShaderProgram::DefaultTexturedShader);
        EXPECT_TRUE(sprite.GetSharedImage());
    }
    delete picture;
}

// The deleted image is held in all three places at once, while a second image sits beside it in
// the frames and stages to show that only references to the deleted one are cleared.
TEST_F(SpriteImageTest, DeletingASharedImageEmptiesImageFramesAndStages)
{
    cImageTexture* shown = MakeRegisteredImage(5, 64, 64);
    cImageTexture* other = MakeImage(32, 32);
    cSprite2D sprite(shown);
    EXPECT_EQ(sprite.GetImageID(), 5u);
    // A 64 x 64 image cut into 32 x 32 cells gives 2 x 2 = 4 frames at indexes 0 to 3, so the
    // frame appended from the other image lands at index 4.
    sprite.SetAnimation(32, 32, 4);
    sprite.AppendAnimation(other, 32, 32, 1);
    sprite.SetAdditionalImage(shown, 1);
    sprite.SetAdditionalImage(other, 2);
    sprite.SetFrame(2);
    // Taking the flag also resets it, so the change seen after the delete can only come from the
    // delete.
    sprite.TakeTextureChanged();
    ASSERT_TRUE(shown->HasUsers());

    delete shown;
    EXPECT_EQ(EngineCommands::FindImageByID(5), nullptr);
    EXPECT_EQ(sprite.GetImage(), nullptr);
    EXPECT_EQ(sprite.GetImageID(), 0u);
    EXPECT_TRUE(sprite.GetTextureChanged());
    EXPECT_EQ(sprite.GetShader(), cShaderProgram::DefaultColorShader);
    EXPECT_FLOAT_EQ(sprite.GetUVBorder(), 0.0f);
    // The frames are emptied, not removed: the count stays 4 + 1 = 5, so frame numbers in use by
    // an animation remain valid.
    ASSERT_EQ(sprite.GetFrameCount(), 5);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sprite.GetFrame(i)->image, nullptr) << i;
    EXPECT_EQ(sprite.GetFrame(4)->image, other);
    EXPECT_EQ(sprite.GetAdditionalImage(1), nullptr);
    EXPECT_EQ(sprite.GetAdditionalImage(2), other);

    // The emptied frames keep playing without an image.
    sprite.Play(10.0f, true, 1, 5);
    // At 10 frames a second a frame lasts 0.1 s, so each step of 0.1001 s moves on by one frame.
    // Twelve steps go round the five frames more than twice, crossing from empty frames to the one
    // with an image and back.
    for (int i = 0; i < 12; ++i) sprite.UpdateAnimation(0.1001f);

    delete other;
    EXPECT_EQ(sprite.GetFrame(4)->image, nullptr);
    EXPECT_EQ(sprite.GetAdditionalImage(2), nullptr);
    EXPECT_FALSE(sprite.HasExtraImages());
}

// The sprite's destructor has to sign off from its picture, its frames and its stages alike. A set
// that still named the sprite would make the later delete of that image call into a destroyed
// object.
TEST_F(SpriteImageTest, ADeletedSpriteLeavesEveryUserSet)
{
    cImageTexture* first = MakeImage(16, 16);
    cImageTexture* second = MakeImage(16, 16);
    cImageTexture* third = MakeImage(16, 16);
    {
        cSprite2D sprite(first);
        sprite.AddAnimationFrame(second);
        // Stage 7 is the highest stage that takes an image; stage 8 is refused.
        sprite.SetAdditionalImage(third, 7);
        EXPECT_TRUE(first->HasUsers());
        EXPECT_TRUE(second->HasUsers());
        EXPECT_TRUE(third->HasUsers());
    }
    EXPECT_FALSE(first->HasUsers());
    EXPECT_FALSE(second->HasUsers());
    EXPECT_FALSE(third->HasUsers());
    delete first;
    delete second;
    delete third;
}

TEST_F(SpriteImageTest, ImageLeftBehindByPlaybackIsNoLongerTracked)
{
    // The sprite's picture is replaced by frame pictures while it plays; the
    // picture it no longer shows must not keep the sprite in its user set,
    // or deleting the picture after the sprite would reach a dead sprite.
    cImageTexture* original = MakeImage(16, 16);
    cImageTexture* frameA = MakeImage(16, 16);
    cImageTexture* frameB = MakeImage(16, 16);
    auto sprite = std::make_unique<cSprite2D>(original);
    sprite->AddAnimationFrame(frameA);
    sprite->AddAnimationFrame(frameB);
    // Play counts frames from 1 and shows the first one at once, before any UpdateAnimation, so
    // the picture is already frameA here.
    sprite->Play(10.0f, true, 1, 2);
    EXPECT_EQ(sprite->GetImage(), frameA);
    EXPECT_FALSE(original->HasUsers());
    EXPECT_TRUE(frameA->HasUsers());

    sprite.reset();
    EXPECT_FALSE(frameA->HasUsers());
    EXPECT_FALSE(frameB->HasUsers());
    delete original;
    delete frameA;
    delete frameB;
}

// SwitchImage changes only the picture shown, leaving frames and playback alone; SetImage starts
// afresh, dropping the frames and stopping playback.
TEST_F(SpriteImageTest, SetImageRemovesFramesAndSwitchImageKeepsThem)
{
    cImageTexture* sheet = MakeImage(64, 32);
    cImageTexture* other = MakeImage(64, 32);
    cSprite2D sprite(sheet);
    sprite.SetAnimation(32, 32, 2);
    sprite.Play(5.0f, true, 1, 2);
    sprite.SwitchImage(other);
    EXPECT_EQ(sprite.GetFrameCount(), 2);
    EXPECT_TRUE(sheet->HasUsers()) << "the frames still show it";
    EXPECT_TRUE(other->HasUsers());
    EXPECT_TRUE(sprite.GetPlaying());

    // The sprite already shows this image, yet SetImage must still drop the frames. They were the
    // last thing referring to the sheet, so its user set empties with them.
    sprite.SetImage(other);
    EXPECT_EQ(sprite.GetFrameCount(), 0);
    EXPECT_FALSE(sprite.GetPlaying());
    EXPECT_FALSE(sheet->HasUsers());
    EXPECT_TRUE(other->HasUsers());
    sprite.SetImage(nullptr);
    EXPECT_FALSE(other->HasUsers());
    EXPECT_EQ(sprite.GetShader(), cShaderProgram::DefaultColorShader);
    delete sheet;
    delete other;
}

// The flag follows the texture and not the image object: two parts of one atlas are different
// images on the same texture, so moving between them leaves it down.
TEST_F(SpriteImageTest, TextureChangedOnlyForAnotherTexture)
{
    cImageTexture* atlas = MakeImage(64, 64);
    cImageTexture* left = MakeSubImage(atlas, 0, 0, 32, 32);
    cImageTexture* right = MakeSubImage(atlas, 32, 0, 32, 32);
    cImageTexture* separate = MakeImage(32, 32);
    {
        cSprite2D sprite;
        EXPECT_FALSE(sprite.TakeTextureChanged());
        sprite.SetImage(left);
        EXPECT_TRUE(sprite.TakeTextureChanged()) << "none to an image";
        sprite.SetImage(left);
        EXPECT_FALSE(sprite.TakeTextureChanged()) << "the same image";
        sprite.SetImage(right);
        EXPECT_FALSE(sprite.TakeTextureChanged()) << "another part of the same texture";
        sprite.SetImage(separate);
        EXPECT_TRUE(sprite.TakeTextureChanged()) << "another texture";
        sprite.SetImage(nullptr);
        EXPECT_TRUE(sprite.TakeTextureChanged()) << "an image to none";
    }
    // The parts go before the atlas they are cut from.
    delete left;
    delete right;
    delete atlas;
    delete separate;
}

TEST_F(SpriteImageTest, AtlasPartsGetAHalfTexelBorderAndWholeImagesNone)
{
    cImageTexture* atlas = MakeImage(64, 64);
    cImageTexture* part = MakeSubImage(atlas, 0, 0, 32, 32);
    {
        cSprite2D sprite(part);
        EXPECT_FLOAT_EQ(sprite.GetUVBorder(), 0.5f);
        // The half texel is a lower limit and not a fixed value: setting a part again keeps a
        // border of 2, since it is already above 0.5.
        sprite.SetUVBorder(2.0f);
        sprite.SetImage(part);
        EXPECT_FLOAT_EQ(sprite.GetUVBorder(), 2.0f) << "at least 0.5";
        sprite.SetImage(atlas);
        EXPECT_FLOAT_EQ(sprite.GetUVBorder(), 0.0f);
        // A whole image has no neighbours to bleed in from, so setting it drops the border to 0
        // even when it is the same image and the border was chosen by hand.
        sprite.SetUVBorder(3.0f);
        sprite.SetImage(atlas);
        EXPECT_FLOAT_EQ(sprite.GetUVBorder(), 0.0f);
    }
    delete part;
    delete atlas;
}

TEST_F(SpriteImageTest, CustomShaderSurvivesImageChanges)
{
    cImageTexture* picture = MakeImage(16, 16);
    // The font shader serves as the custom one because it is neither of the two a sprite picks for
    // itself, colour without an image and textured with one.
    cShaderProgram* custom = cShaderProgram::DefaultFontShader;
    ASSERT_NE(custom, nullptr);
    {
        cSprite2D sprite;
        EXPECT_EQ(sprite.GetShader(), cShaderProgram::DefaultColorShader);
        sprite.SetShader(custom);
        EXPECT_TRUE(sprite.HasCustomShader());
        sprite.SetImage(picture);
        EXPECT_EQ(sprite.GetShader(), custom);
        sprite.SetImage(nullptr);
        EXPECT_EQ(sprite.GetShader(), custom);

        // Passing null here ends the custom state and hands the choice back to the sprite, which
        // goes by whether it has an image at that moment.
        sprite.SetDefaultShader(nullptr);
        EXPECT_FALSE(sprite.HasCustomShader());
        EXPECT_EQ(sprite.GetShader(), cShaderProgram::DefaultColorShader);
        sprite.SetImage(picture);
        EXPECT_EQ(sprite.GetShader(), cShaderProgram::DefaultTexturedShader);
        // Null through SetShader is different: it takes the default that suits the present image
        // but counts as custom. The textured shader is therefore pinned and stays even after the
        // image is removed.
        sprite.SetShader(nullptr);
        EXPECT_TRUE(sprite.HasCustomShader());
        EXPECT_EQ(sprite.GetShader(), cShaderProgram::DefaultTexturedShader);
        sprite.SetImage(nullptr);
        EXPECT_EQ(sprite.GetShader(), cShaderProgram::DefaultTexturedShader);
    }
    delete picture;
}

TEST_F(SpriteImageTest, StageImageStillHeldStaysTracked)
{
    cImageTexture* extra = MakeImage(16, 16);
    cImageTexture* picture = MakeImage(16, 16);
    cSprite2D sprite(picture);
    sprite.SetAdditionalImage(extra, 1);
    sprite.SetAdditionalImage(extra, 2);
    // Stage 2 still holds the same image, so letting go of stage 1 must not take the sprite out of
    // the user set. A sprite may leave the set only when no picture, frame or stage refers to the
    // image.
    sprite.SetAdditionalImage(nullptr, 1);
    EXPECT_TRUE(extra->HasUsers());
    EXPECT_TRUE(sprite.HasExtraImages());
    // Extra stages run from 1 to 7. Stage 0 is the sprite's own picture and 8 is past the end, so
    // both calls are ignored and both reads give null.
    sprite.SetAdditionalImage(extra, 0);
    sprite.SetAdditionalImage(extra, 8);
    EXPECT_EQ(sprite.GetAdditionalImage(0), nullptr);
    EXPECT_EQ(sprite.GetAdditionalImage(8), nullptr);

    // The sprite's own picture shown on a stage too stays tracked after the
    // stage lets it go.
    sprite.SetAdditionalImage(picture, 3);
    sprite.SetAdditionalImage(nullptr, 3);
    EXPECT_TRUE(picture->HasUsers());

    delete extra;
    EXPECT_EQ(sprite.GetAdditionalImage(2), nullptr);
    EXPECT_FALSE(sprite.HasExtraImages());
    EXPECT_EQ(sprite.GetImage(), picture);
    sprite.SetImage(nullptr);
    delete picture;
}

TEST_F(SpriteImageTest, TrackingOffLeavesEveryUserSet)
{
    cImageTexture* picture = MakeImage(16, 16);
    cImageTexture* frame = MakeImage(16, 16);
    cImageTexture* stage = MakeImage(16, 16);
    cSprite2D sprite(picture);
    sprite.AppendAnimation(frame, 16, 16, 1);
    sprite.SetAdditionalImage(stage, 4);

    sprite.SetImageUserTracking(0);
    EXPECT_FALSE(sprite.GetImageUserTracking());
    EXPECT_FALSE(picture->HasUsers());
    EXPECT_FALSE(frame->HasUsers());
    EXPECT_FALSE(stage->HasUsers());

    // A negative value counts as off, just like 0.
    sprite.SetImageUserTracking(-5);
    EXPECT_FALSE(sprite.GetImageUserTracking());
    EXPECT_FALSE(picture->HasUsers());

    // Turning tracking on has to register the sprite again with each image it holds in any role,
    // or the deletes below would leave it with dangling pointers.
    sprite.SetImageUserTracking(1);
    EXPECT_TRUE(sprite.GetImageUserTracking());
    EXPECT_TRUE(picture->HasUsers());
    EXPECT_TRUE(frame->HasUsers());
    EXPECT_TRUE(stage->HasUsers());

    delete stage;
    delete frame;
    delete picture;
    EXPECT_EQ(sprite.GetImage(), nullptr);
    EXPECT_EQ(sprite.GetFrame(0)->image, nullptr);
}

TEST_F(SpriteImageTest, RefreshLooksTheImageIdUpAgain)
{
    cImageTexture* first = MakeRegisteredImage(9, 16, 16);
    cSprite2D sprite(first);
    // Without tracking the sprite gets no word when its image goes, so RefreshImage and the ID it
    // remembers are its only way to catch up.
    sprite.SetImageUserTracking(0);

    // The ID now names another image: the sprite follows it.
    EngineCommands::imageRegistry.RemoveItem(9);
    // The old image gives up the number as well, so that two images do not both claim 9.
    first->SetID(0);
    cImageTexture* replacement = MakeRegisteredImage(9, 8, 8);
    sprite.RefreshImage();
    EXPECT_EQ(sprite.GetImage(), replacement);
    EXPECT_EQ(sprite.GetImageID(), 9u);

    // The ID names nothing: no image.
    delete replacement;
    // The sprite still holds a pointer to the deleted replacement at this point, so the refresh
    // must go by the ID alone and not read the old image.
    sprite.RefreshImage();
    EXPECT_EQ(sprite.GetImage(), nullptr);
    EXPECT_EQ(sprite.GetImageID(), 0u);
    delete first;
}

TEST_F(SpriteImageTest, StaticImageDeletionClearsEverySpriteShowingIt)
{
    cImageTexture* picture = MakeImage(16, 16);
    cImageTexture* other = MakeImage(16, 16);
    cSprite2D a(picture);
    cSprite2D b(other);
    // Out of the user set, this sprite can only be reached by the static call finding it among the
    // sprites themselves.
    a.SetImageUserTracking(0);
    cSprite2D::OnImageDeleted(picture);
    EXPECT_EQ(a.GetImage(), nullptr);
    EXPECT_EQ(b.GetImage(), other);
    EXPECT_EQ(a.GetShader(), cShaderProgram::DefaultColorShader);
    b.SetImage(nullptr);
    delete picture;
    delete other;
}

TEST_F(SpriteImageTest, OwnedImageIsLoadedFromTheFileAndDeletedWithTheSprite)
{
    const std::string path = WritePng("owned.png", 24, 12);
    {
        cSprite2D sprite{Utf8String(path.c_str())};
        ASSERT_NE(sprite.GetImage(), nullptr);
        EXPECT_FALSE(sprite.GetSharedImage());
        EXPECT_EQ(sprite.GetImageID(), 0u);
        EXPECT_EQ(sprite.GetImage()->GetWidth(), 24);
        EXPECT_FLOAT_EQ(sprite.GetWidth(), 24.0f);
        EXPECT_FLOAT_EQ(sprite.GetHeight(), 12.0f);
        EXPECT_FALSE(sprite.GetImage()->HasUsers()) << "an owned image needs no word back";

        // Clones load the file again; the warning comes once.
        cSprite2D first(sprite);
        cSprite2D second(sprite);
        ASSERT_NE(first.GetImage(), nullptr);
        EXPECT_NE(first.GetImage(), sprite.GetImage());
        EXPECT_NE(second.GetImage(), first.GetImage());
        EXPECT_FALSE(first.GetSharedImage());
        EXPECT_EQ(first.GetImage()->GetWidth(), 24);
        ASSERT_EQ(reports_.warnings().size(), 1u);
        EXPECT_EQ(reports_.warnings()[0],
                  "Warning, cloning a sprite created with LoadSprite will load the image multiple times, use "
                  "LoadImage and CreateSprite instead for better performance");
    }
    // The engine's list of live images is empty, so the sprite and both clones each deleted the
    // copy they had loaded.
    EXPECT_EQ(cImageTexture::FirstImage(), nullptr);
}

TEST_F(SpriteImageTest, OwnedAndSharedImagesReplaceEachOther)
{
    const std::string path = WritePng("mine.png", 8, 8);
    cImageTexture* shared = MakeImage(16, 16);
    cSprite2D sprite(shared);
    sprite.TakeTextureChanged();

    sprite.SetImageFromFile(Utf8String(path.c_str()));
    cImageTexture* owned = sprite.GetImage();
    ASSERT_NE(owned, nullptr);
    EXPECT_NE(owned, shared);
    EXPECT_FALSE(sprite.GetSharedImage());
    EXPECT_TRUE(sprite.TakeTextureChanged());
    EXPECT_FALSE(shared->HasUsers()) << "the shared image it no longer shows";
    EXPECT_FALSE(owned->HasUsers());

    // Tracking off and on again leaves the owned picture out of its own set.
    sprite.SetImageUserTracking(0);
    sprite.SetImageUserTracking(1);
    EXPECT_FALSE(owned->HasUsers());

    // Its own picture handed back stays its own.
    sprite.SetImage(owned);
    EXPECT_EQ(sprite.GetImage(), owned);
    EXPECT_FALSE(sprite.GetSharedImage());
    // Reading the width shows the picture is still alive: replacing an owned image deletes the old
    // one, which must not happen when old and new are the same.
    EXPECT_EQ(owned->GetWidth(), 8);

    // Back to the shared image: the owned one is deleted.
    sprite.SetImage(shared);
    EXPECT_TRUE(sprite.GetSharedImage());
    EXPECT_TRUE(shared->HasUsers());
    int images = 0;
    // Only the shared image is left on the engine's list; a count of 2 would mean the owned one
    // had leaked.
    for (cImageTexture* image = cImageTexture::FirstImage(); image; image = image->NextImage()) ++images;
    EXPECT_EQ(images, 1);

    sprite.SetImage(nullptr);
    delete shared;
}

TEST_F(SpriteImageTest, OwnedImageReplacedByFramesOfItselfIsNotUsedAfterItGoes)
{
    const std::string path = WritePng("sheet.png", 64, 32);
    cImageTexture* other = MakeImage(32, 32);
    {
        cSprite2D sprite{Utf8String(path.c_str())};
        sprite.SetAnimation(32, 32, 2);
        sprite.AppendAnimation(other, 32, 32, 1);
        sprite.Play(10.0f, true, 1, 3);
        // Frames 1 and 2 come from the owned 64 x 32 sheet and frame 3 from the other image. Ten
        // steps of one frame each go round the three frames three times, so playback returns to
        // the sheet's frames after the sheet has been deleted.
        for (int i = 0; i < 10; ++i) sprite.UpdateAnimation(0.1001f);
        // The owned picture went when the sprite switched to the other image;
        // the frames that showed it show nothing rather than freed memory.
        EXPECT_EQ(sprite.GetFrame(0)->image, nullptr);
        EXPECT_EQ(sprite.GetFrame(0)->image, nullptr);
        EXPECT_EQ(sprite.GetFrame(2)->image, other);
        EXPECT_TRUE(sprite.GetSharedImage());
    }
    delete other;
}

TEST_F(SpriteImageTest, CloneSharesSharedImagesAndCopiesFrames)
{
    cImageTexture* sheet = MakeImage(64, 32);
    cImageTexture* extra = MakeImage(16, 16);
    // Both sprites are on the heap so that the source can be destroyed first, which shows the
    // clone does not lean on the source's place in the user sets.
    auto source = std::make_unique<cSprite2D>(sheet);
    source->SetAnimation(32, 32, 2);
    source->AppendAnimation(extra, 16, 16, 1);
    source->SetAdditionalImage(extra, 1);
    auto clone = std::make_unique<cSprite2D>(*source);
    EXPECT_EQ(clone->GetImage(), sheet);
    EXPECT_EQ(clone->GetFrameCount(), 3);
    EXPECT_EQ(clone->GetFrame(0)->image, sheet);
    EXPECT_EQ(clone->GetFrame(2)->image, extra);
    EXPECT_EQ(clone->GetAdditionalImage(1), extra);
    EXPECT_TRUE(reports_.warnings().empty());

    source.reset();
    EXPECT_TRUE(sheet->HasUsers()) << "the clone is registered on its own";
    EXPECT_TRUE(extra->HasUsers());
    // The clone holds this image as a frame and on a stage, and one delete must clear both.
    delete extra;
    EXPECT_EQ(clone->GetFrame(2)->image, nullptr);
    EXPECT_EQ(clone->GetAdditionalImage(1), nullptr);
    clone.reset();
    EXPECT_FALSE(sheet->HasUsers());
    delete sheet;
}

}  // namespace
}  // namespace spritetest
