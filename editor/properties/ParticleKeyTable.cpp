/*
 * Turns an emitter's key lists into rows of cell texts and back. RowsFromKeys writes real numbers
 * through RealCellText; WriteRowsToKeys has ReadRow read each row with LeadingNumber and refuse
 * unusable ones, then cuts colour values with CutToInt. RealCellText tests its own text with
 * LeadingNumber, so both directions agree on what a cell means. The column order in Columns, in
 * the rows built and in the Add calls has to stay the same.
 */
#include "editor/properties/ParticleKeyTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "editor/properties/SelectedEntity.h"

namespace ParticleKeyTable {

Kind KindFromName(const wxString& name)
{
    if (name == "Colour keys")
        return kColourKeys;
    if (name == "Scale keys")
        return kScaleKeys;
    if (name == "Forces")
        return kForces;
    return kNoKeys;
}

const std::vector<Column>& Columns(Kind kind)
{
    // Static tables keep the returned reference valid after the call. A kind without keys gets the
    // empty list, and with it a table without columns.
    static const std::vector<Column> colour = {
        {"Time", 70, true}, {"Red", 70, false}, {"Green", 70, false}, {"Blue", 70, false}, {"Alpha", 70, false}};
    static const std::vector<Column> scale = {{"Time", 175, true}, {"Scale", 175, true}};
    static const std::vector<Column> forces = {
        {"Start Time", 87, true}, {"End Time", 87, true}, {"X", 87, true}, {"Y", 87, true}};
    static const std::vector<Column> none;
    switch (kind) {
    case kColourKeys: return colour;
    case kScaleKeys: return scale;
    case kForces: return forces;
    default: return none;
    }
}

wxString RealCellText(float value)
{
    // One digit after the point, unless that would change the key: Ok on an
    // unchanged table must give back the same keys.
    const wxString oneDigit = wxString::FromCDouble(value, 1);
    // 0.5 reads back from "0.5" as the same float and stays short. 0.25 does not survive one
    // digit, so it goes on to the longer form.
    if (static_cast<float>(LeadingNumber(oneDigit)) == value)
        return oneDigit;
    char text[32];
    // Without a format to_chars writes the shortest text that reads back as the same float, under
    // every locale. It adds no terminating zero, so the length is passed on.
    const auto written = std::to_chars(text, text + sizeof text, value);
    return wxString::FromAscii(text, size_t(written.ptr - text));
}

Rows RowsFromKeys(Kind kind, const cParticleKeyLists& keys)
{
    Rows rows;
    const auto integer = [](int value) { return wxString::Format("%d", value); };
    if (kind == kColourKeys) {
        const int count = std::min(keys.GetColourKeyCount(), kRows);
        for (int i = 0; i < count; ++i)
            rows.push_back({RealCellText(keys.GetColourKeyTime(i)), integer(keys.GetColourKeyRed(i)),
                            integer(keys.GetColourKeyGreen(i)), integer(keys.GetColourKeyBlue(i)),
                            integer(keys.GetColourKeyAlpha(i))});
    } else if (kind == kScaleKeys) {
        const int count = std::min(keys.GetScaleKeyCount(), kRows);
        for (int i = 0; i < count; ++i)
            rows.push_back({RealCellText(keys.GetScaleKeyTime(i)), RealCellText(keys.GetScaleKeyScale(i))});
    } else if (kind == kForces) {
        const int count = std::min(keys.GetForceCount(), kRows);
        for (int i = 0; i < count; ++i)
            rows.push_back({RealCellText(keys.GetForceStartTime(i)), RealCellText(keys.GetForceEndTime(i)),
                            RealCellText(keys.GetForceX(i)), RealCellText(keys.GetForceY(i))});
    }
    return rows;
}

double LeadingNumber(const wxString& text)
{
    const std::string bytes = text.utf8_string();
    size_t at = 0;
    // from_chars skips no blanks and takes no plus sign, so both are stepped over by hand.
    while (at < bytes.size() && (bytes[at] == ' ' || (bytes[at] >= '\t' && bytes[at] <= '\r')))
        ++at;
    bool negative = false;
    if (at < bytes.size() && (bytes[at] == '+' || bytes[at] == '-')) {
        negative = bytes[at] == '-';
        ++at;
    }
    // Only digits and a point start a number here; "inf" and "nan" are no numbers.
    if (at >= bytes.size() || !(std::isdigit(static_cast<unsigned char>(bytes[at])) || bytes[at] == '.'))
        return 0.0;
    double value = 0.0;
    // Reading stops at the first character that does not belong to the number: "12abc" gives 12. A
    // lone point is an invalid argument and gives 0.
    const auto result = std::from_chars(bytes.data() + at, bytes.data() + bytes.size(), value);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    // Out of range: the magnitude is kept as infinite, which the rows refuse.
    if (result.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    return negative ? -value : value;
}

int CutToInt(double value)
{
    const double cut = std::trunc(value);
    // Compared before the cast, which is undefined outside the int range. NaN would pass both
    // tests, so callers must keep it out, as ReadRow does for the table's rows.
    if (cut >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (cut <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(cut);
}

namespace {

// The row's numbers, or false when the row is empty, dropped or unusable.
bool ReadRow(const std::vector<wxString>& row, size_t columns, std::vector<double>& numbers)
{
    if (row.empty() || row[0].empty())
        return false;
    // Refilled for each row, so the caller can reuse one vector and the missing cells of a short
    // row count as 0.
    numbers.assign(columns, 0.0);
    for (size_t c = 0; c < columns && c < row.size(); ++c) {
        numbers[c] = LeadingNumber(row[c]);
        // Keys hold single-precision numbers: what does not fit is no key.
        if (!std::isfinite(numbers[c]) || std::fabs(numbers[c]) > std::numeric_limits<float>::max())
            return false;
    }
    // Compared as the float a key would hold: -1.00000001 rounds to -1 and drops the row as well.
    return static_cast<float>(numbers[0]) != -1.0f;
}

}  // namespace

void WriteRowsToKeys(Kind kind, const Rows& rows, cParticleKeyLists& keys)
{
    const size_t columns = Columns(kind).size();
    // ReadRow fills this with one number per column. The fixed indexes below therefore rely on
    // Columns giving five, two and four columns.
    std::vector<double> n;
    if (kind == kColourKeys) {
        // Clearing comes before the rows are looked at, so a table without a usable row leaves the
        // list empty.
        keys.ClearColourKeys();
        for (const auto& row : rows)
            if (ReadRow(row, columns, n))
                keys.AddColourKey(float(n[0]), CutToInt(n[1]), CutToInt(n[2]), CutToInt(n[3]), CutToInt(n[4]));
    } else if (kind == kScaleKeys) {
        keys.ClearScaleKeys();
        for (const auto& row : rows)
            if (ReadRow(row, columns, n))
                keys.AddScaleKey(float(n[0]), float(n[1]));
    } else if (kind == kForces) {
        keys.ClearForces();
        for (const auto& row : rows)
            if (ReadRow(row, columns, n))
                keys.AddForce(float(n[0]), float(n[1]), float(n[2]), float(n[3]));
    }
}

}  // namespace ParticleKeyTable
