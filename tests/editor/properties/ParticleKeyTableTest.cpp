// The particle keys table as data: which list a name edits, the cell texts
// written from the keys, and the rows read back into the keys.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "editor/properties/ParticleKeyTable.h"
#include "editor/properties/SelectedEntity.h"

namespace {

namespace table = ParticleKeyTable;

// Checks the trip between a particle's key lists and the rows of text that edit them, against an
// in-memory set of lists. A name picks a list, the keys of that list become cell texts, and the
// rows are parsed back into keys that replace the old ones. Key holds one entry as plain doubles
// in field order, so whole lists can be compared with ==. RecordingKeys plays both ends: tests
// fill its vectors directly for reading, and inspect them and the clear count after writing.
struct Key {
    std::vector<double> numbers;
    bool operator==(const Key&) const = default;
};

// Records what the table writes, and holds keys for it to read.
class RecordingKeys : public cParticleKeyLists {
public:
    int GetColourKeyCount() const override { return int(colour.size()); }
    // The fields sit in the order AddColourKey pushes them: time, red, green, blue, alpha. Neither
    // the index nor the length of numbers is checked, so a key put in by hand needs all five.
    float GetColourKeyTime(int i) const override { return float(colour[size_t(i)].numbers[0]); }
    int GetColourKeyRed(int i) const override { return int(colour[size_t(i)].numbers[1]); }
    int GetColourKeyGreen(int i) const override { return int(colour[size_t(i)].numbers[2]); }
    int GetColourKeyBlue(int i) const override { return int(colour[size_t(i)].numbers[3]); }
    int GetColourKeyAlpha(int i) const override { return int(colour[size_t(i)].numbers[4]); }
    // The comma keeps the emptying and the counting in one expression. The same counter serves all
    // three lists, so a value of 1 also shows that no other list was cleared.
    void ClearColourKeys() override { colour.clear(), ++clears; }
    // The time arrives as a float and is widened, so 0.1 comes back as the nearest float and not
    // as the double 0.1. Tests that use such values compare them after a cast to float.
    void AddColourKey(float t, int r, int g, int b, int a) override { colour.push_back({{t, double(r), double(g), double(b), double(a)}}); }
    int GetScaleKeyCount() const override { return int(scale.size()); }
    float GetScaleKeyTime(int i) const override { return float(scale[size_t(i)].numbers[0]); }
    float GetScaleKeyScale(int i) const override { return float(scale[size_t(i)].numbers[1]); }
    void ClearScaleKeys() override { scale.clear(), ++clears; }
    void AddScaleKey(float t, float s) override { scale.push_back({{t, s}}); }
    int GetForceCount() const override { return int(forces.size()); }
    // A force is stored as start, end, x, y, so its x and y are entries 2 and 3.
    float GetForceStartTime(int i) const override { return float(forces[size_t(i)].numbers[0]); }
    float GetForceEndTime(int i) const override { return float(forces[size_t(i)].numbers[1]); }
    float GetForceX(int i) const override { return float(forces[size_t(i)].numbers[2]); }
    float GetForceY(int i) const override { return float(forces[size_t(i)].numbers[3]); }
    void ClearForces() override { forces.clear(), ++clears; }
    void AddForce(float s, float e, float x, float y) override { forces.push_back({{s, e, x, y}}); }

    std::vector<Key> colour, scale, forces;
    int clears = 0;
};

TEST(ParticleKeyTable, ThePropertyNamePicksTheListExactly)
{
    EXPECT_EQ(table::KindFromName("Colour keys"), table::kColourKeys);
    EXPECT_EQ(table::KindFromName("Scale keys"), table::kScaleKeys);
    EXPECT_EQ(table::KindFromName("Forces"), table::kForces);
    // The match covers the whole name, including case and trailing spaces: "Forces " with its
    // space picks no list, just as "Image" does.
    for (const char* other : {"colour keys", "Colour Keys", "Image", "", "Forces "})
        EXPECT_EQ(table::KindFromName(other), table::kNoKeys) << other;
    // One column for the time and one for each of the four channels. The times and forces take
    // fractions, while the channels, from column 1 on, are whole numbers.
    EXPECT_EQ(table::Columns(table::kColourKeys).size(), 5u);
    EXPECT_EQ(table::Columns(table::kScaleKeys).size(), 2u);
    EXPECT_EQ(table::Columns(table::kForces).size(), 4u);
    EXPECT_FALSE(table::Columns(table::kColourKeys)[1].isFloat);
    EXPECT_TRUE(table::Columns(table::kForces)[3].isFloat);
    EXPECT_TRUE(table::Columns(table::kNoKeys).empty());
}

TEST(ParticleKeyTable, LeadingNumbersReadLikeTheCLibraryWithoutTheLocale)
{
    // Leading blanks and tabs are skipped and reading stops at the first character that cannot
    // continue the number, so "2.5abc" gives 2.5. Text with no number gives 0, and so do "inf" and
    // "nan", which strtod would accept as words.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"12.5", 12.5},   {"  7", 7},      {"+3", 3},       {"-1", -1},     {"-1.0", -1},
                 {".5", 0.5},      {"2.5abc", 2.5}, {"1e3", 1000},   {"abc", 0},     {"", 0},
                 {"-", 0},         {"inf", 0},      {"nan", 0},      {"\t-0.25x", -0.25}};
    for (const auto& c : cases)
        EXPECT_EQ(table::LeadingNumber(c.text), c.value) << c.text;
    // 1e400 lies beyond the largest double, about 1.8e308, and reads as infinity instead of 0. The
    // row reader relies on this to tell an impossible number from junk.
    EXPECT_TRUE(std::isinf(table::LeadingNumber("1e400")));
}

TEST(ParticleKeyTable, ColourValuesAreCutTowardZeroWithinTheIntRange)
{
    EXPECT_EQ(table::CutToInt(12.9), 12);
    EXPECT_EQ(table::CutToInt(-3.7), -3);
    EXPECT_EQ(table::CutToInt(300), 300);
    // Converting a double outside the int range is undefined in C++, so the value has to be held
    // at the limit before the cast.
    EXPECT_EQ(table::CutToInt(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(table::CutToInt(-1e20), std::numeric_limits<int>::min());
}

TEST(ParticleKeyTable, KeysBecomeRowsOfCellTextsThatReadBackAsTheSameKeys)
{
    RecordingKeys keys;
    keys.colour = {{{0.0, 255, 128, 0, 255}}, {{2.5, 1, 2, 3, 4}}};
    keys.scale = {{{0.1, 0.25}}};
    // A third has no exact decimal text, so it comes back as the same float only if the cell is
    // written with enough digits.
    keys.forces = {{{1.0 / 3.0, 1.5, -20, 9.8}}};
    const table::Rows colour = table::RowsFromKeys(table::kColourKeys, keys);
    ASSERT_EQ(colour.size(), 2u);
    // Times keep a decimal part even when whole, "0.0", while channels are written as bare
    // integers.
    EXPECT_EQ(colour[0], (std::vector<wxString>{"0.0", "255", "128", "0", "255"}));
    EXPECT_EQ(colour[1], (std::vector<wxString>{"2.5", "1", "2", "3", "4"}));
    const table::Rows scale = table::RowsFromKeys(table::kScaleKeys, keys);
    EXPECT_EQ(scale[0], (std::vector<wxString>{"0.1", "0.25"}));
    const table::Rows forces = table::RowsFromKeys(table::kForces, keys);
    EXPECT_EQ(forces[0][1], "1.5");
    EXPECT_EQ(forces[0][3], "9.8");

    // Written back unchanged, every list is what it was.
    for (table::Kind kind : {table::kColourKeys, table::kScaleKeys, table::kForces}) {
        // The copy starts with its lists already filled, so the write has to clear the list first;
        // otherwise the two colour keys would become four and the comparison below would fail.
        RecordingKeys copy = keys;
        table::WriteRowsToKeys(kind, table::RowsFromKeys(kind, keys), copy);
        // AddForce takes floats, so 1/3 returns as a float widened to double and no longer equals
        // the original double. Casting both sides removes that difference.
        for (size_t i = 0; i < keys.forces.size(); ++i)
            for (size_t n = 0; n < 4; ++n)
                EXPECT_EQ(float(copy.forces[i].numbers[n]), float(keys.forces[i].numbers[n]));
        // An exact comparison works here because 0.0, 2.5 and the whole channel values are all
        // represented exactly by a float.
        EXPECT_EQ(copy.colour, keys.colour);
        for (size_t i = 0; i < keys.scale.size(); ++i)
            EXPECT_EQ(float(copy.scale[i].numbers[1]), float(keys.scale[i].numbers[1]));
    }
}

TEST(ParticleKeyTable, AtMostAHundredRowsAreMadeFromTheKeys)
{
    RecordingKeys keys;
    for (int i = 0; i < 150; ++i)
        keys.scale.push_back({{double(i), 1.0}});
    EXPECT_EQ(table::RowsFromKeys(table::kScaleKeys, keys).size(), 100u);
}

TEST(ParticleKeyTable, RowsAreReadInOrderAndEmptyJunkAndMinusOneRowsDropped)
{
    // Ten rows go in and five keys come out. The time cell decides most cases: empty or -1 drops
    // the row, while junk counts as time 0 and keeps it. A number that stays infinite, in a
    // channel or once narrowed to float, drops the whole row too.
    const table::Rows rows = {
        {"1", "10", "20", "30", "40"},
        {"", "99", "99", "99", "255"},      // no time: an empty row
        {"-1", "1", "1", "1", "1"},         // time -1: dropped
        {"-1.0", "1", "1", "1", "1"},       // reads as -1 too
        {"junk", "5.9", "-2.5", "x", "255"},  // no number: 0
        {"2", "", "", "", ""},              // a time alone
        {"3", "1e400", "0", "0", "0"},      // a number no key can hold
        {"4", "1e20", "0", "0", "0"},       // an integer beyond the range, held at its limit
        {"1e39", "0", "0", "0", "0"},       // a time beyond single precision
        {"0.5"},                            // a short row: the rest read 0
    };
    RecordingKeys keys;
    // A key from before the write, which must not survive it.
    keys.colour = {{{9, 9, 9, 9, 9}}};
    table::WriteRowsToKeys(table::kColourKeys, rows, keys);
    EXPECT_EQ(keys.clears, 1);
    // The "junk" row becomes time 0 with 5.9 cut to 5, -2.5 cut to -2 and "x" read as 0. 1e20 fits
    // a double, so its row stays with red at the int limit, unlike 1e400; 1e39 is dropped because
    // a float ends near 3.4e38.
    const std::vector<Key> expected = {
        {{1, 10, 20, 30, 40}}, {{0, 5, -2, 0, 255}}, {{2, 0, 0, 0, 0}},
        {{4, double(std::numeric_limits<int>::max()), 0, 0, 0}}, {{0.5, 0, 0, 0, 0}}};
    EXPECT_EQ(keys.colour, expected);

    RecordingKeys scale;
    // Junk in a value cell is just 0, so the last row gives a scale of 0 at time 1 and is not
    // dropped.
    table::WriteRowsToKeys(table::kScaleKeys, {{"0.5", "2"}, {"-1", "3"}, {"", "4"}, {"1", "x"}}, scale);
    EXPECT_EQ(scale.scale, (std::vector<Key>{{{0.5, 2}}, {{1, 0}}}));

    RecordingKeys forces;
    // For a force it is the start time that decides: the rows starting at -1 and at nothing go,
    // although their other cells hold good numbers.
    table::WriteRowsToKeys(table::kForces, {{"0", "1", "-5", "5"}, {"-1", "1", "1", "1"}, {"", "1", "1", "1"}},
                           forces);
    EXPECT_EQ(forces.forces, (std::vector<Key>{{{0, 1, -5, 5}}}));
    EXPECT_TRUE(forces.colour.empty());
}

TEST(ParticleKeyTable, AnEmptyTableLeavesTheListEmpty)
{
    RecordingKeys keys;
    keys.scale = {{{1, 1}}};
    // A hundred rows of two empty cells have no time, so none becomes a key. The old list is
    // cleared all the same, which is how a user empties it.
    table::WriteRowsToKeys(table::kScaleKeys, table::Rows(100, std::vector<wxString>(2)), keys);
    EXPECT_TRUE(keys.scale.empty());
    EXPECT_EQ(keys.clears, 1);
}

}  // namespace
