// Entities that show the same file share one engine image, through the
// scene as a user edits it: each sprite is drawn with it, the engine draws
// a run of them in one batch, and every road by which an entity goes or
// changes its picture (the Delete key, cut, copy and paste, undo and redo,
// clones, media renamed or deleted, a project opened again, a picture
// chosen in the inspector, an engine reset) lets go of exactly its own
// hold: nothing is left held, nothing is deleted while shown. A file
// written again on disk shows its new pixels in the entities made after.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/scene/EditorPictures.h"
#include "editor/scene/EngineText.h"
#include "editor/scene/EntityImageCache.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntityVirtualButton.h"
#include "engine/sprites/SpriteMgrEx.h"
#include "tests/editor/scene/FrameFixture.h"

namespace {

using E = EngineCommands;
namespace Key = EngineKey;
using zntest::EngineObjectCounts;
using zntest::Rgba;

constexpr Rgba kRed{220, 20, 20, 255};
constexpr Rgba kGreen{20, 200, 20, 255};
constexpr Rgba kBlue{20, 20, 220, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr float kSide = 16;

class ImageSharing : public zntest::FrameOnHost {
protected:
    void SetUp() override
    {
        FrameOnHost::SetUp();
        // As the scene stood before any picture was shown: the fixture's
        // own first frame has none.
        empty = EngineObjectCounts::Now();
        ASSERT_EQ(cache.GetCount(), 0u);
    }

    /// A sprite of a media file at (x, y), kSide square, as the media tree
    /// drops it.
    cEntitySprite* Show(const std::string& name, float x, float y)
    {
        cEntitySprite* sprite = manager.CreateSpriteEntity(x, y, name);
        EXPECT_NE(sprite, nullptr);
        if (sprite) {
            sprite->SetSize(kSide, kSide);
            sprite->SetPosition(x, y);
        }
        return sprite;
    }

    std::string MediaPath(const std::string& name) const { return (Media() / name).string(); }

    int HoldersOf(const cEntitySprite* sprite) const { return cache.GetHolders(sprite->GetBaseImage()); }

    /// Whether the sprite's square shows that colour in the frame read.
    bool Shows(const cEntity* sprite, Rgba colour) const
    {
        const int x = static_cast<int>(sprite->GetX() + kSide / 2);
        const int y = static_cast<int>(sprite->GetY() + kSide / 2);
        return Near(x, y, colour, 2) == 25;
    }
    bool ShowsAt(float x, float y, Rgba colour) const
    {
        return Near(static_cast<int>(x + kSide / 2), static_cast<int>(y + kSide / 2), colour, 2) == 25;
    }

    /// The engine's draw calls of the frame just drawn.
    static int DrawCalls() { return E::spriteManager.GetDrawCalls(); }

    /// Every entity gone: the engine holds what it held before the test
    /// showed anything, the cache nothing.
    void ExpectNothingHeld()
    {
        manager.ClearAll();
        EXPECT_EQ(cache.GetCount(), 0u);
        EXPECT_EQ(EngineObjectCounts::Now(), empty);
    }

    cEntityImageCache& cache = GetEntityImageCache();
    EngineObjectCounts empty;
};

TEST_F(ImageSharing, SpritesOfOneFileShareOneImageAndEachIsDrawnWithItUntilTheLastGoes)
{
    WriteMediaPng("a.png", 4, 4, kRed);
    WriteMediaPng("b.png", 4, 4, kGreen);
    cEntitySprite* a0 = Show("a.png", 20, 20);
    cEntitySprite* a1 = Show("a.png", 60, 20);
    // The same file under its full name: the same image.
    cEntitySprite* a2 = Show("raw:" + MediaPath("a.png"), 100, 20);
    cEntitySprite* b0 = Show("b.png", 20, 60);
    cEntitySprite* b1 = Show("b.png", 60, 60);

    const std::uint32_t a = a0->GetBaseImage();
    ASSERT_NE(a, 0u);
    EXPECT_EQ(a1->GetBaseImage(), a);
    EXPECT_EQ(a2->GetBaseImage(), a);
    EXPECT_EQ(b1->GetBaseImage(), b0->GetBaseImage());
    EXPECT_NE(b0->GetBaseImage(), a);
    EXPECT_EQ(HoldersOf(a0), 3);
    EXPECT_EQ(HoldersOf(b0), 2);
    EXPECT_EQ(EngineObjectCounts::Now().images, empty.images + 2);
    FrameAndRead();
    for (const cEntitySprite* sprite : {a0, a1, a2})
        EXPECT_TRUE(Shows(sprite, kRed));
    for (const cEntitySprite* sprite : {b0, b1})
        EXPECT_TRUE(Shows(sprite, kGreen));

    // One goes: the image stays for the other two, which are still drawn.
    manager.RemoveEntity(a0, true);
    EXPECT_EQ(E::GetImageExists(a), 1);
    EXPECT_EQ(HoldersOf(a1), 2);
    FrameAndRead();
    EXPECT_TRUE(ShowsAt(20, 20, kWhite));
    EXPECT_TRUE(Shows(a1, kRed));
    EXPECT_TRUE(Shows(a2, kRed));

    manager.RemoveEntity(a1, true);
    manager.RemoveEntity(a2, true);
    EXPECT_EQ(E::GetImageExists(a), 0);
    EXPECT_EQ(cache.Find("raw:" + MediaPath("a.png")), 0u);
    FrameAndRead();
    EXPECT_TRUE(Shows(b0, kGreen));
    EXPECT_TRUE(errors.empty());
    ExpectNothingHeld();
}

TEST_F(ImageSharing, ARunOfSpritesOfOneFileIsOneDrawCallAndOtherFilesBetweenThemSplitIt)
{
    WriteMediaPng("a.png", 4, 4, kRed);
    WriteMediaPng("b.png", 4, 4, kGreen);
    Frame();
    const int before = DrawCalls();
    for (int i = 0; i < 40; ++i)
        Show("a.png", static_cast<float>(i * 6 % 300), static_cast<float>(20 + i / 50 * 20));
    Frame();
    // Made one after another at one depth: the engine joins them all.
    EXPECT_EQ(DrawCalls(), before + 1);

    manager.ClearAll();
    manager.AddScene();
    manager.SetCurrentScene(0);
    Frame();
    const int cleared = DrawCalls();
    for (int i = 0; i < 40; ++i)
        Show(i % 2 ? "b.png" : "a.png", static_cast<float>(i * 6 % 300), 20);
    Frame();
    // Order at one depth is the order they were made: each neighbour
    // shows another image, so none can be joined.
    EXPECT_EQ(DrawCalls(), cleared + 40);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ImageSharing, TheKeysThatDeleteCutPasteUndoAndRedoLetGoOnlyOfWhatNoOneShows)
{
    WriteMediaPng("a.png", 4, 4, kRed);
    cEntitySprite* left = Show("a.png", 40, 40);
    cEntitySprite* right = Show("a.png", 120, 40);
    const std::uint32_t image = left->GetBaseImage();
    right->SetDepth(50);  // picked first where they would overlap

    // A drag recorded for undo, then Ctrl+X: the cut sprite lives on in the
    // clipboard and keeps its hold.
    Drag(128, 48, 128, 108, 3);
    EXPECT_FLOAT_EQ(right->GetY(), 100);
    Click(48, 48);
    Down({Key::kCtrl, Key::kX});
    Frame();
    Up({Key::kX, Key::kCtrl});
    Frame();
    ASSERT_EQ(manager.GetCutEntity(), left);
    EXPECT_EQ(cache.GetHolders(image), 2);

    // Ctrl+V pastes a clone of it: one more holder, drawn at the mouse.
    MouseTo(200, 150);
    Down({Key::kCtrl, Key::kV});
    Frame();
    Up({Key::kV, Key::kCtrl});
    Frame();
    ASSERT_EQ(EntitiesIn(0), 2u);
    auto* pasted = dynamic_cast<cEntitySprite*>(Entity(0, 1));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetBaseImage(), image);
    EXPECT_EQ(cache.GetHolders(image), 3);

    // Delete removes the pasted one; Ctrl+Z and Ctrl+R after it neither
    // bring it back nor let go of anything more (the delete emptied the
    // history). The moved sprite is still drawn from the shared image.
    Click(208, 158);
    Down({Key::kDelete});
    Frame();
    Up({Key::kDelete});
    Frame();
    ASSERT_EQ(EntitiesIn(0), 1u);
    EXPECT_EQ(cache.GetHolders(image), 2);
    for (int key : {Key::kZ, Key::kR}) {
        Down({Key::kCtrl, key});
        Frame();
        Up({key, Key::kCtrl});
        Frame();
    }
    EXPECT_EQ(EntitiesIn(0), 1u);
    EXPECT_FLOAT_EQ(right->GetY(), 100);
    EXPECT_EQ(cache.GetHolders(image), 2);
    FrameAndRead();
    EXPECT_TRUE(Shows(right, kRed));

    // Undo and redo of a move after the delete work on the shared image.
    Drag(128, 108, 128, 168, 3);
    Down({Key::kCtrl, Key::kZ});
    Frame();
    Up({Key::kZ, Key::kCtrl});
    Frame();
    EXPECT_FLOAT_EQ(right->GetY(), 100);
    Down({Key::kCtrl, Key::kR});
    Frame();
    Up({Key::kR, Key::kCtrl});
    Frame();
    EXPECT_FLOAT_EQ(right->GetY(), 160);
    manager.ClearSelection();  // no gizmo over the small sprite
    FrameAndRead();
    EXPECT_TRUE(Shows(right, kRed));

    // A copy replaces the cut sprite, which goes with its hold; the last
    // sprite deleted takes the image with it.
    Click(128, 168);
    Down({Key::kCtrl, Key::kC});
    Frame();
    Up({Key::kC, Key::kCtrl});
    Frame();
    EXPECT_EQ(manager.GetCutEntity(), nullptr);
    EXPECT_EQ(cache.GetHolders(image), 1);
    Down({Key::kDelete});
    Frame();
    Up({Key::kDelete});
    Frame();
    EXPECT_EQ(EntitiesIn(0), 0u);
    EXPECT_EQ(E::GetImageExists(image), 0);
    EXPECT_TRUE(errors.empty());
    ExpectNothingHeld();
}

TEST_F(ImageSharing, ClonesShareTheImageTheSubImageTheAtlasAndTheFrames)
{
    const std::string atlas = WriteMediaAtlas("sheet", 4, {{"one", kRed}, {"two", kGreen}, {"three", kBlue}});
    WriteMediaPng("a.png", 4, 4, kRed);
    cEntitySprite* plain = Show("a.png", 20, 20);
    cEntitySprite* cut = Show("subimage\nraw:" + atlas + "\ntwo", 60, 20);
    cEntitySprite* animated = Show("a.png", 100, 20);
    AnimationInfo walk;
    walk.name = "walk";
    walk.speed = 1;
    for (const char* frame : {"two", "three"}) {
        AnimationFrameInfo info;
        info.image = wxString::FromUTF8(std::string("subimage\nraw:") + atlas + "\n" + frame);
        info.isAtlas = true;
        walk.frames.push_back(info);
    }
    animated->animations = {walk};
    animated->SetAnimationIndex(0);
    animated->LoadAnimationFrames();
    // The sub-image the cut sprite shows is the animation's first frame.
    ASSERT_EQ(animated->GetFrameImages().size(), 2u);
    EXPECT_EQ(animated->GetFrameImages()[0], cut->GetBaseImage());
    const std::uint32_t sheet = cut->GetAtlasImageId();
    // The cut sprite, the frames' atlas and the two sub-images hold it.
    EXPECT_EQ(cache.GetHolders(sheet), 4);

    std::vector<cEntitySprite*> clones;
    for (cEntitySprite* source : {plain, cut, animated}) {
        manager.PickEntityAt(source);
        manager.CopySelection();
        manager.SetMousePosition(static_cast<int>(source->GetX()), 100);
        manager.Paste();
        clones.push_back(dynamic_cast<cEntitySprite*>(manager.GetSelectedEntity()));
        ASSERT_NE(clones.back(), nullptr);
    }
    EXPECT_EQ(clones[0]->GetBaseImage(), plain->GetBaseImage());
    EXPECT_EQ(clones[1]->GetBaseImage(), cut->GetBaseImage());
    EXPECT_EQ(clones[1]->GetAtlasImageId(), sheet);
    EXPECT_EQ(clones[1]->GetSubImageName(), "two");
    EXPECT_EQ(clones[2]->GetFrameImages(), animated->GetFrameImages());
    EXPECT_EQ(EngineObjectCounts::Now().images, empty.images + 4);  // a.png, the atlas, two sub-images
    EXPECT_EQ(HoldersOf(plain), 4);  // two plain sprites, two animated ones

    // The sources go: every clone still shows its picture.
    for (cEntitySprite* source : {plain, cut, animated})
        manager.RemoveEntity(source, true);
    E::StopSprite(clones[2]->GetEngineId());
    E::SetSpriteFrame(clones[2]->GetEngineId(), 2);
    manager.ClearSelection();
    FrameAndRead();
    EXPECT_TRUE(Shows(clones[0], kRed));
    EXPECT_TRUE(Shows(clones[1], kGreen));
    EXPECT_TRUE(Shows(clones[2], kBlue));
    EXPECT_EQ(E::GetImageExists(sheet), 1);
    EXPECT_TRUE(errors.empty());
    ExpectNothingHeld();
}

TEST_F(ImageSharing, ARenamedFileIsLoadedOnceForAllItsSpritesAndTheOldImageGoes)
{
    WriteMediaPng("a.png", 4, 4, kRed);
    WriteMediaPng("b.png", 4, 4, kGreen);
    std::vector<cEntitySprite*> sprites;
    for (float x : {20.0f, 60.0f, 100.0f})
        sprites.push_back(Show("a.png", x, 20));
    cEntitySprite* other = Show("b.png", 20, 60);
    const std::uint32_t old = sprites[0]->GetBaseImage();

    std::filesystem::rename(Media() / "a.png", Media() / "c.png");
    manager.RenameMediaImage(MediaPath("a.png"), MediaPath("c.png"));
    const std::uint32_t renamed = sprites[0]->GetBaseImage();
    EXPECT_NE(renamed, old);
    EXPECT_EQ(E::GetImageExists(old), 0);
    for (cEntitySprite* sprite : sprites) {
        EXPECT_EQ(sprite->GetBaseImage(), renamed);
        EXPECT_EQ(sprite->GetImageName(), "raw:" + MediaPath("c.png"));
    }
    EXPECT_EQ(cache.GetHolders(renamed), 3);
    EXPECT_EQ(HoldersOf(other), 1);
    EXPECT_EQ(EngineObjectCounts::Now().images, empty.images + 2);
    // A sprite dropped from the new name shares it.
    cEntitySprite* dropped = Show("c.png", 60, 60);
    EXPECT_EQ(dropped->GetBaseImage(), renamed);

    // Renamed onto a name whose file was deleted earlier: the old file's
    // image, still held by a cut sprite, is not what the new name shows.
    cEntitySprite* gone = Show("b.png", 100, 60);
    manager.PickEntityAt(gone);
    manager.CutSelection();
    manager.RemoveEntitiesUsingMedia(MediaPath("b.png"));
    std::filesystem::remove(Media() / "b.png");
    EXPECT_EQ(cache.GetHolders(gone->GetBaseImage()), 1);  // the clipboard's
    std::filesystem::rename(Media() / "c.png", Media() / "b.png");
    manager.RenameMediaImage(MediaPath("c.png"), MediaPath("b.png"));
    ASSERT_EQ(EntitiesIn(0), 4u);
    EXPECT_NE(sprites[0]->GetBaseImage(), gone->GetBaseImage());
    FrameAndRead();
    for (cEntitySprite* sprite : sprites)
        EXPECT_TRUE(Shows(sprite, kRed));
    EXPECT_TRUE(Shows(dropped, kRed));
    EXPECT_TRUE(errors.empty());
    ExpectNothingHeld();
}

TEST_F(ImageSharing, DeletedMediaTakesItsSpritesAndImagesAndAFileMadeAgainAtItsPathLoadsAnew)
{
    WriteMediaPng("img/a.png", 4, 4, kRed);
    const std::string atlas = WriteMediaAtlas("img/sheet", 4, {{"one", kRed}});
    WriteMediaPng("b.png", 4, 4, kGreen);
    Show("img/a.png", 20, 20);
    Show("img/a.png", 60, 20);
    Show("subimage\nraw:" + atlas + "\none", 100, 20);
    cEntitySprite* kept = Show("b.png", 20, 60);
    cEntitySprite* cut = Show("img/a.png", 60, 60);
    const std::uint32_t old = cut->GetBaseImage();
    manager.PickEntityAt(cut);
    manager.CutSelection();

    manager.RemoveEntitiesUsingMedia(MediaPath("img"));
    std::filesystem::remove_all(Media() / "img");
    ASSERT_EQ(EntitiesIn(0), 1u);
    EXPECT_EQ(Entity(0, 0), kept);
    // Only the cut sprite's image is left of the folder's.
    EXPECT_EQ(EngineObjectCounts::Now().images, empty.images + 2);
    EXPECT_EQ(cache.GetHolders(old), 1);

    // A new picture under the old name.
    WriteMediaPng("img/a.png", 4, 4, kBlue);
    cEntitySprite* fresh = Show("img/a.png", 100, 60);
    EXPECT_NE(fresh->GetBaseImage(), old);
    manager.SetMousePosition(140, 100);
    manager.Paste();  // the cut sprite's clone loads the file as it is now
    auto* pasted = dynamic_cast<cEntitySprite*>(manager.GetSelectedEntity());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetBaseImage(), fresh->GetBaseImage());
    manager.ClearSelection();
    FrameAndRead();
    EXPECT_TRUE(Shows(fresh, kBlue));
    EXPECT_TRUE(Shows(pasted, kBlue));
    EXPECT_TRUE(Shows(kept, kGreen));
    EXPECT_TRUE(errors.empty());
    ExpectNothingHeld();
}

TEST_F(ImageSharing, AFileWrittenAgainShowsItsNewPixelsInEntitiesMadeAfterAndTheOldOnesKeepTheirs)
{
    WriteMediaPng("a.png", 4, 4, kRed);
    const std::string atlas = WriteMediaAtlas("sheet", 4, {{"one", kRed}, {"two", kGreen}});
    cEntitySprite* before = Show("a.png", 20, 20);
    cEntitySprite* cutBefore = Show("subimage\nraw:" + atlas + "\none", 60, 20);

    // The same size and name, other pixels; the sheet's description now
    // puts "one" on the green cell.
    WriteMediaPng("a.png", 4, 4, kBlue);
    WriteFile(Media() / "sheet subimages.txt", "one:4:0:4:4\ntwo:0:0:4:4\n");
    cEntitySprite* after = Show("a.png", 20, 60);
    cEntitySprite* cutAfter = Show("subimage\nraw:" + atlas + "\none", 60, 60);
    EXPECT_NE(after->GetBaseImage(), before->GetBaseImage());
    EXPECT_NE(cutAfter->GetAtlasImageId(), cutBefore->GetAtlasImageId());
    // A clone of the older sprite loads the file as it is now, as a clone
    // always did.
    manager.PickEntityAt(before);
    manager.CopySelection();
    manager.SetMousePosition(100, 20);
    manager.Paste();
    auto* clone = dynamic_cast<cEntitySprite*>(manager.GetSelectedEntity());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetBaseImage(), after->GetBaseImage());
    EXPECT_EQ(HoldersOf(before), 1);
    EXPECT_EQ(HoldersOf(after), 2);

    manager.ClearSelection();
    FrameAndRead();
    EXPECT_TRUE(Shows(before, kRed));
    EXPECT_TRUE(Shows(cutBefore, kRed));
    EXPECT_TRUE(Shows(after, kBlue));
    EXPECT_TRUE(Shows(cutAfter, kGreen));
    EXPECT_TRUE(Shows(clone, kBlue));

    // Unchanged files are not loaded again.
    const std::uint32_t images = EngineObjectCounts::Now().images;
    Show("a.png", 100, 60);
    Show("subimage\nraw:" + atlas + "\none", 140, 60);
    EXPECT_EQ(EngineObjectCounts::Now().images, images);
    EXPECT_TRUE(errors.empty());
    ExpectNothingHeld();
}

TEST_F(ImageSharing, AProjectOpenedAgainHoldsOneImagePerFileAndLeavesNothingBehind)
{
    WriteMediaPng("a.png", 4, 4, kRed);
    WriteMediaPng("b.png", 4, 4, kGreen);
    WriteMediaPng("p.png", 4, 4, kBlue);
    std::vector<ProjectEntityRecord> records;
    for (int i = 0; i < 30; ++i) {
        ProjectEntityRecord record = Record("sprite", "s" + std::to_string(i), i % 2, float(i * 8), 20);
        record.image = i % 3 ? "a.png" : "b.png";
        records.push_back(record);
    }
    ProjectEntityRecord missing = Record("sprite", "missing", 0, 10, 100);
    missing.image = "none.png";
    records.push_back(missing);
    records.push_back(Record("button", "button", 0, 100, 100));
    ProjectEntityRecord upPicture = Record("button", "own picture", 1, 150, 100);
    upPicture.buttonUp = "p.png";
    records.push_back(upPicture);
    records.push_back(Record("particles", "emitter", 0, 200, 100));
    ProjectEntityRecord ownParticles = Record("particles", "own particles", 1, 250, 100);
    ownParticles.particleImage = "p.png";
    records.push_back(ownParticles);

    for (int open = 0; open < 3; ++open) {
        Open(records);
        // a.png, b.png, p.png, the missing-image stand-in, the editor's
        // button and particle pictures.
        EXPECT_EQ(EngineObjectCounts::Now().images, empty.images + 6) << "open " << open;
        EXPECT_EQ(cache.GetCount(), 6u);
        EXPECT_EQ(cache.GetHolders(cache.Find("raw:" + MediaPath("a.png"))), 20);
        EXPECT_EQ(cache.GetHolders(cache.Find("raw:" + MediaPath("p.png"))), 2);
        EXPECT_EQ(cache.GetHolders(cache.Find(EditorPicturePath(kMissingPicture))), 2);  // the manager's too
    }
    // Scene 0: b.png at x 0, a.png from x 16 (32 wide, each over the one
    // before).
    FrameAndRead();
    EXPECT_TRUE(ShowsAt(0, 20, kGreen));
    EXPECT_TRUE(ShowsAt(16, 20, kRed));
    EXPECT_TRUE(errors.empty());
    ExpectNothingHeld();
}

TEST_F(ImageSharing, AnEntityThatChangesItsPictureLetsGoOfTheOldOneOnlyWhenNoOneElseShowsIt)
{
    const std::string own = "raw:" + WriteMediaPng("p.png", 4, 4, kGreen);
    cEntityVirtualButton* first = manager.CreateVirtualButtonEntity(40, 40, "");
    cEntityVirtualButton* second = manager.CreateVirtualButtonEntity(120, 40, "");
    cEntityParticles* emitter = manager.CreateParticlesEntity(200, 40, "");
    ASSERT_TRUE(first && second && emitter);
    const std::uint32_t editorButton = first->GetUpImage();
    EXPECT_EQ(second->GetUpImage(), editorButton);
    EXPECT_EQ(cache.GetHolders(editorButton), 2);

    // The inspector's picture for one button: the other keeps the editor's.
    first->SetImageUp(own);
    first->SetSize(kSide, kSide);
    first->SetPosition(40, 40);
    EXPECT_EQ(cache.GetHolders(editorButton), 1);
    EXPECT_EQ(E::GetImageExists(editorButton), 1);
    const std::uint32_t ownImage = first->GetUpImage();
    emitter->SetImage(own);
    EXPECT_EQ(emitter->GetParticleImageId(), ownImage);
    EXPECT_EQ(cache.GetHolders(ownImage), 2);
    FrameAndRead();
    EXPECT_GT(Near(48, 48, kGreen, 3), 40);

    // The same picture again changes nothing; back to the default lets go.
    first->SetImageUp(own);
    EXPECT_EQ(cache.GetHolders(ownImage), 2);
    first->SetImageUp("Default");
    second->SetImageUp(own);
    EXPECT_EQ(first->GetUpImage(), editorButton);
    EXPECT_EQ(cache.GetHolders(editorButton), 1);
    EXPECT_EQ(cache.GetHolders(ownImage), 2);
    emitter->SetImage("Default");
    second->SetImageUp("Default");
    EXPECT_EQ(E::GetImageExists(ownImage), 0);
    EXPECT_EQ(cache.GetHolders(editorButton), 2);

    // A sprite's frames changed in the animation editor: frames both
    // animations use stay loaded, the rest go.
    WriteMediaPng("f1.png", 4, 4, kRed);
    WriteMediaPng("f2.png", 4, 4, kBlue);
    WriteMediaPng("f3.png", 4, 4, kGreen);
    cEntitySprite* sprite = Show("f1.png", 20, 120);
    auto frame = [this](const char* name) {
        AnimationFrameInfo info;
        info.image = wxString::FromUTF8("raw:" + MediaPath(name));
        return info;
    };
    AnimationInfo animation;
    animation.name = "a";
    animation.frames = {frame("f1.png"), frame("f2.png")};
    sprite->animations = {animation};
    sprite->SetAnimationIndex(0);
    sprite->LoadAnimationFrames();
    const std::vector<std::uint32_t> frames = sprite->GetFrameImages();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], sprite->GetBaseImage());
    EXPECT_EQ(HoldersOf(sprite), 2);  // its own image and its first frame
    sprite->animations[0].frames = {frame("f3.png"), frame("f1.png")};
    sprite->LoadAnimationFrames();
    EXPECT_EQ(sprite->GetFrameImages()[1], frames[0]);
    EXPECT_EQ(E::GetImageExists(frames[1]), 0);
    EXPECT_EQ(HoldersOf(sprite), 2);
    E::SetSpriteFrame(sprite->GetEngineId(), 1);
    FrameAndRead();
    EXPECT_TRUE(Shows(sprite, kGreen));
    EXPECT_TRUE(errors.empty());
    ExpectNothingHeld();
}

TEST_F(ImageSharing, AfterAnEngineResetNoOldIdNamesANewImage)
{
    constexpr int kFiles = 8;
    for (int i = 0; i < kFiles; ++i)
        WriteMediaPng("f" + std::to_string(i) + ".png", 4, 4, i % 2 ? kGreen : kRed);
    Show("f0.png", 20, 20);
    Show("none.png", 60, 20);  // the missing-image stand-in
    const std::uint32_t stand = cache.Find(EditorPicturePath(kMissingPicture));
    ASSERT_NE(stand, 0u);

    // As the canvas stops the engine.
    manager.ClearAll();
    E::ResetEngine();
    cache.ForgetAll();
    EXPECT_EQ(cache.GetCount(), 0u);
    E::SetErrorReportMode(2);

    // The engine hands out its IDs from the start again: files loaded
    // after the reset get the old IDs, the stand-in's among them.
    manager.AddScene();
    manager.SetCurrentScene(0);
    std::vector<cEntitySprite*> shown;
    bool standIdTaken = false;
    for (int i = 0; i < kFiles && !standIdTaken; ++i) {
        shown.push_back(Show("f" + std::to_string(i) + ".png", 20.0f * float(i), 60));
        standIdTaken = shown.back()->GetBaseImage() == stand;
    }
    ASSERT_TRUE(standIdTaken);
    cEntitySprite* missing = Show("none.png", 20, 100);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(TakeEngineText(E::GetImageFilename(missing->GetBaseImage())), EditorPicturePath(kMissingPicture));
    EXPECT_NE(missing->GetBaseImage(), stand);
    // The stand-in going takes no file's image with it.
    manager.RemoveEntity(missing, true);
    for (cEntitySprite* sprite : shown) {
        EXPECT_EQ(E::GetImageExists(sprite->GetBaseImage()), 1);
        EXPECT_EQ(HoldersOf(sprite), 1);
    }
    manager.ClearAll();
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_TRUE(errors.empty());
}

} // namespace
