/*
 * Holds the generated case tables to the Unicode 9.0 mappings and checks the case functions
 * themselves. The first tests compare the range bounds of the fold, upper and lower tables with
 * fixed lists and check the shape of the ranges. The later ones send single code points through
 * full folding, full upper-casing and simple lower-casing, where the full forms give up to three
 * code points and the simple form gives one. The samples include code points with no mapping,
 * which must come back unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/UnicodeCase.h"

namespace {

// Both ends belong to the range. The default comparison lets whole lists be compared with
// EXPECT_EQ.
struct Span {
    uint32_t first, last;
    bool operator==(const Span&) const = default;
};

std::vector<Span> Spans(const UnicodeCaseTable& table)
{
    std::vector<Span> spans;
    for (int32_t i = 0; i < table.count; ++i)
        spans.push_back({table.ranges[i].first, table.ranges[i].last});
    return spans;
}

std::string Describe(const std::vector<Span>& spans)
{
    std::string out;
    char buffer[32];
    for (const Span& s : spans) {
        // Eight hex digits for each bound, the dash, the space and the end mark need 19 bytes at
        // most, so 32 is enough.
        std::snprintf(buffer, sizeof buffer, "%04X-%04X ", s.first, s.last);
        out += buffer;
    }
    return out;
}

// The generated tables must cover exactly the ranges the engine's case
// mapping has always had: the Unicode 9.0 mappings.
TEST(UnicodeCaseTables, GeneratedRangesAreTheUnicode90Ranges)
{
    const std::vector<Span> fold = {
        {0x0041, 0x024E},   {0x0345, 0x0587},   {0x10A0, 0x10CD},   {0x13F8, 0x13FD},
        {0x1C80, 0x1C88},   {0x1E00, 0x1FFC},   {0x2126, 0x2183},   {0x24B6, 0x24CF},
        {0x2C00, 0x2CF2},   {0xA640, 0xA7B6},   {0xAB70, 0xABBF},   {0xFB00, 0xFB17},
        {0xFF21, 0xFF3A},   {0x10400, 0x104D3}, {0x10C80, 0x10CB2}, {0x118A0, 0x118BF},
        {0x1E900, 0x1E921},
    };
    // A range may run over code points without a mapping of their own: the first one here includes
    // '{' at 0x007B.
    const std::vector<Span> upper = {
        {0x0061, 0x0587},   {0x13F8, 0x13FD},   {0x1C80, 0x1C88},   {0x1D79, 0x1FFC},
        {0x214E, 0x2184},   {0x24D0, 0x24E9},   {0x2C30, 0x2D2D},   {0xA641, 0xA7B7},
        {0xAB53, 0xABBF},   {0xFB00, 0xFB17},   {0xFF41, 0xFF5A},   {0x10428, 0x104FB},
        {0x10CC0, 0x10CF2}, {0x118C0, 0x118DF}, {0x1E922, 0x1E943},
    };
    // Cherokee differs from folding: lower-casing maps the capitals from 0x13A0, while folding
    // maps the small letters at 0x13F8 and 0xAB70.
    const std::vector<Span> lower = {
        {0x0041, 0x024E},   {0x0370, 0x0556},   {0x10A0, 0x10CD},   {0x13A0, 0x13F5},
        {0x1E00, 0x1FFC},   {0x2126, 0x2183},   {0x24B6, 0x24CF},   {0x2C00, 0x2CF2},
        {0xA640, 0xA7B6},   {0xFF21, 0xFF3A},   {0x10400, 0x104D3}, {0x10C80, 0x10CB2},
        {0x118A0, 0x118BF}, {0x1E900, 0x1E921},
    };
    EXPECT_EQ(Spans(kUnicodeFoldTable), fold) << Describe(Spans(kUnicodeFoldTable));
    EXPECT_EQ(Spans(kUnicodeUpperTable), upper) << Describe(Spans(kUnicodeUpperTable));
    EXPECT_EQ(Spans(kUnicodeLowerTable), lower) << Describe(Spans(kUnicodeLowerTable));
}

TEST(UnicodeCaseTables, EveryRangeEndsOnAMappedCodePoint)
{
    for (const UnicodeCaseTable* table : {&kUnicodeFoldTable, &kUnicodeUpperTable, &kUnicodeLowerTable}) {
        for (int32_t i = 0; i < table->count; ++i) {
            const UnicodeCaseRange& r = table->ranges[i];
            EXPECT_NE(r.entries[0], 0u) << std::hex << r.first;
            // last is inclusive, so the final entry sits at last - first. A zero there would mean
            // the range is wider than its mappings.
            EXPECT_NE(r.entries[r.last - r.first], 0u) << std::hex << r.last;
            if (i > 0) {
                // Strictly ascending, so no code point falls into two ranges.
                EXPECT_GT(r.first, table->ranges[i - 1].last);
            }
        }
    }
}

using CodePoints = std::vector<uint32_t>;

CodePoints Fold(uint32_t cp)
{
    uint32_t out[3];
    // The return value is the number of code points written, so just that part of the buffer is
    // read: 0x00DF gives 2 and {'s', 's'}.
    return CodePoints(out, out + UnicodeFoldCase(cp, out));
}

CodePoints Upper(uint32_t cp)
{
    uint32_t out[3];
    return CodePoints(out, out + UnicodeToUpperFull(cp, out));
}

TEST(UnicodeCaseMapping, FullFolding)
{
    const struct {
        uint32_t in;
        CodePoints out;
    } cases[] = {
        {'A', {'a'}},
        {'z', {'z'}},
        {'@', {'@'}},
        {0x00DF, {'s', 's'}},                   // sharp s
        {0x0130, {'i', 0x0307}},                // capital I with dot above
        {0x0390, {0x03B9, 0x0308, 0x0301}},     // three code points
        {0x212A, {'k'}},                        // Kelvin sign
        {0x1E9E, {'s', 's'}},
        {0xAB70, {0x13A0}},                     // Cherokee small letter folds to capital
        {0x13F8, {0x13F0}},
        {0x10400, {0x10428}},
        {0x1E900, {0x1E922}},
        {0x1C90, {0x1C90}},                     // Georgian Mtavruli: after 9.0
        {0x4E00, {0x4E00}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fold(c.in), c.out) << std::hex << c.in;
}

TEST(UnicodeCaseMapping, FullUpperCase)
{
    // The result may be longer than the input: 0xFB03 becomes three letters.
    const struct {
        uint32_t in;
        CodePoints out;
    } cases[] = {
        {'a', {'A'}},
        {'A', {'A'}},
        {0x00B5, {0x039C}},
        {0x00DF, {'S', 'S'}},
        {0x00FF, {0x0178}},
        {0x0149, {0x02BC, 'N'}},
        {0x0390, {0x0399, 0x0308, 0x0301}},
        {0xFB03, {'F', 'F', 'I'}},
        {0x1F80, {0x1F08, 0x0399}},
        {0x1C80, {0x0412}},                      // added in 9.0
        {0x10D0, {0x10D0}},                      // its capital came after 9.0
        {0x0130, {0x0130}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Upper(c.in), c.out) << std::hex << c.in;
}

TEST(UnicodeCaseMapping, SimpleLowerCase)
{
    // One code point in, one out: 0x0130 loses the dot that folding keeps as 0x0307, and 0x1E9E
    // gives 0x00DF where folding gives two letters.
    const struct {
        uint32_t in, out;
    } cases[] = {
        {'A', 'a'},         {'a', 'a'},         {0x0130, 0x0069}, {0x03A3, 0x03C3},
        {0x1E9E, 0x00DF},   {0x2126, 0x03C9},   {0x13A0, 0xAB70}, {0x10400, 0x10428},
        {0x1C90, 0x1C90},   {0xA7C0, 0xA7C0},   {0x00DF, 0x00DF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnicodeToLowerSimple(c.in), c.out) << std::hex << c.in;
}

}  // namespace
