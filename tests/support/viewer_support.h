#pragma once
// The document viewer run as a content author runs it: an archive pair of a
// small stage document, the viewer's BMP read back, and the viewer in a
// window of a private X server, used with the pointer.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "test_pictures.h"
#include "test_support.h"
#include "x_server.h"

namespace viewer_test {

using Files = std::map<std::string, std::string>;

// Colours of the stage (0xRRGGBB).
constexpr uint32_t kBackdrop = 0x102030;
constexpr uint32_t kButtonNormal = 0xC03020, kButtonHover = 0x20C030, kButtonPushed = 0x2030C0;
constexpr uint32_t kBoxOff = 0x808080, kBoxOffHover = 0x909090, kBoxOn = 0xE0E020, kBoxOnHover = 0xF0F040;
constexpr uint32_t kFrameA = 0xE02080, kFrameB = 0x20E0E0;
constexpr uint32_t kInk = 0xFFFFFF;

// Where the stage's controls lie on the screen (the page sits at 50, 40).
constexpr int kButtonX = 150, kButtonY = 140;  // 120 x 40
constexpr int kBoxX = 350, kBoxY = 140;        // 40 x 40
constexpr int kImageX = 450, kImageY = 240;    // 40 x 20, two frames
constexpr int kLabelX = 150, kLabelY = 240;    // 200 x 20, left, top

inline uint32_t opaque(uint32_t rgb) { return 0xFF000000u | rgb; }

// SDL 1.2's blit of an opaque picture with an alpha channel may be one
// level off where the picture is darker than what lies under it.
inline ::testing::AssertionResult looksLike(uint32_t actual, uint32_t expected) {
    for (int shift : {16, 8, 0}) {
        int a = static_cast<int>(actual >> shift & 0xFF), e = static_cast<int>(expected >> shift & 0xFF);
        if (a < e - 1 || a > e + 1) {
            char text[64];
            snprintf(text, sizeof text, "0x%06X is not 0x%06X", static_cast<unsigned>(actual),
                     static_cast<unsigned>(expected));
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// A page over a backdrop with a button, a check box, a two-frame image
// that changes frame every 40 ms, and a label of three glyphs (the document
// is tests/data/stage.xui).
inline Files stageContent() {
    using testing_support::solidPng;
    Files files = {
        {"gfx/normal.png", solidPng(120, 40, opaque(kButtonNormal))},
        {"gfx/hover.png", solidPng(120, 40, opaque(kButtonHover))},
        {"gfx/pushed.png", solidPng(120, 40, opaque(kButtonPushed))},
        {"gfx/off.png", solidPng(40, 40, opaque(kBoxOff))},
        {"gfx/offover.png", solidPng(40, 40, opaque(kBoxOffHover))},
        {"gfx/on.png", solidPng(40, 40, opaque(kBoxOn))},
        {"gfx/onover.png", solidPng(40, 40, opaque(kBoxOnHover))},
        {"gfx/frames.png", testing_support::png(80, 20, [](int x, int) { return opaque(x < 40 ? kFrameA : kFrameB); })},
        {"gfx/strip.png", testing_support::stripPng(40, 12, {{1, 5}, {8, 7}, {17, 6}}, opaque(kInk))},
    };
    files["stage.xui"] = testing_support::readFile(BRINDLEMOOR_TEST_DATA "/stage.xui");
    return files;
}

// A packed pair of the files, in a folder of its own.
class StageArchive {
public:
    explicit StageArchive(const Files& files = stageContent()) {
        for (const auto& [name, bytes] : files) testing_support::writeFile(source_.file(name), bytes);
        testing_support::packArchive(source_.path(), pair_.path());
    }
    const std::string& dir() const { return pair_.path(); }
    std::string file(const std::string& name) const { return pair_.file(name); }

private:
    testing_support::TempDir source_, pair_;
};

// A BMP the viewer wrote; pixels as 0xRRGGBB.
class Screenshot {
public:
    explicit Screenshot(const std::string& path) : surface_(SDL_LoadBMP(path.c_str())) {}
    ~Screenshot() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    uint32_t rgb(int x, int y) const {
        const int bpp = surface_->format->BytesPerPixel;
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * bpp;
        uint32_t value = 0;
        for (int i = 0; i < bpp; ++i) value |= static_cast<uint32_t>(p[i]) << (8 * i);  // little-endian
        Uint8 r, g, b;
        SDL_GetRGB(value, surface_->format, &r, &g, &b);
        return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
    }

private:
    SDL_Surface* surface_;
};

inline void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The mouse over one window, moved and clicked by xdotool.
class WindowPointer {
public:
    WindowPointer(const testing_support::PrivateXServer& display, std::string window)
        : display_(display), window_(std::move(window)) {}
    // Window coordinates; waits a little so the viewer takes each event in turn.
    void moveTo(int x, int y) const {
        EXPECT_EQ(
            display_.run({"xdotool", "mousemove", "--window", window_, std::to_string(x), std::to_string(y)}).status,
            0);
        pause(200);
    }
    void click() const {
        EXPECT_EQ(display_.run({"xdotool", "click", "1"}).status, 0);
        pause(200);
    }
    void clickAt(int x, int y) const {
        moveTo(x, y);
        click();
    }

private:
    const testing_support::PrivateXServer& display_;
    std::string window_;
};

// Runs the viewer on a document in a window of the display, lets the script
// use the pointer, then closes the window the way a window manager does; the
// viewer leaves its last picture in bmp.
inline void viewInWindow(const testing_support::PrivateXServer& display, const std::string& archiveDir,
                         const std::string& document, const std::string& bmp,
                         const std::function<void(const WindowPointer&)>& script) {
    testing_support::ChildProcess viewer({BRINDLEMOOR_VIEW_TOOL, "--bmp", bmp, archiveDir, document},
                                         {"DISPLAY=" + display.display(), "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy",
                                          "LSAN_OPTIONS=suppressions=" BRINDLEMOOR_TEST_DATA "/x11-leaks.supp"});
    ASSERT_TRUE(viewer.started());
    const std::string window = display.waitForWindow("Brindlemoor");
    ASSERT_FALSE(window.empty()) << "the viewer's window never appeared";
    script(WindowPointer(display, window));
    pause(500);  // a few frames draw what the script did
    EXPECT_TRUE(display.closeWindow(window));
    ASSERT_EQ(viewer.wait(std::chrono::seconds(20)), 0);
}

}  // namespace viewer_test
