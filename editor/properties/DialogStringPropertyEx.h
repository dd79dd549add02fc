#pragma once
// A text property whose button opens one of the inspector's own dialogs for
// the first selected entity: the particle keys dialog for a particle
// emitter's "Colour keys", "Scale keys" and "Forces", the image chooser for
// an emitter's image and a virtual button's "Image Up" and "Image Down".

#include <wx/propgrid/props.h>

class wxDialogStringPropertyEx : public wxLongStringProperty {
public:
    using wxLongStringProperty::wxLongStringProperty;
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;

protected:
    // Runs the dialog with the keyboard held and the grid's own event
    // handling off, and always commits `value` (changed or not), so that the
    // inspector's change handling runs for the property.
    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;
};
