/*
 * Edits one of an emitter's key lists in a grid and writes it back on Ok. The constructor derives
 * the list from the dialog's name, lays out its columns and copies the keys into cells; after that
 * the grid alone holds the edits. On Ok, ReadTable collects the cells and WriteRowsToKeys replaces
 * the list. Ok and Cancel both end with code 0, so the accepted flag is what tells them apart.
 */
#include "editor/properties/ParticlesDialog.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/grid.h>
#include <wx/intl.h>

#include "editor/properties/SelectedEntity.h"

using ParticleKeyTable::kRows;

cParticlesDialog::cParticlesDialog(const wxString& name, cParticleKeyLists* keys)
    : wxDialog(nullptr, wxID_ANY, name, wxDefaultPosition, wxSize(630, 350), wxDEFAULT_DIALOG_STYLE, "dialog"),
      keysKind(ParticleKeyTable::KindFromName(name)),
      particles(keys)
{
    const auto kind = static_cast<ParticleKeyTable::Kind>(keysKind);
    new wxButton(this, kClearId, "Clear", wxPoint(500, 10), wxDefaultSize, 0, wxDefaultValidator, "button");
    new wxButton(this, kClearAllId, "Clear All", wxPoint(500, 40), wxDefaultSize, 0, wxDefaultValidator, "button");
    if (kind == ParticleKeyTable::kColourKeys)
        new wxButton(this, kPickColourId, "Pick Colour", wxPoint(500, 130), wxDefaultSize, 0, wxDefaultValidator,
                     "button");

    const auto& columns = ParticleKeyTable::Columns(kind);
    grid = new wxGrid(this, wxID_ANY, wxPoint(10, 10), wxSize(455, 250), wxWANTS_CHARS, "grid");
    grid->CreateGrid(kRows, int(columns.size()), wxGrid::wxGridSelectCells);
    for (size_t c = 0; c < columns.size(); ++c) {
        const int col = int(c);
        grid->SetColLabelValue(col, columns[c].label);
        grid->SetColSize(col, columns[c].width);
        // The format governs how a cell is drawn. ReadTable reads the stored text, so digits
        // beyond the two shown still reach the keys.
        if (columns[c].isFloat)
            grid->SetColFormatFloat(col, 2, 2);
        else
            grid->SetColFormatNumber(col);
    }
    // Rows without a key get full alpha as well, yet do not become keys, because their time cell
    // stays empty. This runs before the keys are copied in, so that their own alpha replaces the
    // 255.
    if (kind == ParticleKeyTable::kColourKeys)
        for (int row = 0; row < kRows; ++row)
            grid->SetCellValue(row, 4, "255");
    if (particles) {
        const ParticleKeyTable::Rows rows = ParticleKeyTable::RowsFromKeys(kind, *particles);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                grid->SetCellValue(int(r), int(c), rows[r][c]);
    }
    grid->DisableDragColSize();
    grid->DisableDragRowSize();

    okButton = new wxButton(this, kOkId, "Ok", wxPoint(152, 280), wxDefaultSize, 0, wxDefaultValidator, "button");
    cancelButton =
        new wxButton(this, kCancelId, "Cancel", wxPoint(275, 280), wxDefaultSize, 0, wxDefaultValidator, "button");

    Bind(wxEVT_BUTTON, &cParticlesDialog::OnButton, this);
    CentreOnScreen(wxBOTH);
}

ParticleKeyTable::Rows cParticlesDialog::ReadTable() const
{
    // Empty rows are returned too; WriteRowsToKeys skips them.
    ParticleKeyTable::Rows rows(size_t(grid->GetNumberRows()));
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        for (int col = 0; col < grid->GetNumberCols(); ++col)
            rows[size_t(row)].push_back(grid->GetCellValue(row, col));
    return rows;
}

void cParticlesDialog::ClearRow(int row)
{
    // The empty first cell is what takes the row out of the keys.
    for (int col = 0; col < grid->GetNumberCols(); ++col)
        grid->SetCellValue(row, col, wxString());
}

void cParticlesDialog::ClearSelectedRows()
{
    // The cursor's row is cleared even when no row is selected. It is -1 when the grid has no
    // cursor, hence the test.
    const int cursor = grid->GetGridCursorRow();
    if (cursor >= 0 && cursor < grid->GetNumberRows())
        ClearRow(cursor);
    for (int row : grid->GetSelectedRows())
        ClearRow(row);
}

void cParticlesDialog::PickColour()
{
    wxColourDialog dialog(this);
    dialog.SetTitle(_("Color Picker"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxColour colour = dialog.GetColourData().GetColour();
    wxArrayInt rows = grid->GetSelectedRows();
    // Selected whole rows come first; with none, the colour goes to the cursor's row. That may be
    // -1, which the loop skips.
    if (rows.empty())
        rows.push_back(grid->GetGridCursorRow());
    for (int row : rows) {
        if (row < 0 || row >= grid->GetNumberRows())
            continue;
        // Columns 1 to 3 are Red, Green and Blue. Time and alpha stay untouched, so a row without
        // a time is still no key afterwards.
        grid->SetCellValue(row, 1, wxString::Format("%d", int(colour.Red())));
        grid->SetCellValue(row, 2, wxString::Format("%d", int(colour.Green())));
        grid->SetCellValue(row, 3, wxString::Format("%d", int(colour.Blue())));
    }
}

void cParticlesDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kOkId:
        // A value being typed into a cell counts as in the table.
        if (grid->IsCellEditControlEnabled())
            grid->SaveEditControlValue();
        // Has to follow the saving of the open cell, since ReadTable sees stored values. Without
        // an emitter nothing is written, but the dialog still counts as accepted.
        if (particles)
            ParticleKeyTable::WriteRowsToKeys(static_cast<ParticleKeyTable::Kind>(keysKind), ReadTable(), *particles);
        accepted = true;
        EndDialog(0);
        break;
    case kCancelId:
        accepted = false;
        EndDialog(0);
        break;
    case kClearId: ClearSelectedRows(); break;
    case kClearAllId: grid->ClearGrid(); break;
    case kPickColourId:
        // PickColour writes to fixed columns, which are colours in this table alone.
        if (keysKind == ParticleKeyTable::kColourKeys)
            PickColour();
        break;
    default: break;
    }
}
