#pragma once
// Outlines as plain point vectors for the outline tests, and a record of
// the engine's error reports while a test runs.

#include <string>
#include <utility>
#include <vector>

#include "engine/renderer/ImageOutline.h"

namespace zntest {

using OutlinePoints = std::vector<std::pair<float, float>>;

/// A test name from a case's description: its letters and digits, words
/// joined in camel case, then the case's index so names stay unique.
std::string CaseName(const char* what, size_t index);
/// For INSTANTIATE_TEST_SUITE_P over cases that carry a `what` text.
struct NameFromWhat {
    template <class Info>
    std::string operator()(const Info& info) const
    {
        return CaseName(info.param.what, info.index);
    }
};

/// Points in list order; the outline stays the caller's.
OutlinePoints PointsOf(const ImageOutlinePoint* outline);
/// A new outline holding the points in order.
ImageOutlinePoint* MakeOutline(const OutlinePoints& points);

/// Owns an outline for the length of a test.
class OwnedOutline {
public:
    explicit OwnedOutline(ImageOutlinePoint* points = nullptr) : points_(points) {}
    ~OwnedOutline() { FreeImageOutline(points_); }
    OwnedOutline(const OwnedOutline&) = delete;
    OwnedOutline& operator=(const OwnedOutline&) = delete;
    ImageOutlinePoint** link() { return &points_; }
    ImageOutlinePoint* get() const { return points_; }

private:
    ImageOutlinePoint* points_;
};

/// Errors reported while the object lives (reporting without stopping).
class ErrorRecord {
public:
    ErrorRecord();
    ~ErrorRecord();
    ErrorRecord(const ErrorRecord&) = delete;
    ErrorRecord& operator=(const ErrorRecord&) = delete;
    const std::vector<std::string>& errors() const;
};

}  // namespace zntest
