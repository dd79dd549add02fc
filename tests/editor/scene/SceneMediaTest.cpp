// The media cascades: deleting a file or folder removes the sprites that use
// it (whole paths only), renaming one points them at the new path, images,
// atlases and animation frames alike.

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/scene/EngineText.h"
#include "editor/scene/EntitySprite.h"
#include "tests/editor/scene/SceneManagerFixture.h"

namespace {

using E = EngineCommands;
using zntest::EngineObjectCounts;
using zntest::Rgba;

// Checks how a scene's sprites follow the deletion and renaming of media files. Each test writes
// small PNGs, makes sprites that refer to them, calls RemoveEntitiesUsingMedia or RenameMediaImage
// on the manager, and then looks at the entities left, the paths they show and the collected
// errors. References come in three forms that must be matched alike: relative names, "raw:" with a
// full path, and "subimage" with an atlas path. Engine object counts taken before and after show
// whether an image or sprite was leaked or lost on the way.
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};

class SceneMedia : public zntest::SceneManagerOnHost {
protected:
    void SetUp() override
    {
        SceneManagerOnHost::SetUp();
        manager.AddScene();
        manager.SetCurrentScene(0);
        // The result is dropped: the call is here so that anything it loads on first use exists
        // before a test takes its counts.
        manager.GetMissingImage();
    }

    cEntitySprite* Sprite(const std::string& name)
    {
        return manager.CreateSpriteEntity(0, 0, name);
    }

    std::string ShownFile(const cEntitySprite* sprite) const { return sprite->GetImageFileName(); }

    std::string MediaPath(const std::string& name) const { return (Media() / name).string(); }

    // Works for a file or a folder. The disk comes first, because the manager loads from the new
    // path and would not find it if told earlier.
    void Rename(const std::string& from, const std::string& to)
    {
        std::filesystem::rename(Media() / from, Media() / to);
        manager.RenameMediaImage(MediaPath(from), MediaPath(to));
    }

    static AnimationFrameInfo Frame(const std::string& reference)
    {
        AnimationFrameInfo frame;
        frame.image = wxString::FromUTF8(reference);
        return frame;
    }
};

TEST_F(SceneMedia, DeletingAFileRemovesOnlyTheSpritesOfThatFile)
{
    // "ba.png" ends in "a.png" and "sub/a.png" has the same file name, so a match by suffix or by
    // bare name would remove too much.
    WriteMediaPng("a.png", 4, 4, kRed);
    WriteMediaPng("ba.png", 4, 4, kRed);
    WriteMediaPng("sub/a.png", 4, 4, kRed);
    const EngineObjectCounts before = EngineObjectCounts::Now();
    Sprite("a.png");
    cEntitySprite* ba = Sprite("ba.png");
    cEntitySprite* nested = Sprite("sub/a.png");
    // The same file as the first sprite, but named by its full path; both forms must be found.
    cEntitySprite* raw = Sprite("raw:" + MediaPath("a.png"));
    manager.CreateTextEntity(0, 0, "a.png");  // texts are never examined
    manager.RemoveEntitiesUsingMedia(MediaPath("a.png"));
    // Of five entities, the relative and the raw sprite of a.png go; ba, nested and the text stay,
    // in their old order.
    ASSERT_EQ(EntitiesIn(0), 3u);
    EXPECT_EQ(Entity(0, 0), ba);
    EXPECT_EQ(Entity(0, 1), nested);
    EXPECT_NE(raw, Entity(0, 2));
    manager.RemoveEntitiesUsingMedia(MediaPath("ba.png"));
    manager.RemoveEntitiesUsingMedia(MediaPath("sub/a.png"));
    // Only the text is left, so images and sprites must be back at the counts taken before the
    // first sprite.
    ASSERT_EQ(EntitiesIn(0), 1u);
    EXPECT_EQ(EngineObjectCounts::Now().images, before.images);
    EXPECT_EQ(EngineObjectCounts::Now().sprites, before.sprites);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneMedia, DeletingAFolderRemovesEverySpriteUnderItFramesIncluded)
{
    WriteMediaPng("img/one.png", 4, 4, kRed);
    WriteMediaPng("img/deep/two.png", 4, 4, kRed);
    // "img2" begins with "img" but is another folder, so a plain prefix test would wrongly take
    // it.
    WriteMediaPng("img2/three.png", 4, 4, kRed);
    WriteMediaPng("plain.png", 4, 4, kRed);
    Sprite("img/one.png");
    Sprite("img/deep/two.png");
    cEntitySprite* kept = Sprite("img2/three.png");
    // Its own image lies outside the folder; only the frame added below ties it to img, and that
    // alone must get it removed.
    cEntitySprite* animated = Sprite("plain.png");
    AnimationInfo animation;
    animation.frames.push_back(Frame("raw:" + MediaPath("img/deep/two.png")));
    animated->animations.push_back(animation);
    // Here the path carries "raw:" and a closing slash, unlike the bare path of the file test;
    // both spellings must work.
    manager.RemoveEntitiesUsingMedia("raw:" + MediaPath("img") + "/");
    ASSERT_EQ(EntitiesIn(0), 1u);
    EXPECT_EQ(Entity(0, 0), kept);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneMedia, RenamingAFileLoadsTheRenamedFile)
{
    WriteMediaPng("old.png", 4, 4, kRed);
    WriteMediaPng("older.png", 4, 4, kRed);
    cEntitySprite* sprite = Sprite("old.png");
    cEntitySprite* other = Sprite("older.png");
    // The engine image in use before the rename. It must be gone afterwards, replaced and not
    // merely renamed.
    const std::uint32_t before = sprite->GetBaseImage();
    const EngineObjectCounts counts = EngineObjectCounts::Now();
    Rename("old.png", "new.png");
    // The sprite was made with a relative name, yet after the rename it holds the full path behind
    // "raw:".
    EXPECT_EQ(ShownFile(sprite), "raw:" + MediaPath("new.png"));
    EXPECT_EQ(sprite->GetImageName(), "raw:" + MediaPath("new.png"));
    EXPECT_EQ(E::GetImageExists(before), 0);
    // The sprite that was not renamed keeps its project media path, so it was not rewritten to the
    // raw form.
    EXPECT_EQ(ShownFile(other), GetProjectFile().MakeMediaPath("older.png"));
    // One image deleted and one loaded leaves the counts equal.
    EXPECT_EQ(EngineObjectCounts::Now(), counts);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneMedia, RenamingAFolderMovesEveryPathUnderItFramesAndAtlasesIncluded)
{
    WriteMediaPng("img/one.png", 4, 4, kRed);
    WriteMediaPng("img/deep/two.png", 4, 4, kGreen);
    const std::string atlas = WriteMediaAtlas("img/sheet", 4, {{"a", kRed}, {"b", kGreen}});
    WriteMediaPng("img2/three.png", 4, 4, kRed);
    cEntitySprite* one = Sprite("img/one.png");
    cEntitySprite* two = Sprite("img/deep/two.png");
    cEntitySprite* three = Sprite("img2/three.png");
    // Three parts split by newlines: the word "subimage", the atlas reference and the name of the
    // piece to cut.
    cEntitySprite* cut = Sprite("subimage\nraw:" + atlas + "\nb");
    ASSERT_EQ(cut->GetSubImageName(), "b");
    AnimationInfo animation;
    // One frame from a plain file and one from the atlas, in a sprite whose own image is in img2.
    // The rename must reach the frames without touching that image.
    animation.frames.push_back(Frame("raw:" + MediaPath("img/one.png")));
    animation.frames.push_back(Frame("subimage\nraw:" + atlas + "\na"));
    three->animations.push_back(animation);
    // Loaded and playing before the rename, so the test also covers replacing frame images in use
    // and keeping the playback going.
    three->LoadAnimationFrames();
    three->SetAnimationPlaying(true);
    three->PlayAnimation();
    const EngineObjectCounts counts = EngineObjectCounts::Now();

    Rename("img", "pics");
    EXPECT_EQ(ShownFile(one), "raw:" + MediaPath("pics/one.png"));
    EXPECT_EQ(ShownFile(two), "raw:" + MediaPath("pics/deep/two.png"));
    // It plays its animation; its own image is still the one of img2.
    EXPECT_EQ(TakeEngineText(E::GetImageFilename(three->GetBaseImage())), GetProjectFile().MakeMediaPath("img2/three.png"));
    EXPECT_EQ(cut->GetAtlasImageName(), "raw:" + MediaPath("pics/sheet.png"));
    EXPECT_EQ(cut->GetSubImageName(), "b");
    // The piece is still cut from the moved atlas: 4 is the size the atlas was written with.
    EXPECT_EQ(E::GetImageWidth(E::GetSpriteImageID(cut->GetEngineId())), 4);
    const auto& frames = three->animations[0].frames;
    EXPECT_EQ(frames[0].image.utf8_string(), "raw:" + MediaPath("pics/one.png"));
    EXPECT_EQ(frames[0].mediaName.utf8_string(), "pics/one.png");
    EXPECT_EQ(AnimationFrameInfo::AtlasPart(frames[1].image).utf8_string(), "raw:" + MediaPath("pics/sheet.png"));
    ASSERT_EQ(three->GetFrameImages().size(), 2u);
    EXPECT_EQ(TakeEngineText(E::GetImageFilename(three->GetFrameImages()[0])), "raw:" + MediaPath("pics/one.png"));
    EXPECT_EQ(E::GetSpritePlaying(three->GetEngineId()), 1);
    EXPECT_EQ(EngineObjectCounts::Now(), counts);
    EXPECT_TRUE(errors.empty());
}

} // namespace
