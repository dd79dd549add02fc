/*
 * Runs the tests while one private environment is in force.
 */
#include <gtest/gtest.h>

#include "tests/support/PrivateEnvironment.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    zntest::PrivateEnvironment environment;
    return RUN_ALL_TESTS();
}
