// The "Sprites" page's change handler: one committed value written into the
// first selected sprite, through the entity or straight into its engine
// sprite. Position, size, scale, angle and depth edits are undo steps.

#include <functional>

#include <wx/propgrid/propgrid.h>

#include "editor/properties/PageValues.h"
#include "editor/properties/PropertyPage.h"
#include "editor/scene/EntitySprite.h"
#include "editor/scene/SceneManager.h"
#include "engine/core/EngineCommands.h"

using E = EngineCommands;

namespace {

// The play-state step: a playing animation restarts with its new
// settings, a stopped one stays stopped.
void RestartIfPlaying(cEntitySprite& sprite)
{
    // The state is read from the sprite, so callers store the new index, loop or speed first and
    // call this last.
    if (sprite.IsAnimationPlaying())
        sprite.PlayAnimation();
    else
        sprite.StopAnimation();
}

}  // namespace

// Writes one committed property into the selected sprite. The branches compare the property's name
// in turn and the first match wins, so a name that fits none of them changes nothing. A renamed
// property needs the same new name here.
void cPropertyPage::OnSpritesChanged(PropertyPageInfo*, wxPropertyGridEvent& event)
{
    cSceneManager* model = GetSceneModel();
    // The cast gives null both when nothing is selected and when the selected entity is of another
    // kind, so the check below covers both.
    auto* sprite = dynamic_cast<cEntitySprite*>(GetSelectedSceneEntity());
    wxPGProperty* property = event.GetProperty();
    if (!model || !sprite || !property)
        return;
    const std::uint32_t id = sprite->GetEngineId();
    const wxString name = event.GetPropertyName();
    const wxVariant value = property->GetValue();

    // Wraps an edit as one undo step. The old transform has to be remembered before the edit runs,
    // because afterwards the sprite holds only the new one. The edit runs before this returns, so
    // the branches may capture their locals by reference.
    auto transform = [&](const std::function<void()>& edit) {
        model->RememberTransform(*sprite);
        edit();
        model->RecordTransformChange(*sprite);
    };
    // Loop and Anim Speed commit only their own value, so the animation they apply to comes from
    // the selection in this other property.
    auto chosenAnimation = [&] { return animationProperty ? animationProperty->GetChoiceSelection() : -1; };

    if (name == "Position") {
        const wxSize pair = PageValues::PairFrom(value);
        transform([&] { E::SetSpritePosition(id, float(pair.x), float(pair.y)); });
    } else if (name == "Size") {
        const wxSize pair = PageValues::PairFrom(value);
        transform([&] { E::SetSpriteSize(id, float(pair.x), float(pair.y)); });
        // Size and Scale both end in SetSpriteSize, so an edit of one also alters what the other
        // describes. The page is refreshed to bring the two back in step.
        RefreshAfterChange();
    } else if (name == "Scale") {
        // The new size is worked out from the image's dimensions, not from the sprite's present
        // size, so entering the same scale twice does not compound.
        const wxSize percent = PageValues::PairFrom(value);
        const std::uint32_t image = E::GetSpriteImageID(id);
        const unsigned imageWidth = static_cast<unsigned>(E::GetImageWidth(image));
        const unsigned imageHeight = static_cast<unsigned>(E::GetImageHeight(image));
        transform([&] {
            E::SetSpriteSize(id, PageValues::SizeForScale(percent.x, imageWidth),
                             PageValues::SizeForScale(percent.y, imageHeight));
        });
        RefreshAfterChange();
    } else if (name == "Angle") {
        transform([&] { E::SetSpriteAngle(id, PageValues::FloatFrom(value)); });
    } else if (name == "Depth") {
        // The depth is clamped before it reaches the entity, so an out-of-range entry is never
        // passed on as typed.
        transform([&] { sprite->SetDepth(PageValues::ClampDepth(value)); });
    } else if (name == "Visible") {
        sprite->SetVisible(PageValues::BoolFrom(value), true);
    } else if (name == "Flip Horizontal") {
        // SetFlip takes both axes at once, so the axis not being edited is read back and passed
        // on. With the vertical flip on, ticking this one calls SetFlip(true, true).
        sprite->SetFlip(PageValues::BoolFrom(value), sprite->GetFlipVertical());
    } else if (name == "Flip Vertical") {
        sprite->SetFlip(sprite->GetFlipHorizontal(), PageValues::BoolFrom(value));
    } else if (name == "Physics") {
        sprite->SetPhysicsEnabled(PageValues::BoolFrom(value));
    } else if (name == "Colour") {
        const wxColour colour = PageValues::ColourFrom(value);
        // The call sets alpha too, so the current alpha is handed back to keep a colour edit from
        // changing the transparency.
        E::SetSpriteColor(id, colour.Red(), colour.Green(), colour.Blue(), E::GetSpriteColorAlpha(id));
    } else if (name == "Alpha") {
        E::SetSpriteColorAlpha(id, PageValues::AlphaFrom(value));
    } else if (name == "Sprite Name") {
        sprite->SetName(value.GetString().utf8_string());
        // Comes after SetName, so whatever reacts to the rename finds the new name on the entity.
        EntityRenamed(*sprite);
    } else if (name == "Type") {
        sprite->SetPhysicsType(PageValues::IntFrom(value));
    } else if (name == "Dynamic Res.") {
        OnDynamicResChanged(*sprite, PageValues::BoolFrom(value));
    } else if (name == "Fix To Screen") {
        sprite->SetFixToScreen(PageValues::BoolFrom(value));
    } else if (name == "Play") {
        const bool play = PageValues::BoolFrom(value);
        // Play changes the state itself, so the animation is started or stopped from the new value
        // and not through RestartIfPlaying, which follows the state already held.
        sprite->SetAnimationPlaying(play);
        if (play)
            sprite->PlayAnimation();
        else
            sprite->StopAnimation();
    } else if (name == "Set") {
        // The index goes first because LoadAnimationFrames takes no argument and works on the
        // sprite's current animation. The restart comes last, once the frames are loaded.
        sprite->SetAnimationIndex(chosenAnimation());
        sprite->LoadAnimationFrames();
        RestartIfPlaying(*sprite);
    } else if (name == "Loop") {
        const int animation = chosenAnimation();
        // Editing the loop setting also makes the chosen animation the sprite's current one, so
        // the restart below plays the animation that was edited.
        sprite->SetAnimationIndex(animation);
        sprite->SetAnimationLoop(static_cast<unsigned>(animation), PageValues::BoolFrom(value));
        RestartIfPlaying(*sprite);
    } else if (name == "Anim Speed") {
        const int animation = chosenAnimation();
        sprite->SetAnimationIndex(animation);
        sprite->SetAnimationSpeed(static_cast<unsigned>(animation), PageValues::FloatFrom(value));
        RestartIfPlaying(*sprite);
    } else if (const int custom = PageValues::CustomStringIndex(name); custom >= 0) {
        // The slot number is declared in the condition above: zero or more picks a custom string,
        // and a negative number lets the chain go on to the names below.
        sprite->SetCustomString(static_cast<unsigned>(custom), value.GetString().utf8_string());
    } else if (name == "Angular Damping") {
        sprite->SetPhysicsAngularDamping(PageValues::FloatFrom(value));
    } else if (name == "Centre of Mass") {
        const wxSize pair = PageValues::PairFrom(value);
        // The pair arrives as a wxSize, which holds ints, so only whole coordinates can be set
        // from the page.
        sprite->SetCentreOfMass(float(pair.x), float(pair.y));
    } else if (name == "Can Rotate") {
        sprite->SetPhysicsCanRotate(PageValues::BoolFrom(value));
    } else if (name == "Damping") {
        sprite->SetPhysicsDamping(PageValues::FloatFrom(value));
    } else if (name == "Friction") {
        sprite->SetPhysicsFriction(PageValues::FloatFrom(value));
    } else if (name == "Is Bullet") {
        sprite->SetPhysicsIsBullet(PageValues::BoolFrom(value));
    } else if (name == "Is Sensor") {
        sprite->SetPhysicsIsSensor(PageValues::BoolFrom(value));
    } else if (name == "Mass") {
        sprite->SetPhysicsMass(PageValues::FloatFrom(value));
    } else if (name == "Restitution") {
        sprite->SetPhysicsRestitution(PageValues::FloatFrom(value));
    }
}
