#pragma once
// The particle keys dialog's table as plain data: which list a property
// name edits, the columns of that list, the cell texts written from an
// emitter's keys, and the rows read back into the emitter.

#include <vector>

#include <wx/string.h>

class cParticleKeyLists;

namespace ParticleKeyTable {

constexpr int kRows = 100;

enum Kind { kNoKeys = -1, kColourKeys = 0, kScaleKeys = 1, kForces = 2 };

struct Column {
    const char* label;
    int width;
    bool isFloat;  // real numbers; otherwise integers
};

using Rows = std::vector<std::vector<wxString>>;

// "Colour keys", "Scale keys" or "Forces" (exact); kNoKeys for any other name.
Kind KindFromName(const wxString& name);
const std::vector<Column>& Columns(Kind kind);

// One row of cell texts per key or force in list order, at most kRows.
Rows RowsFromKeys(Kind kind, const cParticleKeyLists& keys);

// Replaces the emitter's list of that kind by the rows, in row order. A row
// whose first cell is empty is empty; a row whose first number is -1 is
// dropped, and so is a row holding a number too large for a key. Numbers are
// the leading number of each cell (0 when there is none); colour values are
// cut toward zero.
void WriteRowsToKeys(Kind kind, const Rows& rows, cParticleKeyLists& keys);

// The leading decimal number of the text, after blanks and an optional sign,
// read the same under every locale; 0 when the text starts with no number.
double LeadingNumber(const wxString& text);
// A colour value's number cut toward zero, held within the int range.
int CutToInt(double value);
// The cell text of a key's real number: one digit after the point, or as
// many as it takes to read back as the same number.
wxString RealCellText(float value);

}  // namespace ParticleKeyTable
