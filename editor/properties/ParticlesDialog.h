#pragma once
// The particle keys dialog: a 100-row table editor of one of a particle
// emitter's three lists (colour keys, scale keys, forces). "Ok" replaces
// the emitter's list by the table's rows; "Cancel" leaves it alone.

#include <wx/dialog.h>

#include "editor/properties/ParticleKeyTable.h"

class cParticleKeyLists;
class wxButton;
class wxGrid;

class cParticlesDialog : public wxDialog {
public:
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kClearId = 3;
    static constexpr int kClearAllId = 4;
    static constexpr int kPickColourId = 7;

    // `name` is the property's name and picks the list: "Colour keys",
    // "Scale keys" or "Forces".
    cParticlesDialog(const wxString& name, cParticleKeyLists* particles);

    bool IsAccepted() const { return accepted; }
    int GetKeysKind() const { return keysKind; }
    wxGrid* GetGrid() const { return grid; }

    void OnButton(wxCommandEvent& event);

private:
    ParticleKeyTable::Rows ReadTable() const;
    void ClearRow(int row);
    void ClearSelectedRows();
    void PickColour();

    int keysKind = ParticleKeyTable::kNoKeys;
    bool accepted = false;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;
    wxGrid* grid = nullptr;
    cParticleKeyLists* particles = nullptr;
};
