/*
 * Turns clicks and drags on the board into swaps and follows a level from its first fill to the
 * win. start() binds the document's tiles to the board's cells and has the board fill them; from
 * then on update() moves the state along, mostly by waiting for the board or the swapped items to
 * come to rest. The game decides when a swap is kept or undone, while the board does the matching,
 * refilling and final clearing. The board calls back through its host interface for the swapped
 * pair, the overlay and the second help.
 */
#include "minigames/matchthree/kaMatchThreeGame.h"

#include "audio/xuiSFX.h"
#include "controls/xuiImage.h"
#include "minigames/matchthree/kaMatchThreeGameBoard.h"
#include "minigames/matchthree/kaMatchThreeGameHost.h"
#include "minigames/matchthree/kaMatchThreeGameItem.h"
#include "minigames/matchthree/kaMatchThreeGameTile.h"
#include "render/xuiTexture.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaImageFade.h"

namespace lum {
namespace {

// Tests a box of kCell a side from the tile's corner, whatever size its picture gave it. Right and
// bottom edges are excluded, so a point on the border of two cells belongs to one only. Null
// counts as a miss, which lets neighbourAt() pass cells off the board.
bool boxHolds(kaMatchThreeGameTile* tile, int x, int y) {
    if (tile == nullptr) return false;
    const Rect r = tile->getRect(false);
    return x >= r.x && x < r.x + kaMatchThreeGame::kCell && y >= r.y && y < r.y + kaMatchThreeGame::kCell;
}

// Rounds towards minus infinity, so a point left of or above the board is
// outside it rather than in its first column or row.
int cellIndex(int offset) { return offset >= 0 ? offset / kaMatchThreeGame::kCell : -1; }

// The middle of the edge two neighbouring tiles share.
Point centreBetween(kaMatchThreeGameTile* a, kaMatchThreeGameTile* b) {
    const Rect ra = a->getRect(false);
    const Rect rb = b->getRect(false);
    // Tiles in one column at y 77 and 135 share the edge at y 135, the larger of the two; x is the
    // middle of the first tile.
    if (ra.x == rb.x) return Point{ra.x + ra.w / 2, ra.y > rb.y ? ra.y : rb.y};
    return Point{ra.x > rb.x ? ra.x : rb.x, ra.y + ra.h / 2};
}

void setItemShown(kaMatchThreeGameTile* tile, bool shown) {
    kaMatchThreeGameItem* item = tile->getItem();
    // An item that has vanished stays hidden when the pause ends.
    if (item != nullptr && !item->hasVanished()) item->setFlagBits(kNodeShownBits, shown);
    if (tile->hasPowerUp() && tile->getPowerUpImage() != nullptr)
        tile->getPowerUpImage()->setFlagBits(kNodeShownBits, shown);
}

}  // namespace

kaMatchThreeGame::kaMatchThreeGame() : xuiContainer(kKindMatchThreeGame) {}

bool kaMatchThreeGame::isKindOf(int kind) const {
    return kind == kKindMatchThreeGame || kind == kNodeContainer || kind == kNodeControl;
}

void kaMatchThreeGame::setSound(int i, xuiSFX* sound) {
    if (i >= 0 && i < kSounds) sounds_[i] = sound;
}

void kaMatchThreeGame::playSound(int i) {
    if (xuiSFX* sound = getSound(i)) sound->play();
}

void kaMatchThreeGame::setBoard(kaMatchThreeGameBoard* board) {
    // Setting the same board again must not stop a running game, so nothing is reset.
    if (board == board_) return;
    board_ = board;
    tiles_ = nullptr;
    marker_ = marker1_ = marker2_ = nullptr;
    tileA_ = tileB_ = nullptr;
    dragging_ = false;
    state_ = kIdle;
}

bool kaMatchThreeGame::isSwappedTile(const kaMatchThreeGameTile* tile) const {
    return tile != nullptr && (tile == tileA_ || tile == tileB_);
}

int kaMatchThreeGame::tileCount() const { return tiles_ != nullptr ? tiles_->getChildCount() : 0; }

// --- Starting ---

void kaMatchThreeGame::start(const std::wstring& levelName, bool tutorial, bool playFoundSound) {
    // The overlay of the last level gets its starting alpha back before the pointer is lost, since
    // a win fades it to 1.
    if (overlay_ != nullptr) {
        overlay_->setAlpha(overlayAlpha_);
        overlay_->hide();
    }
    overlay_ = nullptr;
    if (getChildCount() > 0)
        overlay_ = dynamic_cast<xuiImage*>(findNode(L"matchthree_" + levelName, kNodeImage, getChild(0)));
    if (overlay_ != nullptr) {
        overlayAlpha_ = overlay_->getAlpha();
        // Held where the document put it until the win fades it in.
        overlay_->setFadeTarget(overlayAlpha_);
        overlay_->setFadeDuration(0.0f);
        overlay_->setFadeDelay(0.0f);
        overlay_->show();
        overlay_->invalidateRect(overlay_->getRect(false));
    }
    if (board_ != nullptr) {
        // The order matters: init() empties the cells, bindTiles() puts the tiles into them, and
        // fill() creates items only where a cell has a tile.
        board_->setHost(this);
        board_->setScorekeeper(scorekeeper_);
        board_->init();
        board_->setDropInSound(sounds_[kDropInSound]);
        board_->setMatchSound(sounds_[kMatchSound]);
        board_->setBombSound(sounds_[kBombSound]);
        board_->setPowerUpSound(sounds_[kPowerUpSound]);
        tiles_ = dynamic_cast<xuiContainer*>(findNode(L"tiles", kNodeContainer, board_));
        board_->setTilesContainer(tiles_);
        bindTiles();
        tutorial_ = tutorial;
        playFoundSound_ = playFoundSound;
        tileA_ = tileB_ = nullptr;
        dragging_ = false;
        board_->fill();
        marker1_ = dynamic_cast<xuiImage*>(findNode(L"tile_select1", kNodeImage, board_));
        marker2_ = dynamic_cast<xuiImage*>(findNode(L"tile_select2", kNodeImage, board_));
        marker_ = marker1_;
        state_ = kWaitingForFill;
    }
    idleTimer_ = kIdleHintSeconds;
}

void kaMatchThreeGame::bindTiles() {
    if (tiles_ == nullptr) return;
    xuiTexture* normal = board_->getNormalTexture();
    xuiTexture* clearedOver = board_->getClearedOverTexture();
    for (int i = 0; i < tiles_->getChildCount(); ++i) {
        auto* tile = dynamic_cast<kaMatchThreeGameTile*>(tiles_->getChild(i));
        if (tile == nullptr) continue;
        tile->setNormalFace(normal);
        if (clearedOver != nullptr) tile->setClearedFace(clearedOver);
        tile->show();
        const Rect r = tile->getRect(false);
        // Without a "normal" picture the tile keeps the cell's size.
        const int w = normal != nullptr ? normal->getWidth() : kCell;
        const int h = normal != nullptr ? normal->getHeight() : kCell;
        tile->setRect(r.x, r.y, w, h, false);
        tile->setAlpha(1.0f);
        // With the board's left edge at 250 and cells of 58, a tile at x 366 lies 116 in and gets
        // column 2.
        const int column = cellIndex(r.x - kBoardLeft);
        const int row = cellIndex(r.y - kBoardTop);
        tile->setCell(row, column);
        // The board keys its clear set and match flags by tile name, so the name has to be brought
        // up to date once the cell is known.
        tile->updateName();
        // A tile off the grid has no cell to stand in.
        if (board_->isInside(column, row)) board_->cellRef(column, row) = tile;
    }
}

// --- Help and hint ---

void kaMatchThreeGame::showHint() {
    if (board_ == nullptr || board_->allTilesCleared(tileCount())) return;
    idleTimer_ = kIdleHintSeconds;
    board_->showHintMove();
}

// Closing the second help thaws the board and runs the match search that showSecondHelp() held
// back; closing the first only opens play.
void kaMatchThreeGame::advanceHelp() {
    if (state_ == kFirstHelp) {
        state_ = kPlay;
    } else if (state_ == kSecondHelp) {
        if (board_ != nullptr) {
            board_->setFlagBits(kNodeUpdate, true);
            board_->findMatches();
        }
        state_ = kMatching;
    }
}

// Called by the board when a refill has landed. Returning true makes the board skip its own search
// for a cascade, and advanceHelp() does it later. Clearing tutorial_ limits this to once per
// start.
bool kaMatchThreeGame::showSecondHelp() {
    if (!tutorial_) return false;
    if (board_ != nullptr) board_->setFlagBits(kNodeUpdate, false);
    playSound(kDialogSound);
    if (host_ != nullptr && tileA_ != nullptr && tileB_ != nullptr) {
        const Point p = centreBetween(tileA_, tileB_);
        host_->showMatchThreeHelp(true, kaMatchThreeGameHost::kSecondHelp, p.x, p.y);
    }
    tutorial_ = false;
    state_ = kSecondHelp;
    return true;
}

void kaMatchThreeGame::setPaused(bool paused) {
    // A pause during a help popup counts as dismissing it, so the game does not come back waiting
    // for a popup that is closed.
    if (paused && (state_ == kFirstHelp || state_ == kSecondHelp)) {
        if (host_ != nullptr) {
            host_->closeMatchThreeHelp(kaMatchThreeGameHost::kFirstHelp);
            host_->closeMatchThreeHelp(kaMatchThreeGameHost::kSecondHelp);
        }
        // The first help's pointed-at pair stops glowing as a click would make it.
        if (state_ == kFirstHelp && board_ != nullptr) board_->clearTutorialHighlight();
        advanceHelp();
    }
    if (tiles_ == nullptr) return;
    for (int i = 0; i < tiles_->getChildCount(); ++i) {
        if (auto* tile = dynamic_cast<kaMatchThreeGameTile*>(tiles_->getChild(i))) setItemShown(tile, !paused);
    }
}

// --- Input ---

bool kaMatchThreeGame::insideOverlay(int x, int y) {
    if (overlay_ == nullptr) return false;
    const Rect r = overlay_->getRect(false);
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

bool kaMatchThreeGame::handleEvent(const InputEvent& event) {
    // Any event that arrives, mouse motion included, puts the hint off for another full wait.
    idleTimer_ = kIdleHintSeconds;
    if (state_ == kFirstHelp) {
        if (event.type != kInputButtonDown) return false;
        playSound(kDialogSound);
        if (host_ != nullptr) host_->closeMatchThreeHelp(kaMatchThreeGameHost::kFirstHelp);
        if (board_ != nullptr) board_->clearTutorialHighlight();
        state_ = kPlay;
        return true;
    }
    switch (event.type) {
    case kInputButtonDown: onPress(event.button.x, event.button.y, event.button.button); break;
    case kInputMouseMotion: onMotion(event.motion.x, event.motion.y); break;
    case kInputButtonUp:
        // Letting go ends the drag but keeps the selection, so a later click on a neighbour can
        // still swap.
        if (state_ == kSelected && event.button.button == 1) dragging_ = false;
        break;
    default: break;
    }
    return false;
}

void kaMatchThreeGame::onPress(int x, int y, int button) {
    if (button != 1) return;
    if (state_ == kPlay) {
        if (insideOverlay(x, y)) selectAt(x, y);
        return;
    }
    if (state_ != kSelected) return;
    const bool inside = insideOverlay(x, y);
    // Without a first tile there is nothing to swap with, so the press is ignored.
    if (inside && tileA_ == nullptr) return;
    if (inside) {
        if (marker_ != nullptr) marker_->setFlagBits(kNodeRender, false);
        if (kaMatchThreeGameTile* neighbour = neighbourAt(x, y)) {
            tileB_ = neighbour;
            playSound(kClickedSound);
            swapSelected(false);
            return;
        }
    }
    // Anything else deselects: a second tile is never selected this way.
    tileA_ = nullptr;
    state_ = kPlay;
    playSound(kClickedSound);
}

void kaMatchThreeGame::onMotion(int x, int y) {
    // A drag swaps as soon as the pointer enters a neighbouring cell, without waiting for the
    // button to come up. The swap changes the state, so further motion cannot start a second one.
    if (state_ != kSelected || !dragging_ || tileA_ == nullptr || !insideOverlay(x, y)) return;
    kaMatchThreeGameTile* neighbour = neighbourAt(x, y);
    if (neighbour == nullptr) return;
    tileB_ = neighbour;
    if (marker_ != nullptr) marker_->setFlagBits(kNodeRender, false);
    swapSelected(false);
}

void kaMatchThreeGame::selectAt(int x, int y) {
    if (tiles_ == nullptr) return;
    // Goes from the last child to the first, so where boxes overlap the later child is picked.
    for (int i = tiles_->getChildCount() - 1; i >= 0; --i) {
        auto* tile = dynamic_cast<kaMatchThreeGameTile*>(tiles_->getChild(i));
        if (!boxHolds(tile, x, y)) continue;
        // Cleared tiles have a marker of their own; marker_ remembers which one is showing so that
        // the swap can hide it.
        marker_ = tile->isCleared() ? marker2_ : marker1_;
        if (marker_ != nullptr) {
            marker_->setFlagBits(kNodeRender, true);
            const Rect r = tile->getRect(false);
            marker_->setPositionXY(r.x, r.y);
        }
        tileA_ = tile;
        dragging_ = true;
        state_ = kSelected;
        playSound(kClickedSound);
        return;
    }
}

kaMatchThreeGameTile* kaMatchThreeGame::neighbourAt(int x, int y) const {
    if (board_ == nullptr || tileA_ == nullptr) return nullptr;
    const int col = tileA_->getColumn();
    const int row = tileA_->getRow();
    // Column and row steps: above, below, left, right. Diagonal cells are not tried, so a press
    // there finds no neighbour.
    const int steps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& step : steps) {
        kaMatchThreeGameTile* neighbour = board_->tileAt(col + step[0], row + step[1]);
        if (boxHolds(neighbour, x, y)) return neighbour;
    }
    return nullptr;
}

// --- Swaps ---

void kaMatchThreeGame::swapSelected(bool back) {
    if (tileA_ == nullptr || tileB_ == nullptr) return;
    kaMatchThreeGameItem* itemA = tileA_->getItem();
    kaMatchThreeGameItem* itemB = tileB_->getItem();
    if (itemA == nullptr || itemB == nullptr) return;
    // Power-ups change tiles at once while the items are still on their way. Calling this a second
    // time with the same two tiles undoes the swap: the power-ups are exchanged again and the
    // items, each now on the other tile, are sent back.
    tileA_->exchangePowerUps(*tileB_);
    itemA->startSwapMove(tileB_);
    itemB->startSwapMove(tileA_);
    state_ = back ? kSwappingBack : kSwapping;
}

bool kaMatchThreeGame::swapFinished() const {
    // After the move each item stands on the other tile.
    for (kaMatchThreeGameTile* tile : {tileA_, tileB_}) {
        if (tile != nullptr && tile->getItem() != nullptr && !tile->getItem()->isIdle()) return false;
    }
    return true;
}

// --- Frames ---

void kaMatchThreeGame::update(float dt) {
    elapsed_ += dt;
    switch (state_) {
    case kWaitingForFill:
        // Input has no effect on the tiles until the first items have landed.
        if (board_ == nullptr || board_->getState() != kaMatchThreeGameBoard::kAtRest) break;
        if (tutorial_) {
            kaMatchThreeGameTile* a = nullptr;
            kaMatchThreeGameTile* b = nullptr;
            board_->markTutorialTiles(a, b);
            playSound(kDialogSound);
            if (host_ != nullptr && a != nullptr && b != nullptr) {
                const Point p = centreBetween(a, b);
                host_->showMatchThreeHelp(true, kaMatchThreeGameHost::kFirstHelp, p.x, p.y);
            }
            state_ = kFirstHelp;
        } else {
            state_ = kPlay;
        }
        break;
    case kPlay: updatePlay(dt); break;
    case kSwapping:
        if (!swapFinished()) break;
        // The items have changed places by now, so the board can be tested as it stands.
        // commitSwap() goes before findMatches(), because it puts the power-up on the swapped tile
        // before the general search hands any out.
        if (board_->swapMakesRun(tileA_, tileB_)) {
            board_->commitSwap(tileA_, tileB_);
            board_->findMatches();
            state_ = kMatching;
        } else {
            swapSelected(true);
        }
        break;
    case kSwappingBack:
        if (swapFinished()) state_ = kPlay;
        break;
    case kMatching:
        // The board goes from rest into the next removal within one update, so finding it at rest
        // here means that no cascade followed. The cascade count then starts again for the next
        // swap.
        if (board_->getState() != kaMatchThreeGameBoard::kAtRest) break;
        board_->setCascade(0);
        state_ = kPlay;
        break;
    case kFinalAnimation:
        // Waits for both the board's final animation and the overlay's fade, whichever ends later.
        if (board_->getState() != kaMatchThreeGameBoard::kFinished || overlay_ == nullptr ||
            overlay_->getAlpha() < 1.0f)
            break;
        elapsed_ = 0.0f;
        winDelay_ = kWinDelaySeconds;
        state_ = kWinDelay;
        break;
    case kWinDelay:
        // Counted twice a frame here, so the delay passes in half its time.
        elapsed_ += dt;
        if (elapsed_ > winDelay_ && host_ != nullptr) {
            // Set before the call, so that a new level started by the host from inside it keeps
            // its state.
            state_ = kIdle;
            host_->onMatchThreeWon();
        }
        break;
    default: break;
    }
}

void kaMatchThreeGame::updatePlay(float dt) {
    if (board_ == nullptr) return;
    // The win is looked for only after the last blast animation has ended and been removed; while
    // one still plays the second test is not made.
    if (board_->removeFinishedClones() && board_->allTilesCleared(tileCount())) {
        finish();
        return;
    }
    // A board with no swap left would leave the player stuck without the
    // bonus game's shuffle button.
    if (storyMode_ && board_->getState() == kaMatchThreeGameBoard::kAtRest && board_->allItemsIdle() &&
        board_->noMovesLeft())
        board_->reshuffle();
    // Counts down only in play with nothing selected, as this method runs in no other state.
    idleTimer_ -= dt;
    if (idleTimer_ <= 0.0f) {
        idleTimer_ = kIdleHintSeconds;
        board_->showHintMove();
    }
}

void kaMatchThreeGame::finish() {
    if (board_ != nullptr) {
        if (playFoundSound_) playSound(kFoundSound);
        if (auto* shadows = dynamic_cast<xuiContainer*>(findNode(L"shadows", kNodeContainer, board_))) {
            for (int i = 0; i < shadows->getChildCount(); ++i) {
                if (shadows->getChild(i)->isKindOf(kNodeImage)) shadows->getChild(i)->hide();
            }
        }
        board_->setFinalStep(0);
        // Only sets the state; the board's own update() does the clearing from here on.
        board_->setState(kaMatchThreeGameBoard::kFinalClearing);
        // Each power-up image tells its tile as it goes.
        if (xuiContainer* powerUps = board_->getPowerUpsContainer()) powerUps->removeAllChildren();
        state_ = kFinalAnimation;
    }
    if (overlay_ != nullptr) {
        overlay_->show();
        // The fade to full alpha is what the final animation state waits for.
        fadeImageTo(*overlay_, 1.0f, kOverlayFadeSeconds);
    }
}

}  // namespace lum
