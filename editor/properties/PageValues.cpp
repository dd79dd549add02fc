/*
 * Converts between the variants of a property grid and plain numbers, pairs, colours and texts,
 * with no state of its own. The readers test the variant's type name first and fall back to a
 * neutral value such as (0, 0) or black when no type fits. IntFrom carries the integer side:
 * ClampDepth, AlphaFrom and BoolFrom build on it, and so does FloatFrom for a value that is not a
 * double.
 */
#include "editor/properties/PageValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <wx/propgrid/advprops.h>

#include "editor/EditorMath.h"
#include "editor/properties/SizeProperty.h"

namespace PageValues {

int IntFrom(const wxVariant& value)
{
    if (value.GetType() == "double") {
        const double number = value.GetDouble();
        // NaN has to go first: clamp would let it through, and casting it to int is undefined.
        if (std::isnan(number))
            return 0;
        // Clamped while still a double, because casting a number outside the int range is
        // undefined. 3e9 gives 2147483647 and -2.9 gives -2.
        return static_cast<int>(std::clamp(number, double(std::numeric_limits<int>::min()),
                                           double(std::numeric_limits<int>::max())));
    }
    if (value.GetType() == "bool")
        return value.GetBool() ? 1 : 0;
    return IntFromChildValue(value);
}

int ClampDepth(const wxVariant& value)
{
    return std::clamp(IntFrom(value), kMinDepth, kMaxDepth);
}

int AlphaFrom(const wxVariant& value)
{
    return std::clamp(IntFrom(value), 0, 255);
}

float FloatFrom(const wxVariant& value)
{
    double number = 0;
    if (value.GetType() == "double")
        number = value.GetDouble();
    else
        number = IntFrom(value);
    if (std::isnan(number))
        return 0.0f;
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(number, -kLargest, kLargest));
}

bool BoolFrom(const wxVariant& value)
{
    if (value.GetType() == "bool")
        return value.GetBool();
    return IntFrom(value) != 0;
}

wxSize PairFrom(const wxVariant& value)
{
    if (value.GetType() == "wxSize")
        return wxSizeRefFromVariant(value);
    if (value.GetType() == "wxPoint") {
        const wxPoint& point = wxPointRefFromVariant(value);
        return wxSize(point.x, point.y);
    }
    return wxSize(0, 0);
}

wxVariant PairValue(int first, int second)
{
    return WXVARIANT(wxSize(first, second));
}

wxColour ColourFrom(const wxVariant& value)
{
    if (value.GetType() == "wxColourPropertyValue") {
        wxColourPropertyValue held;
        held << value;
        return held.m_colour;
    }
    if (value.GetType() == "wxColour") {
        wxColour colour;
        colour << value;
        return colour;
    }
    return *wxBLACK;
}

wxVariant ColourValue(int red, int green, int blue)
{
    wxVariant value;
    // The casts keep the low eight bits, so each component is expected in 0..255.
    value << wxColour(static_cast<unsigned char>(red), static_cast<unsigned char>(green),
                      static_cast<unsigned char>(blue), 255);
    return value;
}

std::string TextForEngine(const wxString& typed)
{
    std::string text = typed.utf8_string();
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end stays as it is. Comparing single bytes is enough, since no
        // byte of a longer UTF-8 character equals an ASCII one.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

wxString TextFromEngine(const std::string& text)
{
    return wxString::FromUTF8(text);
}

wxString ImageFileName(const std::string& imageName)
{
    const size_t separator = imageName.find_last_of("\\/");
    return wxString::FromUTF8(separator == std::string::npos ? imageName : imageName.substr(separator + 1));
}

int ScalePercent(int size, unsigned imageSize)
{
    if (imageSize == 0)
        return 0;
    // The product first: a size that is a whole percentage of the image
    // gives that percentage exactly (30 of 100 is 30, not 31).
    const double rounded = std::ceil(static_cast<double>(size) * 100.0 / static_cast<double>(imageSize));
    // The limits are tested before the cast: size 2147483647 on an image of size 1 gives about
    // 2.1e11, which becomes the largest int.
    if (!(rounded > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (rounded >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

float SizeForScale(int percent, unsigned imageSize)
{
    // Undoes ScalePercent except for its rounding: 10 of 64 is 15.625, shown as 16, and 16 percent
    // of 64 gives 10.24.
    return static_cast<float>(static_cast<double>(percent) * static_cast<double>(imageSize) / 100.0);
}

int CustomStringIndex(const wxString& name)
{
    const char* const names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
        if (name == names[i])
            return i;
    return -1;
}

int Truncate(float value)
{
    return TruncateToInt(value);
}

}  // namespace PageValues
