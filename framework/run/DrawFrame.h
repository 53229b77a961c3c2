#pragma once
// The drawing end of a frame, after its update and invalidate walks.
#include "base/Region.h"
#include "driver/DisplayDriver.h"

namespace lum {

class xuiDocument;
class xuiTexture;

// When the root's dirty region holds anything, one rendering pass redraws it
// into the screen texture and exactly those rectangles of the screen are
// presented; a frame that drew nothing presents nothing. Returns the region
// presented.
Region drawAndPresent(xuiDocument& root, xuiTexture* screenTexture, DriverScreen* screen);

}  // namespace lum
