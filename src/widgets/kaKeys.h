#pragma once
// The key symbols and modifier bits the game's text and list widgets read
// from input events (the driver passes SDL 1.2's values through unchanged).
namespace lum {

enum GameKey : int {
    kKeyBackspace = 8,
    kKeyReturn = 13,
    kKeyDelete = 127,
    kKeyPad0 = 256,
    kKeyPad9 = 265,
    kKeyPadEnter = 271,
    kKeyUp = 273,
    kKeyDown = 274,
    kKeyRight = 275,
    kKeyLeft = 276,
    kKeyHome = 278,
    kKeyEnd = 279,
};

enum GameKeyModifier : int {
    kModLeftShift = 0x0001,
    kModRightShift = 0x0002,
    kModLeftControl = 0x0040,
    kModRightControl = 0x0080,
    kModNumLock = 0x1000,
    kModCapsLock = 0x2000,
};

// The modifier state with the lock keys taken out: a shortcut means the same
// with Num Lock or Caps Lock on.
inline int withoutLocks(int modifiers) { return modifiers & ~(kModNumLock | kModCapsLock); }

}  // namespace lum
