#include <gtest/gtest.h>

#include <wx/defs.h>

#include "editor/KeyCodes.h"

namespace {

struct KeyCase {
    int toolkit;
    int engine;
};

TEST(MapKeyCodeToEngine, TranslatesShiftControlAndArrowsAndPassesEveryOtherCode)
{
    const KeyCase cases[] = {
        {WXK_SHIFT, 16}, {WXK_CONTROL, 17}, {WXK_LEFT, 37}, {WXK_UP, 38}, {WXK_RIGHT, 39}, {WXK_DOWN, 40},
        // Letters, digits and the keys with an ASCII code are the engine's own codes.
        {'A', 'A'}, {'Z', 'Z'}, {'0', '0'}, {'9', '9'}, {WXK_SPACE, 32}, {WXK_RETURN, 13}, {WXK_ESCAPE, 27},
        {WXK_BACK, 8}, {WXK_TAB, 9},
        // Delete (127) is in the engine's range; the other special keys pass
        // unchanged and the engine refuses them.
        {WXK_DELETE, 127}, {WXK_F1, WXK_F1}, {WXK_ALT, WXK_ALT}, {WXK_HOME, WXK_HOME},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(MapKeyCodeToEngine(static_cast<std::uint16_t>(c.toolkit)), c.engine) << "toolkit key " << c.toolkit;
}

}  // namespace
