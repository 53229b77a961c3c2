// The main loop over SDL's real queue: input delivery, dropped ticks, the
// close request, the quit flag and focus changes.
#include <atomic>
#include <chrono>
#include <thread>

#include "driver_fixture.h"
#include "run/Main.h"
#include "recording_host.h"

using namespace lum;
using namespace driver_test;

namespace {

class MainLoop : public SdlDriverTest {
protected:
    void SetUp() override {
        SdlDriverTest::SetUp();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }

    static void push(const DriverEvent& e) { ASSERT_EQ(driverCall(&DisplayDriver::pushEvent, &e), 0); }
    static void tick() {
        DriverEvent e;
        e.type = kDriverUserEvent;
        e.user.code = kTickEventCode;
        push(e);
    }
    static void key(int symbol) {
        DriverEvent e;
        e.type = kDriverKeyDown;
        e.key.key = symbol;
        push(e);
    }
    static void closeRequest() {
        DriverEvent e;
        e.type = kDriverQuit;
        push(e);
    }
    static void activation(int gain, int state) {
        DriverEvent e;
        e.type = kDriverActive;
        e.active = {static_cast<uint8_t>(gain), static_cast<uint8_t>(state)};
        push(e);
    }
    // Runs the loop over what was pushed; a watchdog ends a loop that would
    // otherwise wait for ever.
    void run() {
        std::atomic<bool> done{false};
        std::thread watchdog([&] {
            for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!done) {
                host.quit = true;
                closeRequest();
            }
        });
        runMainLoop(host);
        done = true;
        watchdog.join();
    }

    RecordingHost host;
};

TEST_F(MainLoop, TheCloseRequestSavesOnceAndTheLoopEndsAtTheNextWakeUp) {
    key('a');
    closeRequest();
    key('b');  // wakes the loop, which leaves without handling it
    run();
    EXPECT_TRUE(host.quit);
    EXPECT_EQ(host.saves, 1);
    ASSERT_EQ(host.inputs.size(), 1u);
    EXPECT_EQ(host.inputs[0].key.key, 'a');
}

TEST_F(MainLoop, TheQuitFlagEndsTheLoopWithoutSaving) {
    host.onInput = [&](const InputEvent& e) {
        if (e.key.key == 'q') host.quit = true;  // what the quit button does
    };
    key('q');
    key('x');
    run();
    EXPECT_EQ(host.saves, 0);
    EXPECT_EQ(host.inputs.size(), 1u);
}

TEST_F(MainLoop, ABurstOfTicksMakesOneFrameAndEveryInputArrives) {
    tick();
    key('1');
    tick();
    key('2');
    tick();
    tick();
    closeRequest();
    key('w');
    run();
    EXPECT_EQ(host.ticks, 1);
    ASSERT_EQ(host.inputs.size(), 2u);
    EXPECT_EQ(host.inputs[0].type, kInputKeyDown);
    EXPECT_EQ(host.inputs[1].key.key, '2');
}

TEST_F(MainLoop, TicksDroppedAfterInputStillRunOneFrame) {
    key('1');
    tick();
    tick();
    closeRequest();
    key('w');
    run();
    EXPECT_EQ(host.inputs.size(), 1u);
    EXPECT_EQ(host.ticks, 1);
}

TEST_F(MainLoop, FocusLossPausesAndItsReturnResumes) {
    activation(0, SDL_APPINPUTFOCUS);
    activation(1, SDL_APPACTIVE);
    activation(0, SDL_APPMOUSEFOCUS);  // the pointer leaving is no focus change
    activation(0, SDL_APPMOUSEFOCUS | SDL_APPACTIVE);
    closeRequest();
    key('w');
    run();
    EXPECT_EQ(host.pauses, 2);
    EXPECT_EQ(host.resumes, 1);
    EXPECT_TRUE(host.inputs.empty());
    EXPECT_EQ(host.ticks, 0);
}

TEST_F(MainLoop, TheTickTimerKeepsAtMostOneTickQueuedAndPushesAgainOnceItIsTaken) {
    auto queuedTicks = [] {
        SDL_Event e[128];
        return SDL_PeepEvents(e, 128, SDL_PEEKEVENT, SDL_EVENTMASK(SDL_USEREVENT));
    };
    for (int i = 0; i < 300; ++i) EXPECT_EQ(tickTimerCallback(nullptr, 40), 40);  // a stall of 12 s
    EXPECT_EQ(queuedTicks(), 1);
    closeRequest();  // there is still room for the close request
    key('w');
    run();
    EXPECT_EQ(host.ticks, 1);
    EXPECT_EQ(host.saves, 1);
    tickTimerCallback(nullptr, 40);  // the loop took the tick: the next one goes in
    EXPECT_EQ(queuedTicks(), 1);
    host.quit = false;
    closeRequest();
    key('w');
    run();
    EXPECT_EQ(host.ticks, 2);
}

TEST(MainLoopTable, WithoutWaitEventTheLoopEndsAtOnce) {
    ASSERT_TRUE(selectDisplayDriverTable("null"));
    RecordingHost host;
    runMainLoop(host);  // the null driver's wait fails
    displayDriver().waitEvent = nullptr;
    runMainLoop(host);
    EXPECT_EQ(host.ticks, 0);
    selectDisplayDriverTable("tzSDL");
}

}  // namespace
