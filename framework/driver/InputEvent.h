#pragma once
// The engine's input record, made from a driver event. Buttons: 1 left,
// 2 middle, 4 right (also wheel-up), 5 wheel-down.
#include <cstdint>

#include "driver/DisplayDriver.h"

namespace lum {

enum InputEventType {
    kInputNone = 0,
    kInputKeyDown = 1,
    kInputKeyUp = 2,
    kInputMouseMotion = 3,
    kInputButtonDown = 4,
    kInputButtonUp = 5,
    kInputJoyAxis = 6,
    kInputJoyButtonDown = 7,
    kInputJoyButtonUp = 8,
};

struct InputKey {
    uint8_t which, state;
    int key, modifiers;
    uint8_t character;  // low byte of the key's unicode value; 0 when it doesn't fit
};
struct InputMotion {
    uint8_t which, state;
    int16_t x, y, xrel, yrel;
};
struct InputButton {
    uint8_t which, button, state;
    int16_t x, y;
};
struct InputJoyAxis {
    uint8_t which, axis;
    int16_t value;
};
struct InputJoyButton {
    uint8_t which, button, state;
};

struct InputEvent {
    int type = kInputNone;
    union {
        InputKey key;
        InputMotion motion;
        InputButton button;
        InputJoyAxis jaxis;
        InputJoyButton jbutton;
    };
    InputEvent() : key{} {}
};

// Copies the type and the payload fields that belong to it.
void copyEvent(InputEvent& out, const InputEvent& in);

// The input record of a driver event: keys, mouse motion, buttons, joystick
// axes and buttons; every other driver event gives type kInputNone.
InputEvent inputEventFrom(const DriverEvent& event);

}  // namespace lum
