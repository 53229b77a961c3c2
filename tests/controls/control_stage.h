#pragma once
// A stage for the control tests: the real tzSDL driver on SDL's dummy video,
// one document with a page container, frames run as the application runs
// them (update, invalidate, rendering of the dirty rectangles into the
// screen), mouse input offered through the real event traversal, and pixels
// read back from the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "driver/DisplayDriver.h"
#include "driver/InputEvent.h"
#include "render/RenderContext.h"
#include "font_image_canvas.h"
#include "controls/xuiButton.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"
#include "traversal/xuiEventTraversal.h"
#include "controls/xuiFrame.h"
#include "traversal/xuiInvalidateTraversal.h"
#include "run/DrawFrame.h"
#include "render/xuiTexture.h"
#include "traversal/xuiUpdateTraversal.h"
#include "test_screen.h"

namespace controls_test {

using namespace lum;

constexpr uint32_t kBackground = 0x203040;

using testing_support::openScreen;

inline InputEvent motionEvent(int x, int y, bool leftHeld) {
    InputEvent e;
    e.type = kInputMouseMotion;
    e.motion.state = leftHeld ? 1 : 0;
    e.motion.x = static_cast<int16_t>(x);
    e.motion.y = static_cast<int16_t>(y);
    return e;
}

inline InputEvent buttonEvent(int type, int x, int y, int button) {
    InputEvent e;
    e.type = type;
    e.button.button = static_cast<uint8_t>(button);
    e.button.x = static_cast<int16_t>(x);
    e.button.y = static_cast<int16_t>(y);
    return e;
}

// Takes nothing; counts the updates and the events that reach it.
class Probe : public xuiControl {
public:
    void update(float) override { ++updates; }
    bool handleEvent(const InputEvent&) override {
        ++offered;
        return false;
    }
    int updates = 0;
    int offered = 0;
};

class CountingButton : public xuiButton {
public:
    void onClick() override { ++clicks; }
    int clicks = 0;
};

class Stage {
public:
    // The page sits at pageOrigin, so control coordinates are local to it.
    explicit Stage(Point pageOrigin = Point{40, 30}) : screen_(openScreen()) {
        if (screen_ == nullptr) {
            ADD_FAILURE() << "no screen on the dummy video driver";
            return;
        }
        screenTexture_.shareSurface(screen_->surface);
        auto page = std::make_unique<xuiContainer>();
        page->setAutoGeometry(false, false, false, false);
        page->setRect(pageOrigin.x, pageOrigin.y, 800 - pageOrigin.x, 600 - pageOrigin.y, false);
        page_ = page.get();
        document.addChild(std::move(page));
        clearScreen();
        document.invalidateAll();
    }

    // Adds a control to the page at r (page coordinates).
    template <class T>
    T* add(std::unique_ptr<T> control, const Rect& r) {
        control->setRect(r.x, r.y, r.w, r.h, true);
        return page_->addChild(std::move(control));
    }
    // A frame of the background colour over the whole page, drawn under
    // everything added later, so redrawn areas start from the background.
    xuiFrame* addBackdrop() {
        auto frame = std::make_unique<xuiFrame>();
        const Rect r = page_->getRect(false);
        frame->setColour(
            FrameColour{int(kBackground >> 16), int(kBackground >> 8 & 0xFF), int(kBackground & 0xFF), 255});
        return add(std::move(frame), Rect{0, 0, r.w, r.h});
    }
    xuiContainer* page() const { return page_; }
    // Marks an area of the page (page coordinates) for redrawing.
    void invalidate(const Rect& r) {
        const Point o = origin();
        document.invalidateRect(Rect{r.x + o.x, r.y + o.y, r.w, r.h});
    }
    Point origin() const {
        const Rect r = page_->getRect(false);
        return Point{r.x, r.y};
    }

    // A texture of one colour (ARGB), kept as long as the stage.
    xuiTexture* solid(int w, int h, uint32_t argb) {
        auto texture = canvas::makePicture(w, h);
        canvas::paint(*texture, Rect{0, 0, w, h}, argb);
        return keep(std::move(texture));
    }
    xuiTexture* keep(std::unique_ptr<xuiTexture> texture) {
        textures_.push_back(std::move(texture));
        return textures_.back().get();
    }

    // One frame of the application: update, invalidate, then the dirty
    // rectangles redrawn into the screen and presented.
    void frame(float seconds = 0.04f) {
        update(seconds);
        render();
    }
    void update(float seconds = 0.04f) { xuiUpdateTraversal(seconds).traverse(&document); }
    // The region presented.
    Region render() {
        xuiInvalidateTraversal().traverse(&document);
        return drawAndPresent(document, &screenTexture_, screen_);
    }

    // Mouse input in page coordinates; true when a control took it.
    bool move(int x, int y, bool leftHeld = false) { return offer(motionEvent(x, y, leftHeld)); }
    bool press(int x, int y, int button = 1) { return offer(buttonEvent(kInputButtonDown, x, y, button)); }
    bool release(int x, int y, int button = 1) { return offer(buttonEvent(kInputButtonUp, x, y, button)); }
    bool offer(InputEvent e) {
        // The events arrive in screen coordinates.
        if (e.type == kInputMouseMotion) {
            e.motion.x = static_cast<int16_t>(e.motion.x + origin().x);
            e.motion.y = static_cast<int16_t>(e.motion.y + origin().y);
        } else if (e.type == kInputButtonDown || e.type == kInputButtonUp) {
            e.button.x = static_cast<int16_t>(e.button.x + origin().x);
            e.button.y = static_cast<int16_t>(e.button.y + origin().y);
        }
        xuiEventTraversal traversal(e);
        traversal.traverse(&document);
        return traversal.wasConsumed();
    }

    // 0xRRGGBB of a screen pixel, at page coordinates.
    uint32_t pixel(int x, int y) const { return screenPixel(x + origin().x, y + origin().y); }
    uint32_t screenPixel(int x, int y) const {
        const DriverSurface* s = screen_->surface;
        const auto* row = static_cast<const unsigned char*>(s->pixels) + y * s->pitch;
        const uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
        auto channel = [v](uint32_t mask, int shift, int loss) { return ((v & mask) >> shift) << loss; };
        return channel(s->rMask, s->rShift, s->rLoss) << 16 | channel(s->gMask, s->gShift, s->gLoss) << 8 |
               channel(s->bMask, s->bShift, s->bLoss);
    }

    void clearScreen() {
        RenderContext ctx(&screenTexture_);
        // The copy fill takes a raw pixel of the screen's own format (XRGB).
        ctx.clearRect(Rect{0, 0, 800, 600}, kBackground);
    }

private:
    DriverScreen* screen_;
    xuiTexture screenTexture_;
    std::vector<std::unique_ptr<xuiTexture>> textures_;

public:
    xuiDocument document;

private:
    xuiContainer* page_ = nullptr;
};

}  // namespace controls_test
