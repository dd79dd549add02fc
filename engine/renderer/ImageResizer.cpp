#include "engine/renderer/ImageResizer.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

namespace {

constexpr int64_t kUnit = 1024;  // fixed-point units per source pixel

// The source pixels one destination pixel covers along one axis, with the
// weights of the first and last (those between weigh a whole unit).
struct Span {
    int64_t first = 0;
    int64_t count = 1;
    int64_t firstWeight = kUnit;
    int64_t lastWeight = kUnit;

    int64_t Weight(int64_t i) const
    {
        if (count == 1) return kUnit;
        if (i == 0) return firstWeight;
        return i == count - 1 ? lastWeight : kUnit;
    }
};

std::vector<Span> MakeSpans(int sourceLength, int destinationLength)
{
    std::vector<Span> spans(static_cast<size_t>(destinationLength));
    const double step = static_cast<double>(sourceLength) * kUnit / destinationLength;
    const int64_t limit = int64_t{sourceLength} * kUnit - 1;
    const bool enlarging = sourceLength < destinationLength;
    for (int i = 0; i < destinationLength; ++i) {
        int64_t start = static_cast<int64_t>(i * step);
        // Enlarging covers one source pixel's width, so neighbours blend.
        int64_t end = enlarging ? start + kUnit : static_cast<int64_t>((i + 1) * step);
        end = std::min(end, limit);
        start = std::min(start, end);
        Span& span = spans[static_cast<size_t>(i)];
        span.first = start >> 10;
        span.count = (end >> 10) - span.first + 1;
        if (span.count > 1) {
            span.firstWeight = kUnit - (start & (kUnit - 1));
            span.lastWeight = end & (kUnit - 1);
        }
    }
    return spans;
}

// Weighted sums of one destination pixel. 64 bits: a shrink of a long side
// adds 255 x 1024 for every source pixel it covers.
struct Sums {
    int64_t weight = 0;
    int64_t colourWeight = 0;
    int64_t red = 0;
    int64_t green = 0;
    int64_t blue = 0;
    int64_t alpha = 0;

    void Add(const unsigned char* p, int64_t w)
    {
        // Without a branch: sprite edges mix transparent and opaque pixels
        // at random.
        const int64_t cw = p[3] != 0 ? w : 0;
        weight += w;
        alpha += w * p[3];
        colourWeight += cw;
        red += cw * p[0];
        green += cw * p[1];
        blue += cw * p[2];
    }

    void Write(unsigned char* p) const
    {
        if (colourWeight > 0) {
            p[0] = Quotient(red, colourWeight);
            p[1] = Quotient(green, colourWeight);
            p[2] = Quotient(blue, colourWeight);
        } else {
            p[0] = p[1] = p[2] = 0;
        }
        p[3] = weight > 0 ? Quotient(alpha, weight) : 0;
    }

    // Integer division sum / weight (at most 255) through doubles, which is
    // several times faster than 64-bit division and exact here: both are
    // integers below 2^53, and a quotient short of the next integer by at
    // least 1 / weight (weight < 2^45) cannot round up to it.
    static unsigned char Quotient(int64_t sum, int64_t weight)
    {
        return static_cast<unsigned char>(static_cast<double>(sum) / static_cast<double>(weight));
    }
};

}  // namespace

bool ResizeImagePixels(const unsigned char* source, int sourceWidth, int sourceHeight,
                       unsigned char* destination, int destinationWidth, int destinationHeight)
{
    if (!source || !destination || sourceWidth <= 0 || sourceHeight <= 0 || destinationWidth <= 0 ||
        destinationHeight <= 0)
        return false;

    try {
        const size_t sw = static_cast<size_t>(sourceWidth);
        const size_t sh = static_cast<size_t>(sourceHeight);
        const size_t dw = static_cast<size_t>(destinationWidth);

        // Horizontal pass: destination width x source height.
        const std::vector<Span> columns = MakeSpans(sourceWidth, destinationWidth);
        std::vector<unsigned char> middle(dw * sh * 4);
        for (size_t y = 0; y < sh; ++y) {
            const unsigned char* row = source + y * sw * 4;
            unsigned char* out = middle.data() + y * dw * 4;
            for (size_t c = 0; c < dw; ++c) {
                const Span& span = columns[c];
                Sums sums;
                for (int64_t i = 0; i < span.count; ++i) {
                    sums.Add(row + static_cast<size_t>(span.first + i) * 4, span.Weight(i));
                }
                sums.Write(out + c * 4);
            }
        }

        // Vertical pass, a destination row at a time over whole rows.
        const std::vector<Span> rows = MakeSpans(sourceHeight, destinationHeight);
        std::vector<Sums> sums(dw);
        for (size_t r = 0; r < rows.size(); ++r) {
            const Span& span = rows[r];
            std::fill(sums.begin(), sums.end(), Sums{});
            for (int64_t i = 0; i < span.count; ++i) {
                const unsigned char* in = middle.data() + static_cast<size_t>(span.first + i) * dw * 4;
                const int64_t w = span.Weight(i);
                for (size_t c = 0; c < dw; ++c) sums[c].Add(in + c * 4, w);
            }
            unsigned char* out = destination + r * dw * 4;
            for (size_t c = 0; c < dw; ++c) sums[c].Write(out + c * 4);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
