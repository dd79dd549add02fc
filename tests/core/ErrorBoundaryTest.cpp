/*
 * Checks that an exception raised in a body run by ErrorBoundary is held back until Rethrow, so
 * that it does not cross the frames of a C library function. CompareInts, called by qsort, reaches
 * the fixture's boundary through a global because a comparator has no spare argument; mode 2 makes
 * ReportError throw there. Rethrow comes after qsort has returned, and it empties the boundary.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Utf8String.h"
#include "engine/core/EngineCommands.h"
#include "engine/platform/DebugOutput.h"

namespace {

using E = EngineCommands;

// A comparator qsort calls from inside the C library: an engine body that
// may report runs in the boundary, and the callback only returns a value.
ErrorBoundary* activeBoundary = nullptr;
int comparisons = 0;
// Zero-based index of the comparison that fails; -1 matches none. SetUp leaves it alone, so a test
// that sorts sets it first.
int failAfter = -1;

extern "C" int CompareInts(const void* left, const void* right)
{
    int result = 0;
    // If the body throws, result stays 0 and qsort goes on with the pair as equal. Later bodies
    // still run although an exception is held.
    activeBoundary->Run([&] {
        if (comparisons++ == failAfter)
            E::ReportError("Failed while comparing");
        result = *static_cast<const int*>(left) - *static_cast<const int*>(right);
    });
    return result;
}

class ErrorBoundaryTest : public testing::Test {
protected:
    void SetUp() override
    {
        DebugOutput::SetSink([](std::string_view) {});
        E::SetErrorReportMode(2);
        comparisons = 0;
        activeBoundary = &boundary;
    }
    void TearDown() override
    {
        DebugOutput::SetSink(nullptr);
        activeBoundary = nullptr;
    }

    ErrorBoundary boundary;
};

TEST_F(ErrorBoundaryTest, StopInsideACLibraryCallbackWaitsUntilTheLibraryReturns)
{
    int values[] = {5, 3, 9, 1, 7, 2};
    failAfter = 2;
    std::qsort(values, 6, sizeof(int), CompareInts); // must return normally
    EXPECT_TRUE(boundary.Stopped());
    EXPECT_GT(comparisons, 3) << "qsort went on after the stopped comparison";
    EXPECT_EQ(E::GetErrorOccurred(), 1);
    try {
        boundary.Rethrow();
        ADD_FAILURE() << "the stop was lost";
    } catch (int stop) {
        EXPECT_EQ(stop, 1);
    }
    EXPECT_FALSE(boundary.Stopped());
    EXPECT_NO_THROW(boundary.Rethrow());
}

TEST_F(ErrorBoundaryTest, BodiesThatFinishLeaveNothingToRethrow)
{
    int values[] = {4, 2, 8};
    failAfter = -1;
    std::qsort(values, 3, sizeof(int), CompareInts);
    EXPECT_EQ(values[0], 2);
    EXPECT_EQ(values[2], 8);
    EXPECT_FALSE(boundary.Stopped());
    EXPECT_NO_THROW(boundary.Rethrow());
}

TEST_F(ErrorBoundaryTest, KeepsTheFirstOfAnyExceptions)
{
    EXPECT_FALSE(boundary.Run([] { throw std::runtime_error("first"); }));
    EXPECT_FALSE(boundary.Run([] { throw 1; }));
    // A body that finishes returns true even while an earlier exception is waiting.
    EXPECT_TRUE(boundary.Run([] {}));
    EXPECT_THROW(boundary.Rethrow(), std::runtime_error);
}

} // namespace
