// The "Particles" page: a particle emitter's settings as the entity keeps
// them. Its image and its three key lists are edited in their dialogs,
// from the properties' buttons; every other setting goes through the
// entity's setters, the transform-like ones as undo steps (a step results
// only when position, size, angle or depth changed).

#include <algorithm>
#include <functional>

#include <wx/propgrid/advprops.h>

#include "editor/EditorState.h"
#include "editor/project/ProjectSettings.h"
#include "editor/properties/DialogStringPropertyEx.h"
#include "editor/properties/PageValues.h"
#include "editor/properties/PropertyPage.h"
#include "editor/properties/PropertyWrappers.h"
#include "editor/scene/EntityParticles.h"
#include "editor/scene/SceneManager.h"

namespace {

// Positions in the page's `properties` (the grid order too).
enum ParticlesProperty {
    // These values index the page's property list, so their order has to match the order of the
    // enter calls in BuildParticlesPage. kName is 0 and kTransparency is 18; the three key lists
    // follow at 19 to 21 without a constant and are found by name. A property added in one of the
    // two places but not in the other would shift the rest, and RefreshParticlesPage would write
    // values into the wrong rows.
    kName, kDynamicRes, kPosition, kSize, kDepth, kVisible, kFixToScreen, kLife, kMax, kFrequency, kImage, kAngle,
    kDirection, kFaceDirection, kRotationRange, kStartZoneA, kStartZoneB, kVelocityRange, kTransparency
};

const char* const kMaxHelp =
    "Sets the maximum number of particles that will be emitted. If this value is equal to -1 then the number is "
    "infinite. The emitter will keep a count of the number of particles it emits and stop when the limit is reached.";
const char* const kFrequencyHelp =
    "Sets the frequency of new particle generation. The freq value states how many particles should be produced per "
    "second, this is independant of frame rate. This is one of the two values that affects the number of particles "
    "generated, the other being SetParticlesLife. The maximum number of particles that can be on screen at any one "
    "time is freq*life, with life being the number of seconds a particle lives before it disappears. This value is "
    "independent of frame rate.";
const char* const kAngleHelp =
    "Sets the range of direction in degrees that a particle can choose when it first starts. This takes the base "
    "direction set with SetParticlesDirection and adjusts it by a random amount between 0 and angle/2 degrees. For "
    "example an angle of 0 would mean that all new particles follow exactly the direction specified earlier. An angle "
    "of 360 would mean that particles could appear travelling in any direction, and an angle of 90 would mean that "
    "particles would travel outward in a cone of 90 degrees from their start position with the cone centered on the "
    "given direction.";
const char* const kDirectionHelp =
    "Sets the initial direction of new particles when they emerge from the emitter. This can be used along with the "
    "SetParticlesAngle command to set the range of variation from this initial direction that new particles can "
    "choose. This also sets the initial speed of the particles by taking the length of the vector as units per "
    "second. For example if the initial direction is vx=10, vy=-15, particles will begin by moving to the right at a "
    "rate of 10 units per second and upwards at a rate of 15 units per second and will continue this rate of motion "
    "for their entire life unless influenced by forces added with AddParticlesForce.";
const char* const kFaceDirectionHelp =
    "Sets particles to rotate to the direction they are moving. This overrides any use of SetParticlesRotationRange "
    "to modify the rate at which particles rotate. Instead particles will always rotate to face their direction of "
    "travel.";
const char* const kRotationHelp =
    "Sets the range of rotation in radians that a particle can have during its life. When a particle is created it "
    "starts at angle 0 and chooses and random rotation rate between angle1 and angle2. The particle will then rotate "
    "at that chosen rate for its entire life. Use negative values for counter-clockwise rotation and positive for "
    "clockwise rotation.";
const char* const kVelocityHelp =
    "Sets a minimum and maximum multiplier that will affect particles being emitted. This can be used to ensure that "
    "there will be some variation when particles are emitted.";
const char* const kTransparencyHelp =
    "Set the particle transparency to a particular setting, with a choice of no transparency, alpha transparency, "
    "and additive blending. By default particles are created with alpha transparency.";

wxString KeyCount(unsigned count)
{
    // No keys give "none", the same text the page shows when it is disabled; three keys give "3".
    // The cast matches the int that %i expects.
    return count == 0 ? wxString("none") : wxString::Format("%i", static_cast<int>(count));
}

}  // namespace

// Registers the page as three callbacks: one builds its grid, one shows an emitter's values in it,
// one takes the user's edits. The lambdas hold the this pointer, so they may run only while this
// object exists.
void cPropertyPage::AddParticlesPage()
{
    AddPropertyPage([this](PropertyPageInfo* page) { BuildParticlesPage(page); },
                    [this](PropertyPageInfo* page, bool enable) { RefreshParticlesPage(page, enable); },
                    [this](PropertyPageInfo* page, wxPropertyGridEvent& event) { OnParticlesChanged(page, event); });
}

// Lays out the grid, category by category. The labels are more than captions: OnParticlesChanged
// picks its branch by comparing the property's name with the same texts, such as "Size" or "Start
// Zone A". A label changed here needs the same change there, or edits of that property match no
// branch and are dropped.
void cPropertyPage::BuildParticlesPage(PropertyPageInfo* page)
{
    // Positions count from the start of this list, so it has to be empty before the first enter
    // call.
    page->properties.clear();
    page->name = "Particles";
    page->gridPage = AddPage("Particles");
    wxPropertyGridPage* grid = page->gridPage;
    // Keeps the three lists in step: each property entered adds one element to each of them, and
    // its place in `properties` is the position the enum names. Categories are added without it
    // and therefore take no position.
    auto enter = [&](wxPGProperty* property) {
        page->readOnly.push_back(false);
        page->enableList.push_back(property);
        page->properties.push_back(property);
    };

    AddCategory(grid, "ID");
    // The last argument of these calls is a starting value. It stands until RefreshParticlesPage
    // writes the values of a selected emitter, or the neutral ones, over it.
    enter(AddStringProperty(grid, "Particle Name", "Name for the particles", "name"));

    AddCategory(grid, "Position");
    enter(AddDynamicResProperty(grid));
    enter(AddSizeProperty(grid, "Position", "Position of the particles", wxSize(0, 0)));
    enter(AddFloatProperty(grid, "Size", "Size of the particles", 10.0f));

    AddCategory(grid, "General");
    enter(AddIntProperty(grid, "Depth", "Depth for the particles", 10));
    enter(AddBoolProperty(grid, "Visible", "Particle visibility", true));
    enter(AddBoolProperty(grid, "Fix To Screen",
                          "When true does not get affected by scrolling. Only operates when running your project "
                          "inside ZNT",
                          false));

    AddCategory(grid, "Particles");
    enter(AddFloatProperty(grid, "Life",
                           "Life of the particles - lower values kill the particles quick whereas higher values let "
                           "them live for longer.",
                           10.0f));
    enter(AddIntProperty(grid, "Max", kMaxHelp, 100));
    // With the starting values here and in Life, the formula in the help text allows 100 * 10 =
    // 1000 particles at one time.
    enter(AddIntProperty(grid, "Frequency", kFrequencyHelp, 100));
    enter(AddDialogStringProperty(grid, "Image", "Image for the particles", "name"));
    enter(AddFloatProperty(grid, "Angle", kAngleHelp, 100.0f));
    enter(AddSizeProperty(grid, "Direction", kDirectionHelp, wxSize(0, 0)));
    enter(AddIntProperty(grid, "Face Direction", kFaceDirectionHelp, 100));
    enter(AddSizeProperty(grid, "Rotation Range", kRotationHelp, wxSize(0, 0)));
    enter(AddSizeProperty(grid, "Start Zone A",
                          "Sets the area around the emitter where new particles may appear. Must be used in "
                          "conjunction with Start Zone B.",
                          wxSize(0, 0)));
    enter(AddSizeProperty(grid, "Start Zone B",
                          "Sets the area around the emitter where new particles may appear. Must be used in "
                          "conjunction with Start Zone A..",
                          wxSize(0, 0)));
    enter(AddSizeProperty(grid, "Velocity Range", kVelocityHelp, wxSize(0, 0)));
    enter(AddIntProperty(grid, "Transparency Mode", kTransparencyHelp, 0));

    AddCategory(grid, "Key Frames/Forces");
    // These three names have to match ParticleKeyTable::KindFromName letter for letter, since the
    // keys dialog derives its list from the property's name. Another spelling would give kNoKeys
    // and a table without columns. RefreshParticlesPage looks the properties up by the same names.
    enter(AddDialogStringProperty(grid, "Colour keys", "Colour key frames", "none"));
    enter(AddDialogStringProperty(grid, "Scale keys", "Scale key frames", "none"));
    enter(AddDialogStringProperty(grid, "Forces", "Forces", "none"));
}

// Copies the selected emitter's state into the grid and changes nothing in the emitter. A disabled
// page gets neutral values; an enabled one is filled from the entity, unless the keyboard flag is
// set or the selection is no particle emitter, in which case the grid keeps what it shows.
void cPropertyPage::RefreshParticlesPage(PropertyPageInfo* page, bool enable)
{
    auto at = [&](int position) { return PropertyAt(page, position); };
    // The key lists by name: the name is this page's alone.
    auto keys = [&](const char* name) { return PropertyAt(page, FindPropertyIndex(name)); };
    // The groups below together cover all 22 properties, so no value of an earlier selection is
    // left standing. A property added to the page needs a place in one of them.
    if (!enable) {
        ShowValue(at(kName), wxVariant(wxString()));
        ShowValue(at(kImage), wxVariant(wxString()));
        for (int position : {kDynamicRes, kVisible, kFixToScreen})
            ShowValue(at(position), wxVariant(false));
        for (int position : {kPosition, kDirection, kRotationRange, kStartZoneA, kStartZoneB, kVelocityRange})
            ShowValue(at(position), PageValues::PairValue(0, 0));
        // The literals choose the variant's type: 0.0 makes a double and, further down, 0L a long.
        // These are the types the enabled branch uses for the same properties, and PageValues goes
        // by the type when it reads them back.
        for (int position : {kSize, kLife, kAngle})
            ShowValue(at(position), wxVariant(0.0));
        for (int position : {kDepth, kMax, kFrequency, kFaceDirection, kTransparency})
            ShowValue(at(position), wxVariant(0L));
        for (const char* name : {"Colour keys", "Scale keys", "Forces"})
            ShowValue(keys(name), wxVariant(wxString("none")));
        return;
    }
    // While this flag is set a refresh leaves the grid alone, so it cannot replace the content of
    // a cell in that time. The test comes after the disabled case, which blanks the page even
    // then.
    if (uiHasKeyboard)
        return;
    // The cast gives null for a null selection as well as for an entity of another kind, so one
    // test covers both.
    auto* particles = dynamic_cast<cEntityParticles*>(GetSelectedSceneEntity());
    if (!particles)
        return;
    ShowDynamicResFor(at(kDynamicRes));
    ShowValue(at(kName), wxVariant(wxString::FromUTF8(particles->GetName())));
    ShowValue(at(kDynamicRes),
              wxVariant(particles->GetAutoLayout(ProjectSettings::width, ProjectSettings::height)));
    // The pair holds whole numbers, so fractions are cut toward zero: an emitter at (12.7, -3.9)
    // shows (12, -3). Showing it does not move the emitter.
    ShowValue(at(kPosition), PageValues::PairValue(PageValues::Truncate(particles->GetX()),
                                                   PageValues::Truncate(particles->GetY())));
    // Widening a float to double is exact, so FloatFrom gives back the same float when the value
    // is not edited.
    ShowValue(at(kSize), wxVariant(double(particles->GetParticleSize())));
    ShowValue(at(kDepth), wxVariant(long(particles->GetDepth())));
    ShowValue(at(kVisible), wxVariant(particles->IsVisible()));
    ShowValue(at(kFixToScreen), wxVariant(particles->GetFixToScreen()));
    ShowValue(at(kLife), wxVariant(double(particles->GetLife())));
    ShowValue(at(kMax), wxVariant(long(particles->GetMax())));
    ShowValue(at(kFrequency), wxVariant(long(particles->GetFrequency())));
    ShowValue(at(kImage), wxVariant(wxString::FromUTF8(particles->GetParticleImage())));
    ShowValue(at(kAngle), wxVariant(double(particles->GetEmitAngle())));
    ShowValue(at(kDirection), PageValues::PairValue(particles->GetDirectionX(), particles->GetDirectionY()));
    ShowValue(at(kFaceDirection), wxVariant(long(particles->GetFaceDirection())));
    ShowValue(at(kRotationRange),
              PageValues::PairValue(particles->GetRotationRangeFirst(), particles->GetRotationRangeSecond()));
    // The zone's four numbers are spread over two pairs: x1 and y1 in A, x2 and y2 in B.
    // OnParticlesChanged writes them back the same way, A through SetStartZoneFirst and B through
    // SetStartZoneSecond.
    ShowValue(at(kStartZoneA), PageValues::PairValue(particles->GetStartZoneX1(), particles->GetStartZoneY1()));
    ShowValue(at(kStartZoneB), PageValues::PairValue(particles->GetStartZoneX2(), particles->GetStartZoneY2()));
    // The minimum is the pair's first number and the maximum its second, in the order
    // SetVelocityRange gets them on an edit.
    ShowValue(at(kVelocityRange),
              PageValues::PairValue(particles->GetVelocityMinimum(), particles->GetVelocityMaximum()));
    ShowValue(at(kTransparency), wxVariant(long(particles->GetTransparency())));
    // The cell shows a count, not the keys, so replacing four keys by four others leaves the text
    // as it was.
    ShowValue(keys("Colour keys"), wxVariant(KeyCount(particles->GetColourKeyCount())));
    ShowValue(keys("Scale keys"), wxVariant(KeyCount(particles->GetScaleKeyCount())));
    ShowValue(keys("Forces"), wxVariant(KeyCount(particles->GetForceCount())));
}

// Carries one edit from the grid to the selected emitter; the property's name picks the branch.
// Names without a branch, which are "Image" and the three key lists, are ignored here. Visible,
// Particle Name, Dynamic Res. and Fix To Screen are handled directly, while the other branches run
// their setter inside `transform`. The entity is looked up anew on each call, so the edit goes to
// whatever is selected at that moment.
void cPropertyPage::OnParticlesChanged(PropertyPageInfo*, wxPropertyGridEvent& event)
{
    cSceneManager* model = GetSceneModel();
    auto* particles = dynamic_cast<cEntityParticles*>(GetSelectedSceneEntity());
    wxPGProperty* property = event.GetProperty();
    // An edit needs all three: the model to record it, the emitter to receive it and the property
    // to read it from. If one is missing the edit is dropped before anything has changed.
    if (!model || !particles || !property)
        return;
    const wxString name = event.GetPropertyName();
    const wxVariant value = property->GetValue();
    // Worked out for every edit to keep the branches short. For a property that holds no pair it
    // is (0, 0), and its branch does not use it.
    const wxSize pair = PageValues::PairFrom(value);
    // The order is the point here: the model has to see the emitter before the setter runs and
    // again after it, because a step is made from the difference. With the setter first, both
    // looks would find the same state. The edit runs at once, inside this call, so the lambdas
    // below can capture the local values by reference.
    auto transform = [&](const std::function<void()>& edit) {
        model->RememberTransform(*particles);
        edit();
        model->RecordTransformChange(*particles);
    };

    if (name == "Position") {
        // Both coordinates are written, whichever one was typed, so the emitter then stands at the
        // whole numbers shown.
        transform([&] { particles->SetPosition(float(pair.x), float(pair.y)); });
    } else if (name == "Size") {
        transform([&] { particles->SetParticleSize(PageValues::FloatFrom(value)); });
    } else if (name == "Depth") {
        // 12000 becomes 10000 and -5 becomes 0. The grid shows the held number once
        // RefreshParticlesPage has run again.
        transform([&] { particles->SetDepth(PageValues::ClampDepth(value)); });
    } else if (name == "Visible") {
        particles->SetVisible(PageValues::BoolFrom(value), true);
    } else if (name == "Particle Name") {
        particles->SetName(value.GetString().utf8_string());
        // Has to follow SetName, so that the entity already carries its new name when the rename
        // is announced.
        EntityRenamed(*particles);
    } else if (name == "Dynamic Res.") {
        // The flag goes to a method of its own, and no transform is recorded around the call here.
        OnDynamicResChanged(*particles, PageValues::BoolFrom(value));
    } else if (name == "Fix To Screen") {
        particles->SetFixToScreen(PageValues::BoolFrom(value));
    } else if (name == "Life") {
        transform([&] { particles->SetLife(PageValues::FloatFrom(value)); });
    } else if (name == "Max") {
        // -1 is a meaningful value, standing for no limit, so the number is not held at 0 the way
        // Frequency is.
        transform([&] { particles->SetMax(PageValues::IntFrom(value)); });
    } else if (name == "Frequency") {
        // A count per second: a negative one would wrap round to billions.
        transform([&] { particles->SetFrequency(static_cast<unsigned>(std::max(0, PageValues::IntFrom(value)))); });
    } else if (name == "Angle") {
        transform([&] { particles->SetEmitAngle(PageValues::FloatFrom(value)); });
    } else if (name == "Direction") {
        // One pair sets direction and speed together. By the help text the speed is the length of
        // the vector: (10, -15) gives about 18 units per second, and (20, -30) the same direction
        // at twice that speed.
        transform([&] { particles->SetDirection(float(pair.x), float(pair.y)); });
    } else if (name == "Face Direction") {
        transform([&] { particles->SetFaceDirection(PageValues::IntFrom(value)); });
    } else if (name == "Rotation Range") {
        transform([&] { particles->SetRotationRange(float(pair.x), float(pair.y)); });
    } else if (name == "Start Zone A") {
        // Sets one point of the zone; the other point has its own property and branch. As the help
        // text says that the two work together, a new zone normally takes two edits, each passing
        // through here once.
        transform([&] { particles->SetStartZoneFirst(float(pair.x), float(pair.y)); });
    } else if (name == "Start Zone B") {
        transform([&] { particles->SetStartZoneSecond(float(pair.x), float(pair.y)); });
    } else if (name == "Velocity Range") {
        transform([&] { particles->SetVelocityRange(float(pair.x), float(pair.y)); });
    } else if (name == "Transparency Mode") {
        transform([&] { particles->SetTransparency(PageValues::IntFrom(value)); });
    }
}
