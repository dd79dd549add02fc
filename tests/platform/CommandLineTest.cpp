/*
 * Runs SplitCommandLineArguments over a table of raw parameter texts and compares each result with
 * the expected argument list. Spaces and tabs part arguments, quotes hold them together, and shell
 * characters such as ; and | pass through as plain text.
 */
#include <gtest/gtest.h>

#include "engine/platform/CommandLine.h"

namespace {

struct SplitCase {
    const char* text;
    std::vector<std::string> expected;
};

// An empty pair of quotes still makes an argument: a "" b gives three, the middle one empty, while
// blank text gives none.
const SplitCase kCases[] = {
    {"", {}},
    {"   \t ", {}},
    {"a", {"a"}},
    {"a b\tc", {"a", "b", "c"}},
    {"  lead  and   trail  ", {"lead", "and", "trail"}},
    {"\"two words\" next", {"two words", "next"}},
    {"mid\"dle quo\"ted", {"middle quoted"}},
    {"\"\"", {""}},
    {"a \"\" b", {"a", "", "b"}},
    {"\"a\"\"b\"", {"a\"b"}},                  // doubled quote inside quotes
    {"\\\"x", {"\"x"}},                        // \" is a literal quote
    {"\\\\\"x y\"", {"\\x y"}},                // \\" gives \ and opens quotes
    {"\\\\\\\"x", {"\\\"x"}},                  // \\\" gives \"
    {"C:\\path\\to dir\\", {"C:\\path\\to", "dir\\"}},  // lone backslashes stay
    {"\"unterminated quote", {"unterminated quote"}},
    {"; rm -rf / $(reboot) `id` | cat", {";", "rm", "-rf", "/", "$(reboot)", "`id`", "|", "cat"}},
    {"--name=\"A B\" -v", {"--name=A B", "-v"}},
    {"caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac", {"caf\xc3\xa9", "\xe6\x97\xa5\xe6\x9c\xac"}},
};

TEST(CommandLine, SplitsParametersIntoArguments)
{
    for (const SplitCase& c : kCases)
        EXPECT_EQ(SplitCommandLineArguments(c.text), c.expected) << "text: " << c.text;
}

} // namespace
