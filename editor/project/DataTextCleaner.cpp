#include "editor/project/DataTextCleaner.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZNT_CLEAN_SSSE3 1
#endif

namespace Scenewright {

namespace {

// 0 for the bytes dropped outside a text, 1 for the others.
const std::array<uint8_t, 256>& KeptBytes()
{
    static const auto kept = [] {
        std::array<uint8_t, 256> table{};
        table.fill(1);
        table['\0'] = table['\t'] = table['\n'] = table['\r'] = 0;
        return table;
    }();
    return kept;
}

bool IsTextStartTag(const char* bytes)
{
    return std::memcmp(bytes, "<text>", 6) == 0;
}

// Outside text mode from i: copies down, dropping layout bytes, and stops at
// the next "<text>" (returned) or at the end.
size_t CleanOutsidePlain(char* bytes, size_t& i, size_t rawLength, size_t written)
{
    const std::array<uint8_t, 256>& kept = KeptBytes();
    for (; i < rawLength; ++i) {
        const char c = bytes[i];
        if (c == '<' && IsTextStartTag(bytes + i)) {
            break;
        }
        bytes[written] = c;
        written += kept[static_cast<unsigned char>(c)];
    }
    return written;
}

#if ZNT_CLEAN_SSSE3
// For each pattern of dropped bytes in 8 bytes (bit set = dropped), the
// shuffle that packs the kept bytes to the front, and how many there are.
struct PackTables {
    alignas(16) uint8_t shuffle[256][16];
    uint8_t kept[256];
};

const PackTables& Packing()
{
    static const PackTables tables = [] {
        PackTables t{};
        for (int mask = 0; mask < 256; ++mask) {
            int out = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (!(mask & (1 << bit))) {
                    t.shuffle[mask][out++] = uint8_t(bit);
                }
            }
            t.kept[mask] = uint8_t(out);
            for (; out < 16; ++out) {
                t.shuffle[mask][out] = 0x80;
            }
        }
        return t;
    }();
    return tables;
}

// Sixteen bytes at a time: most blocks hold no layout byte and are copied
// whole; the others are packed with a shuffle per half. Every store lands
// at or below the block just loaded, so no unread byte is overwritten.
__attribute__((target("ssse3"))) size_t CleanOutsideSsse3(char* bytes, size_t& i, size_t rawLength,
                                                            size_t written)
{
    const PackTables& packing = Packing();
    const __m128i less = _mm_set1_epi8('<');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i nul = _mm_setzero_si128();
    const __m128i highHalf = _mm_set1_epi8(8);
    while (i + 16 <= rawLength) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        unsigned tags = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, less)));
        while (tags) {
            const unsigned at = unsigned(__builtin_ctz(tags));
            if (IsTextStartTag(bytes + i + at)) {
                size_t stop = i + at;
                return CleanOutsidePlain(bytes, i, stop, written);
            }
            tags &= tags - 1;
        }
        const unsigned dropped = unsigned(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, tab), _mm_cmpeq_epi8(block, lineFeed)),
                         _mm_or_si128(_mm_cmpeq_epi8(block, carriageReturn), _mm_cmpeq_epi8(block, nul)))));
        if (dropped == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + written), block);
            written += 16;
        } else {
            const unsigned low = dropped & 0xFF;
            const unsigned high = dropped >> 8;
            const __m128i lowShuffle = _mm_load_si128(reinterpret_cast<const __m128i*>(packing.shuffle[low]));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + written), _mm_shuffle_epi8(block, lowShuffle));
            written += packing.kept[low];
            const __m128i highShuffle =
                _mm_add_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(packing.shuffle[high])), highHalf);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + written), _mm_shuffle_epi8(block, highShuffle));
            written += packing.kept[high];
        }
        i += 16;
    }
    return CleanOutsidePlain(bytes, i, rawLength, written);
}

bool HasSsse3()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

template <bool kFast>
size_t Clean(char* bytes, size_t rawLength)
{
    size_t written = 0;
    size_t i = 0;
    while (i < rawLength) {
#if ZNT_CLEAN_SSSE3
        written = kFast && HasSsse3() ? CleanOutsideSsse3(bytes, i, rawLength, written)
                                      : CleanOutsidePlain(bytes, i, rawLength, written);
#else
        written = CleanOutsidePlain(bytes, i, rawLength, written);
#endif
        if (i >= rawLength) {
            break;
        }
        // Text mode, from this "<text>" up to the next "</", copied whole.
        size_t end = i + 1;
        for (;;) {
            const void* next = std::memchr(bytes + end, '<', rawLength - end);
            if (!next) {
                end = rawLength;
                break;
            }
            end = size_t(static_cast<const char*>(next) - bytes);
            if (bytes[end + 1] == '/') {
                break;
            }
            ++end;
        }
        std::memmove(bytes + written, bytes + i, end - i);
        written += end - i;
        i = end;
    }
    std::memset(bytes + written, 0, rawLength - written + kDataTextPadding);
    return written;
}

} // namespace

size_t CleanDataText(char* bytes, size_t rawLength)
{
    return Clean<true>(bytes, rawLength);
}

size_t CleanDataTextPlain(char* bytes, size_t rawLength)
{
    return Clean<false>(bytes, rawLength);
}

} // namespace Scenewright
