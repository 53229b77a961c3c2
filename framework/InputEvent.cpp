/*
 * Copies an input event by its type: only the payload that the type selects is carried over, and a
 * type without a case keeps just its type.
 */
#include "InputEvent.h"

namespace lum {

void copyEvent(InputEvent& out, const InputEvent& in) {
    // Clears leftovers of an earlier event; the two arguments must be distinct objects, or the
    // source is wiped before it is read.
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

}  // namespace lum
