/*
 * Picks a modal dialog from the kind of the first selected entity and the property's base name.
 * The image path writes the chosen image to the entity and also returns it through `value`; the
 * particle path edits the key lists through a pointer and leaves `value` alone. While either
 * dialog runs, the shared flag uiHasKeyboard is set, which the page refresh checks before it
 * touches its rows.
 */
#include "editor/properties/DialogStringPropertyEx.h"

#include <wx/propgrid/propgrid.h>

#include "editor/EditorState.h"
#include "editor/properties/ImageChooserDialog.h"
#include "editor/properties/ParticleKeyTable.h"
#include "editor/properties/ParticlesDialog.h"
#include "editor/properties/PropertyWrappers.h"
#include "editor/properties/SelectedEntity.h"

namespace {

void ChooseImage(cEntitySelection& selection, cSelectedEntity& entity, const wxString& propertyName,
                 wxVariant& value)
{
    cImageChooserDialog chooser("Select an image", selection.GetMediaTree());
    chooser.CentreOnScreen(wxBOTH);
    chooser.ShowModal();
    // Leaving here keeps both the entity and `value` as they were.
    if (!chooser.HasChosenImage())
        return;
    const wxString image = chooser.GetSelectedImage();
    if (entity.GetKind() == cSelectedEntity::Kind::kVirtualButton) {
        if (propertyName == "Image Down")
            entity.SetImageDown(image);
        else if (propertyName == "Image Up")
            entity.SetImageUp(image);
    } else {
        entity.SetImage(image);
    }
    value = image;
}

}  // namespace

bool wxDialogStringPropertyEx::OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event)
{
    TakeKeyboardOnEditorFocus(event);
    return wxLongStringProperty::OnEvent(grid, primary, event);
}

bool wxDialogStringPropertyEx::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value)
{
    uiHasKeyboard = true;
    // Nothing below returns before the handler is enabled again and the flag cleared. A new early
    // return would leave the grid deaf to events.
    grid->SetEvtHandlerEnabled(false);

    // The inspector is enabled only while an entity is selected.
    cEntitySelection* selection = GetEntitySelection();
    cSelectedEntity* entity = selection ? selection->GetFirstSelected() : nullptr;
    const wxString name = GetBaseName();
    if (entity) {
        const cSelectedEntity::Kind kind = entity->GetKind();
        // An emitter property whose name maps to kNoKeys falls through to the image chooser. One
        // that has keys never does, even when GetParticleKeys() returns null and no dialog opens.
        if (kind == cSelectedEntity::Kind::kParticles &&
            ParticleKeyTable::KindFromName(name) != ParticleKeyTable::kNoKeys) {
            // The dialog writes the keys into the emitter itself.
            if (cParticleKeyLists* keys = entity->GetParticleKeys()) {
                cParticlesDialog dialog(name, keys);
                dialog.CentreOnScreen(wxBOTH);
                dialog.ShowModal();
            }
        } else if (kind == cSelectedEntity::Kind::kParticles || kind == cSelectedEntity::Kind::kVirtualButton) {
            ChooseImage(*selection, *entity, name, value);
        }
    }

    // What reached the grid while the dialog ran is dropped.
    grid->DeletePendingEvents();
    grid->SetEvtHandlerEnabled(true);
    uiHasKeyboard = false;
    return true;
}
