#pragma once
// Where the display driver says the pointer is, for the life of the object:
// for the code that reads the resting pointer from the driver rather than
// from mouse events.
#include "base/Rect.h"
#include "driver/DisplayDriver.h"

namespace testing_support {

class PointerAt {
public:
    explicit PointerAt(lum::Point p) : saved_(lum::displayDriver()) {
        where_ = p;
        lum::displayDriver().getMouseState = [](int* x, int* y) -> uint8_t {
            if (x) *x = where_.x;
            if (y) *y = where_.y;
            return 0;
        };
    }
    ~PointerAt() { lum::displayDriver() = saved_; }
    PointerAt(const PointerAt&) = delete;
    PointerAt& operator=(const PointerAt&) = delete;

    void moveTo(lum::Point p) { where_ = p; }

private:
    static inline lum::Point where_;
    lum::DisplayDriver saved_;
};

}  // namespace testing_support
