// The cleaning pass: the fast form gives exactly what the byte-at-a-time
// rule gives, on text shaped like data files and on noise.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/project/DataTextCleaner.h"

namespace {

using Scenewright::CleanDataText;
using Scenewright::CleanDataTextPlain;
using Scenewright::kDataTextPadding;

// Runs one of the two cleaning functions on a copy of the text and returns what is left, so that
// the tests can compare the fast form with the plain one. Cleaning happens in place and returns
// the new length, and the rest of the buffer must be zero afterwards. The buffer has
// kDataTextPadding extra zero bytes behind the text. One test uses fixed cases, the other random
// ones.
std::string Cleaned(const std::string& raw, bool fast)
{
    std::vector<char> buffer(raw.begin(), raw.end());
    buffer.resize(raw.size() + kDataTextPadding, 'Q');
    std::fill(buffer.begin() + std::ptrdiff_t(raw.size()), buffer.end(), '\0');
    const size_t length = fast ? CleanDataText(buffer.data(), raw.size()) : CleanDataTextPlain(buffer.data(), raw.size());
    for (size_t i = length; i < buffer.size(); ++i) {
        EXPECT_EQ(buffer[i], '\0') << "not zeroed at " << i;
    }
    return std::string(buffer.data(), length);
}

TEST(DataTextCleaner, FollowsTheRule)
{
    struct Case {
        std::string raw;
        std::string cleaned;
    };
    // Line feeds, tabs, carriage returns and NULs are dropped outside a text element. After
    // "<text>" line breaks and tabs stay until the next "</", whatever tag it closes, or to the
    // end if there is none. A tag broken by a line feed does not count as "<text>", although it
    // looks like one once cleaned.
    const Case cases[] = {
        {"<w>6\n\t40\r</w>", "<w>640</w>"},
        {std::string("a\0b c", 5), "ab c"},
        {"<text>a\n\tb\r\n</x>\n<y>\t1</y>", "<text>a\n\tb\r\n</x><y>1</y>"},
        {"<text>no end\n", "<text>no end\n"},
        {"<text><text>\n</text>\n", "<text><text>\n</text>"},
        {"<te\nxt>a\nb</text>", "<text>ab</text>"},
        {"\n\t\r", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.raw));
        EXPECT_EQ(Cleaned(c.raw, false), c.cleaned);
        EXPECT_EQ(Cleaned(c.raw, true), c.cleaned);
    }
}

TEST(DataTextCleaner, FastFormMatchesTheRuleOnRandomText)
{
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // Fragments such as "<tex" and "t>" can join into a full tag or stay broken, which tries tags
    // at many positions.
    const std::string pieces[] = {"<text>", "</", "<", ">", "\n", "\t", "\r", std::string(1, '\0'), " ", "ab",
                                  "<properties>", "12.5", "\xC3\xA9", "<tex", "t>", "x"};
    for (int round = 0; round < 3000; ++round) {
        std::string raw;
        const size_t count = random() % 200;
        for (size_t i = 0; i < count; ++i) {
            raw += pieces[random() % std::size(pieces)];
        }
        ASSERT_EQ(Cleaned(raw, true), Cleaned(raw, false)) << testing::PrintToString(raw);
    }
}

} // namespace
