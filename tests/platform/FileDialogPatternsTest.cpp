// The dialog's patterns match names of either case, as the engine's
// filters expect.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileDialogPatterns.h"

namespace {

TEST(FileDialogPatterns, PatternsBecomeCaseBlindGlobs)
{
    struct Case {
        const char* patterns;
        std::vector<std::string> globs;
    };
    // Each letter becomes a set of both cases, while digits, wildcards and ready-made sets stay:
    // *.7z gives *.7[zZ]. *.* becomes *, which also matches names without a dot. Spaces around a
    // pattern and blank parts between semicolons are dropped.
    const Case cases[] = {
        {"*.jpg;*.png;*.bmp", {"*.[jJ][pP][gG]", "*.[pP][nN][gG]", "*.[bB][mM][pP]"}},
        {"*.*", {"*"}},
        {"*.TXT", {"*.[tT][xX][tT]"}},
        {" *.a ; ;*.b;", {"*.[aA]", "*.[bB]"}},
        {"level?.json", {"[lL][eE][vV][eE][lL]?.[jJ][sS][oO][nN]"}},
        {"*.[ch]", {"*.[ch]"}},
        {"*.7z", {"*.7[zZ]"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileDialogPatterns::ToGlobs(c.patterns), c.globs) << c.patterns;
}

} // namespace
