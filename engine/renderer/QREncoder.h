#pragma once
// QR code encoder (model 2, versions 1-40, levels L/M/Q/H). Turns a run of
// bytes into the module matrix of one symbol and hands it back as a packed
// bitmap; the image side draws the pixels and the border.

#include <array>
#include <cstdint>

/// Size in bytes of the packed module bitmap EncodeQRSymbol writes: room for
/// 177 x 177 modules, one bit each.
constexpr int kQRBitmapBytes = 3917;

/// Encodes `length` bytes of `text` (zero-terminated when length <= 0) as one
/// QR code symbol at error correction `level` 0-3 (L, M, Q, H). Version 0
/// picks the smallest version that holds the data; 1-40 forces one. The
/// module in column c and row r is bit r * size + c of `bitmap`, counted from
/// the most significant bit of byte 0, 1 for dark, no quiet zone. Returns the
/// modules per side (21-177), or -1 with the bitmap left all zero.
int EncodeQRSymbol(int level, int version, const char* text, int length, unsigned char* bitmap);

enum class QRMode : uint8_t { Numeric = 0, Alphanumeric = 1, Byte = 2, Kanji = 3 };

/// One run of input bytes coded in one mode. A kanji segment counts two bytes
/// per character.
struct QRSegment {
    QRMode mode = QRMode::Numeric;
    int32_t count = 0;
};

/// One encoding's working state. EncodeQRSymbol runs one on the heap per call,
/// so encodings on different threads don't meet; the steps are public for
/// the tests and the benchmark.
class QREncoder {
public:
    static constexpr int kMaxSegments = 2956;
    static constexpr int kMaxStreamBytes = 2956;
    static constexpr int kMaxStreamBits = kMaxStreamBytes * 8;
    static constexpr int kMaxCodewords = 3706;
    static constexpr int kMaxModules = 177;
    static constexpr int kMaskCount = 8;

    /// The whole encoding, as EncodeQRSymbol describes it.
    int Encode(int level, int version, const char* text, int length, unsigned char* bitmap);
    /// Takes the level and the input (zero-terminated when length <= 0) for
    /// the steps below. False for a level outside 0-3 or empty input.
    bool SetInput(int level, const char* text, int length);

    // Steps, in calling order.
    /// Cuts the input into runs of one byte class. False when there are more
    /// runs than the segment table holds.
    bool QRClassifyInput();
    /// Picks the version and leaves the data stream of its version group.
    bool QRChooseVersion(int requestedVersion);
    /// Merges the runs for the given version group (0: 1-9, 1: 10-26,
    /// 2: 27-40) and writes the bit stream. False when it doesn't fit.
    bool QRBuildDataStream(int group);
    /// Terminator and pad codewords up to the version's data capacity.
    bool QRCompleteDataCodewords();
    /// Splits into blocks, adds error correction and interleaves.
    void QRBuildCodewords();
    /// Function patterns, data placement and the mask choice.
    void QRBuildMatrix();
    void QRSetFunctionPatterns();
    void QRPlaceData();
    void QRApplyMask(int mask);
    void QRSetFormatInfo(int mask);
    /// Penalty of the symbol as it stands (mask and format information in
    /// place).
    int QRPenaltyScore() const;
    /// Applies `mask` with its format information and scores it.
    int QRMaskScore(int mask);
    void QRWriteBitmap(unsigned char* bitmap) const;

    /// Appends the low `bitCount` bits of `value`, most significant first.
    /// False (nothing appended) when the stream would pass kMaxStreamBits.
    bool QRAppendBits(uint32_t value, int bitCount);

    // Results and state, for tests.
    int Level() const { return level_; }
    int Version() const { return version_; }
    int Mask() const { return mask_; }
    int BitLength() const { return bitLength_; }
    int ModuleCount() const { return moduleCount_; }
    int SegmentCount() const { return segmentCount_; }
    const QRSegment& Segment(int i) const { return segments_[i]; }
    const uint8_t* StreamBytes() const { return stream_.data(); }
    const uint8_t* Codewords() const { return codewords_.data(); }
    bool IsDark(int column, int row) const { return (matrix_[column][row] & (kDarkFunction | kMasked)) != 0; }
    bool IsFunctionModule(int column, int row) const { return (matrix_[column][row] & kFunction) != 0; }

    // Tables and small operations.
    static int VersionGroup(int version);
    static int CountIndicatorBits(QRMode mode, int group);
    /// Bits a segment needs: mode, count indicator and data.
    static int64_t QRSegmentBitLength(QRMode mode, int64_t count, int group);
    /// 0-44 for the alphanumeric characters, -1 for any other byte.
    static int QRAlphanumericValue(unsigned char c);
    /// Strict UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
    /// Kanji mode is used only for input that is not.
    static bool IsUtf8Text(const unsigned char* text, int length);
    /// True when the pair is one double-byte kanji character.
    static bool IsKanjiPair(unsigned char first, unsigned char second);
    /// The 13-bit value of a kanji pair.
    static int QRKanjiValue(unsigned char first, unsigned char second);
    static int TotalCodewords(int version);
    static int EccCodewordsPerBlock(int version, int level);
    static int BlockCount(int version, int level);
    static int DataCodewords(int version, int level);
    /// Reed-Solomon error correction codewords of one block.
    static void QRMakeECC(const uint8_t* data, int dataLength, uint8_t* ecc, int eccLength);
    /// Format information (15 bits, BCH and mask applied) of a level and mask.
    static int FormatBits(int level, int mask);
    /// Version information (18 bits with BCH) of versions 7 and up.
    static int VersionBits(int version);
    /// Penalty of a square of modules, row by row, one byte each (0 light,
    /// else dark): the sum of the four rules below.
    static int PenaltyScore(const uint8_t* dark, int size);
    /// Runs of five or more of one colour in rows and columns.
    static int PenaltyRuns(const uint8_t* dark, int size);
    /// 2 x 2 squares of one colour.
    static int PenaltySquares(const uint8_t* dark, int size);
    /// Finder-like 1:1:3:1:1 patterns in rows and columns.
    static int PenaltyFinderLike(const uint8_t* dark, int size);
    /// Balance of light and dark.
    static int PenaltyBalance(const uint8_t* dark, int size);

private:
    static constexpr uint8_t kFunction = 0x20;
    static constexpr uint8_t kDarkFunction = 0x10;
    static constexpr uint8_t kData = 0x02;
    static constexpr uint8_t kMasked = 0x01;

    void SetFunction(int column, int row, bool dark);
    void MergeNumericAlphanumeric();
    void MergeIntoBytes();
    void RemoveSegment(int i);
    bool AppendSegmentData(const QRSegment& segment, int offset, int group);

    const unsigned char* input_ = nullptr;
    int inputLength_ = 0;

    int level_ = 0;
    int group_ = 0;
    int version_ = 0;
    int mask_ = -1;
    int bitLength_ = 0;
    int dataCodewords_ = 0;
    int moduleCount_ = 0;

    std::array<QRSegment, kMaxSegments> runs_{};
    int runCount_ = 0;
    std::array<QRSegment, kMaxSegments> segments_{};
    int segmentCount_ = 0;

    std::array<uint8_t, kMaxStreamBytes> stream_{};
    std::array<uint8_t, kMaxCodewords> codewords_{};
    int codewordCount_ = 0;
    // Indexed by column, then row.
    std::array<std::array<uint8_t, kMaxModules>, kMaxModules> matrix_{};
};
