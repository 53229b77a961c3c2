/*
 * Turns driver events into the engine's own input records and copies such records. In both
 * functions the type decides which union member is filled, and a type without a case leaves the
 * zeroed payload of a fresh record.
 */
#include "driver/InputEvent.h"

namespace lum {

void copyEvent(InputEvent& out, const InputEvent& in) {
    // Without this reset, a type that has no payload would keep the one out held before.
    out = InputEvent();
    out.type = in.type;
    switch (in.type) {
    case kInputKeyDown:
    case kInputKeyUp: out.key = in.key; break;
    case kInputMouseMotion: out.motion = in.motion; break;
    case kInputButtonDown:
    case kInputButtonUp: out.button = in.button; break;
    case kInputJoyAxis: out.jaxis = in.jaxis; break;
    case kInputJoyButtonDown:
    case kInputJoyButtonUp: out.jbutton = in.jbutton; break;
    default: break;
    }
}

InputEvent inputEventFrom(const DriverEvent& e) {
    InputEvent out;
    switch (e.type) {
    case kDriverKeyDown:
    case kDriverKeyUp:
        // The two enums number events differently, so types are translated, not cast: mouse motion
        // is 4 in the driver but 3 here.
        out.type = e.type == kDriverKeyDown ? kInputKeyDown : kInputKeyUp;
        out.key = {e.key.which, e.key.state, e.key.key, e.key.modifiers, e.key.character};
        break;
    case kDriverMouseMotion:
        out.type = kInputMouseMotion;
        out.motion = {e.motion.which, e.motion.state, e.motion.x, e.motion.y, e.motion.xrel, e.motion.yrel};
        break;
    case kDriverButtonDown:
    case kDriverButtonUp:
        out.type = e.type == kDriverButtonDown ? kInputButtonDown : kInputButtonUp;
        out.button = {e.button.which, e.button.button, e.button.state, e.button.x, e.button.y};
        break;
    case kDriverJoyAxis:
        out.type = kInputJoyAxis;
        out.jaxis = {e.jaxis.which, e.jaxis.axis, e.jaxis.value};
        break;
    case kDriverJoyButtonDown:
    case kDriverJoyButtonUp:
        out.type = e.type == kDriverJoyButtonDown ? kInputJoyButtonDown : kInputJoyButtonUp;
        // Filled by position: the driver's index and value become button and state.
        out.jbutton = {e.jbutton.which, e.jbutton.index, e.jbutton.value};
        break;
    // A joystick hat ends here too, though it shares the buttons' driver struct.
    default: break;
    }
    return out;
}

}  // namespace lum
