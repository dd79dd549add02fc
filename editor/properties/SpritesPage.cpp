// The "Sprites" page: its 33 properties and its refresh. Most values are
// read from the sprite's engine object; the physics, animation, flip,
// name, image and custom-string values from the entity.

#include <map>

#include <wx/propgrid/advprops.h>

#include "editor/EditorState.h"
#include "editor/project/ProjectSettings.h"
#include "editor/properties/DialogStringPropertyEx.h"
#include "editor/properties/PageValues.h"
#include "editor/properties/PropertyPage.h"
#include "editor/properties/PropertyWrappers.h"
#include "editor/scene/EntitySprite.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace {

const char* const kBulletHelp =
    "Set this to true if the sprite is likely to be moving very fast, like a bullet, as it will then be checked more "
    "thoroughly for collision with other dynamic sprites, using this unnecessarily will affect performance.";
const char* const kSensorHelp =
    "Set this to 1 to make the sprite a sensor object. Physics sensors detect collisions and contacts but do not "
    "respond to them, they also do not affect anything that hits them. Their only purpose is to detect collisions.";
const char* const kFixHelp =
    "When true does not get affected by scrolling. Only operates when running your project inside ZNT";

// The order the handlers address the properties in.
const char* const kSpritePositions[] = {
    "Position",    "Size",           "Scale",      "Angle",     "Depth",           "Colour",   "Visible",
    "Flip Horizontal", "Alpha",      "Physics",    "Type",      "Sprite Name",     "Dynamic Res.",
    "Flip Vertical", "Image Name",   "Mass",       "Centre of Mass", "Can Rotate", "Is Bullet", "Is Sensor",
    "Angular Damping", "Damping",    "Friction",   "Restitution", "Fix To Screen", "Set",      "Play",
    "Loop",        "Anim Speed",     "A",          "B",         "C",               "D"};

// Each choice's value is its position in names, so "Polygon", "Circle", "Box" become 0, 1, 2.
// Reordering the names therefore changes what a stored number means. The new property has no owner
// until the caller appends it to a grid.
wxEnumPropertyEx* MakeChoice(const wxString& label, const std::vector<wxString>& names, int value)
{
    wxArrayString labels;
    wxArrayInt values;
    for (size_t i = 0; i < names.size(); ++i) {
        labels.Add(names[i]);
        values.Add(static_cast<int>(i));
    }
    return new wxEnumPropertyEx(label, wxPG_LABEL, labels, values, value);
}

}  // namespace

// The callbacks capture a bare this, so the page object must outlive whatever stores them.
void cPropertyPage::AddSpritesPage()
{
    AddPropertyPage([this](PropertyPageInfo* page) { BuildSpritesPage(page); },
                    [this](PropertyPageInfo* page, bool enable) { RefreshSpritesPage(page, enable); },
                    [this](PropertyPageInfo* page, wxPropertyGridEvent& event) { OnSpritesChanged(page, event); });
}

// Builds the page in two orders at once: the grid, enableList and readOnly follow the order of the
// calls below, while page->properties follows kSpritePositions. Moving a property on screen means
// moving its call; the table must stay as it is for handlers that go by position.
void cPropertyPage::BuildSpritesPage(PropertyPageInfo* page)
{
    page->name = "Sprites";
    page->properties.clear();
    page->gridPage = AddPage("Sprites");
    wxPropertyGridPage* grid = page->gridPage;

    // Links the two orders, and is needed only while building. Names must be unique, as a second
    // property with the same name would replace the first.
    std::map<wxString, wxPGProperty*> byName;
    // Both lists grow together, so entry i of readOnly always describes entry i of enableList. A
    // property appended without this call would be missing from both and from byName.
    auto enter = [&](wxPGProperty* property, bool readOnly = false) {
        page->enableList.push_back(property);
        page->readOnly.push_back(readOnly);
        byName[property->GetName()] = property;
    };

    AddCategory(grid, "ID");
    enter(AddStringProperty(grid, "Sprite Name", "Name for the sprite", "name"));
    wxPGProperty* imageName = AddStringProperty(grid, "Image Name", "Image for the sprite", wxString());
    // Disabled at once and also entered as read-only, so the page's lists record that this one is
    // not for editing.
    imageName->Enable(false);
    enter(imageName, true);

    AddCategory(grid, "Position");
    enter(AddDynamicResProperty(grid));
    enter(AddSizeProperty(grid, "Position", "Position of the sprite", wxSize(0, 0)));
    enter(AddSizeProperty(grid, "Size", "Size of the sprite", wxSize(100, 100)));
    enter(AddSizeProperty(grid, "Scale", "Scale of the sprite", wxSize(100, 100)));
    enter(AddFloatProperty(grid, "Angle", "Rotation angle for the sprite", 0.0f));

    AddCategory(grid, "General");
    enter(AddIntProperty(grid, "Depth", "Depth for the sprite", 10));
    enter(AddBoolProperty(grid, "Visible", "Sprite visibility", true));
    enter(AddBoolProperty(grid, "Flip Horizontal", "Sprite horizontal flip state", false));
    enter(AddBoolProperty(grid, "Flip Vertical", "Sprite vertical flip state", false));
    enter(AppendWithHelp(grid, new wxColourPropertyEx("Colour", wxPG_LABEL, wxColour(255, 255, 255)), wxString()));
    enter(AddIntProperty(grid, "Alpha", "Alpha colour for the sprite", 255));

    AddCategory(grid, "Physics/Collision");
    enter(AddBoolProperty(grid, "Physics", "Physics enabled state", false));
    enter(AppendWithHelp(grid, MakeChoice("Type", {"Polygon", "Circle", "Box", "No Shape"}, 80), wxString()));
    enter(AddFloatProperty(grid, "Mass", "Mass for the sprite", 0.0f));
    enter(AddSizeProperty(grid, "Centre of Mass", "Centre of mass of the sprite", wxSize(0, 0)));
    enter(AddBoolProperty(grid, "Can Rotate", "Whether the physics simulation can rotate the sprite", true));
    enter(AddBoolProperty(grid, "Is Bullet", kBulletHelp, false));
    enter(AddBoolProperty(grid, "Is Sensor", kSensorHelp, false));
    enter(AddFloatProperty(grid, "Angular Damping", "Angular damping for the sprite", 0.0f));
    enter(AddFloatProperty(grid, "Damping", "Linear damping for the sprite", 0.0f));
    enter(AddFloatProperty(grid, "Friction", "Friction for the sprite", 0.0f));
    enter(AddFloatProperty(grid, "Restitution", "Restitution for the sprite", 0.0f));

    AddCategory(grid, "Misc.");
    enter(AddBoolProperty(grid, "Fix To Screen", kFixHelp, false));

    AddCategory(grid, "Animation");
    // Kept in a variable because animationProperty needs it below. The three names are
    // placeholders until a refresh replaces them with the sprite's own animations.
    wxPGProperty* set =
        AppendWithHelp(grid, MakeChoice("Set", {"Animation 1", "Animation 2", "Animation 3"}, 80), wxString());
    enter(set);
    enter(AddBoolProperty(grid, "Play", "Whether the animation should play", true));
    enter(AddBoolProperty(grid, "Loop", "Whether the animation should loop", true));
    enter(AddFloatProperty(grid, "Anim Speed", "Animation speed", 10.0f));

    AddCategory(grid, "Custom");
    enter(AddStringProperty(grid, "A", "Custom String A", wxString()));
    enter(AddStringProperty(grid, "B", "Custom String B", wxString()));
    enter(AddStringProperty(grid, "C", "Custom String C", wxString()));
    enter(AddStringProperty(grid, "D", "Custom String D", wxString()));

    // Gives the handlers' numbering: "Position" is 0, "Size" 1 and so on to "D" at 32. A table
    // name with no property entered under it makes at() throw std::out_of_range, so names must
    // match in both places.
    for (const char* name : kSpritePositions)
        page->properties.push_back(byName.at(name));
    animationProperty = set;
}

// Shows neutral values in every property except "Set", whose choices and selection stay. It also
// leaves shownEntity alone, so coming back to the same sprite need not rebuild that list.
void cPropertyPage::ClearSpritesPage(PropertyPageInfo* page)
{
    auto at = [&](const char* name) { return PropertyAt(page, FindPropertyIndex(name)); };
    for (const char* name : {"Position", "Size", "Scale", "Centre of Mass"})
        ShowValue(at(name), PageValues::PairValue(0, 0));
    // The literals choose the variant's type: 0.0 makes a double for the float properties, 0L a
    // long for integers and choices. The type must fit the property, as its checks compare type
    // names.
    for (const char* name : {"Angle", "Mass", "Angular Damping", "Damping", "Friction", "Restitution", "Anim Speed"})
        ShowValue(at(name), wxVariant(0.0));
    ShowValue(at("Depth"), wxVariant(0L));
    ShowValue(at("Colour"), PageValues::ColourValue(0, 0, 0));
    // Alpha, like "Can Rotate" below, goes back to the value it was built with rather than to zero
    // or false.
    ShowValue(at("Alpha"), wxVariant(255L));
    // 0 is the position of "Polygon" in the choice list.
    ShowValue(at("Type"), wxVariant(0L));
    for (const char* name : {"Visible", "Flip Horizontal", "Flip Vertical", "Physics", "Dynamic Res.",
                             "Fix To Screen", "Play", "Loop", "Is Bullet", "Is Sensor"})
        ShowValue(at(name), wxVariant(false));
    ShowValue(at("Can Rotate"), wxVariant(true));
    for (const char* name : {"Sprite Name", "Image Name", "A", "B", "C", "D"})
        ShowValue(at(name), wxVariant(wxString()));
    ShowDynamicResFor(at("Dynamic Res."));
}

void cPropertyPage::RefreshSpritesPage(PropertyPageInfo* page, bool enable)
{
    // Comes before the keyboard test, so a page being disabled is cleared even while the user is
    // typing.
    if (!enable) {
        ClearSpritesPage(page);
        return;
    }
    // While the interface holds the keyboard nothing is written, so a refresh cannot replace a
    // value that is being edited.
    if (uiHasKeyboard)
        return;
    // Gives null both for no selection and for an entity of another type; the page then keeps what
    // it shows.
    auto* sprite = dynamic_cast<cEntitySprite*>(GetSelectedSceneEntity());
    if (!sprite)
        return;
    auto at = [&](const char* name) { return PropertyAt(page, FindPropertyIndex(name)); };
    const std::uint32_t id = sprite->GetEngineId();
    const std::uint32_t image = E::GetSpriteImageID(id);
    // The flag stays set until the animation list has really been rebuilt further down. Comparing
    // addresses alone there would lose the change if the list property were not ready.
    if (sprite != shownEntity) {
        shownEntityChanged = true;
        shownEntity = sprite;
    }

    // The grid's pairs hold whole numbers, so the engine's values are reduced to int first. Width
    // and height are read once and serve both "Scale" and "Size", which keeps the two consistent.
    const int x = PageValues::Truncate(E::GetSpriteX(id));
    const int y = PageValues::Truncate(E::GetSpriteY(id));
    const int w = PageValues::Truncate(E::GetSpriteWidth(id));
    const int h = PageValues::Truncate(E::GetSpriteHeight(id));
    // These two flags decide together: only an automatic layout seen at another than the base
    // resolution locks the placement properties below. With the base resolution shown they are
    // left as they are.
    const bool automatic = sprite->GetAutoLayout(ProjectSettings::width, ProjectSettings::height);
    const bool base = IsBaseResolutionShown();

    ShowValue(at("Position"), PageValues::PairValue(x, y));
    const unsigned imageWidth = static_cast<unsigned>(E::GetImageWidth(image));
    const unsigned imageHeight = static_cast<unsigned>(E::GetImageHeight(image));
    // Scale is not read from the engine but worked out from the sprite's shown size against its
    // image's size, each axis by itself, so it follows any change of either.
    ShowValue(at("Scale"),
              PageValues::PairValue(PageValues::ScalePercent(w, imageWidth), PageValues::ScalePercent(h, imageHeight)));
    ShowValue(at("Size"), PageValues::PairValue(w, h));
    ShowValue(at("Angle"), wxVariant(double(E::GetSpriteAngle(id))));
    ShowValue(at("Depth"), wxVariant(long(sprite->GetDepth())));
    ShowValue(at("Colour"),
              PageValues::ColourValue(E::GetSpriteColorRed(id), E::GetSpriteColorGreen(id), E::GetSpriteColorBlue(id)));
    ShowValue(at("Visible"), wxVariant(E::GetSpriteVisible(id) != 0));
    ShowValue(at("Flip Horizontal"), wxVariant(sprite->GetFlipHorizontal()));
    ShowValue(at("Alpha"), wxVariant(long(E::GetSpriteColorAlpha(id))));
    ShowValue(at("Physics"), wxVariant(sprite->GetPhysicsEnabled()));
    ShowValue(at("Type"), wxVariant(long(sprite->GetPhysicsType())));
    // The name is left alone while a change is being handled; the other values are written
    // regardless.
    if (!IsChanging())
        ShowValue(at("Sprite Name"), wxVariant(wxString::FromUTF8(sprite->GetName())));
    wxPGProperty* dynamicRes = at("Dynamic Res.");
    ShowDynamicResFor(dynamicRes);
    // At the base resolution the sprite's own automatic flag is not shown; the property keeps what
    // ShowDynamicResFor left in it.
    if (!base)
        ShowValue(dynamicRes, wxVariant(automatic));
    ShowValue(at("Flip Vertical"), wxVariant(sprite->GetFlipVertical()));
    ShowValue(at("Image Name"), wxVariant(PageValues::ImageFileName(sprite->GetImageName())));
    // An automatic layout follows the base layout: it is not placed here.
    if (automatic && !base)
        for (const char* name : {"Position", "Size", "Scale"})
            EnableProperty(at(name), false);
    ShowValue(at("Fix To Screen"), wxVariant(sprite->GetFixToScreen()));

    // Rebuilding only for a newly shown sprite avoids tearing the choices down on every refresh. A
    // sprite whose animations change while it stays shown keeps the old list.
    if (shownEntityChanged && animationProperty) {
        shownEntityChanged = false;
        // The rebuild leaves the value as it was: the same position, or none.
        const wxVariant kept = animationProperty->GetValue();
        // Runs from the last choice to the first so the remaining indices do not shift: three
        // choices go as 2, 1, 0. The index is signed so that an empty list starts at -1 and the
        // loop is skipped. Deleting a choice can alter the property's value, which is why it was
        // copied first.
        for (int i = static_cast<int>(animationProperty->GetChoices().GetCount()) - 1; i >= 0; --i)
            animationProperty->DeleteChoice(i);
        // Each choice's value equals the animation's index, so the selection can be used directly
        // to ask the sprite about that animation.
        for (unsigned i = 0; i < sprite->GetAnimationCount(); ++i)
            animationProperty->AddChoice(sprite->GetAnimationName(i), static_cast<int>(i));
        animationProperty->SetValue(kept, nullptr, 0);
        // The list was changed without going through ShowValue, so the update is counted here by
        // hand.
        ++gridUpdates;
    }
    // Must follow the rebuild, or the selection could still refer to the previous sprite's list.
    // With nothing selected, the cast below turns -1 into the largest unsigned value, which the
    // sprite's getters then receive.
    const int chosen = animationProperty ? animationProperty->GetChoiceSelection() : -1;
    const unsigned animation = static_cast<unsigned>(chosen);  // -1 names no animation
    // Playing is a state of the sprite as a whole, while loop and speed belong to the animation
    // chosen in "Set" and change with that choice.
    ShowValue(at("Play"), wxVariant(sprite->IsAnimationPlaying()));
    ShowValue(at("Loop"), wxVariant(sprite->GetAnimationLoop(animation)));
    ShowValue(at("Anim Speed"), wxVariant(double(sprite->GetAnimationSpeed(animation))));
    // The position in this array is the custom string's index: "A" reads string 0 and "D" string
    // 3.
    const char* const custom[] = {"A", "B", "C", "D"};
    for (unsigned i = 0; i < 4; ++i)
        ShowValue(at(custom[i]), wxVariant(wxString::FromUTF8(sprite->GetCustomString(i))));

    // The physics values come from the entity, not the engine object, and are shown whether or not
    // physics is enabled. The double casts give the variant the type the float properties check
    // for.
    ShowValue(at("Angular Damping"), wxVariant(double(sprite->GetPhysicsAngularDamping())));
    ShowValue(at("Centre of Mass"), PageValues::PairValue(sprite->GetCentreOfMassX(), sprite->GetCentreOfMassY()));
    ShowValue(at("Can Rotate"), wxVariant(sprite->GetPhysicsCanRotate()));
    ShowValue(at("Damping"), wxVariant(double(sprite->GetPhysicsDamping())));
    ShowValue(at("Friction"), wxVariant(double(sprite->GetPhysicsFriction())));
    ShowValue(at("Is Bullet"), wxVariant(sprite->GetPhysicsIsBullet()));
    ShowValue(at("Is Sensor"), wxVariant(sprite->GetPhysicsIsSensor()));
    ShowValue(at("Mass"), wxVariant(double(sprite->GetPhysicsMass())));
    ShowValue(at("Restitution"), wxVariant(double(sprite->GetPhysicsRestitution())));
}
