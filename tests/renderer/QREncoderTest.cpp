/*
 * Checks QREncoder from its tables up to finished bitmaps, against figures of the QR standard and
 * values worked out by hand. The stepwise tests call SetInput, QRClassifyInput and QRChooseVersion
 * in that order, as each step builds on the state the one before left in the encoder; padding and
 * error correction come after. Other tests use Encode, which leaves the encoder open to questions
 * about mask, codewords and function modules, or EncodeQRSymbol, which hands back just a size and
 * a bitmap. Levels 0 to 3 are L, M, Q and H, and version 0 leaves the choice to the encoder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/renderer/QREncoder.h"

namespace {

// A plain declaration leaves the bytes unset, so tests that expect zeros after a refusal rely on
// the encoder to clear the buffer.
struct Bitmap {
    unsigned char bytes[kQRBitmapBytes];
};

// Takes the column before the row. Rows follow each other without padding, so in a symbol of 21
// modules the first module of row 1 is bit 21: byte 2, shifted down by 2.
bool Dark(const Bitmap& bitmap, int size, int column, int row)
{
    const int bit = row * size + column;
    return (bitmap.bytes[bit >> 3] >> (7 - (bit & 7))) & 1;
}

bool AllZero(const Bitmap& bitmap)
{
    for (unsigned char b : bitmap.bytes) {
        if (b != 0) return false;
    }
    return true;
}

// Runs the encoder's steps up to the finished data stream.
std::unique_ptr<QREncoder> StreamFor(const std::string& text, int level = 0, int version = 0)
{
    auto encoder = std::make_unique<QREncoder>();
    // These are EXPECT checks because ASSERT cannot be used in a function that returns a value. A
    // failed step marks the test as failed, yet the encoder is still returned. The explicit length
    // lets zero bytes through.
    EXPECT_TRUE(encoder->SetInput(level, text.data(), static_cast<int>(text.size())));
    EXPECT_TRUE(encoder->QRClassifyInput());
    EXPECT_TRUE(encoder->QRChooseVersion(version));
    return encoder;
}

// ---- tables, against the values the QR standard lists ----

TEST(QREncoderTables, DataCodewordsMatchTheStandard)
{
    struct Row {
        int version;
        int data[4];  // L, M, Q, H
    };
    // The sample includes 9, 10, 26 and 27, the versions on both sides of the points where the
    // character count fields widen.
    const Row rows[] = {
        {1, {19, 16, 13, 9}},         {2, {34, 28, 22, 16}},         {5, {108, 86, 62, 46}},
        {7, {156, 124, 88, 66}},      {9, {232, 182, 132, 100}},     {10, {274, 216, 154, 122}},
        {14, {461, 365, 261, 197}},   {20, {861, 669, 485, 385}},    {26, {1370, 1062, 754, 596}},
        {27, {1468, 1128, 808, 628}}, {32, {1955, 1541, 1115, 845}}, {40, {2956, 2334, 1666, 1276}},
    };
    for (const Row& row : rows) {
        for (int level = 0; level < 4; ++level) {
            EXPECT_EQ(QREncoder::DataCodewords(row.version, level), row.data[level])
                << "version " << row.version << " level " << level;
        }
    }
}

TEST(QREncoderTables, BlockStructureOfVersion5Q)
{
    // Two blocks of 15 data codewords and two of 16, 18 error correction each.
    EXPECT_EQ(QREncoder::TotalCodewords(5), 134);
    // The figures add up: 2 x 15 + 2 x 16 data codewords and 4 x 18 for error correction make 134.
    EXPECT_EQ(QREncoder::BlockCount(5, 2), 4);
    EXPECT_EQ(QREncoder::EccCodewordsPerBlock(5, 2), 18);
}

TEST(QREncoderTables, FormatInformationOfEveryLevelAndMask)
{
    // Level M, L, H, Q rows (format bits 00, 01, 10, 11), masks 0-7.
    const int byFormatBits[4][8] = {
        {0x5412, 0x5125, 0x5E7C, 0x5B4B, 0x45F9, 0x40CE, 0x4F97, 0x4AA0},
        {0x77C4, 0x72F3, 0x7DAA, 0x789D, 0x662F, 0x6318, 0x6C41, 0x6976},
        {0x1689, 0x13BE, 0x1CE7, 0x19D0, 0x0762, 0x0255, 0x0D0C, 0x083B},
        {0x355F, 0x3068, 0x3F31, 0x3A06, 0x24B4, 0x2183, 0x2EDA, 0x2BED},
    };
    // Format bits do not follow the level numbers: L is level 0 but has bits 01, so row 1, and Q
    // is level 2 but has bits 11, so row 3.
    const int rowOfLevel[4] = {1, 0, 3, 2};  // L, M, Q, H
    for (int level = 0; level < 4; ++level) {
        for (int mask = 0; mask < 8; ++mask) {
            EXPECT_EQ(QREncoder::FormatBits(level, mask), byFormatBits[rowOfLevel[level]][mask])
                << "level " << level << " mask " << mask;
        }
    }
}

TEST(QREncoderTables, VersionInformationOfVersions7To40)
{
    const int expected[34] = {
        0x07C94, 0x085BC, 0x09A99, 0x0A4D3, 0x0BBF6, 0x0C762, 0x0D847, 0x0E60D, 0x0F928,
        0x10B78, 0x1145D, 0x12A17, 0x13532, 0x149A6, 0x15683, 0x168C9, 0x177EC, 0x18EC4,
        0x191E1, 0x1AFAB, 0x1B08E, 0x1CC1A, 0x1D33F, 0x1ED75, 0x1F250, 0x209D5, 0x216F0,
        0x228BA, 0x2379F, 0x24B0B, 0x2542E, 0x26A64, 0x27541, 0x28C69,
    };
    for (int version = 7; version <= 40; ++version) {
        // Version 7 is entry 0. The version itself sits above the twelve check bits: 0x07C94 >> 12
        // is 7 and 0x28C69 >> 12 is 40.
        EXPECT_EQ(QREncoder::VersionBits(version), expected[version - 7]) << "version " << version;
    }
}

TEST(QREncoderTables, AlphanumericAndKanjiValues)
{
    EXPECT_EQ(QREncoder::QRAlphanumericValue('0'), 0);
    EXPECT_EQ(QREncoder::QRAlphanumericValue('9'), 9);
    EXPECT_EQ(QREncoder::QRAlphanumericValue('A'), 10);
    EXPECT_EQ(QREncoder::QRAlphanumericValue('Z'), 35);
    EXPECT_EQ(QREncoder::QRAlphanumericValue(' '), 36);
    EXPECT_EQ(QREncoder::QRAlphanumericValue(':'), 44);
    // Lower case is outside the alphanumeric set, which is why such letters become bytes in the
    // segment tests.
    EXPECT_EQ(QREncoder::QRAlphanumericValue('a'), -1);
    EXPECT_EQ(QREncoder::QRAlphanumericValue('#'), -1);

    // The standard's packing: 0x935F - 0x8140 = 0x121F, then 0x12 x 0xC0 + 0x1F = 0xD9F. Pairs
    // from 0xE040 upwards subtract 0xC140 instead, so 0xE4AA gives 0x236A and then 0x1AAA.
    EXPECT_EQ(QREncoder::QRKanjiValue(0x93, 0x5F), 0xD9F);
    EXPECT_EQ(QREncoder::QRKanjiValue(0xE4, 0xAA), 0x1AAA);
    // Pairs just inside and just outside the limits: the second byte runs from 0x40 to 0xFC, the
    // upper range ends at 0xEBBF, and lead byte 0xA0 lies between the two ranges.
    EXPECT_TRUE(QREncoder::IsKanjiPair(0x9F, 0xFC));
    EXPECT_FALSE(QREncoder::IsKanjiPair(0x9F, 0xFD));
    EXPECT_TRUE(QREncoder::IsKanjiPair(0xEB, 0xBF));
    EXPECT_FALSE(QREncoder::IsKanjiPair(0xEB, 0xC0));
    EXPECT_FALSE(QREncoder::IsKanjiPair(0x81, 0x3F));
    EXPECT_FALSE(QREncoder::IsKanjiPair(0xA0, 0x80));
}

// ---- data stream and error correction: the standard's worked example ----

TEST(QREncoderStream, NumericExampleGivesTheStandardsCodewords)
{
    // "01234567" at 1-M.
    auto encoder = StreamFor("01234567", 1);
    // Padding has to come first, because error correction is computed over the full data. The 41
    // bits gain a terminator of four and three zero bits to reach six bytes, then ten pad bytes,
    // 0xEC and 0x11 in turn, fill the 16 codewords, 128 bits.
    ASSERT_TRUE(encoder->QRCompleteDataCodewords());
    encoder->QRBuildCodewords();
    const uint8_t data[16] = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11,
                              0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
    const uint8_t ecc[10] = {0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55};
    ASSERT_EQ(encoder->Version(), 1);
    EXPECT_EQ(encoder->BitLength(), 128);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(encoder->Codewords()[i], data[i]) << "data " << i;
    // 1-M is a single block, so nothing is interleaved and error correction starts right after the
    // 16 data codewords.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(encoder->Codewords()[16 + i], ecc[i]) << "ecc " << i;
}

// Multiplication in GF(256) over 0x11D, bit by bit, apart from the encoder's
// tables.
uint8_t SlowMultiply(uint8_t a, uint8_t b)
{
    int product = 0;
    int x = a;
    for (int bit = 0; bit < 8; ++bit) {
        // Addition in this field is XOR, so each set bit of b adds a times that power of two.
        if (b & (1 << bit)) product ^= x;
        x <<= 1;
        // Brings x back under 256 after a shift: 0x80 times 2 is 0x100, which becomes 0x1D. The
        // product therefore fits a byte too.
        if (x & 0x100) x ^= 0x11D;
    }
    return static_cast<uint8_t>(product);
}

TEST(QREncoderStream, EveryBlockOfEveryVersionAndLevelIsACodeword)
{
    // A block with its error correction is a multiple of the generator, so
    // it vanishes at a^0 ... a^(n-1).
    for (int version = 1; version <= 40; ++version) {
        for (int level = 0; level < 4; ++level) {
            auto encoder = std::make_unique<QREncoder>();
            Bitmap bitmap;
            // The text is short enough for 1-H, the smallest capacity, so no version and level may
            // refuse it.
            ASSERT_GT(encoder->Encode(level, version, "RS 42", 0, bitmap.bytes), 0);
            const int total = QREncoder::TotalCodewords(version);
            const int blocks = QREncoder::BlockCount(version, level);
            const int ecc = QREncoder::EccCodewordsPerBlock(version, level);
            // The remainder of the division tells how many blocks are one codeword longer, and
            // those come last. For 5-Q, 134 / 4 - 18 = 15 with remainder 2: two blocks of 15, then
            // two of 16.
            const int shortData = total / blocks - ecc;
            const int shortBlocks = blocks - total % blocks;
            const int dataTotal = QREncoder::DataCodewords(version, level);
            for (int b = 0; b < blocks; ++b) {
                // Take the block back out of the interleaved sequence.
                std::vector<uint8_t> block;
                const int dataLength = b < shortBlocks ? shortData : shortData + 1;
                for (int i = 0; i < dataLength; ++i) {
                    // Data is interleaved as the first codeword of each block, then the second,
                    // and so on. The extra codewords of the long blocks follow at the end: in 5-Q,
                    // blocks 2 and 3 find theirs at 60 and 61, the last of 62 data codewords.
                    int index = i < shortData ? i * blocks + b : shortData * blocks + (b - shortBlocks);
                    block.push_back(encoder->Codewords()[index]);
                }
                // Error correction has the same length in each block, so a plain stride of the
                // block count is enough.
                for (int i = 0; i < ecc; ++i)
                    block.push_back(encoder->Codewords()[dataTotal + i * blocks + b]);
                uint8_t root = 1;
                for (int i = 0; i < ecc; ++i) {
                    uint8_t value = 0;
                    // Horner's rule, with the first codeword as the highest coefficient. Both data
                    // and error correction take part, so a wrong byte in either, or one taken from
                    // another block, leaves a value other than zero.
                    for (uint8_t c : block) value = SlowMultiply(value, root) ^ c;
                    ASSERT_EQ(value, 0) << "version " << version << " level " << level << " block " << b;
                    // Moves on from a^k to a^(k+1), as a is 2 in this field.
                    root = SlowMultiply(root, 2);
                }
            }
        }
    }
}

TEST(QREncoderStream, AppendRefusesToPassTheStreamLimit)
{
    QREncoder encoder;
    // Fills the stream in steps of 16 bits; the length check below holds only if the limit is a
    // multiple of 16.
    for (int i = 0; i < QREncoder::kMaxStreamBits / 16; ++i) ASSERT_TRUE(encoder.QRAppendBits(0xABCD, 16));
    EXPECT_EQ(encoder.BitLength(), QREncoder::kMaxStreamBits);
    // One bit too many is refused whole and leaves the length as it was.
    EXPECT_FALSE(encoder.QRAppendBits(1, 1));
    EXPECT_EQ(encoder.BitLength(), QREncoder::kMaxStreamBits);
    // The low half of 0xABCD lands in the last byte, so values are written high bits first and the
    // buffer is used to its end.
    EXPECT_EQ(encoder.StreamBytes()[QREncoder::kMaxStreamBytes - 1], 0xCD);
}

// ---- segmenting ----

struct SegmentCase {
    const char* name;
    std::string text;
    // Counts are in input bytes, not characters: two kanji pairs count as 4.
    std::vector<QRSegment> segments;
    // Length with the segment headers, before terminator and padding.
    int bits;
};

const QRMode N = QRMode::Numeric;
const QRMode A = QRMode::Alphanumeric;
const QRMode B = QRMode::Byte;
const QRMode K = QRMode::Kanji;

TEST(QREncoderSegments, HandCheckedCases)
{
    // These texts all fit version 1, so a header is 4 mode bits plus a count of 10 bits for
    // digits, 9 for letters and 8 for bytes or kanji. Three digits take 10 bits, two take 7 and
    // one takes 4; a pair of letters takes 11 and a single one 6. "abcA123456" is 4 + 8 + 4 x 8
    // for the bytes and 4 + 10 + 20 for the digits, 78 in total.
    const SegmentCase cases[] = {
        // 4 + 10 + 3 x 10 + 4.
        {"digits", "0123456789", {{N, 10}}, 48},
        // A short digit inside letters costs less as letters.
        {"short digit run", "A1B", {{A, 3}}, 30},
        {"two digits in letters", "AB12CD", {{A, 6}}, 46},
        // A long digit run keeps its own numeric segment.
        {"long digit run", "AB1234567890CD", {{A, 2}, {N, 10}, {A, 2}}, 96},
        {"eight digits", "ABC12345678DEF", {{A, 3}, {N, 8}, {A, 3}}, 101},
        // Pass 2: the short runs between bytes are absorbed.
        {"digit between bytes", "a1b", {{B, 3}}, 36},
        {"digit and letter after a byte", "a1A", {{B, 3}}, 36},
        // Pass 1, choice B: the letter joins the bytes after it.
        {"letter joins bytes after", "123456Aabc", {{N, 6}, {B, 4}}, 78},
        // Pass 1, choice A: the letter joins the bytes before it.
        {"letter joins bytes before", "abcA123456", {{B, 4}, {N, 6}}, 78},
        {"bytes on both sides", "abcA123456def", {{B, 4}, {N, 6}, {B, 3}}, 114},
        // Shift JIS kanji (not UTF-8): 4 + 8 + 2 x 13.
        {"shift jis kanji", "\x93\x5F\xE4\xAA", {{K, 4}}, 38},
        // UTF-8 Japanese: its bytes look like kanji pairs but stay bytes.
        {"utf-8 japanese", "\xE3\x81\x93\xE3\x82\x93", {{B, 6}}, 60},
        {"utf-8 cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8", {{B, 6}}, 60},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto encoder = StreamFor(c.text);
        // Must stop the test on a mismatch, as the loop below indexes the expected list by the
        // encoder's count.
        ASSERT_EQ(encoder->SegmentCount(), static_cast<int>(c.segments.size()));
        for (int i = 0; i < encoder->SegmentCount(); ++i) {
            EXPECT_EQ(encoder->Segment(i).mode, c.segments[i].mode) << "segment " << i;
            EXPECT_EQ(encoder->Segment(i).count, c.segments[i].count) << "segment " << i;
        }
        EXPECT_EQ(encoder->BitLength(), c.bits);
    }
}

TEST(QREncoderSegments, NumericBitsAreTheStandardsExample)
{
    // "01234567": 0001 0000001000 0000001100 0101011001 1000011.
    auto encoder = StreamFor("01234567", 1);
    // 4 + 10 + 10 + 10 + 7 bits. The sixth byte holds just one of them, its top bit, and the rest
    // reads as zero.
    ASSERT_EQ(encoder->BitLength(), 41);
    const uint8_t expected[6] = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(encoder->StreamBytes()[i], expected[i]) << i;
}

TEST(QREncoderSegments, MoreSegmentsThanTheTableHoldsAreRefused)
{
    // 2958 alternating digit and letter runs.
    std::string text;
    for (int i = 0; i < 1479; ++i) text += "1A";
    QREncoder encoder;
    ASSERT_TRUE(encoder.SetInput(0, text.data(), static_cast<int>(text.size())));
    // The runs are counted here before any merging, so the text is refused even though short digit
    // runs between letters could later join into one segment.
    EXPECT_FALSE(encoder.QRClassifyInput());

    Bitmap bitmap;
    // 2958 characters are well below the 4296 letters of 40-L, so it is the number of runs and not
    // the length that fails.
    EXPECT_EQ(EncodeQRSymbol(0, 0, text.c_str(), 0, bitmap.bytes), -1);
    EXPECT_TRUE(AllZero(bitmap));

    // Exactly as many runs as the table holds are taken.
    text.resize(QREncoder::kMaxSegments);
    // The same encoder is used again after a failure: SetInput has to start afresh, without runs
    // left from the refused text.
    ASSERT_TRUE(encoder.SetInput(0, text.data(), static_cast<int>(text.size())));
    EXPECT_TRUE(encoder.QRClassifyInput());
}

// ---- version choice ----

TEST(QREncoderVersion, OneCharacterAtLevelLIsVersion1WithDarkTopLeft)
{
    Bitmap bitmap;
    ASSERT_EQ(EncodeQRSymbol(0, 0, "A", 0, bitmap.bytes), 21);
    // The top bit of byte 0 is module (0, 0), the corner of a finder, dark under any mask.
    EXPECT_TRUE(bitmap.bytes[0] & 0x80);
    // Nothing beyond the 21 x 21 bits.
    for (int bit = 21 * 21; bit < kQRBitmapBytes * 8; ++bit) {
        // 441 bits end one bit into byte 55, so the seven bits after it in that byte are checked
        // as well.
        ASSERT_FALSE((bitmap.bytes[bit >> 3] >> (7 - (bit & 7))) & 1) << bit;
    }
}

TEST(QREncoderVersion, StreamThatFillsVersion9AndOneCodewordMore)
{
    // 335 letters: 4 + 9 + 167 x 11 + 6 = 1856 bits, all 232 codewords of 9-L.
    auto fits = StreamFor(std::string(335, 'Q'));
    EXPECT_EQ(fits->BitLength(), 1856);
    // The stream leaves no room for a terminator and the version is still accepted, so the fit
    // must be judged on the segments alone.
    EXPECT_EQ(fits->Version(), 9);
    // 336 letters need 233 codewords: version 10 with an 11-bit count.
    auto next = StreamFor(std::string(336, 'Q'));
    // Even with the 9-bit count of version 9 the text would take 1861 bits, five more than fit.
    EXPECT_EQ(next->Version(), 10);
    EXPECT_EQ(next->BitLength(), 4 + 11 + 168 * 11);
}

TEST(QREncoderVersion, RequestedVersions)
{
    Bitmap bitmap;
    const std::string digits(42, '7');  // one digit more than 1-L holds
    // 42 digits take 4 + 10 + 140 = 154 bits, and 1-L holds 152; 41 digits take 151.
    EXPECT_EQ(EncodeQRSymbol(0, 0, digits.c_str(), 0, bitmap.bytes), 25);
    // A requested version that is too small is refused, not raised to the next one.
    EXPECT_EQ(EncodeQRSymbol(0, 1, digits.c_str(), 0, bitmap.bytes), -1);
    EXPECT_TRUE(AllZero(bitmap));
    EXPECT_EQ(EncodeQRSymbol(0, 2, digits.c_str(), 0, bitmap.bytes), 25);
    // A larger version than needed is kept as requested: 12 x 4 + 17 = 65.
    EXPECT_EQ(EncodeQRSymbol(0, 12, digits.c_str(), 0, bitmap.bytes), 65);
    EXPECT_EQ(EncodeQRSymbol(3, 40, digits.c_str(), 0, bitmap.bytes), 177);
}

TEST(QREncoderVersion, HigherLevelsNeverUseSmallerVersions)
{
    const std::string texts[] = {"A", "HELLO WORLD", std::string(100, 'x'), std::string(500, '5'),
                                 "Mixed 123 text: with SOME 4567 parts"};
    for (const std::string& text : texts) {
        int previous = 0;
        for (int level = 0; level < 4; ++level) {
            Bitmap bitmap;
            int size = EncodeQRSymbol(level, 0, text.c_str(), 0, bitmap.bytes);
            ASSERT_GT(size, 0) << text << " level " << level;
            // Equal sizes are allowed, since a short text such as "A" fits version 1 at all four
            // levels.
            EXPECT_GE(size, previous) << text << " level " << level;
            previous = size;
        }
    }
}

TEST(QREncoderVersion, CapacityLimitsOfVersion40)
{
    struct Limit {
        char fill;
        int level;
        int most;
    };
    // Largest numeric, alphanumeric and byte texts of version 40 per level.
    const Limit limits[] = {
        {'7', 0, 7089}, {'7', 3, 3057}, {'Q', 0, 4296}, {'Q', 2, 2420}, {'q', 0, 2953}, {'q', 3, 1273},
    };
    for (const Limit& limit : limits) {
        Bitmap bitmap;
        const std::string most(static_cast<size_t>(limit.most), limit.fill);
        const std::string more(static_cast<size_t>(limit.most) + 1, limit.fill);
        EXPECT_EQ(EncodeQRSymbol(limit.level, 0, most.c_str(), 0, bitmap.bytes), 177)
            << limit.fill << " level " << limit.level;
        EXPECT_EQ(EncodeQRSymbol(limit.level, 0, more.c_str(), 0, bitmap.bytes), -1)
            << limit.fill << " level " << limit.level;
        // The buffer still held the symbol of the longest text, so zeros here show that a refusal
        // wipes earlier output.
        EXPECT_TRUE(AllZero(bitmap));
    }
}

TEST(QREncoderVersion, RefusedArguments)
{
    Bitmap bitmap;
    // An empty or null text, a level outside 0 to 3, a version outside 0 to 40 and a null bitmap
    // are each refused with -1.
    EXPECT_EQ(EncodeQRSymbol(0, 0, "", 0, bitmap.bytes), -1);
    EXPECT_EQ(EncodeQRSymbol(0, 0, nullptr, 0, bitmap.bytes), -1);
    EXPECT_EQ(EncodeQRSymbol(-1, 0, "A", 0, bitmap.bytes), -1);
    EXPECT_EQ(EncodeQRSymbol(4, 0, "A", 0, bitmap.bytes), -1);
    EXPECT_EQ(EncodeQRSymbol(0, 41, "A", 0, bitmap.bytes), -1);
    EXPECT_EQ(EncodeQRSymbol(0, -1, "A", 0, bitmap.bytes), -1);
    EXPECT_EQ(EncodeQRSymbol(0, 0, "A", 0, nullptr), -1);
    EXPECT_TRUE(AllZero(bitmap));
}

TEST(QREncoderVersion, LengthCountsBytesIncludingZeros)
{
    // With an explicit length a zero byte is data; without, the text ends there.
    auto withZero = StreamFor(std::string("AB\0CD", 5));
    EXPECT_EQ(withZero->SegmentCount(), 1);
    // A zero byte has no alphanumeric value, and the pairs of letters around it are too short to
    // keep segments of their own, so all five bytes share one.
    EXPECT_EQ(withZero->Segment(0).mode, B);
    EXPECT_EQ(withZero->Segment(0).count, 5);

    QREncoder encoder;
    ASSERT_TRUE(encoder.SetInput(0, "AB\0CD", 0));
    ASSERT_TRUE(encoder.QRClassifyInput());
    ASSERT_TRUE(encoder.QRChooseVersion(0));
    // Only "AB" is left: mode, 9-bit count and one pair of letters.
    EXPECT_EQ(encoder.BitLength(), 4 + 9 + 11);
}

// ---- matrix, masks and output ----

TEST(QREncoderMatrix, VersionInformationFromVersion7)
{
    // The bitmap is dropped, but the encoder keeps its matrix, so its function modules can still
    // be queried after the lambda returns.
    auto encoderFor = [](int version) {
        auto encoder = std::make_unique<QREncoder>();
        Bitmap bitmap;
        EXPECT_EQ(encoder->Encode(1, version, "VERSION", 0, bitmap.bytes), version * 4 + 17);
        return encoder;
    };
    auto six = encoderFor(6);
    const int size6 = 41;
    for (int i = 0; i < 18; ++i) {
        // The 3 x 6 areas that hold version information from version 7 on must stay ordinary data
        // modules in version 6.
        EXPECT_FALSE(six->IsFunctionModule(size6 - 11 + i % 3, i / 3)) << i;
        EXPECT_FALSE(six->IsFunctionModule(i / 3, size6 - 11 + i % 3)) << i;
    }

    for (int version : {7, 21, 40}) {
        const int size = version * 4 + 17;
        Bitmap bitmap;
        ASSERT_EQ(EncodeQRSymbol(1, version, "VERSION", 0, bitmap.bytes), size);
        int topRight = 0;
        int bottomLeft = 0;
        for (int i = 17; i >= 0; --i) {
            // Bit i lies at column i % 3 and row i / 3 of the area, so reading starts with bit 17
            // at its lower right corner. The bottom-left copy is the same with row and column
            // swapped.
            topRight = topRight << 1 | Dark(bitmap, size, size - 11 + i % 3, i / 3);
            bottomLeft = bottomLeft << 1 | Dark(bitmap, size, i / 3, size - 11 + i % 3);
        }
        EXPECT_EQ(topRight, QREncoder::VersionBits(version)) << version;
        EXPECT_EQ(bottomLeft, QREncoder::VersionBits(version)) << version;
    }
}

TEST(QREncoderMatrix, FunctionPatternsOfVersion2)
{
    Bitmap bitmap;
    // Masks leave function patterns alone, so the checks hold whichever mask the encoder picks.
    const int size = EncodeQRSymbol(2, 2, "PATTERN", 0, bitmap.bytes);
    ASSERT_EQ(size, 25);
    // Finder rings: dark edge, light ring, dark 3 x 3 core, light separator.
    for (int i = 0; i < 7; ++i) {
        // In turn: top edge of the top-left finder, bottom edge of the top-right one, left edge of
        // the bottom-left one, and the separator under the first.
        EXPECT_TRUE(Dark(bitmap, size, i, 0));
        EXPECT_TRUE(Dark(bitmap, size, size - 1 - i, 6));
        EXPECT_TRUE(Dark(bitmap, size, 0, size - 1 - i));
        EXPECT_FALSE(Dark(bitmap, size, i, 7));
    }
    EXPECT_FALSE(Dark(bitmap, size, 1, 1));
    EXPECT_TRUE(Dark(bitmap, size, 3, 3));
    // Timing row and column alternate, dark on even positions.
    for (int i = 8; i < size - 8; ++i) {
        // The first and last eight positions belong to finders and separators, which leaves 8 to
        // 16 for the timing pattern.
        EXPECT_EQ(Dark(bitmap, size, i, 6), i % 2 == 0) << i;
        EXPECT_EQ(Dark(bitmap, size, 6, i), i % 2 == 0) << i;
    }
    // Alignment pattern centred on (18, 18); the dark module by the bottom-left.
    EXPECT_TRUE(Dark(bitmap, size, 18, 18));
    // The pattern spans 16 to 20: a dark edge, a light ring at distance 1 and the dark centre.
    EXPECT_FALSE(Dark(bitmap, size, 17, 18));
    EXPECT_FALSE(Dark(bitmap, size, 19, 19));
    EXPECT_TRUE(Dark(bitmap, size, 16, 16));
    EXPECT_TRUE(Dark(bitmap, size, 20, 18));
    EXPECT_TRUE(Dark(bitmap, size, 8, size - 8));
}

TEST(QREncoderMatrix, FormatInformationCopiesCarryTheChosenMask)
{
    for (int level = 0; level < 4; ++level) {
        auto encoder = std::make_unique<QREncoder>();
        Bitmap bitmap;
        const int size = encoder->Encode(level, 0, "FORMAT 42", 0, bitmap.bytes);
        // Nine letters fit 1-H, so the positions below hold for version 1 at all four levels.
        ASSERT_EQ(size, 21);
        // Bit 14 first. Around the top-left finder: row 8 left to right, then
        // column 8 upwards, skipping the timing row and column.
        int first = 0;
        // Eight modules from the row and seven from the column give the 15 bits. The corner (8, 8)
        // is read here once, so the next loop starts at row 7.
        for (int c : {0, 1, 2, 3, 4, 5, 7, 8}) first = first << 1 | Dark(bitmap, size, c, 8);
        for (int r : {7, 5, 4, 3, 2, 1, 0}) first = first << 1 | Dark(bitmap, size, 8, r);
        // The other copy: column 8 upwards from the bottom, then row 8 to the right.
        int second = 0;
        // Stops at row 14, because row 13 of this column is the fixed dark module and carries no
        // format bit.
        for (int i = 0; i < 7; ++i) second = second << 1 | Dark(bitmap, size, 8, size - 1 - i);
        for (int i = 0; i < 8; ++i) second = second << 1 | Dark(bitmap, size, size - 8 + i, 8);
        // The mask is known only after Encode has chosen it. Comparing with FormatBits shows that
        // the mask written is the one the encoder reports.
        EXPECT_EQ(first, QREncoder::FormatBits(level, encoder->Mask())) << level;
        EXPECT_EQ(second, first) << level;
    }
}

TEST(QREncoderMatrix, ChosenMaskHasTheLowestScoreAndTiesKeepTheLowerMask)
{
    struct Case {
        const char* text;
        int level;
        int tiedMask;  // a higher mask with the same lowest score, or -1
    };
    const Case cases[] = {
        {"T46", 0, 7}, {"T79", 3, 4}, {"T17", 3, 7}, {"HELLO WORLD", 2, -1}, {"hello, world", 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto encoder = std::make_unique<QREncoder>();
        Bitmap bitmap;
        ASSERT_GT(encoder->Encode(c.level, 0, c.text, 0, bitmap.bytes), 0);
        const int chosen = encoder->Mask();
        int scores[8];
        // Scores are asked for after Encode, so the eight masks are compared on the same finished
        // data.
        for (int mask = 0; mask < 8; ++mask) scores[mask] = encoder->QRMaskScore(mask);
        for (int mask = 0; mask < 8; ++mask) {
            if (mask < chosen) {
                // A lower mask has to be strictly worse; with an equal score it should have been
                // chosen itself.
                EXPECT_GT(scores[mask], scores[chosen]) << "mask " << mask;
            } else {
                EXPECT_GE(scores[mask], scores[chosen]) << "mask " << mask;
            }
        }
        if (c.tiedMask >= 0) {
            EXPECT_LT(chosen, c.tiedMask);
            // Confirms that the text really produces a tie, as otherwise the tie rule would go
            // untested.
            EXPECT_EQ(scores[c.tiedMask], scores[chosen]);
        }
    }
}

// ---- penalty rules on small hand-made squares ----

std::vector<uint8_t> Square(const std::vector<std::string>& rows)
{
    // One byte per module, row by row, unlike the packed bitmap. The penalty functions get the
    // side separately, so rows must be as long as there are rows.
    std::vector<uint8_t> dark;
    for (const std::string& row : rows) {
        for (char c : row) dark.push_back(c == '#' ? 1 : 0);
    }
    return dark;
}

TEST(QREncoderPenalty, RunsOfFiveOrMore)
{
    // The vector from Square lives until the end of the whole expression, so its data stays valid
    // during the call.
    EXPECT_EQ(QREncoder::PenaltyRuns(Square({"#.#.#", ".#.#.", "#.#.#", ".#.#.", "#.#.#"}).data(), 5), 0);
    // Six rows and six columns of six: 3 + 1 each.
    const std::vector<std::string> full(6, "######");
    EXPECT_EQ(QREncoder::PenaltyRuns(Square(full).data(), 6), 48);
    // One light run of five in row 0 of an otherwise checkered 6 x 6.
    const auto one = Square({".....#", "#.#.#.", ".#.#.#", "#.#.#.", ".#.#.#", "#.#.#."});
    // Row 0 lengthens no column run beyond two modules, so the columns add nothing and just the 3
    // for the row remains.
    EXPECT_EQ(QREncoder::PenaltyRuns(one.data(), 6), 3);
}

TEST(QREncoderPenalty, SquaresOfOneColour)
{
    // A 3 x 3 square holds four overlapping 2 x 2 squares, at 3 each.
    EXPECT_EQ(QREncoder::PenaltySquares(Square({"###", "###", "###"}).data(), 3), 12);
    EXPECT_EQ(QREncoder::PenaltySquares(Square({"#.#", ".#.", "#.#"}).data(), 3), 0);
    EXPECT_EQ(QREncoder::PenaltySquares(Square({"##.", "##.", "..#"}).data(), 3), 3);
}

TEST(QREncoderPenalty, FinderLikePatternsNeedLightOnBothSides)
{
    struct Line {
        const char* row;
        int score;
    };
    // A pattern scores if light touches both its ends and at least one side has four light
    // modules, with everything outside the square taken as light. The first line has four on both
    // sides and still scores 40, so a pattern counts once and not per side.
    const Line lines[] = {
        {"#.###.#", 40},      // the edges count as light
        {"....#.###.#", 40},  // four light before
        {"...##.###.#", 0},   // dark right before it
        {"#.#.###.#..", 40},  // four light after (two and the edge)
        {"#.#.###.#.##", 0},  // light beside it, but four on neither side
    };
    for (const Line& line : lines) {
        // The side equals the length of the line, so its ends touch the edges. The other rows are
        // all light and add no pattern.
        const int size = static_cast<int>(std::string(line.row).size());
        std::vector<std::string> rows(static_cast<size_t>(size), std::string(static_cast<size_t>(size), '.'));
        rows[0] = line.row;
        EXPECT_EQ(QREncoder::PenaltyFinderLike(Square(rows).data(), size), line.score) << line.row;
        // The same pattern down a column scores the same.
        std::vector<std::string> columns(static_cast<size_t>(size),
                                         std::string(static_cast<size_t>(size), '.'));
        // Turns the line into column 0, which catches a check that looks along rows only.
        for (int i = 0; i < size; ++i) columns[static_cast<size_t>(i)][0] = line.row[i];
        EXPECT_EQ(QREncoder::PenaltyFinderLike(Square(columns).data(), size), line.score) << line.row;
    }
}

TEST(QREncoderPenalty, BalanceInStepsOfFivePercent)
{
    struct Case {
        int dark;
        int score;
    };
    // Out of 100 modules the dark count is also the percentage. The distance from 50 is divided by
    // 5 and rounded down, times 10: 44 gives 6 / 5 = 1 and so 10, 40 gives 2 and so 20.
    const Case cases[] = {{50, 0}, {54, 0}, {55, 10}, {45, 10}, {44, 10}, {41, 10}, {40, 20}, {0, 100}};
    for (const Case& c : cases) {
        std::vector<uint8_t> square(100, 0);
        // Only the number of dark modules matters, so they are simply put first.
        for (int i = 0; i < c.dark; ++i) square[static_cast<size_t>(i)] = 1;
        EXPECT_EQ(QREncoder::PenaltyBalance(square.data(), 10), c.score) << c.dark;
    }
}

TEST(QREncoderPenalty, WholeScoreOfASmallSquare)
{
    // Rows: 30 + columns: 30; squares: 30 x 3; one finder-like row: 40;
    // 44 of 49 light is 89 %: 10 x (39 / 5).
    const auto square = Square({"#.###.#", ".......", ".......", ".......", ".......", ".......", "......."});
    // Six light rows of seven score 5 each. Five columns have six light modules below a dark one,
    // 4 each, and two are light throughout, 5 each. The lower six rows hold 6 x 5 light squares.
    // The sum of the four rules is 260.
    EXPECT_EQ(QREncoder::PenaltyScore(square.data(), 7), 60 + 90 + 40 + 70);
}

}  // namespace
