// The table itself: selection by name, null slots, the null driver.
#include <gtest/gtest.h>

#include <unistd.h>

#include "driver/DisplayDriver.h"
#include "base/Exception.h"
#include "run/Main.h"
#include "recording_host.h"

using namespace lum;

namespace {

// The selected table is shared by the whole process, so each test here puts the SDL one back when
// it ends.
class DriverTable : public ::testing::Test {
protected:
    void TearDown() override { selectDisplayDriverTable("tzSDL"); }
};

TEST_F(DriverTable, TablesAreChosenByName) {
    EXPECT_TRUE(selectDisplayDriverTable("null"));
    EXPECT_STREQ(displayDriver().name, "null");
    // An unknown name is refused and the earlier choice, "null", stays in force.
    EXPECT_FALSE(selectDisplayDriverTable("BESTPERF"));
    EXPECT_STREQ(displayDriver().name, "null");
    EXPECT_TRUE(selectDisplayDriverTable("tzSDL"));
    const DisplayDriver& d = displayDriver();
    EXPECT_STREQ(d.name, "tzSDL");
    EXPECT_STREQ(d.description, "Simple DirectMedia Layer (SDL) driver for Lum Game Framework");
    EXPECT_STREQ(d.reserved, "");
    EXPECT_EQ(d.version, 0x1000001u);
    // Every one of the 58 slots is filled.
    const auto* slots = reinterpret_cast<void* const*>(&d.init);
    // Reads the members from init onwards as one array of pointers, so they must stay contiguous
    // and match kDisplayDriverSlots in number.
    for (int i = 0; i < kDisplayDriverSlots; ++i) EXPECT_NE(slots[i], nullptr) << "slot " << i;
}

TEST_F(DriverTable, WithEverySlotNullCallersDoNothing) {
    // Value-initialisation makes every slot null. Assigning through the reference then replaces
    // the active table itself.
    DisplayDriver empty{};
    empty.name = "empty";
    displayDriver() = empty;
    EXPECT_EQ(driverCreateSurface(4, 4, 32, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(driverRotateSurface(nullptr, 10), nullptr);
    EXPECT_EQ(driverZoomSurface(nullptr, 2, 2), nullptr);
    EXPECT_EQ(driverRotoZoomSurface(nullptr, 10, 2, 2), nullptr);
    EXPECT_EQ(driverSetTarget(nullptr), nullptr);
    // A call through a null slot gives the zero value of its return type: 0 here, false for init.
    EXPECT_EQ(driverCall(&DisplayDriver::getTicks), 0u);
    EXPECT_FALSE(driverCall(&DisplayDriver::init, ""));
    // The -1 shows that a skipped call leaves its output argument untouched.
    int x = -1;
    EXPECT_EQ(driverCall(&DisplayDriver::getMouseState, &x, nullptr), 0);
    EXPECT_EQ(x, -1);
    driverCall(&DisplayDriver::flip, nullptr);
    EXPECT_FALSE(selectDisplayDriver());
    // The callback returns its interval even though it has no slot to push a tick through.
    EXPECT_EQ(tickTimerCallback(nullptr, 40), 40);

    driver_test::RecordingHost host;
    runMainLoop(host);  // no wait: the loop ends at once
    EXPECT_THROW(initDisplay(host), Exception);
}

TEST_F(DriverTable, TheNullDriverRunsTheWholeStartUpWithoutAWindow) {
    ASSERT_TRUE(selectDisplayDriverTable("null"));
    // The working directory is remembered here and restored below, so later tests run where they
    // started.
    char folder[4096];
    ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
    driver_test::RecordingHost host;
    EXPECT_EQ(runApplication(host), 0);  // its wait fails, so the loop ends at once
    ASSERT_NE(host.screen, nullptr);
    EXPECT_EQ(host.screen->w, 800);
    EXPECT_EQ(host.screen->h, 600);
    EXPECT_EQ(host.screenTexture->getSurface(), nullptr);
    EXPECT_EQ(host.steps.back(), "startUp");
    shutdown();
    // Drops any mode callback still registered, so none outlives the local host.
    driverCall(&DisplayDriver::setModeCallback, nullptr, nullptr);
    EXPECT_EQ(chdir(folder), 0);

    // Its clock advances with every reading and every sleep.
    uint32_t t = driverCall(&DisplayDriver::getTicks);
    driverCall(&DisplayDriver::sleep, 40u);
    // Only a lower bound can be checked, because readings move this clock as well: from t, a sleep
    // of 40 gives at least t + 40.
    EXPECT_GE(driverCall(&DisplayDriver::getTicks), t + 40);
}

}  // namespace
