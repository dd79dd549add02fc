#pragma once
// The conversions the entity pages make between the grid's values and what
// the entities and the engine take: numbers held at the limits of their
// type, depths clamped to the engine's range, pairs, colours, texts with
// typed line breaks, and the scale a sprite shows for its size.

#include <string>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/variant.h>

namespace PageValues {

constexpr int kMinDepth = 0;
constexpr int kMaxDepth = 10000;

// An integer value of the grid (long or long long), held at the limits of
// an int; 0 for what is no number.
int IntFrom(const wxVariant& value);
// A depth typed by the user, clamped to 0..10000.
int ClampDepth(const wxVariant& value);
// An alpha typed by the user, held to 0..255 (a negative one would reach
// the engine as a very large unsigned value, that is fully opaque).
int AlphaFrom(const wxVariant& value);
// A floating-point value of the grid, narrowed to a float; 0 for what is no
// number. Values beyond a float become its largest finite value.
float FloatFrom(const wxVariant& value);
bool BoolFrom(const wxVariant& value);
// The pair of a size or position property; (0, 0) for another value.
wxSize PairFrom(const wxVariant& value);
wxVariant PairValue(int first, int second);
// The colour of a colour property's value, whichever form it holds.
wxColour ColourFrom(const wxVariant& value);
wxVariant ColourValue(int red, int green, int blue);

// The text for the engine: every two characters backslash and n become a
// line feed; UTF-8.
std::string TextForEngine(const wxString& typed);
wxString TextFromEngine(const std::string& text);
// An entity's image name from its last path separator on ('\' or '/'),
// without it; the whole name when it holds none.
wxString ImageFileName(const std::string& imageName);
// The scale in percent a sprite of that size shows for an image of that
// size, rounded up; 0 for an image without size.
int ScalePercent(int size, unsigned imageSize);
// The size the scale in percent gives for an image of that size.
float SizeForScale(int percent, unsigned imageSize);
// 0 to 3 for the custom strings "A" to "D", -1 for any other name.
int CustomStringIndex(const wxString& name);
// A float reported by the engine, truncated toward zero to an int (held at
// the limits of an int; 0 for NaN).
int Truncate(float value);

}  // namespace PageValues
