// Events in both directions through SDL's real queue, the peep mask, filters,
// and the input records made from driver events.
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "driver_fixture.h"
#include "driver/InputEvent.h"

using namespace lum;
using namespace driver_test;

namespace {

// Starts each test with an empty SDL queue. Opening the window can queue events of its own, and
// those would upset the counts and be taken ahead of the events a test pushes.
class Events : public SdlDriverTest {
protected:
    void SetUp() override {
        SdlDriverTest::SetUp();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }
    // Sends an SDL event through the queue and returns it as the driver converts it. The queue
    // must be empty beforehand, since waitEvent would otherwise hand back an older event. The
    // checks are EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    static DriverEvent roundTrip(SDL_Event e) {
        EXPECT_EQ(SDL_PushEvent(&e), 0);
        DriverEvent out;
        EXPECT_EQ(driverCall(&DisplayDriver::waitEvent, &out), 1);
        return out;
    }
    // Takes the oldest event directly from SDL, without the driver's conversion, to show what
    // pushEvent really queued. The zeroed event gives type 0 if the queue was empty.
    static SDL_Event takeSdl() {
        SDL_Event e{};
        EXPECT_EQ(SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_ALLEVENTS), 1);
        return e;
    }
    // Counts without removing anything; the array caps the answer at 128.
    static int queued() {
        SDL_Event e[128];
        return SDL_PeepEvents(e, 128, SDL_PEEKEVENT, SDL_ALLEVENTS);
    }
};

// One row of the conversion table: make fills in a zeroed SDL event, type is the driver type
// number expected for it, and check looks at the converted payload.
struct SdlCase {
    const char* name;
    std::function<void(SDL_Event&)> make;
    int type;
    std::function<void(const DriverEvent&)> check;
};

TEST_F(Events, EverySdlTypeArrivesAsItsRowOfTheTable) {
    // The expected types are written as plain numbers, so a change to a driver constant cannot
    // silently change the test with it. For the types that convert, they equal SDL's own numbers.
    const SdlCase cases[] = {
        {"activation",
         [](SDL_Event& e) {
             e.type = SDL_ACTIVEEVENT;
             e.active.gain = 1;
             e.active.state = SDL_APPINPUTFOCUS;
         },
         1,
         [](const DriverEvent& d) {
             EXPECT_EQ(d.active.gain, 1);
             EXPECT_EQ(d.active.state, SDL_APPINPUTFOCUS);
         }},
        {"key down",
         [](SDL_Event& e) {
             e.type = SDL_KEYDOWN;
             e.key.state = SDL_PRESSED;
             e.key.keysym.scancode = 38;
             e.key.keysym.sym = SDLK_a;
             e.key.keysym.mod = KMOD_LSHIFT;
             e.key.keysym.unicode = 'A';
         },
         2,
         [](const DriverEvent& d) {
             EXPECT_EQ(d.key.state, SDL_PRESSED);
             EXPECT_EQ(d.key.key, SDLK_a);
             EXPECT_EQ(d.key.modifiers, KMOD_LSHIFT);
             EXPECT_EQ(d.key.character, 'A');
         }},
        {"key up, Latin-1 character",
         [](SDL_Event& e) {
             e.type = SDL_KEYUP;
             e.key.keysym.sym = SDLK_WORLD_73;
             // 0xE9 is 233, which still fits in 8 bits and so arrives whole.
             e.key.keysym.unicode = 0xE9;
         },
         3, [](const DriverEvent& d) { EXPECT_EQ(d.key.character, 0xE9); }},
        {"key beyond 8 bits gives no character",
         [](SDL_Event& e) {
             e.type = SDL_KEYDOWN;
             // Cutting 0x263A down to its low byte would give 0x3A, a colon the user never typed.
             // The driver reports 0 instead.
             e.key.keysym.unicode = 0x263A;
         },
         2, [](const DriverEvent& d) { EXPECT_EQ(d.key.character, 0); }},
        {"motion",
         [](SDL_Event& e) {
             e.type = SDL_MOUSEMOTION;
             // SDL_BUTTON(1) is the mask 1 << 0, hence the state of 1 expected below.
             e.motion.state = SDL_BUTTON(1);
             e.motion.x = 799;
             e.motion.y = 12;
             e.motion.xrel = -3;
             e.motion.yrel = 4;
         },
         4,
         [](const DriverEvent& d) {
             EXPECT_EQ(d.motion.state, 1);
             EXPECT_EQ(d.motion.x, 799);
             EXPECT_EQ(d.motion.y, 12);
             EXPECT_EQ(d.motion.xrel, -3);
             EXPECT_EQ(d.motion.yrel, 4);
         }},
        {"right button reads 4",
         [](SDL_Event& e) {
             e.type = SDL_MOUSEBUTTONDOWN;
             // SDL numbers the right button 3, and the driver reports it as 4.
             e.button.button = SDL_BUTTON_RIGHT;
             e.button.state = SDL_PRESSED;
             e.button.x = 5;
             e.button.y = 6;
         },
         5,
         [](const DriverEvent& d) {
             EXPECT_EQ(d.button.button, 4);
             EXPECT_EQ(d.button.x, 5);
             EXPECT_EQ(d.button.y, 6);
         }},
        {"wheel-up reads 4 too",
         [](SDL_Event& e) {
             e.type = SDL_MOUSEBUTTONDOWN;
             // SDL's wheel-up is already 4 and passes unchanged, so a driver event alone cannot
             // tell it from the right button.
             e.button.button = SDL_BUTTON_WHEELUP;
         },
         5, [](const DriverEvent& d) { EXPECT_EQ(d.button.button, 4); }},
        {"left and wheel-down stay",
         [](SDL_Event& e) {
             e.type = SDL_MOUSEBUTTONUP;
             e.button.button = SDL_BUTTON_WHEELDOWN;
         },
         6, [](const DriverEvent& d) { EXPECT_EQ(d.button.button, 5); }},
        {"joystick axis",
         [](SDL_Event& e) {
             e.type = SDL_JOYAXISMOTION;
             e.jaxis.which = 1;
             e.jaxis.axis = 2;
             e.jaxis.value = -300;
         },
         7,
         [](const DriverEvent& d) {
             EXPECT_EQ(d.jaxis.which, 1);
             EXPECT_EQ(d.jaxis.axis, 2);
             EXPECT_EQ(d.jaxis.value, -300);
         }},
        {"joystick ball",
         [](SDL_Event& e) {
             e.type = SDL_JOYBALLMOTION;
             e.jball.ball = 1;
             e.jball.xrel = 7;
             e.jball.yrel = -7;
         },
         8,
         [](const DriverEvent& d) {
             EXPECT_EQ(d.jball.ball, 1);
             EXPECT_EQ(d.jball.xrel, 7);
             EXPECT_EQ(d.jball.yrel, -7);
         }},
        {"joystick hat",
         [](SDL_Event& e) {
             e.type = SDL_JOYHATMOTION;
             // A hat has no payload of its own: its number arrives in jbutton.index and its
             // position in jbutton.value.
             e.jhat.hat = 1;
             e.jhat.value = SDL_HAT_UP;
         },
         9,
         [](const DriverEvent& d) {
             EXPECT_EQ(d.jbutton.index, 1);
             EXPECT_EQ(d.jbutton.value, SDL_HAT_UP);
         }},
        {"joystick button down",
         [](SDL_Event& e) {
             e.type = SDL_JOYBUTTONDOWN;
             e.jbutton.button = 3;
             e.jbutton.state = 1;
         },
         10,
         [](const DriverEvent& d) {
             EXPECT_EQ(d.jbutton.index, 3);
             EXPECT_EQ(d.jbutton.value, 1);
         }},
        {"joystick button up",
         [](SDL_Event& e) {
             e.type = SDL_JOYBUTTONUP;
             e.jbutton.button = 3;
         },
         11, [](const DriverEvent&) {}},
        {"quit", [](SDL_Event& e) { e.type = SDL_QUIT; }, 12, [](const DriverEvent&) {}},
        {"resize",
         [](SDL_Event& e) {
             e.type = SDL_VIDEORESIZE;
             e.resize.w = 1024;
             e.resize.h = 768;
         },
         16,
         [](const DriverEvent& d) {
             EXPECT_EQ(d.resize.w, 1024);
             EXPECT_EQ(d.resize.h, 768);
         }},
        {"expose", [](SDL_Event& e) { e.type = SDL_VIDEOEXPOSE; }, 17, [](const DriverEvent&) {}},
        {"user event",
         [](SDL_Event& e) {
             e.type = SDL_USEREVENT;
             e.user.code = 1;
             // Only tested for being non-null. The address belongs to a local of the loop below
             // and must not be followed.
             e.user.data1 = &e;
         },
         24,
         [](const DriverEvent& d) {
             EXPECT_EQ(d.user.code, 1);
             EXPECT_NE(d.user.data1, nullptr);
             EXPECT_EQ(d.user.data2, nullptr);
         }},
        {"a type without a row", [](SDL_Event& e) { e.type = SDL_USEREVENT + 1; }, 0, [](const DriverEvent&) {}},
        {"a reserved type", [](SDL_Event& e) { e.type = SDL_EVENT_RESERVEDA; }, 0, [](const DriverEvent&) {}},
    };
    for (const SdlCase& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Event e;
        // SDL_Event is a union, so it is cleared whole. Fields that a row does not set then read
        // as 0, which the check for a null data2 relies on.
        std::memset(&e, 0, sizeof e);
        c.make(e);
        // roundTrip also expects waitEvent to return 1 for the types that convert to 0. A
        // successful wait can therefore deliver an event with no type, and callers have to be
        // ready for it.
        DriverEvent d = roundTrip(e);
        EXPECT_EQ(d.type, c.type);
        c.check(d);
    }
}

TEST_F(Events, PushedEventsConvertBack) {
    DriverEvent press;
    press.type = kDriverButtonDown;
    press.button = {0, 4, SDL_PRESSED, 100, 200};
    ASSERT_EQ(driverCall(&DisplayDriver::pushEvent, &press), 0);
    SDL_Event sdl = takeSdl();
    // On the way into SDL, 4 becomes the right button, 3, and never wheel-up. Coming back it turns
    // into 4 again, so a right click survives the round trip.
    EXPECT_EQ(sdl.button.button, SDL_BUTTON_RIGHT);
    EXPECT_EQ(roundTrip(sdl).button.button, 4);

    DriverEvent key;
    key.type = kDriverKeyDown;
    key.key = {0, SDL_PRESSED, SDLK_e, 0, 0xE9};  // above 127: dropped on the way into SDL
    ASSERT_EQ(driverCall(&DisplayDriver::pushEvent, &key), 0);
    // The two directions have different limits: from SDL a character up to 255 is kept, but into
    // SDL 0xE9 (233) becomes 0 while 'e' (101) passes.
    EXPECT_EQ(takeSdl().key.keysym.unicode, 0);
    key.key.character = 'e';
    ASSERT_EQ(driverCall(&DisplayDriver::pushEvent, &key), 0);
    DriverEvent back;
    ASSERT_EQ(driverCall(&DisplayDriver::waitEvent, &back), 1);
    EXPECT_EQ(back.key.character, 'e');
    EXPECT_EQ(back.key.key, SDLK_e);

    DriverEvent message;
    message.type = kDriverWindowMessage;
    // Four different values, one of them negative, so swapped fields or a lost sign would show.
    message.message = {0x1234, 33, 7, -9};  // an X client message
    ASSERT_EQ(driverCall(&DisplayDriver::pushEvent, &message), 0);
    ASSERT_EQ(driverCall(&DisplayDriver::waitEvent, &back), 1);
    EXPECT_EQ(back.type, kDriverWindowMessage);
    EXPECT_EQ(back.message.window, 0x1234u);
    EXPECT_EQ(back.message.message, 33u);
    EXPECT_EQ(back.message.wParam, 7u);
    EXPECT_EQ(back.message.lParam, -9);

    // An event left at its default type has no SDL counterpart. The push fails with -1 and must
    // leave the queue as it was.
    DriverEvent none;
    EXPECT_EQ(driverCall(&DisplayDriver::pushEvent, &none), -1);
    EXPECT_EQ(queued(), 0);
}

TEST_F(Events, PeepSelectsUserEventsAndTakesOnlyWithActionGet) {
    DriverEvent tick;
    tick.type = kDriverUserEvent;
    tick.user.code = 1;
    DriverEvent key;
    key.type = kDriverKeyDown;
    // The key sits between the two ticks, so selecting user events has to skip over it rather than
    // stop there.
    for (const DriverEvent* e : {&tick, &key, &tick}) ASSERT_EQ(driverCall(&DisplayDriver::pushEvent, e), 0);

    DriverEvent out[4];
    EXPECT_EQ(driverCall(&DisplayDriver::peepEvents, out, 4, kPeepGet, 0u), 0);  // no type selected
    // Peeking finds both ticks but removes nothing, so all three events are still queued
    // afterwards.
    EXPECT_EQ(driverCall(&DisplayDriver::peepEvents, out, 4, kPeepPeek, kPeepUserEventMask), 2);
    EXPECT_EQ(out[0].type, kDriverUserEvent);
    EXPECT_EQ(out[0].user.code, 1);
    EXPECT_EQ(queued(), 3);
    // Both ticks match, but a count of 1 takes only the first, leaving the key and the second
    // tick. The next call uses a different mask bit, 0x10, and takes that tick, so either bit
    // alone selects user events.
    EXPECT_EQ(driverCall(&DisplayDriver::peepEvents, out, 1, kPeepGet, 0x08u), 1);  // at most count
    EXPECT_EQ(driverCall(&DisplayDriver::peepEvents, out, 4, kPeepGet, 0x10u), 1);
    EXPECT_EQ(queued(), 1);  // the key is still there
    EXPECT_EQ(takeSdl().type, SDL_KEYDOWN);
}

// How often the calling thread has gone to sleep and woken up again.
long ownWakeUps() {
    // Linux keeps this counter per thread, and thread-self names the calling one, so the pushing
    // thread's own sleep is not counted.
    std::ifstream status("/proc/thread-self/status");
    const std::string key = "voluntary_ctxt_switches:";
    for (std::string line; std::getline(status, line);) {
        // std::stol skips the white space after the colon. If the file or the line is absent the
        // result is -1, which the caller checks for.
        if (line.compare(0, key.size(), key) == 0) return std::stol(line.substr(key.size()));
    }
    return -1;
}

TEST_F(Events, WaitingSleepsUntilAnotherThreadPushesAnEvent) {
    using namespace std::chrono_literals;
    DriverEvent tick;
    tick.type = kDriverUserEvent;
    tick.user.code = 1;
    // The thread holds tick by reference, so it has to be joined before tick goes out of scope.
    std::thread pusher([&tick] {
        std::this_thread::sleep_for(300ms);
        driverCall(&DisplayDriver::pushEvent, &tick);
    });
    // Only the difference between two readings matters, since the thread has already slept an
    // unknown number of times in earlier tests.
    const long before = ownWakeUps();
    ASSERT_GE(before, 0);
    DriverEvent out;
    // The queue is empty at this point, so the call has to block for roughly 300 ms until the
    // other thread pushes.
    EXPECT_EQ(driverCall(&DisplayDriver::waitEvent, &out), 1);
    const long wakeUps = ownWakeUps() - before;
    pusher.join();
    EXPECT_EQ(out.type, kDriverUserEvent);
    EXPECT_EQ(out.user.code, 1);
    // Polling every 10 ms would have woken about 30 times.
    EXPECT_LT(wakeUps, 15);
}

int filterCalls = 0;
// Counts quit events only, in the int that was registered as data. It returns nothing, so a
// callback has no say in whether the event is queued.
void countingFilter(const DriverEvent* e, void* data) {
    if (e->type == kDriverQuit) ++*static_cast<int*>(data);
}

TEST_F(Events, FiltersTakeEventsUntilTheLastIsRemoved) {
    filterCalls = 0;
    // The same function and data are registered twice on purpose: duplicates are not merged, and
    // each registration is called.
    EXPECT_EQ(driverCall(&DisplayDriver::addEventFilter, countingFilter, static_cast<void*>(&filterCalls)), 1);
    EXPECT_EQ(driverCall(&DisplayDriver::addEventFilter, countingFilter, static_cast<void*>(&filterCalls)), 2);
    // SDL filters the events it receives from the system, not pushed ones:
    // hand the installed filter one directly.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The driver installs one SDL filter that serves all its callbacks. The pointer is kept so it
    // can be called again after callbacks are removed.
    SDL_EventFilter installed = SDL_GetEventFilter();
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed(&quit), 0);  // not queued
    EXPECT_EQ(filterCalls, 2);       // every callback, in order
    driverCall(&DisplayDriver::removeEventFilter, 1);
    EXPECT_EQ(installed(&quit), 0);
    // One callback is left, so the count goes from 2 to 3, and the event is still withheld from
    // the queue.
    EXPECT_EQ(filterCalls, 3);
    driverCall(&DisplayDriver::removeEventFilter, kRemoveAllFilters);
    EXPECT_EQ(installed(&quit), 1);  // nothing left to take them: events queue again
    EXPECT_EQ(filterCalls, 3);
    // Detaches the driver's filter from SDL, so the next test starts without one.
    SDL_SetEventFilter(nullptr);
}

// The input record of each driver type.
TEST(InputEvents, EachDriverTypeGivesItsInputType) {
    // Driver types without an input record, among them the joystick ball and hat, must give
    // kInputNone rather than some neighbouring type.
    const std::pair<int, int> rows[] = {
        {kDriverKeyDown, kInputKeyDown},
        {kDriverKeyUp, kInputKeyUp},
        {kDriverMouseMotion, kInputMouseMotion},
        {kDriverButtonDown, kInputButtonDown},
        {kDriverButtonUp, kInputButtonUp},
        {kDriverJoyAxis, kInputJoyAxis},
        {kDriverJoyButtonDown, kInputJoyButtonDown},
        {kDriverJoyButtonUp, kInputJoyButtonUp},
        {kDriverActive, kInputNone},
        {kDriverJoyBall, kInputNone},
        {kDriverJoyHat, kInputNone},
        {kDriverQuit, kInputNone},
        {kDriverWindowMessage, kInputNone},
        {kDriverResize, kInputNone},
        {kDriverExpose, kInputNone},
        {kDriverUserEvent, kInputNone},
        {kDriverNoEvent, kInputNone},
    };
    // The payload stays at its defaults, so the result depends on the type alone.
    for (auto [driverType, inputType] : rows) {
        SCOPED_TRACE(driverType);
        DriverEvent e;
        e.type = static_cast<uint8_t>(driverType);
        EXPECT_EQ(inputEventFrom(e).type, inputType);
    }
}

TEST(InputEvents, PayloadsAreCopied) {
    DriverEvent key;
    key.type = kDriverKeyUp;
    // Each field that is checked has its own value, so a copy from the wrong field is noticed.
    key.key = {1, 0, 97, 3, 'a'};
    InputEvent k = inputEventFrom(key);
    EXPECT_EQ(k.key.which, 1);
    EXPECT_EQ(k.key.key, 97);
    EXPECT_EQ(k.key.modifiers, 3);
    EXPECT_EQ(k.key.character, 'a');

    DriverEvent motion;
    motion.type = kDriverMouseMotion;
    // The -5 shows that positions keep their sign, and 600 that they are not cut to 8 bits.
    motion.motion = {0, 4, -5, 600, -1, 2};
    InputEvent m = inputEventFrom(motion);
    EXPECT_EQ(m.motion.state, 4);
    EXPECT_EQ(m.motion.x, -5);
    EXPECT_EQ(m.motion.y, 600);
    EXPECT_EQ(m.motion.xrel, -1);
    EXPECT_EQ(m.motion.yrel, 2);

    DriverEvent button;
    button.type = kDriverButtonDown;
    // Button 4 stays 4: the renumbering happens between SDL and the driver, and the input record
    // does not undo it.
    button.button = {0, 4, 1, 10, 20};
    InputEvent b = inputEventFrom(button);
    EXPECT_EQ(b.button.button, 4);
    EXPECT_EQ(b.button.state, 1);
    EXPECT_EQ(b.button.x, 10);
    EXPECT_EQ(b.button.y, 20);

    DriverEvent axis;
    axis.type = kDriverJoyAxis;
    // -32768 is the lowest 16-bit value, so a narrower field or a negation on the way would spoil
    // it.
    axis.jaxis = {2, 1, -32768};
    EXPECT_EQ(inputEventFrom(axis).jaxis.value, -32768);

    DriverEvent joyButton;
    joyButton.type = kDriverJoyButtonUp;
    // The driver's index becomes the button number of the input record.
    joyButton.jbutton = {1, 9, 0};
    EXPECT_EQ(inputEventFrom(joyButton).jbutton.button, 9);
}

}  // namespace

namespace {

using InputState = driver_test::SdlDriverTest;

TEST_F(InputState, MouseKeysAndCursors) {
    int x = -1, y = -1;
    // The point lies inside the 64 by 48 window, so SDL has no reason to clamp it.
    driverCall(&DisplayDriver::warpMouse, 30, 20);
    // Lets SDL process pending input before the state is read.
    SDL_PumpEvents();
    EXPECT_EQ(driverCall(&DisplayDriver::getMouseState, &x, &y), 0);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 20);
    driverCall(&DisplayDriver::getMouseState, nullptr, nullptr);  // either pointer may be null
    int count = 0;
    EXPECT_NE(driverCall(&DisplayDriver::getKeyState, &count), nullptr);
    // The array is indexed by key symbol, so valid indices run from 0 to 322.
    EXPECT_EQ(count, 323);
    EXPECT_EQ(driverCall(&DisplayDriver::getModState), 0);

    // One bit per pixel and one byte per row, so the width has to be a multiple of 8. 0xFF and
    // 0x81 draw a box outline, and the full mask makes its inside opaque as well.
    const uint8_t data[8] = {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF};
    const uint8_t mask[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    DriverCursor* cursor = driverCall(&DisplayDriver::createCursor, data, mask, 8, 8, 3, 4);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->w, 8.f);
    EXPECT_EQ(cursor->hotX, 3);
    EXPECT_EQ(cursor->hotY, 4);
    EXPECT_NE(cursor->cursor, nullptr);
    driverCall(&DisplayDriver::setCursor, cursor);
    EXPECT_EQ(SDL_GetCursor(), cursor->cursor);
    driverCall(&DisplayDriver::setCursor, nullptr);  // SDL keeps the one it has
    driverCall(&DisplayDriver::freeCursor, cursor);
    driverCall(&DisplayDriver::freeCursor, nullptr);
    // The hot spot must lie within the cursor, and x = 9 is beyond a width of 8.
    EXPECT_EQ(driverCall(&DisplayDriver::createCursor, data, mask, 8, 8, 9, 0),
              nullptr);  // hot spot outside: SDL refuses

    // Sets a known state first; its own result is ignored because it depends on what ran before.
    // The next two calls then return 1 and 0, each the state set just before.
    driverCall(&DisplayDriver::showCursor, 1);
    EXPECT_EQ(driverCall(&DisplayDriver::showCursor, 0), 1);  // the previous state
    EXPECT_EQ(driverCall(&DisplayDriver::showCursor, 1), 0);
    EXPECT_EQ(driverCall(&DisplayDriver::reserved36), 0);
    EXPECT_EQ(driverCall(&DisplayDriver::reserved38), 1);
}

}  // namespace
