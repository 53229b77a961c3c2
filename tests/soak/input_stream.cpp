/*
 * Turns random draws into mouse, key and focus events fed to the game frame by frame. Actions are
 * planned whole: choose() rolls one and fills steps_ with one closure per frame, and before() runs
 * one closure per call, drawing a new action only once the queue is empty. Click and drag points
 * are fixed at planning time, so the tree may have changed when a later step lands. The generator
 * belongs to the caller and is shared, so adding, dropping or reordering a draw changes what a
 * given seed does afterwards.
 */
#include "input_stream.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <vector>

#include "game_harness.h"
#include "soak_targets.h"
#include "widgets/kaKeys.h"

namespace soak_test {

using namespace lum;
using testing_support::GameHarness;

namespace {

constexpr size_t kRecentActions = 40;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

struct Key {
    int code;
    int modifiers;
    uint8_t character;
    const char* name;
};

// Keys beyond the printable ones: editing, movement, shortcuts, F1, Escape.
const Key kSpecialKeys[] = {
    {kKeyBackspace, 0, 8, "Backspace"},
    {kKeyReturn, 0, 13, "Return"},
    {kKeyPadEnter, 0, 13, "Enter"},
    {kKeyDelete, 0, 127, "Delete"},
    {27, 0, 27, "Escape"},
    {9, 0, 9, "Tab"},
    {kKeyLeft, 0, 0, "Left"},
    {kKeyRight, 0, 0, "Right"},
    {kKeyUp, 0, 0, "Up"},
    {kKeyDown, 0, 0, "Down"},
    {kKeyHome, 0, 0, "Home"},
    {kKeyEnd, 0, 0, "End"},
    {kKeyLeft, kModLeftShift, 0, "Shift+Left"},
    {kKeyEnd, kModLeftShift, 0, "Shift+End"},
    {'a', kModLeftControl, 1, "Ctrl+A"},
    {'c', kModLeftControl, 3, "Ctrl+C"},
    {'v', kModLeftControl, 22, "Ctrl+V"},
    {'x', kModLeftControl, 24, "Ctrl+X"},
    {282, 0, 0, "F1"},
    {'q', kModCapsLock | kModNumLock, 'q', "q with the locks on"},
};

void sendKey(GameHarness& game, const Key& key) {
    InputEvent e;
    e.type = kInputKeyDown;
    e.key.state = 1;
    e.key.key = key.code;
    e.key.modifiers = key.modifiers;
    e.key.character = key.character;
    game.app().onInputEvent(e);
    e.type = kInputKeyUp;
    e.key.state = 0;
    game.app().onInputEvent(e);
}

std::string at(const Point& p) {
    std::ostringstream out;
    out << p.x << "," << p.y;
    return out.str();
}

}  // namespace

// Runs before the frame it prepares. On closeWindow no step is run and nothing is queued; the
// caller does the closing. That 1 in 2000 draw happens only between actions, so a drag is not cut
// in half by it.
InputStream::Request InputStream::before(GameHarness& game, int frame) {
    if (steps_.empty()) {
        // Rarely, the window is closed: the game saves and ends.
        if (between(0, 1999) == 0) {
            note(frame, "close the window");
            return Request::closeWindow;
        }
        choose(game, frame);
    }
    // The step leaves the queue before it runs. An empty function stands for a frame without
    // input; calling it would throw std::bad_function_call.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    if (step) step(game);
    return Request::none;
}

// recent_ is kept, so a failure soon after a start still shows what led up to it.
void InputStream::restart() {
    steps_.clear();
    focusLost_ = false;
}

void InputStream::note(int frame, const std::string& what) {
    recent_.push_back("frame " + std::to_string(frame) + ": " + what);
    if (recent_.size() > kRecentActions) recent_.pop_front();
}

std::string InputStream::recent() const {
    std::string text;
    for (const std::string& line : recent_) text += "  " + line + "\n";
    return text;
}

// One roll of 0 to 999 picks the action, so the bounds read as per mille: 250 idle, 200 moves, 300
// single clicks, 50 double clicks, 60 drags, 110 keys, 20 other buttons, 10 focus losses.
void InputStream::choose(GameHarness& game, int frame) {
    const int roll = between(0, 999);
    if (roll < 250) {
        // Nothing for a while: animations and clocks run on.
        steps_.resize(static_cast<size_t>(between(1, 25)));
    } else if (roll < 450) {
        const int moves = between(1, 5);
        for (int i = 0; i < moves; ++i) {
            const Point p = anywhere();
            steps_.push_back([p](GameHarness& g) { g.move(p.x, p.y); });
        }
        note(frame, std::to_string(moves) + " moves");
    } else if (roll < 750) {
        queueClick(game, frame, 1);
    } else if (roll < 800) {
        queueClick(game, frame, 1, true);
    } else if (roll < 860) {
        queueDrag(game, frame);
    } else if (roll < 970) {
        queueKeys(frame);
    } else if (roll < 990) {
        static const int kOtherButtons[] = {2, 3, 4, 5};
        queueClick(game, frame, kOtherButtons[between(0, 3)]);
    } else {
        queueFocusLoss(frame);
    }
    // before() takes front() right after this call, which is undefined on an empty deque.
    if (steps_.empty()) steps_.emplace_back();
}

void InputStream::queueClick(GameHarness& game, int frame, int button, bool twice) {
    std::string what;
    const Point p = aim(game, what);
    // A hold of 3 gives press, two idle frames, release: the button comes up three frames after it
    // went down. Zero puts press and release into one step, which a double click always uses.
    const int hold = !twice && between(0, 3) == 0 ? between(1, 8) : 0;
    note(frame, (twice ? std::string("double click") : "button " + std::to_string(button)) + " at " + at(p) +
                    (hold ? " held " + std::to_string(hold) : "") + what);
    if (hold == 0) {
        // A double click is two on consecutive frames.
        for (int i = 0; i < (twice ? 2 : 1); ++i) {
            steps_.push_back([p, button](GameHarness& g) {
                g.move(p.x, p.y);
                g.press(p.x, p.y, button);
                g.release(p.x, p.y, button);
            });
        }
        return;
    }
    steps_.push_back([p, button](GameHarness& g) {
        g.move(p.x, p.y);
        g.press(p.x, p.y, button);
    });
    for (int i = 1; i < hold; ++i) steps_.emplace_back();
    steps_.push_back([p, button](GameHarness& g) { g.release(p.x, p.y, button); });
}

void InputStream::queueDrag(GameHarness& game, int frame) {
    std::string fromWhat, toWhat;
    const Point from = aim(game, fromWhat);
    const Point to = between(0, 1) == 0 ? aim(game, toWhat) : anywhere();
    const int frames = between(2, 20);
    note(frame, "drag " + at(from) + fromWhat + " to " + at(to) + toWhat + " over " + std::to_string(frames));
    steps_.push_back([from](GameHarness& g) {
        g.move(from.x, from.y);
        g.press(from.x, from.y);
    });
    for (int i = 1; i <= frames; ++i) {
        // Multiplying before dividing keeps the integer steps even: x from 100 to 200 over 4
        // frames gives 125, 150, 175, 200, and the last move lands exactly on the end point.
        const Point p{from.x + (to.x - from.x) * i / frames, from.y + (to.y - from.y) * i / frames};
        steps_.push_back([p](GameHarness& g) { g.drag(p.x, p.y); });
    }
    steps_.push_back([to](GameHarness& g) { g.release(to.x, to.y); });
}

void InputStream::queueKeys(int frame) {
    static const std::string kPrintable =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-_'!?&<>\"%";
    const int count = between(1, 8);
    std::string what;
    for (int i = 0; i < count; ++i) {
        Key key{};
        const int kind = between(0, 9);
        if (kind < 6) {
            const char c = kPrintable[static_cast<size_t>(between(0, static_cast<int>(kPrintable.size()) - 1))];
            const bool upper = c >= 'A' && c <= 'Z';
            // Capitals go out as the lower-case code plus a modifier: 'A' becomes code 'a' with
            // left shift and character 65, while '7' keeps its own code and no modifier.
            key = Key{upper ? c - 'A' + 'a' : c, upper ? kModLeftShift : 0, static_cast<uint8_t>(c), nullptr};
            what += c;
        } else if (kind < 9) {
            key = kSpecialKeys[between(0, static_cast<int>(std::size(kSpecialKeys)) - 1)];
            what += std::string("[") + key.name + "]";
        } else {
            // A character outside ASCII, as a keyboard layout may give it.
            const int byte = between(128, 255);
            key = Key{0, 0, static_cast<uint8_t>(byte), nullptr};
            what += "[byte " + std::to_string(byte) + "]";
        }
        steps_.push_back([key](GameHarness& g) { sendKey(g, key); });
    }
    note(frame, "keys " + what);
}

void InputStream::queueFocusLoss(int frame) {
    const int frames = between(1, 75);
    note(frame, "focus lost for " + std::to_string(frames) + " frames");
    steps_.push_back([this](GameHarness& g) {
        focusLost_ = true;
        g.app().pauseGame();
    });
    // The losing step is the first of the frames, so frames - 1 idle ones follow; with 1 the focus
    // returns on the very next step.
    for (int i = 1; i < frames; ++i) steps_.emplace_back();
    steps_.push_back([this](GameHarness& g) {
        focusLost_ = false;
        g.app().resumeGame();
    });
}

Point InputStream::aim(GameHarness& game, std::string& what) {
    if (between(0, 1) == 0) return anywhere();
    std::vector<Target> targets = shownTargets(game.app());
    std::vector<Target> buttons;
    std::copy_if(targets.begin(), targets.end(), std::back_inserter(buttons),
                 [](const Target& t) { return t.button && t.enabled; });
    const std::vector<Target>& pool = !buttons.empty() && between(0, 1) == 0 ? buttons : targets;
    for (int attempt = 0; attempt < 4 && !pool.empty(); ++attempt) {
        const Target& target = pool[static_cast<size_t>(between(0, static_cast<int>(pool.size()) - 1))];
        const Point p = between(0, 1) == 0 ? centreOf(target)
                                           : Point{target.rect.x + between(0, target.rect.w - 1),
                                                   target.rect.y + between(0, target.rect.h - 1)};
        // The point may be covered by something drawn above or lie where picking finds another
        // node; after four misses any screen point will do.
        if (isPickedAt(game.app(), target, p.x, p.y)) {
            what = " (a " + std::string(target.button ? "button" : "control") + ")";
            return p;
        }
    }
    return anywhere();
}

// Braces evaluate left to right, so x is drawn before y; constructor parentheses would leave that
// order to the compiler, and a seed could then replay differently between builds.
Point InputStream::anywhere() { return Point{between(0, kScreenWidth - 1), between(0, kScreenHeight - 1)}; }

}  // namespace soak_test
