// Every property of every page, driven once with a valid value and once
// with an invalid one (junk text, a negative number, a huge number, "nan"),
// the way the user enters them: typed into the property's text box, or
// chosen in its choice. Valid values reach the engine object or the entity;
// invalid ones are refused by the grid (the entity keeps the valid value)
// or clamped as the pages do it; the editor goes on, and the project still
// saves and opens again.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <wx/grid.h>
#include <wx/propgrid/advprops.h>

#include "editor/EditorState.h"
#include "editor/project/ProjectFile.h"
#include "editor/properties/ImageChooserDialog.h"
#include "editor/properties/PageValues.h"
#include "editor/properties/ParticlesDialog.h"
#include "editor/scene/EngineText.h"
#include "editor/scene/EntityEditBox.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/EntityText.h"
#include "editor/scene/EntityVirtualButton.h"
#include "engine/core/EngineCommands.h"
#include "tests/editor/gui/properties/DialogHelpers.h"
#include "tests/editor/gui/properties/PagesFixture.h"

namespace {

using E = EngineCommands;
using zntest::ClickButton;
using zntest::ExpectDialog;

// Pointers to the five entities that SetUp builds, passed to each check so that a table row can
// read whichever entity it is about. They are filled once per test. After a save and reopen the
// tests walk the manager's current scene instead of these pointers.
struct Scene {
    cEntitySprite* sprite = nullptr;
    cEntityText* text = nullptr;
    cEntityEditBox* box = nullptr;
    cEntityVirtualButton* button = nullptr;
    cEntityParticles* particles = nullptr;
};
using Check = std::function<void(const Scene&)>;

// How a value is entered.
enum class Input {
    kTyped,     // typed into the text box and Enter pressed
    kChoice,    // a choice (or true / false) committed; the invalid one is a value not offered
    kDisabled,  // not editable: the property stays disabled
    kDialog,    // set in the property's dialog; typed text changes nothing
};
// Decides which check Drive runs after the invalid entry. With kRefused the valid value has to
// stand, so validCheck runs a second time; with kTaken the entry was let through, perhaps clamped,
// and invalidCheck describes the state it leaves.
enum class Invalid { kRefused, kTaken };

// The tables below fill this struct by position, so a field that is added or moved here has to be
// matched in all of them.
struct Row {
    const char* property;  // a pair's part as "Position.X"
    Input input;
    wxString valid;        // typed text, or the choice's value
    // May be null, as in the rows of disabled properties. It runs after the valid entry and again
    // after a refused one, so it must hold twice in a row without changing anything.
    Check validCheck;
    // Read for typed and dialog rows. Choice rows leave it empty, because Enter puts a number that
    // the property does not offer in its place.
    wxString invalid;
    // For a typed row this is also the answer Enter expects from the grid. Choice rows expect a
    // refusal of the invalid value whatever stands here, and dialog rows use kTaken just to have
    // invalidCheck run.
    Invalid outcome;
    Check invalidCheck;    // for a value taken (clamped or as the Part lets it pass)
};

// 8018 characters: 4000 letters on each side of an 18-character middle with angle brackets, an
// ampersand, quotes and a tab. It holds no backslash, so text properties that turn a typed
// backslash and n into a line break must give it back unchanged.
const std::string kLongJunk = std::string(4000, 'x') + "<tag> & \"quotes\" \t" + std::string(4000, 'y');

// Feeds tables of rows through the inspector, one table per entity kind. GoogleTest builds a new
// fixture object for each test, so the values one table leaves in its entity do not reach the next
// test. Within a table the rows share the entity, and later rows see what earlier ones left.
class PageValueTableTest : public zntest::PagesTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the images, the project's media folder and the
        // entities below build on it.
        PagesTest::SetUp();
        // The frame images are written before the animations that name them are put together.
        for (const char* frame : {"f1.png", "f2.png"})
            WritePng(frame, 16, 16);
        scene.sprite = MakeSprite("ship.png", 100, 100, 10, 10);
        const std::string media = GetProjectFile().GetMediaFolder();
        // Two animation sets, so that the sprite table can switch from index 0, "walk", to index
        // 1, "jump", and see a change. Each has two frames, which is the frame count the "Set" row
        // expects from the engine.
        for (const char* name : {"walk", "jump"}) {
            AnimationInfo animation;
            animation.name = name;
            for (const char* file : {"f1.png", "f2.png"}) {
                AnimationFrameInfo frame;
                // The image holds the full path behind a "raw:" prefix, while mediaName below
                // keeps the bare file name. The name is appended directly to the folder, so the
                // folder string has to end with its separator.
                frame.image = wxString::FromUTF8("raw:" + media + file);
                frame.mediaName = wxString::FromUTF8(file);
                animation.frames.push_back(frame);
            }
            scene.sprite->animations.push_back(animation);
        }
        // With the sprite these four bring the scene to five entities, the number
        // SaveReopenAndShowEach expects after the project is opened again. An entity added here
        // needs that number changed too.
        scene.text = manager().CreateTextEntity(150, 20, "Hello");
        scene.box = manager().CreateEditBoxEntity(20, 130, "typed");
        scene.button = manager().CreateVirtualButtonEntity(200, 100, "");
        scene.particles = manager().CreateParticlesEntity(250, 200, "");
    }

    // Performs one entry of a row in the way its input kind asks for and checks the grid's own
    // answer; what reached the entity is left to the checks Drive calls afterwards. The caller
    // passes the row's valid or invalid text together with the matching flag, since the expected
    // answer depends on it.
    void Enter(const Row& row, const wxString& value, bool valid)
    {
        switch (row.input) {
        case Input::kTyped: {
            // Type reports whether the grid took the text, which separates a refusal from a value
            // that was taken and then clamped. "abc" for a position has to give false, while "-5"
            // for a depth has to give true even though the entity ends up with another number.
            const bool taken = Type(row.property, value);
            // A valid text must be taken, an invalid one just when the row says kTaken. The
            // message shows the first 40 characters, so that a failure with the 8018-character
            // text stays readable.
            EXPECT_EQ(taken, valid || row.outcome == Invalid::kTaken)
                << row.property << " = \"" << value.Left(40).utf8_string() << "\"";
            break;
        }
        case Input::kChoice: {
            wxPGProperty* property = Prop(row.property);
            // True and false properties need a bool variant and the other choices a long, so the
            // property's class decides how the row's text is read.
            const bool flag = dynamic_cast<wxBoolProperty*>(property) != nullptr;
            long number = 0;
            // The result is ignored on purpose: for "true", "false" and an empty text the
            // conversion fails, and the number is then not used, as either the flag or the
            // replacement value below takes over. For a numbered choice such as "-1" it gives the
            // long -1.
            value.ToLong(&number);
            wxVariant choice = flag ? wxVariant(value == "true") : wxVariant(number);
            // The row's text plays no part here. A bool property offers two values, 0 and 1, so 2
            // lies outside them; 80 stands for an entry that the other choices do not have.
            if (!valid)
                choice = dynamic_cast<wxBoolProperty*>(property) ? wxVariant(2L) : wxVariant(80L);
            bool refused = false;
            {
                // The watch lives just for this block. Without it the grid's error box would be a
                // real modal dialog and the test would wait for someone to close it; beyond the
                // block other dialogs must not be caught.
                RefusalWatch watch(refused);
                grid()->SelectProperty(property, true);
                // ChangePropertyValue runs the grid's validation and sends the change events as
                // for a user's edit. SetPropertyValue would skip both, so neither the refusal nor
                // the page's change handler would be exercised.
                grid()->ChangePropertyValue(property, choice);
            }
            // False tells the grid to drop the selection without validating the editor again.
            // After a refusal the editor may still hold the bad value, and a validating deselect
            // could fail on it.
            grid()->ClearSelection(false);
            // Selecting the property above asked for keyboard focus. Drive expects this flag to be
            // false when a row is finished, so it is put back here.
            uiHasKeyboard = false;
            // Checks both directions: a valid choice must not bring up a dialog, and an invalid
            // one must.
            EXPECT_EQ(refused, !valid) << row.property;
            break;
        }
        // Nothing is entered, so the valid and the invalid pass make the same check: the property
        // is disabled each time the page is shown.
        case Input::kDisabled:
            EXPECT_FALSE(Prop(row.property)->IsEnabled()) << row.property;
            break;
        // The valid pass goes through the dialog and ignores the row's text, which is why those
        // rows leave it empty. The invalid pass hands the text to the property directly; the row's
        // invalidCheck then shows that the dialog's result is still in place.
        case Input::kDialog:
            if (valid)
                OpenDialogAndAccept(row.property);
            else
                Edit(row.property, wxVariant(value));
            break;
        }
    }

    // Records that the grid refused a value (its error box).
    class RefusalWatch : public wxModalDialogHook {
    public:
        // Registers on construction and unregisters in the destructor, so the hook is removed at
        // the end of the scope, however the scope is left.
        explicit RefusalWatch(bool& flag) : refused(flag) { Register(); }
        ~RefusalWatch() override { Unregister(); }

    protected:
        // Called by wxWidgets before a modal dialog is shown. It does not look at which dialog it
        // is, so any modal dialog opened during the watch counts as a refusal.
        int Enter(wxDialog*) override
        {
            refused = true;
            // A result other than wxID_NONE keeps the dialog from being shown and becomes the
            // return value of its ShowModal, so the grid carries on as if the user had pressed OK.
            return wxID_OK;
        }
        // Has to be defined because it is pure virtual in the base class. It has nothing to undo,
        // as the dialogs that Enter answers are never shown.
        void Exit(wxDialog*) override {}

    private:
        // A reference to the caller's variable, because the answer is read after the watch has
        // been destroyed.
        bool& refused;
    };

    // The image chooser's "Restore default image", or the keys dialog's "Ok"
    // on a table with one key more.
    void OpenDialogAndAccept(const wxString& name)
    {
        // Presses the small button beside the property's value. It is a lambda because
        // wxTEST_DIALOG needs the dialog to open while its first argument runs, with the expected
        // dialog already set up. A failed assertion inside leaves just the lambda; the dialog then
        // does not open and the expectation goes unmet.
        auto open = [&] {
            grid()->SelectProperty(Prop(name), true);
            // The grid creates the editor controls for the selected property, so the button can be
            // fetched only after SelectProperty.
            wxWindow* pressed = grid()->GetEditorControlSecondary();
            ASSERT_NE(pressed, nullptr) << name.utf8_string();
            // The event carries the button's own id and object, so it looks to the handlers like a
            // real click.
            wxCommandEvent press(wxEVT_BUTTON, pressed->GetId());
            press.SetEventObject(pressed);
            // ProcessEvent runs the handlers before it returns, so the modal dialog opens and
            // closes within this call. A posted event would arrive after wxTEST_DIALOG had
            // finished looking for it.
            pressed->GetEventHandler()->ProcessEvent(press);
        };
        // Covers "Image", "Image Up" and "Image Down"; the other dialog rows are "Colour keys",
        // "Scale keys" and "Forces" and take the keys dialog. "Image Name" starts the same way but
        // is a disabled row and does not come here. A new dialog property has to fit one of the
        // two branches.
        if (name.StartsWith("Image")) {
            wxTEST_DIALOG(open(), ExpectDialog<cImageChooserDialog>([](cImageChooserDialog* d) {
                              ClickButton(d, cImageChooserDialog::kRestoreDefaultId);
                          }));
        } else {
            wxTEST_DIALOG(open(), ExpectDialog<cParticlesDialog>([](cParticlesDialog* d) {
                              // Filling the first two cells of row 0 is enough for one key, and
                              // the cells to the right keep what the dialog put there. The
                              // particle rows then expect a count of exactly 1, which relies on
                              // the entity starting without keys.
                              d->GetGrid()->SetCellValue(0, 0, "0.5");
                              d->GetGrid()->SetCellValue(0, 1, "2");
                              ClickButton(d, cParticlesDialog::kOkId);
                          }));
        }
    }

    // Takes the rows in order on one entity: show, enter the valid value, check, show again, enter
    // the invalid value, check. Nothing is reset between rows, so a row may rely on an earlier
    // one, and a value that was taken as invalid stays in the entity until the final save.
    void Drive(cEntity* entity, const std::vector<Row>& rows)
    {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.property);
            // The page is shown anew before each entry, so an entry starts from what the entity
            // holds and not from what the last edit left in the grid.
            Show(entity);
            Enter(row, row.valid, true);
            if (row.validCheck)
                row.validCheck(scene);
            Show(entity);
            Enter(row, row.invalid, false);
            // This catches a refused value that reached the entity all the same. For "Position.X"
            // the sequence is "40", check 40, "abc", check 40 again.
            if (row.outcome == Invalid::kRefused && row.validCheck)
                row.validCheck(scene);  // the valid value stands
            if (row.outcome == Invalid::kTaken && row.invalidCheck)
                row.invalidCheck(scene);
            // The page still shows the entity.
            Refresh();
            // Looked at after the refresh of every row, so an edit that leaves the flag set is
            // reported under its own property through the trace above.
            EXPECT_FALSE(uiHasKeyboard);
        }
    }

    // The project written and opened again: every entity comes back and
    // every page shows its own.
    void SaveReopenAndShowEach()
    {
        // Saves the entities as the table left them, with the last values taken: long texts, empty
        // names, markup characters and numbers at the limits of int all have to survive the round
        // trip.
        SaveAndReopen();
        const SceneInfo* shown = manager().GetCurrentScene();
        // Assertions rather than expectations, as the lines below use the scene and would make no
        // sense with a missing or wrongly sized one.
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->entities.size(), 5u);
        for (const auto& entity : shown->entities) {
            Show(entity.get());
            // Pages are named after the entity's kind, so equal names show that the inspector
            // switched to the page that belongs to the reopened entity.
            EXPECT_EQ(inspector()->GetCurrentPageName(), wxString::FromUTF8(entity->GetKindName()));
        }
    }

    // Filled in SetUp and passed by Drive to the checks, which are plain functions without access
    // to the fixture.
    Scene scene;
};

// ---- sprites ----

TEST_F(PageValueTableTest, EverySpriteProperty)
{
    // Rows that capture this id ask the engine itself, so they prove that the edit went past the
    // entity's own fields. It is fetched once, so the table relies on the sprite keeping its
    // engine id through all the edits.
    const std::uint32_t id = scene.sprite->GetEngineId();
    // Builds a check from a float getter and the number expected of it. Both are captured by copy
    // because the returned function is called long after this call has ended. The "Friction" row
    // uses it twice, for 0.75 and for the -1 that is let through.
    const auto physics = [](float (cEntitySprite::*get)() const, float expected) {
        return [=](const Scene& s) { EXPECT_FLOAT_EQ((s.sprite->*get)(), expected); };
    };
    // The order matters: "Set" selects animation 1 before "Loop" and "Anim Speed" are checked on
    // index 1. "Depth" appears twice to reach both ends: -5 becomes 1 and 99999999999 becomes
    // 10000. That 11-digit number fits 64 bits but not a 32-bit int, so it is taken and clamped,
    // as "Centre of Mass.Y" ends at the smallest int. The longer number for "Position.Y" exceeds
    // 64 bits as well and is refused.
    const std::vector<Row> rows = {
        {"Sprite Name", Input::kTyped, "hero", [](const Scene& s) { EXPECT_EQ(s.sprite->GetName(), "hero"); },
         wxString::FromUTF8(kLongJunk), Invalid::kTaken,
         [](const Scene& s) { EXPECT_EQ(s.sprite->GetName(), kLongJunk); }},
        {"Image Name", Input::kDisabled, "", nullptr, "", Invalid::kRefused, nullptr},
        {"Position.X", Input::kTyped, "40", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetSpriteX(id), 40); }, "abc",
         Invalid::kRefused, nullptr},
        {"Position.Y", Input::kTyped, "-30", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetSpriteY(id), -30); },
         "99999999999999999999999", Invalid::kRefused, nullptr},
        {"Size.X", Input::kTyped, "64", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetSpriteWidth(id), 64); }, "-20",
         Invalid::kTaken, [id](const Scene&) { EXPECT_GT(E::GetSpriteWidth(id), 0) << "follows the image's aspect"; }},
        {"Size.Y", Input::kTyped, "48", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetSpriteHeight(id), 48); }, "1e3",
         Invalid::kRefused, nullptr},
        {"Scale.X", Input::kTyped, "50", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetSpriteWidth(id), 50); }, "nan",
         Invalid::kRefused, nullptr},
        {"Scale.Y", Input::kTyped, "200", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetSpriteHeight(id), 200); },
         "99999999999", Invalid::kTaken,
         [id](const Scene&) { EXPECT_TRUE(std::isfinite(E::GetSpriteHeight(id))); }},
        {"Angle", Input::kTyped, "12.5", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetSpriteAngle(id), 12.5f); },
         "nan", Invalid::kRefused, nullptr},
        {"Depth", Input::kTyped, "77", [id](const Scene&) { EXPECT_EQ(E::GetSpriteDepth(id), 77); }, "-5",
         Invalid::kTaken, [id](const Scene&) { EXPECT_EQ(E::GetSpriteDepth(id), 1); }},
        {"Depth", Input::kTyped, "78", [id](const Scene&) { EXPECT_EQ(E::GetSpriteDepth(id), 78); }, "99999999999",
         Invalid::kTaken, [id](const Scene&) { EXPECT_EQ(E::GetSpriteDepth(id), 10000); }},
        {"Visible", Input::kChoice, "false", [id](const Scene&) { EXPECT_EQ(E::GetSpriteVisible(id), 0); }, "",
         Invalid::kRefused, nullptr},
        {"Flip Horizontal", Input::kChoice, "true",
         [](const Scene& s) { EXPECT_TRUE(s.sprite->GetFlipHorizontal()); }, "", Invalid::kRefused, nullptr},
        {"Flip Vertical", Input::kChoice, "true", [](const Scene& s) { EXPECT_TRUE(s.sprite->GetFlipVertical()); },
         "", Invalid::kRefused, nullptr},
        {"Colour", Input::kTyped, "(10,20,30)",
         [id](const Scene&) {
             // Red and blue are the two ends of the triple, so swapped channels would show up as
             // 30 and 10.
             EXPECT_EQ(E::GetSpriteColorRed(id), 10);
             EXPECT_EQ(E::GetSpriteColorBlue(id), 30);
         },
         "junk", Invalid::kRefused, nullptr},
        {"Alpha", Input::kTyped, "60", [id](const Scene&) { EXPECT_EQ(E::GetSpriteColorAlpha(id), 60); }, "-5",
         Invalid::kTaken, [id](const Scene&) { EXPECT_EQ(E::GetSpriteColorAlpha(id), 0); }},
        {"Physics", Input::kChoice, "true", [](const Scene& s) { EXPECT_TRUE(s.sprite->GetPhysicsEnabled()); }, "",
         Invalid::kRefused, nullptr},
        {"Type", Input::kChoice, "2", [](const Scene& s) { EXPECT_EQ(s.sprite->GetPhysicsType(), 2); }, "",
         Invalid::kRefused, nullptr},
        {"Mass", Input::kTyped, "2.5", physics(&cEntitySprite::GetPhysicsMass, 2.5f), "inf", Invalid::kRefused,
         nullptr},
        {"Centre of Mass.X", Input::kTyped, "10", [](const Scene& s) { EXPECT_EQ(s.sprite->GetCentreOfMassX(), 10); },
         "x1", Invalid::kRefused, nullptr},
        {"Centre of Mass.Y", Input::kTyped, "20", [](const Scene& s) { EXPECT_EQ(s.sprite->GetCentreOfMassY(), 20); },
         "-99999999999", Invalid::kTaken,
         [](const Scene& s) { EXPECT_EQ(s.sprite->GetCentreOfMassY(), std::numeric_limits<int>::min()); }},
        {"Can Rotate", Input::kChoice, "false", [](const Scene& s) { EXPECT_FALSE(s.sprite->GetPhysicsCanRotate()); },
         "", Invalid::kRefused, nullptr},
        {"Is Bullet", Input::kChoice, "true", [](const Scene& s) { EXPECT_TRUE(s.sprite->GetPhysicsIsBullet()); }, "",
         Invalid::kRefused, nullptr},
        {"Is Sensor", Input::kChoice, "true", [](const Scene& s) { EXPECT_TRUE(s.sprite->GetPhysicsIsSensor()); }, "",
         Invalid::kRefused, nullptr},
        {"Angular Damping", Input::kTyped, "0.5", physics(&cEntitySprite::GetPhysicsAngularDamping, 0.5f), "-nan",
         Invalid::kRefused, nullptr},
        {"Damping", Input::kTyped, "0.25", physics(&cEntitySprite::GetPhysicsDamping, 0.25f), "1e400",
         Invalid::kRefused, nullptr},
        {"Friction", Input::kTyped, "0.75", physics(&cEntitySprite::GetPhysicsFriction, 0.75f), "-1",
         Invalid::kTaken, physics(&cEntitySprite::GetPhysicsFriction, -1.0f)},
        {"Restitution", Input::kTyped, "0.5", physics(&cEntitySprite::GetPhysicsRestitution, 0.5f), "abc",
         Invalid::kRefused, nullptr},
        {"Fix To Screen", Input::kChoice, "true", [](const Scene& s) { EXPECT_TRUE(s.sprite->GetFixToScreen()); }, "",
         Invalid::kRefused, nullptr},
        {"Set", Input::kChoice, "1",
         [id](const Scene& s) {
             // Index 1 is "jump" from SetUp. The frame count comes from the engine, so the row
             // also shows that the set's two frames were loaded there and not merely selected in
             // the entity.
             EXPECT_EQ(s.sprite->GetAnimationIndex(), 1);
             EXPECT_EQ(E::GetSpriteFrameCount(id), 2);
         },
         "", Invalid::kRefused, nullptr},
        {"Play", Input::kChoice, "false", [id](const Scene&) { EXPECT_EQ(E::GetSpritePlaying(id), 0); }, "",
         Invalid::kRefused, nullptr},
        {"Loop", Input::kChoice, "false", [](const Scene& s) { EXPECT_FALSE(s.sprite->GetAnimationLoop(1)); }, "",
         Invalid::kRefused, nullptr},
        {"Anim Speed", Input::kTyped, "5", [](const Scene& s) { EXPECT_FLOAT_EQ(s.sprite->GetAnimationSpeed(1), 5); },
         "nan", Invalid::kRefused, nullptr},
        {"A", Input::kTyped, "one", [](const Scene& s) { EXPECT_EQ(s.sprite->GetCustomString(0), "one"); },
         wxString::FromUTF8(kLongJunk), Invalid::kTaken,
         [](const Scene& s) { EXPECT_EQ(s.sprite->GetCustomString(0), kLongJunk); }},
        {"B", Input::kTyped, "two", [](const Scene& s) { EXPECT_EQ(s.sprite->GetCustomString(1), "two"); }, "",
         Invalid::kTaken, [](const Scene& s) { EXPECT_EQ(s.sprite->GetCustomString(1), ""); }},
        {"C", Input::kTyped, "three", [](const Scene& s) { EXPECT_EQ(s.sprite->GetCustomString(2), "three"); },
         wxString::FromUTF8("grüß €"), Invalid::kTaken,
         [](const Scene& s) { EXPECT_EQ(s.sprite->GetCustomString(2), "grüß €"); }},
        {"D", Input::kTyped, "four", [](const Scene& s) { EXPECT_EQ(s.sprite->GetCustomString(3), "four"); }, "<d>",
         Invalid::kTaken, [](const Scene& s) { EXPECT_EQ(s.sprite->GetCustomString(3), "<d>"); }},
    };
    // The custom strings "grüß €" and "<d>" and the long name are the last values of their rows,
    // so they are what the save below has to write and read back.
    Drive(scene.sprite, rows);
    SaveReopenAndShowEach();
}

// ---- texts ----

TEST_F(PageValueTableTest, EveryTextProperty)
{
    const std::uint32_t id = scene.text->GetEngineId();
    // Asks the engine afresh at each call, so the same check can run for the valid and the invalid
    // text and see the current string.
    const auto string = [id] { return TakeEngineText(E::GetTextString(id)); };
    // The typed text for "Text" is a backslash followed by n, four characters in all, and the
    // engine must hold a, a line break and b. The limits differ from the sprite's: a depth of -5
    // becomes 0 here, not 1, and an alpha of 99999999999 becomes 255. "Angle" is read back from
    // character 0, as the engine getter works per character.
    const std::vector<Row> rows = {
        {"Text ID", Input::kDisabled, "", nullptr, "", Invalid::kRefused, nullptr},
        {"Name", Input::kTyped, "title", [](const Scene& s) { EXPECT_EQ(s.text->GetName(), "title"); }, "",
         Invalid::kTaken, [](const Scene& s) { EXPECT_EQ(s.text->GetName(), ""); }},
        {"Text", Input::kTyped, "a\\nb", [string](const Scene&) { EXPECT_EQ(string(), "a\nb"); },
         wxString::FromUTF8(kLongJunk), Invalid::kTaken, [string](const Scene&) { EXPECT_EQ(string(), kLongJunk); }},
        {"Font", Input::kChoice, "-1", [](const Scene& s) { EXPECT_EQ(s.text->GetFont(), -1); }, "",
         Invalid::kRefused, nullptr},
        {"Position.X", Input::kTyped, "70", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetTextX(id), 70); }, "seven",
         Invalid::kRefused, nullptr},
        {"Position.Y", Input::kTyped, "80", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetTextY(id), 80); }, "-80",
         Invalid::kTaken, [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetTextY(id), -80); }},
        {"Size", Input::kTyped, "20", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetTextSize(id), 20); },
         "99999999999", Invalid::kTaken,
         [id](const Scene&) { EXPECT_LE(E::GetTextSize(id), 1.0e6f) << "the engine's own limit"; }},
        {"Depth", Input::kTyped, "30", [id](const Scene&) { EXPECT_EQ(E::GetTextDepth(id), 30); }, "-5",
         Invalid::kTaken, [id](const Scene&) { EXPECT_EQ(E::GetTextDepth(id), 0); }},
        {"Angle", Input::kTyped, "12.5", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetTextCharAngle(id, 0), 12.5f); },
         "nan", Invalid::kRefused, nullptr},
        {"Alignment", Input::kChoice, "1", [](const Scene& s) { EXPECT_EQ(s.text->GetAlignment(), 1); }, "",
         Invalid::kRefused, nullptr},
        {"Colour", Input::kTyped, "(1,2,3)", [id](const Scene&) { EXPECT_EQ(E::GetTextColorGreen(id), 2u); }, "(1,2",
         Invalid::kRefused, nullptr},
        {"Alpha", Input::kTyped, "30", [id](const Scene&) { EXPECT_EQ(E::GetTextColorAlpha(id), 30u); },
         "99999999999", Invalid::kTaken, [id](const Scene&) { EXPECT_EQ(E::GetTextColorAlpha(id), 255u); }},
        {"Fix To Screen", Input::kChoice, "true", [](const Scene& s) { EXPECT_TRUE(s.text->GetFixToScreen()); }, "",
         Invalid::kRefused, nullptr},
        {"A", Input::kTyped, "a", [](const Scene& s) { EXPECT_EQ(s.text->GetCustomString(0), "a"); }, "-1",
         Invalid::kTaken, [](const Scene& s) { EXPECT_EQ(s.text->GetCustomString(0), "-1"); }},
        {"B", Input::kTyped, "b", [](const Scene& s) { EXPECT_EQ(s.text->GetCustomString(1), "b"); }, "nan",
         Invalid::kTaken, [](const Scene& s) { EXPECT_EQ(s.text->GetCustomString(1), "nan"); }},
        {"C", Input::kTyped, "c", [](const Scene& s) { EXPECT_EQ(s.text->GetCustomString(2), "c"); },
         wxString::FromUTF8(kLongJunk), Invalid::kTaken,
         [](const Scene& s) { EXPECT_EQ(s.text->GetCustomString(2), kLongJunk); }},
        {"D", Input::kTyped, "d", [](const Scene& s) { EXPECT_EQ(s.text->GetCustomString(3), "d"); }, "",
         Invalid::kTaken, [](const Scene& s) { EXPECT_EQ(s.text->GetCustomString(3), ""); }},
    };
    // The invalid texts of "A" and "B" are "-1" and "nan". Both are ordinary strings for a text
    // property and must arrive unchanged, although number properties refuse "nan".
    Drive(scene.text, rows);
    SaveReopenAndShowEach();
}

// ---- edit boxes ----

TEST_F(PageValueTableTest, EveryEditBoxProperty)
{
    // Used for the text, position and size rows, which read the engine. The other rows go through
    // the entity's own getters.
    const std::uint32_t id = scene.box->GetEngineId();
    const auto box = [](const Scene& s) { return s.box; };
    // Positions take whole numbers, so "1.5" is refused. "Border Size" has no lower limit and
    // keeps -2, while "Border Alpha" turns 300 into 255 and "Maximum Characters" stops at the
    // largest int. "Background Colour" has to stay ahead of "Background Alpha", whose check looks
    // at the colour again.
    const std::vector<Row> rows = {
        {"Edit Box ID", Input::kDisabled, "", nullptr, "", Invalid::kRefused, nullptr},
        {"Name", Input::kTyped, "entry", [](const Scene& s) { EXPECT_EQ(s.box->GetName(), "entry"); },
         wxString::FromUTF8(kLongJunk), Invalid::kTaken,
         [](const Scene& s) { EXPECT_EQ(s.box->GetName(), kLongJunk); }},
        {"Text", Input::kTyped, "x\\ny",
         [id](const Scene&) { EXPECT_EQ(TakeEngineText(E::GetEditBoxText(id)), "x\ny"); }, "", Invalid::kTaken,
         [id](const Scene&) { EXPECT_EQ(TakeEngineText(E::GetEditBoxText(id)), ""); }},
        {"Position.X", Input::kTyped, "15", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetEditBoxX(id), 15); }, "1.5",
         Invalid::kRefused, nullptr},
        {"Position.Y", Input::kTyped, "25", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetEditBoxY(id), 25); }, "nan",
         Invalid::kRefused, nullptr},
        {"Size.X", Input::kTyped, "200", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetEditBoxWidth(id), 200); },
         "-200", Invalid::kTaken, [id](const Scene&) { EXPECT_TRUE(std::isfinite(E::GetEditBoxWidth(id))); }},
        {"Size.Y", Input::kTyped, "40", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetEditBoxHeight(id), 40); },
         "99999999999", Invalid::kTaken,
         [id](const Scene&) { EXPECT_TRUE(std::isfinite(E::GetEditBoxHeight(id))); }},
        {"Depth", Input::kTyped, "50", [box](const Scene& s) { EXPECT_EQ(box(s)->GetDepth(), 50); }, "99999999999",
         Invalid::kTaken, [box](const Scene& s) { EXPECT_EQ(box(s)->GetDepth(), 10000); }},
        {"Text Size", Input::kTyped, "14", [box](const Scene& s) { EXPECT_FLOAT_EQ(box(s)->GetTextSize(), 14); },
         "abc", Invalid::kRefused, nullptr},
        {"Text Colour", Input::kTyped, "(1,2,3)", [box](const Scene& s) { EXPECT_EQ(box(s)->GetTextGreen(), 2); },
         "bleu", Invalid::kRefused, nullptr},
        {"Background Colour", Input::kTyped, "(4,5,6)",
         [box](const Scene& s) { EXPECT_EQ(box(s)->GetBackgroundBlue(), 6); }, "(-4,5,6)", Invalid::kRefused,
         nullptr},
        {"Background Alpha", Input::kTyped, "10",
         [box](const Scene& s) { EXPECT_EQ(box(s)->GetBackgroundAlpha(), 10); }, "-7", Invalid::kTaken,
         [box](const Scene& s) {
             // -7 is clamped to 0. The blue value of 6 was set by the "Background Colour" row
             // before, so the second line shows that an alpha edit leaves the colour channels
             // alone.
             EXPECT_EQ(box(s)->GetBackgroundAlpha(), 0);
             EXPECT_EQ(box(s)->GetBackgroundBlue(), 6);
         }},
        {"Border Colour", Input::kTyped, "(7,8,9)", [box](const Scene& s) { EXPECT_EQ(box(s)->GetBorderRed(), 7); },
         "()", Invalid::kRefused, nullptr},
        {"Border Alpha", Input::kTyped, "11", [box](const Scene& s) { EXPECT_EQ(box(s)->GetBorderAlpha(), 11); },
         "300", Invalid::kTaken, [box](const Scene& s) { EXPECT_EQ(box(s)->GetBorderAlpha(), 255); }},
        {"Border Size", Input::kTyped, "3", [box](const Scene& s) { EXPECT_FLOAT_EQ(box(s)->GetBorderSize(), 3); },
         "-2", Invalid::kTaken, [box](const Scene& s) { EXPECT_FLOAT_EQ(box(s)->GetBorderSize(), -2); }},
        {"Maximum Characters", Input::kTyped, "12",
         [box](const Scene& s) { EXPECT_EQ(box(s)->GetMaxCharacters(), 12); }, "99999999999", Invalid::kTaken,
         [box](const Scene& s) { EXPECT_EQ(box(s)->GetMaxCharacters(), std::numeric_limits<int>::max()); }},
        {"Maximum Lines", Input::kTyped, "3", [box](const Scene& s) { EXPECT_EQ(box(s)->GetMaxLines(), 3); }, "3x",
         Invalid::kRefused, nullptr},
        {"Multi Line", Input::kChoice, "true", [box](const Scene& s) { EXPECT_TRUE(box(s)->GetMultiLine()); }, "",
         Invalid::kRefused, nullptr},
        {"Password", Input::kChoice, "true", [box](const Scene& s) { EXPECT_TRUE(box(s)->GetPasswordMode()); }, "",
         Invalid::kRefused, nullptr},
        {"Cursor Colour", Input::kTyped, "(12,13,14)",
         [box](const Scene& s) { EXPECT_EQ(box(s)->GetCursorBlue(), 14); }, "nan", Invalid::kRefused, nullptr},
        {"Cursor Width", Input::kTyped, "4", [box](const Scene& s) { EXPECT_FLOAT_EQ(box(s)->GetCursorWidth(), 4); },
         "four", Invalid::kRefused, nullptr},
        {"Wrap Mode", Input::kChoice, "true", [box](const Scene& s) { EXPECT_TRUE(box(s)->GetCursorWrap()); }, "",
         Invalid::kRefused, nullptr},
        {"Fix To Screen", Input::kChoice, "true", [box](const Scene& s) { EXPECT_TRUE(box(s)->GetFixToScreen()); },
         "", Invalid::kRefused, nullptr},
        {"A", Input::kTyped, "a", [box](const Scene& s) { EXPECT_EQ(box(s)->GetCustomString(0), "a"); }, "nan",
         Invalid::kTaken, [box](const Scene& s) { EXPECT_EQ(box(s)->GetCustomString(0), "nan"); }},
        {"B", Input::kTyped, "b", [box](const Scene& s) { EXPECT_EQ(box(s)->GetCustomString(1), "b"); }, "-1",
         Invalid::kTaken, [box](const Scene& s) { EXPECT_EQ(box(s)->GetCustomString(1), "-1"); }},
        {"C", Input::kTyped, "c", [box](const Scene& s) { EXPECT_EQ(box(s)->GetCustomString(2), "c"); }, "",
         Invalid::kTaken, [box](const Scene& s) { EXPECT_EQ(box(s)->GetCustomString(2), ""); }},
        {"D", Input::kTyped, "d", [box](const Scene& s) { EXPECT_EQ(box(s)->GetCustomString(3), "d"); },
         wxString::FromUTF8(kLongJunk), Invalid::kTaken,
         [box](const Scene& s) { EXPECT_EQ(box(s)->GetCustomString(3), kLongJunk); }},
    };
    Drive(scene.box, rows);
    // Here the name and custom string D still hold the long text, and custom string C is empty.
    SaveReopenAndShowEach();
}

// ---- virtual buttons ----

TEST_F(PageValueTableTest, EveryVirtualButtonProperty)
{
    // The button's position, size, visibility and colour are read with the engine's sprite
    // getters, so this id has to be one that those getters accept.
    const std::uint32_t id = scene.button->GetEngineId();
    // The two image rows end at "Default" both times: first the chooser restores the default
    // image, then a typed path must not replace it. For "Position.Y" the check just asks for less
    // than -1.0e9, which the smallest int, about -2.1e9, meets.
    const std::vector<Row> rows = {
        {"Button Name", Input::kTyped, "fire", [](const Scene& s) { EXPECT_EQ(s.button->GetName(), "fire"); }, "",
         Invalid::kTaken, [](const Scene& s) { EXPECT_EQ(s.button->GetName(), ""); }},
        {"Position.X", Input::kTyped, "30", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetSpriteX(id), 30); }, "x",
         Invalid::kRefused, nullptr},
        {"Position.Y", Input::kTyped, "40", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetSpriteY(id), 40); },
         "-99999999999", Invalid::kTaken, [id](const Scene&) { EXPECT_LT(E::GetSpriteY(id), -1.0e9f); }},
        {"Size.X", Input::kTyped, "120", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetSpriteWidth(id), 120); }, "nan",
         Invalid::kRefused, nullptr},
        {"Size.Y", Input::kTyped, "48", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetSpriteHeight(id), 48); }, "-48",
         Invalid::kTaken, [id](const Scene&) { EXPECT_TRUE(std::isfinite(E::GetSpriteHeight(id))); }},
        {"Visible", Input::kChoice, "false", [id](const Scene&) { EXPECT_EQ(E::GetSpriteVisible(id), 0); }, "",
         Invalid::kRefused, nullptr},
        {"Colour", Input::kTyped, "(20,40,60)", [id](const Scene&) { EXPECT_EQ(E::GetSpriteColorGreen(id), 40); },
         "junk", Invalid::kRefused, nullptr},
        {"Alpha", Input::kTyped, "200", [id](const Scene&) { EXPECT_EQ(E::GetSpriteColorAlpha(id), 200); }, "-1",
         Invalid::kTaken, [id](const Scene&) { EXPECT_EQ(E::GetSpriteColorAlpha(id), 0); }},
        {"Text", Input::kTyped, "Go", [](const Scene& s) { EXPECT_EQ(s.button->GetText(), "Go"); },
         wxString::FromUTF8(kLongJunk), Invalid::kTaken,
         [](const Scene& s) { EXPECT_EQ(s.button->GetText(), kLongJunk); }},
        {"Image Down", Input::kDialog, "", [](const Scene& s) { EXPECT_EQ(s.button->GetImageDown(), "Default"); },
         "typed.png", Invalid::kTaken, [](const Scene& s) { EXPECT_EQ(s.button->GetImageDown(), "Default"); }},
        {"Image Up", Input::kDialog, "", [](const Scene& s) { EXPECT_EQ(s.button->GetImageUp(), "Default"); },
         "../../etc/passwd", Invalid::kTaken,
         [](const Scene& s) { EXPECT_EQ(s.button->GetImageUp(), "Default"); }},
        {"On Tap", Input::kChoice, "3", [](const Scene& s) { EXPECT_EQ(s.button->GetGotoScene(), 3); }, "",
         Invalid::kRefused, nullptr},
    };
    Drive(scene.button, rows);
    // The button is saved with an empty name and the long caption, its last taken values.
    SaveReopenAndShowEach();
}

// ---- particles ----

TEST_F(PageValueTableTest, EveryParticlesProperty)
{
    // Read by the rows whose value the engine reports back; the start zone, range and key rows ask
    // the entity instead.
    const std::uint32_t id = scene.particles->GetEngineId();
    const auto p = [](const Scene& s) { return s.particles; };
    // The refused numbers include near misses: "6O" ends in a letter, "2 0" has a space inside,
    // "--3" has two signs, and "Face Direction" gets an empty text, which a string property would
    // take. Engine limits show in "Life", where -3 must end above 0, and in "Frequency", where -5
    // becomes 0. The range rows are not ordered against each other: a velocity maximum of -4
    // stands beside a minimum of 2.
    const std::vector<Row> rows = {
        {"Particle Name", Input::kTyped, "sparks", [p](const Scene& s) { EXPECT_EQ(p(s)->GetName(), "sparks"); },
         "", Invalid::kTaken, [p](const Scene& s) { EXPECT_EQ(p(s)->GetName(), ""); }},
        {"Position.X", Input::kTyped, "60", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetParticlesX(id), 60); }, "6O",
         Invalid::kRefused, nullptr},
        {"Position.Y", Input::kTyped, "70", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetParticlesY(id), 70); }, "-70",
         Invalid::kTaken, [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetParticlesY(id), -70); }},
        {"Size", Input::kTyped, "12.5", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetParticlesSize(id), 12.5f); },
         "nan", Invalid::kRefused, nullptr},
        {"Depth", Input::kTyped, "40", [id](const Scene&) { EXPECT_EQ(E::GetParticlesDepth(id), 40); }, "15000",
         Invalid::kTaken, [id](const Scene&) { EXPECT_EQ(E::GetParticlesDepth(id), 10000); }},
        {"Visible", Input::kChoice, "false", [id](const Scene&) { EXPECT_EQ(E::GetParticlesVisible(id), 0); }, "",
         Invalid::kRefused, nullptr},
        {"Fix To Screen", Input::kChoice, "true", [p](const Scene& s) { EXPECT_TRUE(p(s)->GetFixToScreen()); }, "",
         Invalid::kRefused, nullptr},
        {"Life", Input::kTyped, "2.5", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetParticlesLife(id), 2.5f); }, "-3",
         Invalid::kTaken, [id](const Scene&) { EXPECT_GT(E::GetParticlesLife(id), 0) << "the engine's limit"; }},
        {"Max", Input::kTyped, "250", [p](const Scene& s) { EXPECT_EQ(p(s)->GetMax(), 250); }, "many",
         Invalid::kRefused, nullptr},
        {"Frequency", Input::kTyped, "80", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetParticlesFrequency(id), 80); },
         "-5", Invalid::kTaken, [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetParticlesFrequency(id), 0); }},
        {"Image", Input::kDialog, "", [p](const Scene& s) { EXPECT_EQ(p(s)->GetParticleImage(), "Default"); },
         "junk.png", Invalid::kTaken, [p](const Scene& s) { EXPECT_EQ(p(s)->GetParticleImage(), "Default"); }},
        {"Angle", Input::kTyped, "45", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetParticlesAngle(id), 45); }, "inf",
         Invalid::kRefused, nullptr},
        {"Direction.X", Input::kTyped, "3", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetParticlesDirectionX(id), 3); },
         "three", Invalid::kRefused, nullptr},
        {"Direction.Y", Input::kTyped, "-7", [id](const Scene&) { EXPECT_FLOAT_EQ(E::GetParticlesDirectionY(id), -7); },
         "99999999999", Invalid::kTaken,
         [id](const Scene&) { EXPECT_TRUE(std::isfinite(E::GetParticlesDirectionY(id))); }},
        {"Face Direction", Input::kTyped, "1", [p](const Scene& s) { EXPECT_EQ(p(s)->GetFaceDirection(), 1); }, "",
         Invalid::kRefused, nullptr},
        {"Rotation Range.X", Input::kTyped, "-2", [p](const Scene& s) { EXPECT_EQ(p(s)->GetRotationRangeFirst(), -2); },
         "nan", Invalid::kRefused, nullptr},
        {"Rotation Range.Y", Input::kTyped, "3", [p](const Scene& s) { EXPECT_EQ(p(s)->GetRotationRangeSecond(), 3); },
         "--3", Invalid::kRefused, nullptr},
        {"Start Zone A.X", Input::kTyped, "-20", [p](const Scene& s) { EXPECT_EQ(p(s)->GetStartZoneX1(), -20); },
         "a", Invalid::kRefused, nullptr},
        {"Start Zone A.Y", Input::kTyped, "-10", [p](const Scene& s) { EXPECT_EQ(p(s)->GetStartZoneY1(), -10); },
         "-99999999999", Invalid::kTaken,
         [p](const Scene& s) { EXPECT_EQ(p(s)->GetStartZoneY1(), std::numeric_limits<int>::min()); }},
        {"Start Zone B.X", Input::kTyped, "20", [p](const Scene& s) { EXPECT_EQ(p(s)->GetStartZoneX2(), 20); }, "2 0",
         Invalid::kRefused, nullptr},
        {"Start Zone B.Y", Input::kTyped, "10", [p](const Scene& s) { EXPECT_EQ(p(s)->GetStartZoneY2(), 10); },
         "99999999999", Invalid::kTaken,
         [p](const Scene& s) { EXPECT_EQ(p(s)->GetStartZoneY2(), std::numeric_limits<int>::max()); }},
        {"Velocity Range.X", Input::kTyped, "2", [p](const Scene& s) { EXPECT_EQ(p(s)->GetVelocityMinimum(), 2); },
         "nan", Invalid::kRefused, nullptr},
        {"Velocity Range.Y", Input::kTyped, "4", [p](const Scene& s) { EXPECT_EQ(p(s)->GetVelocityMaximum(), 4); },
         "-4", Invalid::kTaken, [p](const Scene& s) { EXPECT_EQ(p(s)->GetVelocityMaximum(), -4); }},
        {"Transparency Mode", Input::kTyped, "2", [p](const Scene& s) { EXPECT_EQ(p(s)->GetTransparency(), 2); },
         "99999999999", Invalid::kTaken,
         [p](const Scene& s) { EXPECT_EQ(p(s)->GetTransparency(), std::numeric_limits<int>::max()); }},
        {"Colour keys", Input::kDialog, "", [p](const Scene& s) { EXPECT_EQ(p(s)->GetColourKeyCount(), 1u); },
         "junk", Invalid::kTaken, [p](const Scene& s) { EXPECT_EQ(p(s)->GetColourKeyCount(), 1u); }},
        {"Scale keys", Input::kDialog, "", [p](const Scene& s) { EXPECT_EQ(p(s)->GetScaleKeyCount(), 1u); }, "-1",
         Invalid::kTaken, [p](const Scene& s) { EXPECT_EQ(p(s)->GetScaleKeyCount(), 1u); }},
        {"Forces", Input::kDialog, "", [p](const Scene& s) { EXPECT_EQ(p(s)->GetForceCount(), 1u); }, "nan",
         Invalid::kTaken, [p](const Scene& s) { EXPECT_EQ(p(s)->GetForceCount(), 1u); }},
    };
    // The key rows come last and expect a count of 1 after both passes, so text put into the
    // property must neither add a key nor clear the table.
    Drive(scene.particles, rows);
    SaveReopenAndShowEach();
}

// ---- the switch every page has outside the base resolution ----

TEST_F(PageValueTableTest, EveryPagesDynamicResSwitch)
{
    // Has to come before the pages are shown, since the switch is meant for resolutions other than
    // the base one.
    ShowResolution(640, 480);
    for (cEntity* entity : std::vector<cEntity*>{scene.sprite, scene.text, scene.box, scene.button, scene.particles}) {
        SCOPED_TRACE(entity->GetKindName());
        // Built inside the loop because its check captures the current entity. The Scene argument
        // is not used, as the same row serves all five kinds.
        const Row row = {"Dynamic Res.", Input::kChoice, "false",
                         [entity](const Scene&) {
                             // The switch is turned off once, while 640 by 480 is shown, but 800
                             // by 600 is checked too: the choice applies to the entity and not
                             // just to the resolution on screen.
                             EXPECT_FALSE(entity->GetAutoLayout(640, 480));
                             EXPECT_FALSE(entity->GetAutoLayout(800, 600));
                         },
                         "", Invalid::kRefused, nullptr};
        Show(entity);
        // The property may exist on the page and still be hidden, so finding it by name does not
        // prove that the user can reach it.
        EXPECT_FALSE(Prop("Dynamic Res.")->HasFlag(wxPG_PROP_HIDDEN));
        // Enter is called directly instead of through Drive, so that the page is shown once and
        // the hidden flag can be checked before the first edit.
        Enter(row, row.valid, true);
        row.validCheck(scene);
        Enter(row, row.invalid, false);
        // The refused value must leave the switch off, so the same check holds a second time.
        row.validCheck(scene);
    }
    SaveReopenAndShowEach();
    // Goes through the manager because these are the entities read back from the saved project. A
    // false answer now comes from the file, not from the edit made above.
    for (const auto& entity : manager().GetCurrentScene()->entities)
        EXPECT_FALSE(entity->GetAutoLayout(640, 480)) << entity->GetKindName() << ": the manual layout was saved";
}

}  // namespace
