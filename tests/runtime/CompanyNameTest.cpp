#include <gtest/gtest.h>

#include "engine/runtime/CompanyName.h"

namespace {

TEST(CompanyName, CleanedForTheWritePath)
{
    const struct {
        const char* name;
        const char* clean;
    } cases[] = {
        {"Acme Games", "Acme Games"},
        {"a/b\\c.d:e", "a_b_c_d_e"},
        {"tab\there*star", "tabherestar"},
        {"", ""},
        {"0123456789012345678901234567890123456789", "012345678901234567890123456789"},
        // 29 bytes then a 2-byte character: 31 bytes, one character too many.
        {"01234567890123456789012345678\xC3\xA9", "01234567890123456789012345678"},
        // 28 bytes then three 2-byte characters (34 bytes): four characters
        // go, leaving 27 bytes.
        {"0123456789012345678901234567\xC3\xA9\xC3\xA9\xC3\xA9", "012345678901234567890123456"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(CleanCompanyName(c.name).GetStr(), c.clean) << c.name;
    EXPECT_STREQ(CleanCompanyName(nullptr).GetStr(), "");
}

} // namespace
