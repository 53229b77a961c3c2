/*
 * Plays by mouse input alone and reads the game's objects only to choose where to click and to
 * check what came of it. placeAll() takes one piece per round through pickUp(), turnUpright() and
 * dropAtHome(), each of which relies on the held piece the step before it left. Frames pass inside
 * the harness's click() and runUntil().
 */
#include "jigsaw_bot.h"

#include <algorithm>
#include <climits>

#include "Text.h"
#include "application/kaNodeKinds.h"
#include "minigames/jigsaw/kaJigSawGame.h"
#include "minigames/jigsaw/kaJigSawGamePiece.h"
#include "render/xuiTexture.h"

namespace testing_support {

using namespace lum;

namespace {

// The opaque pixel nearest the piece's centre at which accept holds.
template <class Accept>
Point opaquePoint(kaJigSawGamePiece& piece, Accept&& accept) {
    // The transformed copy, where there is one, is what the screen shows, so its size and alpha
    // decide which points count.
    const xuiTexture* drawn = piece.getTransformedCopy() != nullptr ? piece.getTransformedCopy() : piece.getTexture();
    if (drawn == nullptr) return Point{-1, -1};
    const Rect r = piece.getRect(true);
    const int cx = drawn->getWidth() / 2;
    const int cy = drawn->getHeight() / 2;
    Point best{-1, -1};
    int bestDistance = INT_MAX;
    // Bounded by both picture and rectangle, so alpha is not read outside the picture and no point
    // falls outside the piece's rectangle.
    for (int y = 0; y < std::min(drawn->getHeight(), r.h); ++y) {
        for (int x = 0; x < std::min(drawn->getWidth(), r.w); ++x) {
            const int distance = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            // Squared distances are enough for comparing: an offset of (3, 4) counts as 25. accept
            // comes last because it may walk over many pieces.
            if (distance < bestDistance && drawn->getPixelAlpha(x, y) > 0 && accept(r.x + x, r.y + y)) {
                bestDistance = distance;
                best = Point{r.x + x, r.y + y};
            }
        }
    }
    return best;
}

}  // namespace

Point opaquePointOf(kaJigSawGamePiece& piece) {
    return opaquePoint(piece, [](int, int) { return true; });
}

bool JigSawBot::pickUp(kaJigSawGamePiece& piece) {
    // A point no piece lying over it covers.
    xuiContainer* pieces = game_.getPieces();
    const int index = pieces != nullptr ? pieces->indexOf(&piece) : -1;
    const Point p = opaquePoint(piece, [&](int x, int y) {
        // Children after this one lie over it, so only those can cover the point.
        for (int i = index + 1; pieces != nullptr && i < pieces->getChildCount(); ++i) {
            xuiControl* over = pieces->getChild(i);
            if (over->isKindOf(kKindJigSawPiece) && static_cast<kaJigSawGamePiece*>(over)->hitTest(x, y, true)) {
                return false;
            }
        }
        return true;
    });
    // Fully covered or fully transparent pieces end here without a click.
    if (p.x < 0) return false;
    harness_.click(p.x, p.y);
    return game_.getHeldPiece() == &piece;
}

void JigSawBot::rightClick() {
    int x = 0;
    int y = 0;
    // Clicks where the last move left the pointer. No frame is stepped here; turnUpright() does
    // that while it waits.
    driverCall(&DisplayDriver::getMouseState, &x, &y);
    harness_.press(x, y, 4);
    harness_.release(x, y, 4);
}

bool JigSawBot::turnUpright() {
    // The angle is tested before each click, so an upright piece is not turned. The return after
    // the loop judges the fourth turn.
    for (int turns = 0; turns < 4; ++turns) {
        kaJigSawGamePiece* held = game_.getHeldPiece();
        if (held == nullptr) return false;
        if (held->getAngle() == 0.0f) return true;
        rightClick();
        if (!harness_.runUntil([held] { return held->getState() == kaJigSawGamePiece::kHeld; }, 20, "a turn")) {
            return false;
        }
    }
    return game_.getHeldPiece() != nullptr && game_.getHeldPiece()->getAngle() == 0.0f;
}

void JigSawBot::dropAtHome() {
    kaJigSawGamePiece* held = game_.getHeldPiece();
    if (held == nullptr) return;
    // Home is a top left corner, and the pointer aims for the middle: home (200, 100) with a 60 by
    // 40 piece gives (230, 120).
    const int x = held->getHome().x + held->drawnWidth() / 2;
    const int y = held->getHome().y + held->drawnHeight() / 2;
    harness_.move(x, y);
    harness_.click(x, y);
}

bool JigSawBot::placeAll() {
    // Relies on placed pieces leaving the container, which is fetched anew each round. The guard
    // stops an endless game; since an empty container is noticed one round after the last drop, 64
    // rounds are enough for 63 pieces.
    for (int guard = 0; game_.getPieces() != nullptr && guard < 64; ++guard) {
        xuiContainer* pieces = game_.getPieces();
        kaJigSawGamePiece* next = nullptr;
        // Starts from the last child, the topmost piece, which has no other piece over it.
        for (int i = pieces->getChildCount() - 1; i >= 0 && next == nullptr; --i) {
            if (pieces->getChild(i)->isKindOf(kKindJigSawPiece))
                next = static_cast<kaJigSawGamePiece*>(pieces->getChild(i));
        }
        if (next == nullptr) return true;
        if (!pickUp(*next) || !turnUpright()) {
            ADD_FAILURE() << "the bot could not pick up and turn " << platform::toUtf8(next->getName()) << ": "
                          << game_.describe();
            return false;
        }
        dropAtHome();
        // Read after the two frames that dropAtHome()'s click has stepped.
        if (next->getState() != kaJigSawGamePiece::kPlaced) {
            ADD_FAILURE() << "the bot's drop did not place " << platform::toUtf8(next->getName()) << ": "
                          << game_.describe();
            return false;
        }
    }
    return false;
}

}  // namespace testing_support
