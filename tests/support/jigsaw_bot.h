#pragma once
// A bot for the jigsaw games, played through the real application with the
// harness's 40 ms frames: each piece is picked up at one of its opaque
// pixels, turned upright with right clicks, carried over its home and
// dropped there.
#include <ostream>
#include <string>

#include "base/Rect.h"
#include "game_harness.h"
#include "minigames/jigsaw/kaJigSawHost.h"

namespace lum {
class kaJigSawGame;
class kaJigSawGamePiece;

// Positions compared and printed in the tests' expectations.
inline bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
inline void PrintTo(const Point& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
}  // namespace lum

namespace testing_support {

// A screen point over an opaque pixel of the piece as drawn, the one nearest
// its centre; (-1, -1) when it has none.
lum::Point opaquePointOf(lum::kaJigSawGamePiece& piece);

// Stands between a jigsaw game and the application, counting the ends it reports.
class RecordingJigSawHost : public lum::kaJigSawHost {
public:
    explicit RecordingJigSawHost(lum::kaJigSawHost& host) : host_(host) {}
    void onJigSawAllPlaced() override { host_.onJigSawAllPlaced(); }
    void setJigSawCursor(const wchar_t* shape) override { host_.setJigSawCursor(shape); }
    void onJigSawFinished() override {
        ++wins;
        host_.onJigSawFinished();
    }
    void onFinalJigSawFinished() override {
        ++finalWins;
        host_.onFinalJigSawFinished();
    }

    int wins = 0;
    int finalWins = 0;

private:
    lum::kaJigSawHost& host_;
};

class JigSawBot {
public:
    JigSawBot(GameHarness& harness, lum::kaJigSawGame& game) : harness_(harness), game_(game) {}

    // Picks the piece up; false when the game did not take it.
    bool pickUp(lum::kaJigSawGamePiece& piece);
    // Right clicks until the held piece stands upright.
    bool turnUpright();
    // The held piece carried so that it covers its home, then dropped.
    void dropAtHome();
    // Every piece still in "pieces" placed, the last first; false (with the
    // game's state in the failure) when one would not go.
    bool placeAll();
    // A right click where the pointer is.
    void rightClick();

private:
    GameHarness& harness_;
    lum::kaJigSawGame& game_;
};

}  // namespace testing_support
