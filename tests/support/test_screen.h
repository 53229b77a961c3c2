#pragma once
// The real tzSDL driver's 800 x 600 screen on SDL's dummy video driver.
#include <gtest/gtest.h>

#include "driver/DisplayDriver.h"

namespace testing_support {

// The screen opens once per process; later users reuse it.
inline lum::DriverScreen* openScreen() {
    using namespace lum;
    EXPECT_TRUE(selectDisplayDriverTable("tzSDL"));
    if (DriverScreen* open = driverCall(&DisplayDriver::getScreen)) return open;
    EXPECT_TRUE(driverCall(&DisplayDriver::init, ""));
    driverCall(&DisplayDriver::setDrawFlags, uint32_t(kDrawTextured | kDrawNoScaling));
    return driverCall(&DisplayDriver::setVideoMode, 800, 600, 32, 0);
}

}  // namespace testing_support
