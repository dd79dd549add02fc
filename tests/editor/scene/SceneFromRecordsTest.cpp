// A project's records become scenes of entities: the scene list completed,
// coloured and sized from the settings, each kind's values taken over, bad
// scene numbers and media names outside the media folder refused with a
// message, and engine failures contained while the rest opens.

#include <gtest/gtest.h>

#include "editor/media/MediaFont.h"
#include "editor/scene/EngineText.h"
#include "editor/scene/EntityEditBox.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/EntityText.h"
#include "editor/scene/EntityVirtualButton.h"
#include "engine/core/ErrorReporter.h"
#include "tests/editor/scene/SceneManagerFixture.h"

namespace {

using E = EngineCommands;
using zntest::Rgba;

// Builds project records in memory, or parses a whole project text, and opens them through the
// scene manager. The results are read back at three levels: the entities and scenes, the engine
// objects behind them, and in some tests the drawn pixels. Messages about refused or unfinished
// records collect in problems and engine failures in errors, so a test can tell which side
// objected. Project settings must be set before the records are opened, since the scenes take
// their sizes and colours from them at that point.
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};

class SceneFromRecords : public zntest::SceneManagerOnHost {
protected:
    // Searches for a part of a message, so the tests depend on the names and numbers in it and not
    // on its full wording.
    bool Problem(const std::string& part) const
    {
        for (const std::string& problem : problems)
            if (problem.find(part) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(SceneFromRecords, ScenesUpToTheHighestUsedAreMadeAndTheGapsFilled)
{
    // The first four numbers give scene 2 its auto size flag and a size of 500 by 400. Scene 9 is
    // never made, and the last three numbers do not fill a group of four, so neither may disturb
    // the opening.
    ProjectSettings::sceneSizes = "2 1 500 400 9 1 1 1 0 0 700";
    // Records in any scene order.
    Open({Record("text", "b", 3), Record("text", "a", 0), Record("text", "c", 3)});
    // The highest scene used is 3, so four scenes are made, 1 and 2 among them without any record.
    ASSERT_EQ(manager.GetSceneCount(), 4u);
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(manager.GetScene(i)->index, static_cast<int>(i));
    EXPECT_EQ(EntitiesIn(0), 1u);
    EXPECT_EQ(EntitiesIn(1), 0u);
    EXPECT_EQ(EntitiesIn(3), 2u);
    // Scene 1 has no entry in the sizes and falls back to the 320 by 240 of the project.
    EXPECT_FALSE(manager.GetScene(1)->autoSize);
    EXPECT_EQ(manager.GetScene(1)->width, 320u);
    EXPECT_EQ(manager.GetScene(1)->height, 240u);
    EXPECT_TRUE(manager.GetScene(2)->autoSize);  // from the scene sizes
    EXPECT_EQ(manager.GetScene(2)->width, 500u);
    EXPECT_EQ(manager.GetScene(3)->index, 3);
    EXPECT_EQ(manager.GetCurrentSceneIndex(), 0);
    EXPECT_EQ(Entity(3, 1)->GetSceneIndex(), 3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneFromRecords, SceneColoursCountOnlyWithThreeNumbersPerScene)
{
    // Three scenes need nine numbers and there are six. The whole list is then ignored: even scene
    // 0, whose three numbers are present, stays at 255.
    ProjectSettings::sceneColours = "1 2 3 4 5 6";
    Open({Record("text", "a", 0), Record("text", "b", 2)});
    EXPECT_EQ(manager.GetScene(0)->red, 255);
    EXPECT_EQ(manager.GetScene(2)->blue, 255);

    ProjectSettings::sceneColours = "10 20 30 40 50 60 70 80 90";
    Open({Record("text", "a", 0), Record("text", "b", 2)});
    EXPECT_EQ(manager.GetScene(0)->red, 10);
    // Scene n starts at number 3n, counted from 0, so the green of scene 1 is number 4, which is
    // 50.
    EXPECT_EQ(manager.GetScene(1)->green, 50);
    EXPECT_EQ(manager.GetScene(2)->blue, 90);
    // The background sprite shows the colour of the current scene, here the green of scene 0.
    EXPECT_EQ(E::GetSpriteColorGreen(cSceneManager::kBackground), 20);
}

TEST_F(SceneFromRecords, ScenesOutsideTheRangeGoToTheFirstWithAMessage)
{
    Open({Record("text", "far", 2000000000), Record("text", "below", -3), Record("text", "last", 999)});
    // Scenes 0 to 999 are allowed. The record in 999 forces all thousand to be made, while
    // 2000000000 must not be taken as a count.
    ASSERT_EQ(manager.GetSceneCount(), 1000u);
    EXPECT_EQ(EntitiesIn(0), 2u);
    EXPECT_EQ(EntitiesIn(999), 1u);
    EXPECT_TRUE(Problem("\"far\" names scene 2000000000"));
    EXPECT_TRUE(Problem("\"below\" names scene -3"));
    // Two messages for three records: 999 is the last number in range and passes without one.
    EXPECT_EQ(problems.size(), 2u);
}

// One record of each kind, with values chosen to differ from each other so that a swapped or
// dropped field shows up. The entities come out in the order of the records, which the indices
// below rely on.
TEST_F(SceneFromRecords, EveryKindTakesItsValues)
{
    WriteMediaPng("ship.png", 16, 8, kRed);
    const std::string atlas = WriteMediaAtlas("walk", 8, {{"w1", kRed}, {"w2", kGreen}});

    ProjectEntityRecord sprite = Record("sprite", "ship", 0, 10, 20);
    sprite.image = "ship.png";
    sprite.sizeX = 64;
    sprite.sizeY = 32;
    sprite.scaleX = 2;
    sprite.scaleY = 1;
    sprite.angle = 30;
    sprite.depth = 0;
    sprite.red = 10;
    sprite.locked = 1;
    sprite.fixed = 1;
    sprite.flipH = 1;
    sprite.physics = 1;
    sprite.collision = 2;
    sprite.mass = 4.5f;
    sprite.centreOfMassX = 2.9f;
    sprite.canRotate = 1;
    sprite.customValues = {"a", "", "c"};
    sprite.dynamicRes = "640 480 1 2 3 4";
    // Two forms of frames: with an atlas set, the frame names are sub-images of it; without one,
    // each name is a picture file in the media folder.
    ProjectAnimationRecord walk;
    walk.name = "walk";
    walk.speed = 8;
    walk.loop = 1;
    walk.atlas = "walk.png";
    walk.frames = {"w1", "w2"};
    ProjectAnimationRecord still;
    still.name = "still";
    still.frames = {"ship.png"};
    sprite.animations = {walk, still};

    ProjectEntityRecord text = Record("text", "title", 0, 50, 60);
    text.text = "";
    text.textSize = 30;
    text.alignment = 1;

    ProjectEntityRecord box = Record("editbox", "entry", 0, 5, 6);
    box.text = "typed";
    box.editSize = 20;
    box.editBackgroundRed = 7;
    box.editMaxCharacters = 9;
    box.editPassword = 1;

    ProjectEntityRecord button = Record("button", "go", 0, 30, 40);
    button.buttonText = "Go";
    button.buttonGoto = 2;
    button.buttonUp = "ship.png";
    button.buttonDown = "down.png";

    ProjectEntityRecord particles = Record("particles", "sparks", 0, 70, 80);
    particles.particleImage = "ship.png";
    particles.particleLife = 3;
    particles.particleFrequency = 20;
    particles.particleColours = "0 255 0 0 255 1 0 0 255 0";
    particles.particleScales = "0 1 1";
    particles.particleForces = "0 1 2 3";

    ProjectEntityRecord unknown = Record("widget", "nothing", 0);
    Open({sprite, text, box, button, particles, unknown});
    // Six records give five entities: an unknown kind is skipped and the others still open.
    ASSERT_EQ(EntitiesIn(0), 5u);

    // The cast yields null for an entity of another kind, and the assertion after it then ends the
    // test before the pointer is used.
    auto* s = dynamic_cast<cEntitySprite*>(Entity(0, 0));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetName(), "ship");
    EXPECT_EQ(s->GetImageName(), "ship.png");
    // Size times scale: 64 * 2 = 128 in width and 32 * 1 = 32 in height.
    EXPECT_EQ(s->GetWidth(), 128);
    EXPECT_EQ(s->GetHeight(), 32);
    EXPECT_NEAR(s->GetAngle(), 30, 1e-3);
    // The record holds depth 0 and the entity ends up at 1.
    EXPECT_EQ(s->GetDepth(), 1);
    EXPECT_EQ(s->GetRed(), 10);
    EXPECT_TRUE(s->IsLocked());
    EXPECT_TRUE(s->GetFixToScreen());
    EXPECT_TRUE(s->GetFlipHorizontal());
    EXPECT_TRUE(s->GetPhysicsEnabled());
    EXPECT_EQ(s->GetPhysicsType(), 2);
    EXPECT_EQ(s->GetPhysicsMass(), 4.5f);
    // The centre of mass is cut to a whole number, 2.9 to 2, while the mass above keeps its
    // fraction.
    EXPECT_EQ(s->GetCentreOfMassX(), 2);
    // An empty custom value keeps its slot, otherwise "c" would move from index 2 to 1.
    EXPECT_EQ(s->GetCustomString(1), "");
    EXPECT_EQ(s->GetCustomString(2), "c");
    EXPECT_EQ(s->GetDynamicResText(), "640 480 1 2 3 4");
    ASSERT_EQ(s->GetAnimationCount(), 2u);
    // The label counts frames from 1, so index 1 reads frame 2.
    EXPECT_EQ(s->animations[0].frames[1].label, "frame 2 - w2");
    // A sub-image frame is stored as three lines: the word subimage, the full path of the atlas
    // and the cell name.
    EXPECT_EQ(s->animations[0].frames[0].image.utf8_string(), "subimage\n" + GetProjectFile().MakeMediaPath("walk.png") + "\nw1");
    EXPECT_EQ(s->animations[1].frames[0].image.utf8_string(), GetProjectFile().MakeMediaPath("ship.png"));
    EXPECT_TRUE(s->IsAnimationPlaying());
    // The engine sprite holds the two frames of walk, the first animation; still has a single
    // frame.
    EXPECT_EQ(E::GetSpriteFrameCount(s->GetEngineId()), 2);
    EXPECT_EQ(E::GetSpritePlaying(s->GetEngineId()), 1);

    auto* t = dynamic_cast<cEntityText*>(Entity(0, 1));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetName(), "title");
    EXPECT_EQ(t->GetText(), "text 0");  // the default name it had
    EXPECT_EQ(t->GetAlignment(), 1);
    EXPECT_FLOAT_EQ(t->GetTextSize(), 30);

    auto* b = dynamic_cast<cEntityEditBox*>(Entity(0, 2));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetText(), "typed");
    EXPECT_EQ(b->GetTextSize(), 20);
    EXPECT_EQ(b->GetBackgroundRed(), 7);
    EXPECT_EQ(b->GetMaxCharacters(), 9);
    EXPECT_TRUE(b->GetPasswordMode());
    EXPECT_EQ(E::GetEditBoxActive(b->GetEngineId()), 0);

    auto* v = dynamic_cast<cEntityVirtualButton*>(Entity(0, 3));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetText(), "Go");
    EXPECT_EQ(v->GetGotoScene(), 2);
    EXPECT_EQ(v->GetImageUp(), "raw:" + GetProjectFile().GetMediaFolder() + "ship.png");
    // No down.png was written, yet the name is taken over with its full path.
    EXPECT_EQ(v->GetImageDown(), "raw:" + GetProjectFile().GetMediaFolder() + "down.png");
    // Width 16 is that of ship.png, so the engine sprite of the button shows its up image.
    EXPECT_EQ(E::GetImageWidth(E::GetSpriteImageID(v->GetEngineId())), 16);

    auto* p = dynamic_cast<cEntityParticles*>(Entity(0, 4));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetX(), 70);
    EXPECT_EQ(p->GetLife(), 3);
    EXPECT_EQ(p->GetFrequency(), 20u);
    // Ten numbers make two colour keys of five numbers each.
    EXPECT_EQ(p->GetColourKeyCount(), 2u);
    EXPECT_EQ(p->GetScaleKeyCount(), 0u);  // three numbers: not pairs
    // Four numbers make one force.
    EXPECT_EQ(p->GetForceCount(), 1u);
    EXPECT_EQ(p->GetParticleImage(), "raw:" + GetProjectFile().GetMediaFolder() + "ship.png");

    // Hidden until the scene is shown; shown by the switch.
    for (const auto& entity : manager.GetScene(0)->entities)
        EXPECT_TRUE(entity->IsSceneShown());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Eleven numbers are two full keys and one left over. The list is refused as a whole; the two
// complete keys are not kept.
TEST_F(SceneFromRecords, ElevenColourNumbersGiveNoKeys)
{
    ProjectEntityRecord particles = Record("particles", "p", 0);
    particles.particleColours = "0 1 2 3 4 5 6 7 8 9 10";
    Open({particles});
    EXPECT_EQ(dynamic_cast<cEntityParticles*>(Entity(0, 0))->GetColourKeyCount(), 0u);
}

TEST_F(SceneFromRecords, ASpriteOfASubImageLoadsItsAtlasFromTheMediaFolder)
{
    // The cells lie side by side, left at x 0 and right at x 8, in different colours, so a pixel
    // tells which one is drawn.
    const std::string atlas = WriteMediaAtlas("sheet", 8, {{"left", kRed}, {"right", kGreen}});
    ProjectEntityRecord record = Record("sprite", "cut", 0, 40, 40);
    record.image = "sheet.png";
    record.subimage = "right";
    record.sizeX = record.sizeY = 16;
    Open({record});
    auto* sprite = dynamic_cast<cEntitySprite*>(Entity(0, 0));
    ASSERT_NE(sprite, nullptr);
    // With a sub-image the entity's image name is the cell, and the sheet is found through the
    // atlas name instead.
    EXPECT_EQ(sprite->GetImageName(), "right");
    EXPECT_EQ(sprite->GetSubImageName(), "right");
    EXPECT_EQ(sprite->GetAtlasImageName(), GetProjectFile().MakeMediaPath("sheet.png"));
    EXPECT_NE(sprite->GetAtlasImageId(), 0u);
    RenderAndRead();
    // The sprite starts at 40, 40, so this pixel is 8 in from each edge. Red here would mean the
    // left cell.
    EXPECT_TRUE(Is(48, 48, kGreen));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneFromRecords, TheLastFontWhoseNameHoldsTheTextWins)
{
    const std::string dejaVu = "raw:/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const std::string bold = "raw:/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // "Sans" occurs in the first two names, and the second wins with index 1. The third entry has
    // it just in its path, which does not count. The files must be installed at these paths.
    MediaFontList = {{"DejaVuSans", dejaVu, static_cast<int>(E::LoadFont(dejaVu.c_str()))},
                     {"DejaVuSans-Bold", bold, static_cast<int>(E::LoadFont(bold.c_str()))},
                     {"Other", dejaVu, static_cast<int>(E::LoadFont(dejaVu.c_str()))}};
    ProjectEntityRecord text = Record("text", "t", 0);
    text.text = "Hi";
    text.font = "Sans";
    ProjectEntityRecord plain = Record("text", "u", 0);
    plain.font = "Serif";
    Open({text, plain});
    EXPECT_EQ(dynamic_cast<cEntityText*>(Entity(0, 0))->GetFont(), 1);
    // No name holds "Serif", so the text gets -1, no font of the list.
    EXPECT_EQ(dynamic_cast<cEntityText*>(Entity(0, 1))->GetFont(), -1);
    // The list is global and outlives the test, so it is emptied for the tests that follow.
    MediaFontList.clear();
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneFromRecords, MediaNamesOutsideTheMediaFolderAreRefusedAndTheRestOpens)
{
    WriteMediaPng("ok.png", 8, 8, kRed);
    // The file exists one level above the media folder, so a name that climbs there really would
    // reach something.
    WriteFile(project_ / "secret.png", "not for the scene");
    ProjectEntityRecord escape = Record("sprite", "escape", 0);
    escape.image = "../secret.png";
    ProjectEntityRecord absolute = Record("sprite", "absolute", 0);
    absolute.image = "/etc/hostname";
    ProjectEntityRecord fine = Record("sprite", "fine", 0);
    fine.image = "ok.png";
    ProjectEntityRecord button = Record("button", "b", 0);
    button.buttonUp = "../../x.png";
    ProjectEntityRecord frames = Record("sprite", "frames", 0);
    frames.image = "ok.png";
    ProjectAnimationRecord animation;
    animation.frames = {"ok.png", "../secret.png"};
    frames.animations = {animation};
    Open({escape, absolute, fine, button, frames});
    ASSERT_EQ(EntitiesIn(0), 5u);
    EXPECT_TRUE(Problem("\"../secret.png\" of entity \"escape\""));
    EXPECT_TRUE(Problem("\"/etc/hostname\" of entity \"absolute\""));
    EXPECT_TRUE(Problem("\"../../x.png\" of entity \"b\""));
    EXPECT_TRUE(Problem("\"../secret.png\" of entity \"frames\""));
    auto* refused = dynamic_cast<cEntitySprite*>(Entity(0, 0));
    // The entity keeps the refused name as written, while its engine sprite shows the missing
    // image.
    EXPECT_EQ(refused->GetImageName(), "../secret.png");
    EXPECT_EQ(E::GetSpriteImageID(refused->GetEngineId()), manager.GetMissingImage());
    EXPECT_EQ(E::GetImageWidth(E::GetSpriteImageID(Entity(0, 2)->GetEngineId())), 8);
    // A refused button picture leaves the button on its default one.
    EXPECT_EQ(dynamic_cast<cEntityVirtualButton*>(Entity(0, 3))->GetImageUp(), "Default");
    // The refused frame is dropped and the other one stays, so the animation goes from two frames
    // to one.
    EXPECT_EQ(dynamic_cast<cEntitySprite*>(Entity(0, 4))->animations[0].frames.size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneFromRecords, EngineFailuresAreContainedAndTheProjectStillOpens)
{
    // In mode 2 a failing command stops. One bad record would end the whole opening if each were
    // not contained on its own.
    EXPECT_EQ(ErrorReporter::GetMode(), 2);
    WriteFile(Media() / "broken.png", "this is no picture");
    WriteMediaPng("good.png", 8, 8, kRed);
    ProjectEntityRecord broken = Record("sprite", "broken", 0);
    broken.image = "broken.png";
    ProjectEntityRecord missing = Record("sprite", "missing", 0);
    missing.image = "gone.png";
    ProjectEntityRecord button = Record("button", "button", 0);
    button.buttonUp = "broken.png";
    ProjectEntityRecord particles = Record("particles", "particles", 0);
    particles.particleImage = "";  // the media folder itself: no picture
    // A font the media list names but the engine does not have: the engine
    // stops the command, the text keeps what it had by then.
    MediaFontList = {{"Gone", "raw:/nowhere.ttf", 987654}};
    ProjectEntityRecord text = Record("text", "stopped", 0);
    text.text = "font";
    text.font = "Gone";
    ProjectEntityRecord good = Record("sprite", "good", 0);
    good.image = "good.png";
    // The good sprite comes last on purpose: it exists only if the opening went on after all the
    // failures before it.
    Open({broken, missing, button, particles, text, good});
    MediaFontList.clear();
    // All six records become entities, including the text whose font failed partway.
    ASSERT_EQ(EntitiesIn(0), 6u);
    EXPECT_TRUE(Problem("Entity \"stopped\" could not be completed: "));
    // The name was already set when the font stopped the rest, and the half-filled entity is kept
    // rather than removed.
    EXPECT_EQ(Entity(0, 4)->GetName(), "stopped");
    EXPECT_FALSE(errors.empty());  // the engine said what failed
    EXPECT_EQ(E::GetSpriteImageID(Entity(0, 0)->GetEngineId()), manager.GetMissingImage());
    EXPECT_EQ(E::GetSpriteImageID(Entity(0, 1)->GetEngineId()), manager.GetMissingImage());
    EXPECT_EQ(Entity(0, 5)->GetName(), "good");
    EXPECT_EQ(E::GetImageWidth(E::GetSpriteImageID(Entity(0, 5)->GetEngineId())), 8);
    // The error mode must be the same after the opening, whatever was done to contain the
    // failures.
    EXPECT_EQ(ErrorReporter::GetMode(), 2);
}

TEST_F(SceneFromRecords, AWholeDataFileOpensAndIsDrawn)
{
    WriteMediaPng("ship.png", 16, 16, kRed);
    const std::string data =
        "<project><settings><width>320</width><height>240</height><scene colours>0 0 64 0 0 0</scene colours>"
        "</settings></project>"
        "<entity><properties><type>sprite</type><name>ship</name><scene>0</scene><image>ship.png</image>"
        "<x>100</x><y>60</y><size x>40</size x><size y>20</size y><scale x>1</scale x><scale y>1</scale y>"
        "<depth>100</depth><red>255</red><green>255</green><blue>255</blue><alpha>255</alpha><visible>1</visible>"
        "</properties>"
        "<properties><type>text</type><name>title</name><scene>0</scene><x>20</x><y>150</y><text>HELLO</text>"
        "<text size>40</text size><red>255</red><green>255</green><blue>0</blue><alpha>255</alpha>"
        "<visible>1</visible><depth>10</depth></properties>"
        "<properties><type>text</type><name>hidden</name><scene>1</scene><x>200</x><y>150</y><text>BYE</text>"
        "<text size>40</text size><red>255</red><green>255</green><blue>0</blue><alpha>255</alpha>"
        "<visible>1</visible><depth>10</depth></properties></entity>";
    // The text is parsed from memory; the path tells the project file where its media folder is,
    // and ship.png is found there.
    ASSERT_TRUE(GetProjectFile().LoadBytes((project_ / "test.znte").string(), data));
    manager.CreateEntitiesFromProject();
    // Choosing the scene is what shows its entities and sets the background, so it comes before
    // drawing.
    manager.SetCurrentScene(0);
    ASSERT_EQ(manager.GetSceneCount(), 2u);
    RenderAndRead();
    // Loose limits, because the edges of the letters blend with the background. The counts ask for
    // more than 50 such pixels and so do not depend on exact glyph shapes.
    const auto yellow = [](Rgba c) { return c.r > 200 && c.g > 200 && c.b < 60; };
    EXPECT_TRUE(Is(100, 60, kRed));
    // The sprite covers x 100 to 139 and y 60 to 79, so this is its last pixel and x 141 is
    // already background.
    EXPECT_TRUE(Is(139, 79, kRed));
    EXPECT_TRUE(Is(141, 70, {0, 0, 64, 255}));  // the scene's own background
    EXPECT_GT(pixels_->count(20, 150, 160, 200, yellow), 50);
    EXPECT_EQ(pixels_->count(180, 140, 320, 240, yellow), 0);  // scene 2 is not shown
    manager.SetCurrentScene(1);
    RenderAndRead();
    // The same area that had no yellow pixel before now holds the text of the second scene.
    EXPECT_GT(pixels_->count(180, 140, 320, 240, yellow), 50);
    // This pixel lay inside the ship. It is now the black background of the second scene, so the
    // first scene's sprite is hidden.
    EXPECT_TRUE(Is(110, 70, {0, 0, 0, 255}));
    EXPECT_TRUE(errors.empty());
}

} // namespace
