#include "engine/renderer/QREncoder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Error correction codewords per block, by level (L, M, Q, H) and version.
constexpr uint8_t kEccPerBlock[4][41] = {
    {0,  7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0,  10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {0,  13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0,  17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
};

// Error correction blocks, by level and version.
constexpr uint8_t kBlockCount[4][41] = {
    {0, 1, 1, 1,  1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,  6,  6,  6,  6,  7, 8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {0,  1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,  9,  10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {0,  1,  1,  2,  2,  4,  4,  6,  6,  8,  8,  8,  10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {0,  1,  1,  2,  4,  4,  4,  5,  6,  8,  8,  11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
};

// Codewords of the whole symbol, by version.
constexpr uint16_t kTotalCodewords[41] = {
    0,    26,   44,   70,   100,  134,  172,  196,  242,  292,  346,  404,  466,  532,
    581,  655,  733,  815,  901,  991,  1085, 1156, 1258, 1364, 1474, 1588, 1706, 1828,
    1921, 2051, 2185, 2323, 2465, 2611, 2761, 2876, 3034, 3196, 3362, 3532, 3706,
};

// Count indicator lengths by mode and version group.
constexpr uint8_t kCountBits[4][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}};
constexpr int kGroupFirst[3] = {1, 10, 27};
constexpr int kGroupLast[3] = {9, 26, 40};
constexpr uint8_t kModeIndicator[4] = {0x1, 0x2, 0x4, 0x8};
// Format information level bits of L, M, Q, H.
constexpr int kLevelFormatBits[4] = {1, 0, 3, 2};

struct GaloisField {
    uint8_t exp[512];
    uint8_t log[256];
};

// GF(256) over x^8 + x^4 + x^3 + x^2 + 1 (0x11D); exp doubled so a sum of two
// logs needs no reduction.
constexpr GaloisField MakeGaloisField()
{
    GaloisField f{};
    int x = 1;
    for (int i = 0; i < 255; ++i) {
        f.exp[i] = static_cast<uint8_t>(x);
        f.log[x] = static_cast<uint8_t>(i);
        x <<= 1;
        if (x & 0x100) x ^= 0x11D;
    }
    for (int i = 255; i < 512; ++i) f.exp[i] = f.exp[i - 255];
    return f;
}

constexpr GaloisField kGF = MakeGaloisField();

inline uint8_t GfMultiply(uint8_t a, uint8_t b)
{
    if (a == 0 || b == 0) return 0;
    return kGF.exp[kGF.log[a] + kGF.log[b]];
}

int AlignmentPositions(int version, int* positions)
{
    if (version < 2) return 0;
    int count = version / 7 + 2;
    int size = version * 4 + 17;
    int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    positions[0] = 6;
    for (int i = count - 1, pos = size - 7; i >= 1; --i, pos -= step) positions[i] = pos;
    return count;
}

bool MaskCondition(int mask, int row, int column)
{
    int i = row;
    int j = column;
    switch (mask) {
        case 0: return (i + j) % 2 == 0;
        case 1: return i % 2 == 0;
        case 2: return j % 3 == 0;
        case 3: return (i + j) % 3 == 0;
        case 4: return (i / 2 + j / 3) % 2 == 0;
        case 5: return (i * j) % 2 + (i * j) % 3 == 0;
        case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
        default: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
}

// Finder-like pattern 1:1:3:1:1 starting at `p` of a line read through `at`,
// with a light module (or the edge) right beside it on both sides and four
// light modules (or the edge) on at least one side.
template <typename At>
bool FinderLikeAt(At at, int size, int p)
{
    static constexpr uint8_t kPattern[7] = {1, 0, 1, 1, 1, 0, 1};
    for (int t = 0; t < 7; ++t) {
        if ((at(p + t) != 0) != (kPattern[t] != 0)) return false;
    }
    auto light = [&](int q) { return q < 0 || q >= size || at(q) == 0; };
    if (!light(p - 1) || !light(p + 7)) return false;
    bool before = light(p - 2) && light(p - 3) && light(p - 4);
    bool after = light(p + 8) && light(p + 9) && light(p + 10);
    return before || after;
}

}  // namespace

int EncodeQRSymbol(int level, int version, const char* text, int length, unsigned char* bitmap)
{
    auto encoder = std::make_unique<QREncoder>();
    return encoder->Encode(level, version, text, length, bitmap);
}

int QREncoder::Encode(int level, int version, const char* text, int length, unsigned char* bitmap)
{
    if (bitmap) std::memset(bitmap, 0, kQRBitmapBytes);
    if (!bitmap || version < 0 || version > 40 || !SetInput(level, text, length)) return -1;
    if (!QRClassifyInput() || !QRChooseVersion(version) || !QRCompleteDataCodewords()) return -1;
    QRBuildCodewords();
    QRBuildMatrix();
    QRWriteBitmap(bitmap);
    return moduleCount_;
}

bool QREncoder::SetInput(int level, const char* text, int length)
{
    if (!text || level < 0 || level > 3) return false;
    if (length <= 0) {
        size_t n = std::strlen(text);
        if (n > static_cast<size_t>(INT_MAX)) return false;
        length = static_cast<int>(n);
    }
    if (length == 0) return false;
    input_ = reinterpret_cast<const unsigned char*>(text);
    inputLength_ = length;
    level_ = level;
    version_ = 0;
    mask_ = -1;
    bitLength_ = 0;
    runCount_ = 0;
    segmentCount_ = 0;
    return true;
}

// ---- tables and small operations ----

int QREncoder::VersionGroup(int version)
{
    if (version <= 9) return 0;
    return version <= 26 ? 1 : 2;
}

int QREncoder::CountIndicatorBits(QRMode mode, int group)
{
    return kCountBits[static_cast<int>(mode)][group];
}

int64_t QREncoder::QRSegmentBitLength(QRMode mode, int64_t count, int group)
{
    int64_t bits = 4 + CountIndicatorBits(mode, group);
    switch (mode) {
        case QRMode::Numeric: {
            static constexpr int kTail[3] = {0, 4, 7};
            return bits + 10 * (count / 3) + kTail[count % 3];
        }
        case QRMode::Alphanumeric: return bits + 11 * (count / 2) + 6 * (count % 2);
        case QRMode::Byte: return bits + 8 * count;
        case QRMode::Kanji: return bits + 13 * (count / 2);
    }
    return bits;
}

int QREncoder::QRAlphanumericValue(unsigned char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    static constexpr char kSymbols[] = " $%*+-./:";
    for (int i = 0; kSymbols[i]; ++i) {
        if (c == static_cast<unsigned char>(kSymbols[i])) return 36 + i;
    }
    return -1;
}

bool QREncoder::IsUtf8Text(const unsigned char* s, int length)
{
    int i = 0;
    while (i < length) {
        unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (length - i <= extra) return false;
        for (int k = 1; k <= extra; ++k) {
            unsigned char t = s[i + k];
            if ((t & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

bool QREncoder::IsKanjiPair(unsigned char first, unsigned char second)
{
    if (second < 0x40) return false;
    if (first >= 0x81 && first <= 0x9F) return first != 0x9F || second <= 0xFC;
    if (first >= 0xE0 && first <= 0xEB) return first != 0xEB || second <= 0xBF;
    return false;
}

int QREncoder::QRKanjiValue(unsigned char first, unsigned char second)
{
    int value = first << 8 | second;
    value -= value <= 0x9FFC ? 0x8140 : 0xC140;
    return (value >> 8) * 0xC0 + (value & 0xFF);
}

int QREncoder::TotalCodewords(int version)
{
    return kTotalCodewords[version];
}

int QREncoder::EccCodewordsPerBlock(int version, int level)
{
    return kEccPerBlock[level][version];
}

int QREncoder::BlockCount(int version, int level)
{
    return kBlockCount[level][version];
}

int QREncoder::DataCodewords(int version, int level)
{
    return TotalCodewords(version) - EccCodewordsPerBlock(version, level) * BlockCount(version, level);
}

int QREncoder::FormatBits(int level, int mask)
{
    int data = kLevelFormatBits[level] << 3 | mask;
    int rem = data;
    for (int i = 0; i < 10; ++i) rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    return (data << 10 | rem) ^ 0x5412;
}

int QREncoder::VersionBits(int version)
{
    int rem = version;
    for (int i = 0; i < 12; ++i) rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
    return version << 12 | rem;
}

void QREncoder::QRMakeECC(const uint8_t* data, int dataLength, uint8_t* ecc, int eccLength)
{
    // Generator (x - a^0)(x - a^1)...(x - a^(n-1)), highest power first.
    uint8_t generator[31] = {1};
    for (int i = 0; i < eccLength; ++i) {
        generator[i + 1] = 0;
        for (int k = i + 1; k >= 1; --k) generator[k] ^= GfMultiply(generator[k - 1], kGF.exp[i]);
    }
    std::memset(ecc, 0, static_cast<size_t>(eccLength));
    for (int d = 0; d < dataLength; ++d) {
        uint8_t factor = data[d] ^ ecc[0];
        std::memmove(ecc, ecc + 1, static_cast<size_t>(eccLength - 1));
        ecc[eccLength - 1] = 0;
        for (int j = 0; j < eccLength; ++j) ecc[j] ^= GfMultiply(generator[j + 1], factor);
    }
}

// ---- segments and the data stream ----

bool QREncoder::QRClassifyInput()
{
    runCount_ = 0;
    // Double-byte kanji exists only in Shift JIS; in UTF-8 text the same byte
    // values are parts of other characters and must stay bytes.
    const bool kanjiAllowed = !IsUtf8Text(input_, inputLength_);
    int i = 0;
    while (i < inputLength_) {
        unsigned char c = input_[i];
        QRMode mode;
        int length = 1;
        if (kanjiAllowed && i + 1 < inputLength_ && IsKanjiPair(c, input_[i + 1])) {
            mode = QRMode::Kanji;
            length = 2;
        } else if (c >= '0' && c <= '9') {
            mode = QRMode::Numeric;
        } else if (QRAlphanumericValue(c) >= 0) {
            mode = QRMode::Alphanumeric;
        } else {
            mode = QRMode::Byte;
        }
        if (runCount_ > 0 && runs_[runCount_ - 1].mode == mode) {
            runs_[runCount_ - 1].count += length;
        } else {
            if (runCount_ == kMaxSegments) return false;
            runs_[runCount_++] = QRSegment{mode, length};
        }
        i += length;
    }
    return true;
}

void QREncoder::RemoveSegment(int i)
{
    std::copy(segments_.begin() + i + 1, segments_.begin() + segmentCount_, segments_.begin() + i);
    --segmentCount_;
}

void QREncoder::MergeNumericAlphanumeric()
{
    auto bits = [this](QRMode mode, int64_t count) { return QRSegmentBitLength(mode, count, group_); };
    const QRMode kNum = QRMode::Numeric;
    const QRMode kAlnum = QRMode::Alphanumeric;
    const QRMode kByte = QRMode::Byte;
    int j = 0;
    while (j + 1 < segmentCount_) {
        QRSegment& a = segments_[j];
        QRSegment& b = segments_[j + 1];
        bool pair = (a.mode == kNum && b.mode == kAlnum) || (a.mode == kAlnum && b.mode == kNum);
        if (!pair) {
            ++j;
            continue;
        }
        int64_t merged = bits(kAlnum, int64_t{a.count} + b.count);
        int64_t apart = bits(a.mode, a.count) + bits(b.mode, b.count);
        if (merged >= apart) {
            ++j;
            continue;
        }
        bool hasA = false;
        bool hasB = false;
        int64_t costA = 0;
        int64_t costB = 0;
        if (j >= 1 && segments_[j - 1].mode == kByte) {
            const QRSegment& before = segments_[j - 1];
            costA = bits(kByte, int64_t{before.count} + a.count) + bits(b.mode, b.count);
            hasA = costA <= merged + bits(kByte, before.count);
        }
        if (j + 2 < segmentCount_ && segments_[j + 2].mode == kByte) {
            const QRSegment& after = segments_[j + 2];
            costB = bits(a.mode, a.count) + bits(kByte, int64_t{b.count} + after.count);
            hasB = costB <= merged + bits(kByte, after.count);
        }
        if (!hasA && !hasB) {
            a.mode = kAlnum;
            a.count += b.count;
            RemoveSegment(j + 1);
            if (j + 1 < segmentCount_ && segments_[j + 1].mode == kAlnum) {
                segments_[j].count += segments_[j + 1].count;
                RemoveSegment(j + 1);
            }
            if (j >= 1 && segments_[j - 1].mode == kAlnum) {
                segments_[j - 1].count += segments_[j].count;
                RemoveSegment(j);
            }
        } else if (hasB && (!hasA || costA >= costB)) {
            b.mode = kByte;
            b.count += segments_[j + 2].count;
            RemoveSegment(j + 2);
        } else {
            segments_[j - 1].count += a.count;
            RemoveSegment(j);
        }
    }
}

void QREncoder::MergeIntoBytes()
{
    auto bits = [this](QRMode mode, int64_t count) { return QRSegmentBitLength(mode, count, group_); };
    const QRMode kByte = QRMode::Byte;
    const int64_t header = 4 + CountIndicatorBits(kByte, group_);
    int k = 0;
    while (k + 1 < segmentCount_) {
        const QRSegment a = segments_[k];
        const QRSegment b = segments_[k + 1];
        int64_t joined = bits(kByte, int64_t{a.count} + b.count);
        if (k >= 1 && segments_[k - 1].mode == kByte) joined -= header;
        if (k + 2 < segmentCount_ && segments_[k + 2].mode == kByte) joined -= header;
        if (joined >= bits(a.mode, a.count) + bits(b.mode, b.count)) {
            ++k;
            continue;
        }
        segments_[k] = QRSegment{kByte, a.count + b.count};
        RemoveSegment(k + 1);
        int at = k;
        if (k >= 1 && segments_[k - 1].mode == kByte) {
            segments_[k - 1].count += segments_[k].count;
            RemoveSegment(k);
            at = k - 1;
        }
        if (at + 1 < segmentCount_ && segments_[at + 1].mode == kByte) {
            segments_[at].count += segments_[at + 1].count;
            RemoveSegment(at + 1);
        }
        k = std::max(0, k - 1);
    }
}

bool QREncoder::QRAppendBits(uint32_t value, int bitCount)
{
    if (bitCount < 0 || bitLength_ + bitCount > kMaxStreamBits) return false;
    for (int i = bitCount - 1; i >= 0; --i) {
        if ((value >> i) & 1) stream_[bitLength_ >> 3] |= static_cast<uint8_t>(0x80 >> (bitLength_ & 7));
        ++bitLength_;
    }
    return true;
}

bool QREncoder::AppendSegmentData(const QRSegment& segment, int offset, int group)
{
    const int countBits = CountIndicatorBits(segment.mode, group);
    const int characters = segment.mode == QRMode::Kanji ? segment.count / 2 : segment.count;
    // A count the indicator cannot hold never fits the group's largest version.
    if (characters >= (1 << countBits)) return false;
    if (!QRAppendBits(kModeIndicator[static_cast<int>(segment.mode)], 4)) return false;
    if (!QRAppendBits(static_cast<uint32_t>(characters), countBits)) return false;

    const unsigned char* p = input_ + offset;
    const int n = segment.count;
    switch (segment.mode) {
        case QRMode::Numeric:
            for (int i = 0; i < n; i += 3) {
                int digits = std::min(3, n - i);
                uint32_t value = 0;
                for (int k = 0; k < digits; ++k) value = value * 10 + static_cast<uint32_t>(p[i + k] - '0');
                if (!QRAppendBits(value, digits * 3 + 1)) return false;
            }
            break;
        case QRMode::Alphanumeric:
            for (int i = 0; i < n; i += 2) {
                if (i + 1 < n) {
                    uint32_t value =
                        static_cast<uint32_t>(QRAlphanumericValue(p[i]) * 45 + QRAlphanumericValue(p[i + 1]));
                    if (!QRAppendBits(value, 11)) return false;
                } else if (!QRAppendBits(static_cast<uint32_t>(QRAlphanumericValue(p[i])), 6)) {
                    return false;
                }
            }
            break;
        case QRMode::Byte:
            for (int i = 0; i < n; ++i) {
                if (!QRAppendBits(p[i], 8)) return false;
            }
            break;
        case QRMode::Kanji:
            for (int i = 0; i + 1 < n; i += 2) {
                if (!QRAppendBits(static_cast<uint32_t>(QRKanjiValue(p[i], p[i + 1])), 13)) return false;
            }
            break;
    }
    return true;
}

bool QREncoder::QRBuildDataStream(int group)
{
    group_ = group;
    std::copy(runs_.begin(), runs_.begin() + runCount_, segments_.begin());
    segmentCount_ = runCount_;
    MergeNumericAlphanumeric();
    MergeIntoBytes();

    stream_.fill(0);
    bitLength_ = 0;
    int offset = 0;
    for (int i = 0; i < segmentCount_; ++i) {
        if (!AppendSegmentData(segments_[i], offset, group)) return false;
        offset += segments_[i].count;
    }
    return true;
}

bool QREncoder::QRChooseVersion(int requestedVersion)
{
    const int firstGroup = requestedVersion == 0 ? 0 : VersionGroup(requestedVersion);
    for (int group = firstGroup; group < 3; ++group) {
        if (!QRBuildDataStream(group)) continue;
        const int needed = (bitLength_ + 7) / 8;
        int chosen = 0;
        for (int v = kGroupFirst[group]; v <= kGroupLast[group]; ++v) {
            if (DataCodewords(v, level_) >= needed) {
                chosen = v;
                break;
            }
        }
        if (chosen == 0) continue;
        if (requestedVersion != 0 && requestedVersion < chosen) return false;
        version_ = requestedVersion != 0 ? requestedVersion : chosen;
        dataCodewords_ = DataCodewords(version_, level_);
        moduleCount_ = version_ * 4 + 17;
        return true;
    }
    return false;
}

bool QREncoder::QRCompleteDataCodewords()
{
    const int capacity = dataCodewords_ * 8;
    if (bitLength_ > capacity) return false;
    if (!QRAppendBits(0, std::min(4, capacity - bitLength_))) return false;
    if (!QRAppendBits(0, (8 - bitLength_ % 8) % 8)) return false;
    for (uint32_t pad = 0xEC; bitLength_ < capacity; pad ^= 0xEC ^ 0x11) {
        if (!QRAppendBits(pad, 8)) return false;
    }
    return true;
}

void QREncoder::QRBuildCodewords()
{
    const int total = TotalCodewords(version_);
    const int blocks = BlockCount(version_, level_);
    const int ecc = EccCodewordsPerBlock(version_, level_);
    const int longBlocks = total % blocks;
    const int shortBlocks = blocks - longBlocks;
    const int shortData = total / blocks - ecc;

    std::array<uint8_t, 81 * 30> eccBytes{};
    std::array<int, 81> offsets{};
    std::array<int, 81> lengths{};
    int offset = 0;
    for (int b = 0; b < blocks; ++b) {
        offsets[b] = offset;
        lengths[b] = b < shortBlocks ? shortData : shortData + 1;
        QRMakeECC(stream_.data() + offset, lengths[b], eccBytes.data() + b * ecc, ecc);
        offset += lengths[b];
    }

    int n = 0;
    for (int i = 0; i <= shortData; ++i) {
        for (int b = 0; b < blocks; ++b) {
            if (i < lengths[b]) codewords_[n++] = stream_[offsets[b] + i];
        }
    }
    for (int i = 0; i < ecc; ++i) {
        for (int b = 0; b < blocks; ++b) codewords_[n++] = eccBytes[b * ecc + i];
    }
    codewordCount_ = n;
}

// ---- the matrix ----

void QREncoder::SetFunction(int column, int row, bool dark)
{
    matrix_[column][row] = static_cast<uint8_t>(kFunction | (dark ? kDarkFunction : 0));
}

void QREncoder::QRSetFunctionPatterns()
{
    const int size = moduleCount_;
    for (int c = 0; c < size; ++c) std::fill_n(matrix_[c].begin(), size, uint8_t{0});

    // Finder patterns with their light separators.
    const int centres[3][2] = {{3, 3}, {size - 4, 3}, {3, size - 4}};
    for (const auto& centre : centres) {
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                int x = centre[0] + dx;
                int y = centre[1] + dy;
                if (x < 0 || y < 0 || x >= size || y >= size) continue;
                int distance = std::max(std::abs(dx), std::abs(dy));
                SetFunction(x, y, distance != 2 && distance != 4);
            }
        }
    }

    // Format areas, filled in once the mask is known; the timing row and
    // column pass between their halves.
    for (int i = 0; i <= 8; ++i) {
        if (i == 6) continue;
        SetFunction(8, i, false);
        SetFunction(i, 8, false);
    }
    for (int i = 0; i < 8; ++i) SetFunction(size - 1 - i, 8, false);
    for (int i = 0; i < 7; ++i) SetFunction(8, size - 1 - i, false);

    if (version_ >= 7) {
        const int bits = VersionBits(version_);
        for (int i = 0; i < 18; ++i) {
            bool dark = (bits >> i) & 1;
            int a = size - 11 + i % 3;
            int b = i / 3;
            SetFunction(a, b, dark);
            SetFunction(b, a, dark);
        }
    }

    int positions[7];
    const int count = AlignmentPositions(version_, positions);
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            int cx = positions[i];
            int cy = positions[j];
            if (IsFunctionModule(cx, cy)) continue;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    SetFunction(cx + dx, cy + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
                }
            }
        }
    }

    for (int i = 0; i < size; ++i) {
        if (!IsFunctionModule(6, i)) SetFunction(6, i, i % 2 == 0);
        if (!IsFunctionModule(i, 6)) SetFunction(i, 6, i % 2 == 0);
    }

    SetFunction(8, size - 8, true);
}

void QREncoder::QRPlaceData()
{
    const int size = moduleCount_;
    const int totalBits = codewordCount_ * 8;
    int bit = 0;
    for (int right = size - 1; right >= 1; right -= 2) {
        if (right == 6) right = 5;  // the vertical timing pattern's column
        const bool upward = ((right + 1) & 2) == 0;
        for (int step = 0; step < size; ++step) {
            const int row = upward ? size - 1 - step : step;
            for (int j = 0; j < 2; ++j) {
                const int column = right - j;
                if (IsFunctionModule(column, row)) continue;
                uint8_t& cell = matrix_[column][row];
                cell = 0;
                if (bit < totalBits) {
                    if ((codewords_[bit >> 3] >> (7 - (bit & 7))) & 1) cell = kData;
                    ++bit;
                }
            }
        }
    }
}

void QREncoder::QRApplyMask(int mask)
{
    const int size = moduleCount_;
    for (int column = 0; column < size; ++column) {
        for (int row = 0; row < size; ++row) {
            uint8_t& cell = matrix_[column][row];
            if (cell & kFunction) continue;
            bool dark = (cell & kData) != 0;
            if (MaskCondition(mask, row, column)) dark = !dark;
            cell = static_cast<uint8_t>((cell & ~kMasked) | (dark ? kMasked : 0));
        }
    }
}

void QREncoder::QRSetFormatInfo(int mask)
{
    const int size = moduleCount_;
    const int bits = FormatBits(level_, mask);
    auto bit = [bits](int i) { return ((bits >> i) & 1) != 0; };
    // Around the top-left finder.
    for (int i = 0; i <= 5; ++i) SetFunction(8, i, bit(i));
    SetFunction(8, 7, bit(6));
    SetFunction(8, 8, bit(7));
    SetFunction(7, 8, bit(8));
    for (int i = 9; i < 15; ++i) SetFunction(14 - i, 8, bit(i));
    // Beside the top-right and bottom-left finders.
    for (int i = 0; i < 8; ++i) SetFunction(size - 1 - i, 8, bit(i));
    for (int i = 8; i < 15; ++i) SetFunction(8, size - 15 + i, bit(i));
}

int QREncoder::QRPenaltyScore() const
{
    const int size = moduleCount_;
    std::array<uint8_t, kMaxModules * kMaxModules> dark;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) dark[row * size + column] = IsDark(column, row) ? 1 : 0;
    }
    return PenaltyScore(dark.data(), size);
}

int QREncoder::PenaltyScore(const uint8_t* dark, int size)
{
    return PenaltyRuns(dark, size) + PenaltySquares(dark, size) + PenaltyFinderLike(dark, size) +
           PenaltyBalance(dark, size);
}

int QREncoder::PenaltyRuns(const uint8_t* dark, int size)
{
    int score = 0;
    for (int line = 0; line < size; ++line) {
        for (int byRows = 0; byRows < 2; ++byRows) {
            int run = 0;
            bool colour = false;
            for (int i = 0; i < size; ++i) {
                bool d = dark[byRows ? line * size + i : i * size + line] != 0;
                if (i > 0 && d == colour) {
                    ++run;
                    continue;
                }
                if (run >= 5) score += 3 + run - 5;
                colour = d;
                run = 1;
            }
            if (run >= 5) score += 3 + run - 5;
        }
    }
    return score;
}

int QREncoder::PenaltySquares(const uint8_t* dark, int size)
{
    auto at = [dark, size](int row, int column) { return dark[row * size + column] != 0; };
    int score = 0;
    for (int row = 0; row + 1 < size; ++row) {
        for (int column = 0; column + 1 < size; ++column) {
            bool d = at(row, column);
            if (at(row, column + 1) == d && at(row + 1, column) == d && at(row + 1, column + 1) == d)
                score += 3;
        }
    }
    return score;
}

int QREncoder::PenaltyFinderLike(const uint8_t* dark, int size)
{
    int score = 0;
    for (int line = 0; line < size; ++line) {
        auto inRow = [dark, size, line](int i) { return dark[line * size + i] != 0 ? 1 : 0; };
        auto inColumn = [dark, size, line](int i) { return dark[i * size + line] != 0 ? 1 : 0; };
        for (int p = 0; p + 7 <= size; ++p) {
            if (FinderLikeAt(inRow, size, p)) score += 40;
            if (FinderLikeAt(inColumn, size, p)) score += 40;
        }
    }
    return score;
}

int QREncoder::PenaltyBalance(const uint8_t* dark, int size)
{
    const int total = size * size;
    if (total == 0) return 0;
    int darkCount = 0;
    for (int i = 0; i < total; ++i) darkCount += dark[i] != 0;
    const int lightPercent = (total - darkCount) * 100 / total;
    return 10 * (std::abs(50 - lightPercent) / 5);
}

int QREncoder::QRMaskScore(int mask)
{
    QRApplyMask(mask);
    QRSetFormatInfo(mask);
    return QRPenaltyScore();
}

void QREncoder::QRBuildMatrix()
{
    QRSetFunctionPatterns();
    QRPlaceData();
    int best = 0;
    int bestScore = 0;
    for (int mask = 0; mask < kMaskCount; ++mask) {
        int score = QRMaskScore(mask);
        // Only a strictly lower score wins, so ties keep the lower mask.
        if (mask == 0 || score < bestScore) {
            best = mask;
            bestScore = score;
        }
    }
    QRApplyMask(best);
    QRSetFormatInfo(best);
    mask_ = best;
}

void QREncoder::QRWriteBitmap(unsigned char* bitmap) const
{
    std::memset(bitmap, 0, kQRBitmapBytes);
    const int size = moduleCount_;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            if (!IsDark(column, row)) continue;
            const int bit = row * size + column;
            bitmap[bit >> 3] |= static_cast<unsigned char>(0x80 >> (bit & 7));
        }
    }
}
