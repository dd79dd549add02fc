// Every symbol the encoder writes must read back, through an independent
// reader, as the very bytes it was given.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/renderer/QRCodePixels.h"
#include "engine/renderer/QREncoder.h"

namespace {

struct RoundTripText {
    // Ends up as the suffix of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores, as GoogleTest demands.
    const char* name;
    std::string text;
    // A value of 2 means levels 0, 1 and 2 must encode and level 3 must be refused with -1, so
    // such a row tests the capacity limit from both sides.
    int fitsThroughLevel;  // highest level (0-3) with room for it; -1 below
    // False skips just the comparison of the decoded text; the raw bytes are still compared.
    bool utf8 = true;      // the decoded text equals the bytes
};

// Test names say enough; keep the parameter out of the listing.
void PrintTo(const RoundTripText& c, std::ostream* os)
{
    *os << c.name;
}

// Appends whole copies while they fit, so the result may fall short of the limit but never cuts a
// multi-byte character: the 24-byte Japanese unit gives 85 copies, 2040 bytes, for a limit of
// 2048. An empty unit would loop forever.
std::string Repeat(const std::string& unit, size_t bytes)
{
    std::string out;
    while (out.size() + unit.size() <= bytes) out += unit;
    return out;
}

// Deterministic filler drawn from an alphabet.
std::string Filler(const std::string& alphabet, size_t length, uint32_t seed)
{
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same text on every run. The
        // index comes from the upper half because the low bits of such a generator repeat quickly.
        // Seed 1 becomes 1015568748, shifted 15496, and with ten digits picks index 6. The
        // alphabet must not be empty, or the remainder divides by zero.
        seed = seed * 1664525u + 1013904223u;
        out += alphabet[(seed >> 16) % alphabet.size()];
    }
    return out;
}

std::vector<RoundTripText> Texts()
{
    const std::string digits = "0123456789";
    // No digits, so the whole text stays one alphanumeric segment.
    const std::string alnumNoDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    const std::string lower = "abcdefghijklmnopqrstuvwxyz ";
    const std::string mixed = "Item 42: Price $19.99 (incl. VAT) ref=AB-1234 ";
    const std::string japanese =
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88";
    // The zeros row passes its length, 6, since construction from the plain literal would stop
    // after the first letter. The latin1 literal is split because a hex escape swallows any hex
    // digits after it, and the final e would be one.
    return {
        // Numeric.
        {"digit", "0", 3},
        {"digits", "0123456789", 3},
        {"pi", "3141592653589793238462643383279502884197169399375105820974944592", 3},
        {"digits2k", Filler(digits, 2048, 1), 3},  // 3057 digits fit 40-H
        // Alphanumeric.
        {"hello", "HELLO WORLD", 3},
        {"symbols", "$%*+-./: ", 3},
        {"label", "AC-42 BOX/7: $19.99", 3},
        {"alnum2k", Filler(alnumNoDigits, 2048, 2), 2},  // 40-Q holds 2420, 40-H 1852
        // Bytes.
        {"lower", "hello, world", 3},
        {"punctuation", "lower case with {braces} [brackets] & ~tilde~ @ # ^ _ ` | < > = ? ! ; '", 3},
        {"controls", std::string("tab\there\nnew line\r\x01\x02\x7f end"), 3},
        {"zeros", std::string("a\0b\0\0c", 6), 3},
        {"bytes2k", Filler(lower, 2048, 3), 1},  // 40-M holds 2331 bytes, 40-Q 1663
        // Mixed.
        {"order", "Order 12345 for ABC-99: qty 7", 3},
        {"url", "https://example.com/items?id=1234567890&ref=QR", 3},
        {"invoice", "Invoice INV-2024-000123 total EUR 1,234.56 due 2024-12-31", 3},
        {"mixed1200", Repeat(mixed, 1200), 3},
        {"mixed2k", Repeat(mixed, 2048), 1},
        // UTF-8 in several scripts.
        {"japanese", "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF\xE4\xB8\x96\xE7\x95\x8C",
         3},
        {"chinese", "\xE4\xBD\xA0\xE5\xA5\xBD\xEF\xBC\x8C\xE4\xB8\x96\xE7\x95\x8C\xEF\xBC\x81", 3},
        {"korean", "\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94 \xEC\x84\xB8\xEA\xB3\x84",
         3},
        {"cyrillic",
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80! "
         "\xD0\xA1\xD1\x8A\xD0\xB5\xD1\x88\xD1\x8C \xD0\xB6\xD0\xB5 \xD0\xB5\xD1\x89\xD1\x91",
         3},
        {"greek",
         "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC \xCF\x83\xCE\xBF\xCF\x85 \xCE\x9A\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5",
         3},
        {"arabic",
         "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85",
         3},
        {"hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D", 3},
        {"devanagari",
         "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87 "
         "\xE0\xA4\xA6\xE0\xA5\x81\xE0\xA4\xA8\xE0\xA4\xBF\xE0\xA4\xAF\xE0\xA4\xBE",
         3},
        {"thai", "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5", 3},
        {"emoji", "\xF0\x9F\x98\x80\xF0\x9F\x8E\x89\xF0\x9F\x9A\x80 QR \xE2\x9C\x93", 3},
        {"latin", "Tokyo \xE6\x9D\xB1\xE4\xBA\xAC 2024 \xE2\x80\x94 caf\xC3\xA9 \xC3\xBC \xC3\x9F", 3},
        {"cjk1200", Repeat(japanese, 1200), 3},  // 40-H holds 1273 bytes
        {"cjk2k", Repeat(japanese, 2048), 1},
        // Not UTF-8: the bytes come back as they were stored.
        {"latin1",
         "caf\xE9 cr\xE8"
         "me br\xFB"
         "l\xE9"
         "e",
         3, false},
        {"shiftjis", "\x93\x5F\xE4\xAA", 3, false},
    };
}

class QRRoundTrip : public ::testing::TestWithParam<RoundTripText> {};

TEST_P(QRRoundTrip, EveryLevelDecodesToTheSameBytes)
{
    const RoundTripText& c = GetParam();
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::vector<unsigned char> bitmap(kQRBitmapBytes);
        // Version 0 leaves the size to the encoder. The explicit length carries embedded NULs
        // through; the tests below pass 0 with a terminated string instead.
        const int modules =
            EncodeQRSymbol(level, 0, c.text.data(), static_cast<int>(c.text.size()), bitmap.data());
        if (level > c.fitsThroughLevel) {
            EXPECT_EQ(modules, -1);
            continue;
        }
        // Fatal, because a count of zero or less must not go on to size the picture.
        ASSERT_GT(modules, 0);
        const std::vector<unsigned char> pixels = QRBitmapToPixels(bitmap.data(), modules);
        const int side = QRPictureSide(modules);
        // The reader gets nothing but pixels and their dimensions, so the drawing of the symbol is
        // tested along with the encoding.
        const QRDecodedText decoded = DecodeQRCodePixels(pixels.data(), side, side);
        ASSERT_TRUE(decoded.found);
        EXPECT_EQ(decoded.bytes, c.text);
        if (c.utf8) {
            EXPECT_EQ(decoded.text, c.text);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, QRRoundTrip, ::testing::ValuesIn(Texts()),
                         [](const ::testing::TestParamInfo<RoundTripText>& info) {
                             return std::string(info.param.name);
                         });

TEST(QRRoundTripVersions, EveryForcedVersionReadsBack)
{
    for (int version = 1; version <= 40; ++version) {
        // Cycles the levels so that each is used by ten versions: version 1 takes level 1, version
        // 4 level 0.
        const int level = version % 4;
        SCOPED_TRACE("version " + std::to_string(version));
        std::vector<unsigned char> bitmap(kQRBitmapBytes);
        const std::string text = "Version " + std::to_string(version);
        const int modules = EncodeQRSymbol(level, version, text.c_str(), 0, bitmap.data());
        // A symbol grows by four modules a side per version, from 21 at version 1 to 177 at
        // version 40. Equality also catches an encoder that picks another version than the one
        // forced.
        ASSERT_EQ(modules, version * 4 + 17);
        const std::vector<unsigned char> pixels = QRBitmapToPixels(bitmap.data(), modules);
        const int side = QRPictureSide(modules);
        const QRDecodedText decoded = DecodeQRCodePixels(pixels.data(), side, side);
        ASSERT_TRUE(decoded.found);
        EXPECT_EQ(decoded.text, text);
    }
}

TEST(QRRoundTripText, ShiftJisKanjiReadsAsUtf8Text)
{
    std::vector<unsigned char> bitmap(kQRBitmapBytes);
    const int modules = EncodeQRSymbol(1, 0, "\x93\x5F\xE4\xAA", 0, bitmap.data());
    ASSERT_EQ(modules, 21);
    const std::vector<unsigned char> pixels = QRBitmapToPixels(bitmap.data(), modules);
    const QRDecodedText decoded =
        DecodeQRCodePixels(pixels.data(), QRPictureSide(modules), QRPictureSide(modules));
    ASSERT_TRUE(decoded.found);
    // Two double-byte characters went in as four bytes and come out as six, three UTF-8 bytes
    // each. The shiftjis row above checks only the raw bytes of the same input.
    EXPECT_EQ(decoded.text, "\xE7\x82\xB9\xE8\x8C\x97");
}

}  // namespace
