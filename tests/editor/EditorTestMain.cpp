// The editor's headless tests: the toolkit's base services (paths,
// configuration files, strings) are started without a display.

#include <gtest/gtest.h>

#include <wx/init.h>

#include "tests/support/PrivateEnvironment.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    zntest::PrivateEnvironment environment;
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    return RUN_ALL_TESTS();
}
