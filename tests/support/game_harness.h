#pragma once
// The end-to-end harness of the game tests: the real application started the
// way the run routine starts it (real tzSDL driver on SDL's dummy video, the
// no-sound device) on the built sample archive (build/game), with its data
// folder in a temporary directory. Frames are stepped by calling tick with a
// fixed 40 ms clock; input goes in through onInputEvent; pixels are read back
// from the screen surface. A watchdog ends a test that hangs.
//
// One harness at a time per process (the driver is a process-wide table).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "application/kaApplication.h"
#include "test_support.h"

namespace testing_support {

// Ends the process with a message when it is not disarmed within the limit,
// so a hanging test fails instead of blocking CI.
class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, std::string what);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The staged sample content the built archive is packed from.
std::string sampleContentFolder();

// An archive pair of its own: a copy of the sample content, changed by edit
// (given the copy's folder), packed.
class SampleArchiveCopy {
public:
    explicit SampleArchiveCopy(const std::function<void(const TempDir& content)>& edit);
    const std::string& pairDir() const { return pair_.path(); }

private:
    TempDir pair_;
};

class GameHarness {
public:
    static constexpr uint32_t kFrameMs = 40;
    // Frames after a release until a button's click has taken effect: the
    // release is noted, the next frame draws the button and turns it into a
    // click, the one after runs the click hook.
    static constexpr int kClickFrames = 2;

    explicit GameHarness(std::chrono::seconds watchdog = std::chrono::seconds(60));
    // The same on the archive pair in pairDir (the loose files stay the
    // sample's, beside the built executable).
    explicit GameHarness(const std::string& pairDir, std::chrono::seconds watchdog = std::chrono::seconds(60));
    // The same with XDG_DATA_HOME at dataHome, a folder the caller keeps: the
    // next harness on it starts where this one's saves left off (a restart).
    GameHarness(const std::string& pairDir, const std::string& dataHome,
                std::chrono::seconds watchdog = std::chrono::seconds(60));
    // The built sample archive pair.
    static std::string sampleArchive();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    lum::kaApplication& app() { return app_; }
    // startUp's answer.
    bool started() const { return started_; }
    const TempDir& dataFolder() const { return data_; }

    // Ends the running splash fade without its follow-up, its node back in
    // place: the sequence stops where it is, input is open and nothing draws
    // over the screen, for tests that drive a document of their own.
    void stopSplashSequence() { app_.abandonRunningEffect(); }

    // --- Time ---
    uint32_t now() const { return now_; }
    // The clock jumps (a stall); no frame runs.
    void advance(uint32_t ms) { now_ += ms; }
    // Each frame: the clock moves on 40 ms, then one tick.
    void step(int frames = 1);
    // Frames until done() holds; at the cap the test fails with what and the
    // application's state. True when done() held.
    bool runUntil(const std::function<bool()>& done, int maxFrames, const std::string& what);
    // The screen, page and effect state, for failure messages.
    std::string describe();

    // --- Input (screen coordinates) ---
    // Moves the real pointer (what the cursor reads) and hands the motion in.
    void move(int x, int y);
    // The same with the left button held (a drag).
    void drag(int x, int y);
    void press(int x, int y, int button = 1);
    void release(int x, int y, int button = 1);
    // Move, press, release, then the frames a click needs.
    void click(int x, int y);
    // The same at the absolute centre of the control with that id under the
    // root document; fails the test and returns false when there is none.
    bool click(const std::wstring& id);

    // --- Drawing ---
    // 0xRRGGBB of the screen surface.
    uint32_t pixel(int x, int y);
    // 0xRRGGBB of any 32-bit surface of the driver (a texture's), 0 for none.
    static uint32_t pixelOf(lum::DriverSurface* surface, int x, int y);
    // How many times the screen was presented (whole or in rectangles) since start-up.
    int presents() const;

    // A document of the archive, loaded as the application loads its documents.
    std::unique_ptr<lum::xuiDocument> loadDocument(const std::wstring& name) { return app_.loadDocument(name); }

private:
    void drainDriverEvents();

    Watchdog watchdog_;
    TempDir data_;
    ScopedEnvironment environment_;
    std::string previousFolder_;
    lum::DisplayDriver savedDriver_;
    uint32_t now_ = 1000;
    bool started_ = false;
    lum::kaApplication app_;
};

}  // namespace testing_support
