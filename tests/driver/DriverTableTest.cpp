/*
 * Choosing a driver table by name switches what displayDriver() returns, and a refused name leaves
 * the table chosen before it in place.
 */
#include <gtest/gtest.h>

#include "DisplayDriver.h"

using namespace lum;

TEST(DriverTable, SelectByName) {
    EXPECT_TRUE(selectDisplayDriverTable("null"));
    EXPECT_STREQ(displayDriver().name, "null");
    EXPECT_FALSE(selectDisplayDriverTable("BESTPERF"));
    EXPECT_STREQ(displayDriver().name, "null");
    EXPECT_TRUE(selectDisplayDriverTable("tzSDL"));
    EXPECT_STREQ(displayDriver().name, "tzSDL");
    EXPECT_EQ(displayDriver().version, 0x1000001u);
}
