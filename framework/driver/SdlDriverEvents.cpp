// The tzSDL driver, second half: events in both directions, event filters,
// mouse and keyboard state, cursors, the clock and the timer table. Timer
// callbacks run on the table's own thread; everything else on the main thread.
#include <SDL/SDL.h>

#include <vector>

#include "driver/DriverTimers.h"
#include "driver/EventWakeup.h"
#include "driver/SdlDriverInternal.h"

namespace lum::sdl {
namespace {

// --- Event conversion ---

uint8_t driverButton(uint8_t sdlButton) { return sdlButton == SDL_BUTTON_RIGHT ? 4 : sdlButton; }
// The inverse of driverButton: 4 goes back to SDL's right button, 3, while left (1) and middle (2)
// pass through unchanged both ways.
uint8_t sdlButton(uint8_t driverButton) { return driverButton == 4 ? SDL_BUTTON_RIGHT : driverButton; }

}  // namespace

// The event type is copied as a plain number here and in toSdlEvent, so the kDriver constants must
// keep the same values as SDL's event types. The result holds its data by value, apart from a user
// event's two pointers, which are passed along untouched.
DriverEvent toDriverEvent(const SDL_Event& e) {
    DriverEvent out;
    switch (e.type) {
    case SDL_ACTIVEEVENT: out.active = {e.active.gain, e.active.state}; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A character that doesn't fit the engine's 8-bit text is dropped, not cut.
        out.key = {e.key.which, e.key.state, e.key.keysym.sym, e.key.keysym.mod,
                   static_cast<uint8_t>(e.key.keysym.unicode < 256 ? e.key.keysym.unicode : 0)};
        break;
    case SDL_MOUSEMOTION:
        // SDL keeps the position unsigned, the driver signed: 65535 becomes -1 here, and
        // toSdlEvent's cast turns -1 back into 65535.
        out.motion = {
            e.motion.which, e.motion.state, static_cast<int16_t>(e.motion.x), static_cast<int16_t>(e.motion.y),
            e.motion.xrel,  e.motion.yrel};
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out.button = {e.button.which, driverButton(e.button.button), e.button.state, static_cast<int16_t>(e.button.x),
                      static_cast<int16_t>(e.button.y)};
        break;
    case SDL_JOYAXISMOTION: out.jaxis = {e.jaxis.which, e.jaxis.axis, e.jaxis.value}; break;
    case SDL_JOYBALLMOTION: out.jball = {e.jball.which, e.jball.ball, e.jball.xrel, e.jball.yrel}; break;
    // A hat has no member of its own and travels in jbutton, with the hat number as index and its
    // position as value. toSdlEvent unpacks kDriverJoyHat from the same member, so the two must
    // change together.
    case SDL_JOYHATMOTION: out.jbutton = {e.jhat.which, e.jhat.hat, e.jhat.value}; break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: out.jbutton = {e.jbutton.which, e.jbutton.button, e.jbutton.state}; break;
    case SDL_QUIT: break;
    // The fields are copied out, so the driver event keeps no pointer to SDL's message record.
    case SDL_SYSWMEVENT: readWindowMessage(e.syswm.msg, out.message); break;
    case SDL_VIDEORESIZE: out.resize = {e.resize.w, e.resize.h}; break;
    case SDL_VIDEOEXPOSE: break;
    case SDL_USEREVENT: out.user = {e.user.code, e.user.data1, e.user.data2}; break;
    default: return DriverEvent();  // no row of its own: type 0
    }
    out.type = e.type;
    return out;
}

bool toSdlEvent(const DriverEvent& in, SDL_Event& e) {
    // Cleared first, so fields that a case below doesn't set are zero, and a caller that gets
    // false holds an event of type 0 rather than stack garbage.
    e = SDL_Event();
    switch (in.type) {
    case kDriverActive:
        e.active.gain = in.active.gain;
        e.active.state = in.active.state;
        break;
    case kDriverKeyDown:
    case kDriverKeyUp:
        e.key.which = in.key.which;
        e.key.state = in.key.state;
        e.key.keysym.sym = static_cast<SDLKey>(in.key.key);
        e.key.keysym.mod = static_cast<SDLMod>(in.key.modifiers);
        e.key.keysym.unicode = in.key.character < 128 ? in.key.character : 0;
        break;
    case kDriverMouseMotion:
        e.motion.which = in.motion.which;
        e.motion.state = in.motion.state;
        e.motion.x = static_cast<Uint16>(in.motion.x);
        e.motion.y = static_cast<Uint16>(in.motion.y);
        e.motion.xrel = in.motion.xrel;
        e.motion.yrel = in.motion.yrel;
        break;
    case kDriverButtonDown:
    case kDriverButtonUp:
        e.button.which = in.button.which;
        e.button.button = sdlButton(in.button.button);
        e.button.state = in.button.state;
        e.button.x = static_cast<Uint16>(in.button.x);
        e.button.y = static_cast<Uint16>(in.button.y);
        break;
    case kDriverJoyAxis:
        e.jaxis.which = in.jaxis.which;
        e.jaxis.axis = in.jaxis.axis;
        e.jaxis.value = in.jaxis.value;
        break;
    case kDriverJoyBall:
        e.jball.which = in.jball.which;
        e.jball.ball = in.jball.ball;
        e.jball.xrel = in.jball.xrel;
        e.jball.yrel = in.jball.yrel;
        break;
    case kDriverJoyHat:
        e.jhat.which = in.jbutton.which;
        e.jhat.hat = in.jbutton.index;
        e.jhat.value = in.jbutton.value;
        break;
    case kDriverJoyButtonDown:
    case kDriverJoyButtonUp:
        e.jbutton.which = in.jbutton.which;
        e.jbutton.button = in.jbutton.index;
        e.jbutton.state = in.jbutton.value;
        break;
    case kDriverQuit:
    case kDriverExpose: break;
    // SDL's queue copies the event but not the record msg points to, so the record has to outlive
    // this call; it comes from static storage and is not freed by anyone.
    case kDriverWindowMessage: e.syswm.msg = newWindowMessage(in.message); break;
    case kDriverResize:
        e.resize.w = in.resize.w;
        e.resize.h = in.resize.h;
        break;
    case kDriverUserEvent:
        e.user.code = in.user.code;
        e.user.data1 = in.user.data1;
        e.user.data2 = in.user.data2;
        break;
    default: return false;
    }
    e.type = in.type;
    return true;
}

namespace {

// --- Events (39-43) ---

int peepEvents(DriverEvent* out, int count, int action, uint32_t mask) {
    // This also keeps a negative count from becoming a huge size_t in the buffer's constructor.
    if (!out || count <= 0) return 0;
    // Only the user event bit is translated. A mask without it becomes 0, which matches no event,
    // so the result is 0.
    Uint32 sdlMask = (mask & kPeepUserEventMask) ? SDL_EVENTMASK(SDL_USEREVENT) : 0;
    std::vector<SDL_Event> buffer(static_cast<size_t>(count));
    // This looks only at what is already queued, since SDL_PeepEvents doesn't pump. An action
    // other than kPeepGet leaves the events in the queue.
    int n = SDL_PeepEvents(buffer.data(), count, action == kPeepGet ? SDL_GETEVENT : SDL_PEEKEVENT, sdlMask);
    if (n <= 0) return 0;
    for (int i = 0; i < n; ++i) out[i] = toDriverEvent(buffer[static_cast<size_t>(i)]);
    return n;
}

// The longest the main thread sleeps without input or a pushed event: SDL
// still makes some events itself while pumping (key repeats).
constexpr int kLongestSleepMs = 50;

// SDL_WaitEvent would wake every 10 ms to poll; this sleeps until something
// can have arrived.
EventWakeup wakeup;

// Returns 1 once an event was taken and 0 when SDL's queue fails, for example after SDL has shut
// down. A null out still removes the event from the queue.
int waitEvent(DriverEvent* out) {
    SDL_Event e;
    for (;;) {
        // Pumping comes first because SDL_PeepEvents alone would never see new window-system
        // input.
        SDL_PumpEvents();
        const int n = SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_ALLEVENTS);
        if (n < 0) return 0;
        if (n > 0) break;
        // The descriptor is asked for on each round, so it follows a window opened or closed in
        // between. The time limit bounds the delay of events that no input announces: a key repeat
        // due 10 ms into the sleep is picked up by 50 ms.
        wakeup.wait(inputConnection(), kLongestSleepMs);
    }
    if (out) *out = toDriverEvent(e);
    return 1;
}

// Returns 0 when queued, and -1 for a null event, a type toSdlEvent doesn't know or a full queue.
int pushEvent(const DriverEvent* event) {
    SDL_Event e;
    if (!event || !toSdlEvent(*event, e)) return -1;
    if (SDL_PushEvent(&e) != 0) return -1;
    // Signalled only after the event is in the queue, so that a woken waitEvent finds it on its
    // next round.
    wakeup.signal();
    return 0;
}

struct Filter {
    DriverEventFilter callback;
    void* data;
};
std::vector<Filter> filters;

// SDL calls this for an event before queueing it. With at least one filter present the result is
// 0, so SDL drops the event and the callbacks are its only receivers; waitEvent and peepEvents
// won't see it.
int SDLCALL sdlFilter(const SDL_Event* event) {
    if (filters.empty()) return 1;  // every filter removed: events queue as usual
    DriverEvent converted = toDriverEvent(*event);
    // The loop runs over a copy because a callback may add or remove filters, which would
    // invalidate iterators into the live list. Such a change takes effect from the next event on.
    for (const Filter& f : std::vector<Filter>(filters)) f.callback(&converted, f.data);
    return 0;
}

// The result is the new filter's index, counted from 1, as removeEventFilter expects it. A null
// callback adds nothing and just returns the current count.
int addEventFilter(DriverEventFilter callback, void* data) {
    if (!callback) return static_cast<int>(filters.size());
    // SDL 1.2 discards pending events when a filter is set, so this is done only when the list
    // goes from empty to one entry. It precedes push_back, so events pumped during that discard
    // don't reach the new callback.
    if (filters.empty()) SDL_SetEventFilter(sdlFilter);
    filters.push_back({callback, data});
    return static_cast<int>(filters.size());
}

// Later filters move down by one: after removing 1 of three, the former 2 and 3 answer to 1 and 2.
// An index out of range is ignored. SDL's hook stays installed, and sdlFilter lets events through
// once the list is empty.
void removeEventFilter(int index) {
    if (index == kRemoveAllFilters)
        filters.clear();
    else if (index >= 1 && index <= static_cast<int>(filters.size()))
        filters.erase(filters.begin() + (index - 1));
}

// --- Input state and cursors (29-38) ---

int getModState() { return SDL_GetModState(); }

// The array belongs to SDL, is indexed by SDLK_ values and must not be freed. It changes as events
// are pumped.
const uint8_t* getKeyState(int* count) {
    if (count) *count = SDLK_LAST;
    return SDL_GetKeyState(nullptr);
}

// The result is SDL's bit mask, not a driverButton number: left is 1, middle 2 and right 4, added
// together when several are held.
uint8_t getMouseState(int* x, int* y) {
    int px = 0, py = 0;
    uint8_t buttons = SDL_GetMouseState(&px, &py);
    if (x) *x = px;
    if (y) *y = py;
    return buttons;
}

void warpMouse(int x, int y) { SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y)); }

DriverCursor* createCursor(const uint8_t* data, const uint8_t* mask, int w, int h, int hotX, int hotY) {
    // SDL 1.2 crashes making a cursor before video has started (a document
    // with a cursor loaded by a tool that opened no window): none then.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
    // The casts only satisfy SDL's non-const parameters; SDL copies both bitmaps, so the caller
    // keeps its own.
    SDL_Cursor* c = SDL_CreateCursor(const_cast<Uint8*>(data), const_cast<Uint8*>(mask), w, h, hotX, hotY);
    if (!c) return nullptr;
    auto* cursor = new DriverCursor;
    cursor->x = c->area.x;
    cursor->y = c->area.y;
    cursor->w = c->area.w;
    cursor->h = c->area.h;
    cursor->hotX = c->hot_x;
    cursor->hotY = c->hot_y;
    // From here the record borrows SDL's pointers. They stay valid only as long as the SDL cursor
    // does, so freeCursor has to release both together.
    cursor->data = c->data;
    cursor->mask = c->mask;
    cursor->save[0] = c->save[0];
    cursor->save[1] = c->save[1];
    cursor->wmCursor = c->wm_cursor;
    cursor->cursor = c;
    return cursor;
}

void freeCursor(DriverCursor* cursor) {
    if (!cursor) return;
    SDL_FreeCursor(cursor->cursor);
    delete cursor;
}

// A null cursor makes SDL redraw the current one; it doesn't hide it.
void setCursor(DriverCursor* cursor) { SDL_SetCursor(cursor ? cursor->cursor : nullptr); }
int reserved36() { return 0; }
int showCursor(int show) { return SDL_ShowCursor(show); }
int reserved38() { return 1; }

// --- Time (54-57) ---

uint32_t getTicks() { return SDL_GetTicks(); }
void sleep(uint32_t ms) { SDL_Delay(ms); }

// The timer table and its thread; SDL's own timer thread would wake every
// millisecond, even with no timer at all.
DriverTimers timers;

int addTimer(int interval, DriverTimerCallback callback, void* data, int flags) {
    return timers.add(interval, callback, data, flags);
}

}  // namespace

int removeTimer(int id) { return timers.remove(id); }
void stopTimers() { timers.stop(); }

// The functions in the unnamed namespace are reached from outside only through these slots. Other
// slots of the table are left as they are.
void fillEventSlots(DisplayDriver& t) {
    t.getModState = getModState;
    t.getKeyState = getKeyState;
    t.getMouseState = getMouseState;
    t.warpMouse = warpMouse;
    t.createCursor = createCursor;
    t.freeCursor = freeCursor;
    t.setCursor = setCursor;
    t.reserved36 = reserved36;
    t.showCursor = showCursor;
    t.reserved38 = reserved38;
    t.peepEvents = peepEvents;
    t.waitEvent = waitEvent;
    t.pushEvent = pushEvent;
    t.addEventFilter = addEventFilter;
    t.removeEventFilter = removeEventFilter;
    t.getTicks = getTicks;
    t.sleep = sleep;
    t.addTimer = addTimer;
    t.removeTimer = removeTimer;
}

}  // namespace lum::sdl
