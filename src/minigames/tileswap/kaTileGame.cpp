/*
 * Runs a game in which pairs of picture tiles are swapped until each lies in its own cell. The
 * index of a tile in tiles_ is its current position, counted row by row, while its home index is
 * the position it belongs to; the game compares the two after every swap. start cuts, shuffles and
 * lays out the tiles, then presses lead from a first choice to a second and on to the swap. update
 * notices when the tiles have landed, and returns to the first choice or ends the game. Presses
 * are ignored outside the two choosing states, so first_ and second_ stay valid during a slide.
 */
#include "minigames/tileswap/kaTileGame.h"

#include <memory>
#include <utility>

#include "application/kaScore.h"
#include "base/Random.h"
#include "controls/xuiFrame.h"
#include "controls/xuiImage.h"
#include "minigames/tileswap/kaTileGameObject.h"
#include "minigames/tileswap/kaTileGameObjects.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum {

namespace {

constexpr int kRingDx = -6;
constexpr int kRingDy = -4;
constexpr float kPulseLow = 0.3f;
constexpr float kPulseSeconds = 0.7f;
constexpr float kBlinkSeconds = 0.25f;
constexpr float kPictureFadeTarget = 95.0f;  // clamped to 1.0 by the image
constexpr float kPictureFadeSeconds = 1.5f;
// Draws of a random partner before the next position is taken instead.
constexpr int kMaxShuffleDraws = 64;

xuiContainer* childContainer(xuiNode* root, const wchar_t* id) {
    return root != nullptr ? dynamic_cast<xuiContainer*>(findNode(id, kNodeContainer, root)) : nullptr;
}

void hideNode(xuiNode* node) {
    if (node != nullptr) node->hide();
}

}  // namespace

kaTileGame::kaTileGame() : kaTileGameBase(kKindTileGame) {}

kaTileGame::~kaTileGame() = default;

bool kaTileGame::isKindOf(int kind) const { return kind == kKindTileGame || engineIsKindOf(kNodeContainer, kind); }

// Positions run row by row. With 4 columns and tiles 50 by 40, position 6 is column 2 of row 1, so
// its corner is the origin plus (100, 40). Without columns the division would fail, hence the
// early return.
Point kaTileGame::cellOrigin(int position) const {
    if (columns_ < 1) return Point{originX_, originY_};
    return Point{originX_ + (position % columns_) * tileW_, originY_ + (position / columns_) * tileH_};
}

// --- Start and clear ---

void kaTileGame::start(const std::wstring& sceneName) {
    clear();  // a second start leaves no tiles of the first behind

    // The picture has to be chosen before cutTiles, which takes both the texture and the area to
    // cut from it.
    picture_.select(*this, L"tilegame_", L"tilegame_thumb_", sceneName);
    cutTiles();
    if (xuiFrame* shade = showBackgroundFrame()) shade->setPositionXY(originX_, originY_);
    selectFrame_ = dynamic_cast<xuiImage*>(findInFirstChild(*this, L"tile_select", kNodeImage));
    if (selectFrame_ != nullptr) selectFrame_->setPositionXY(originX_ + kRingDx, originY_ + kRingDy);
    selectedMarker_ = dynamic_cast<xuiImage*>(findInFirstChild(*this, L"tile_selected", kNodeImage));
    hideNode(selectedMarker_);
    if (tiles_.empty()) {
        state_ = kIdle;
        return;
    }
    // The order matters: shuffle only reorders tiles_, layOutTiles turns that order into screen
    // positions, and attachDecorations pairs overlays and shadows with the tiles by their shuffled
    // positions.
    shuffle();
    layOutTiles();
    attachDecorations();
    state_ = kChooseFirst;
}

void kaTileGame::cutTiles() {
    rows_ = columns_ = tileW_ = tileH_ = 0;
    xuiImage* picture = picture_.picture();
    if (picture == nullptr || level_ == nullptr) return;
    rows_ = level_->getRows();
    columns_ = level_->getColumns();
    const Rect area = picture_.cutArea();
    if (rows_ < 1 || columns_ < 1) return;
    // Whole-number division drops the remainder. An area 203 wide in 4 columns gives tiles 50
    // wide, and the last 3 pixels belong to no tile and lie outside insideGrid as well.
    tileW_ = area.w / columns_;
    tileH_ = area.h / rows_;
    tileContainer_ = childContainer(level_, L"objects");
    overlays_ = childContainer(level_, L"overlays");
    if (tileW_ < 1 || tileH_ < 1 || tileContainer_ == nullptr) return;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            auto tile = std::make_unique<kaTileGameObject>(picture->getTexture(),
                                                           Rect{tileW_ * c, tileH_ * r, tileW_, tileH_});
            tile->setHomeIndex(r * columns_ + c);
            tile->show();
            // The container takes ownership and tiles_ keeps a bare pointer, so a tile must be
            // dropped from tiles_ whenever it is deleted.
            tiles_.push_back(tileContainer_->addChild(std::move(tile)));
        }
    }
}

// Every swap partner j lies after i, and tiles_ starts in home order, so with two or more tiles
// the swaps form a single cycle and none begins at home, the last one included. That matters
// because only completeSwap marks a tile as placed: one that started at home would count as
// unplaced.
void kaTileGame::shuffle() {
    const int n = static_cast<int>(tiles_.size());
    for (int i = 0; i < n - 1; ++i) {
        do {
            int j = i;
            for (int draw = 0; draw < kMaxShuffleDraws && j == i; ++draw) j = i + gameRandom() % (n - i);
            // Reached when every draw returned i itself. The next position always exists, since i
            // stops before the last one.
            if (j == i) j = i + 1;
            std::swap(tiles_[static_cast<size_t>(i)], tiles_[static_cast<size_t>(j)]);
        } while (tiles_[static_cast<size_t>(i)]->getHomeIndex() == i);
    }
}

void kaTileGame::layOutTiles() {
    for (size_t p = 0; p < tiles_.size(); ++p) {
        kaTileGameObject* tile = tiles_[p];
        const int w = tile->getFrameWidth();
        const int h = tile->getFrameHeight();
        const int position = static_cast<int>(p);
        tile->setRect(originX_ + (position % columns_) * w, originY_ + (position / columns_) * h, w, h, true);
    }
}

void kaTileGame::attachDecorations() {
    xuiContainer* shadows = childContainer(level_, L"shadows");
    for (size_t j = 0; j < tiles_.size(); ++j) {
        const Point cell = cellOrigin(static_cast<int>(j));
        // A missing child gives null, which is stored too, so a tile without a decoration simply
        // has none.
        auto* overlay = overlays_ != nullptr ? dynamic_cast<xuiImage*>(overlays_->getChild(static_cast<int>(j)))
                                             : nullptr;
        auto* shadow = shadows != nullptr ? dynamic_cast<xuiImage*>(shadows->getChild(static_cast<int>(j))) : nullptr;
        tiles_[j]->setOverlay(overlay);
        tiles_[j]->setShadow(shadow);
        tiles_[j]->placeDecorations(cell.x, cell.y);
    }
}

void kaTileGame::clear() {
    // The tiles are taken out while their pointers are still valid; after this loop tiles_ holds
    // dangling pointers until it is emptied.
    for (kaTileGameObject* tile : tiles_) takeFromParent(tile);  // the tile and its texture go
    tiles_.clear();
    hintPending_ = false;
    state_ = kIdle;
}

// --- Input ---

bool kaTileGame::insideGrid(int x, int y) const {
    return Rect{originX_, originY_, columns_ * tileW_, rows_ * tileH_}.contains(x, y);
}

// Returns a position in tiles_, or -1. Placed tiles are passed over, so they can be neither
// hovered nor chosen again.
int kaTileGame::unplacedTileAt(int x, int y) const {
    for (size_t i = 0; i < tiles_.size(); ++i) {
        if (!tiles_[i]->isPlaced() && tiles_[i]->getRect(true).contains(x, y)) return static_cast<int>(i);
    }
    return -1;
}

bool kaTileGame::handleEvent(const InputEvent& event) {
    // Any event ends the hover, and only a motion over an unplaced tile sets it again. The frame
    // therefore stops starting new pulses after a press until the pointer moves.
    hover_ = false;
    if (event.type == kInputMouseMotion) {
        onMotion(event.motion.x, event.motion.y);
        return false;
    }
    if (event.type != kInputButtonDown || event.button.button != 1) return false;
    if (!insideGrid(event.button.x, event.button.y)) return false;
    if (state_ != kChooseFirst && state_ != kChooseSecond) return false;
    return onPress(event.button.x, event.button.y);
}

void kaTileGame::onMotion(int x, int y) {
    if ((state_ != kChooseFirst && state_ != kChooseSecond) || !insideGrid(x, y)) return;
    if (unplacedTileAt(x, y) < 0) return;
    if (selectFrame_ != nullptr) {
        selectFrame_->show();
        // Dividing and multiplying back snaps the pointer to its cell's corner. With origin 10,
        // tile width 50 and x 137, 127 / 50 is 2, so the ring goes to 100 + 10 - 6 = 104. The tile
        // width cannot be zero here, as the choosing states need tiles that were cut.
        selectFrame_->setPositionXY((x - originX_) / tileW_ * tileW_ + originX_ + kRingDx,
                                    (y - originY_) / tileH_ * tileH_ + originY_ + kRingDy);
        selectFrame_->setAlpha(1.0f);
    }
    hover_ = true;
}

bool kaTileGame::onPress(int x, int y) {
    const int index = unplacedTileAt(x, y);
    if (index < 0) return false;
    if (state_ == kChooseFirst) {
        first_ = index;
        const Rect r = tiles_[static_cast<size_t>(index)]->getRect(false);
        if (selectedMarker_ != nullptr) {
            selectedMarker_->setPositionXY(r.x + kRingDx, r.y + kRingDy);
            // Full alpha makes the ring visible at once, even after the previous swap left it at
            // 0, and lets the next pulse begin with a fade down.
            selectedMarker_->setAlpha(1.0f);
            selectedMarker_->show();
        }
        if (selectFrame_ != nullptr) selectFrame_->setAlpha(1.0f);
        playSound(kClickedSound);
        state_ = kChooseSecond;
        return true;
    }
    second_ = index;
    if (second_ == first_) return false;  // the selected tile stays selected
    for (xuiImage* ring : {selectFrame_, selectedMarker_}) {
        if (ring == nullptr) continue;
        ring->hide();
        // Hiding alone would leave a half-finished pulse in the ring, so its fade is stopped as
        // well.
        setAlphaStill(*ring, 0.0f);
    }
    hover_ = false;
    startSwap();
    return true;
}

// --- Swapping ---

void kaTileGame::startSwap() {
    kaTileGameObject* a = tiles_[static_cast<size_t>(first_)];
    kaTileGameObject* b = tiles_[static_cast<size_t>(second_)];
    // Both rectangles are read before either tile moves, so each gets the other's starting corner
    // as its target. tiles_ keeps the old order until both have landed.
    const Rect ra = a->getRect(false);
    const Rect rb = b->getRect(false);
    a->moveTo(rb.x, rb.y, kSwapSpeed);
    b->moveTo(ra.x, ra.y, kSwapSpeed);
    // Drawn over every other tile and ring while they slide.
    for (kaTileGameObject* tile : {a, b}) {
        moveNode(tile, level_);
        if (tile->getOverlay() != nullptr) moveNode(tile->getOverlay(), level_);
    }
    playSound(kClickedSound);
    state_ = kSwapping;
}

void kaTileGame::completeSwap() {
    // Swapped first, so that each index again matches the cell its tile now lies in before the
    // home test below. If the tile with home 5 moved from position 2 to 5, it is found at index 5
    // and marked as placed. Only these two changed cells, so no other needs testing.
    std::swap(tiles_[static_cast<size_t>(first_)], tiles_[static_cast<size_t>(second_)]);
    bool found = false;
    for (int position : {first_, second_}) {
        kaTileGameObject* tile = tiles_[static_cast<size_t>(position)];
        if (tileContainer_ != nullptr) moveNode(tile, tileContainer_);
        if (tile->getOverlay() != nullptr && overlays_ != nullptr) moveNode(tile->getOverlay(), overlays_);
        if (tile->getHomeIndex() != position) continue;
        tile->setPlaced(true);
        found = true;
        const Rect r = tile->getRect(false);
        if (score_ != nullptr) score_->scoreTileSwap(r.x + r.w / 2, r.y + r.h / 2);
    }
    if (found) playSound(kFoundSound);
    // A single unplaced tile is enough to go on playing; finish is reached only when the loop
    // finds none.
    for (kaTileGameObject* tile : tiles_) {
        if (!tile->isPlaced()) {
            state_ = kChooseFirst;
            if (hintPending_) beginHint();
            return;
        }
    }
    finish();
}

void kaTileGame::finish() {
    hintPending_ = false;
    beginEnd();
    state_ = kFinished;
    if (xuiImage* picture = picture_.picture()) startFade(*picture, kPictureFadeTarget, kPictureFadeSeconds);
    for (kaTileGameObject* tile : tiles_) {
        tile->hide();
        hideNode(tile->getOverlay());
        hideNode(tile->getShadow());
    }
    hideNode(selectFrame_);
}

// --- Hint ---

void kaTileGame::showHint() {
    if (state_ == kSwapping) {
        hintPending_ = true;  // shown once the tiles have landed
        return;
    }
    // Requests in the other states are ignored, so a hint already running is neither restarted nor
    // scored twice.
    if (state_ == kChooseFirst || state_ == kChooseSecond) beginHint();
}

// Picks a random unplaced tile and makes two cells blink: the one it belongs to and the one it
// lies in. Needs at least one unplaced tile, which both callers ensure, or hintA_ and hintB_ would
// keep their earlier values.
void kaTileGame::beginHint() {
    hintPending_ = false;
    const int n = static_cast<int>(tiles_.size());
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    // Shuffles the positions, here allowing one to stay where it is, so the first unplaced tile
    // met below is a random one.
    for (int i = 0; i + 1 < n; ++i)
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(i + gameRandom() % (n - i))]);
    for (int p : order) {
        kaTileGameObject* tile = tiles_[static_cast<size_t>(p)];
        if (tile->isPlaced()) continue;
        // For a tile with home 5 lying at position 2, positions 5 and 2 blink, and swapping them
        // puts that tile in place. The tile now at 5 cannot be placed, because 5 is not its home.
        hintA_ = tile->getHomeIndex();
        hintB_ = p;
        break;
    }
    hideNode(selectFrame_);
    // A first choice does not outlive the hint.
    hideNode(selectedMarker_);
    hintTimer_ = kHintSeconds;
    state_ = kHint;
    if (score_ != nullptr) score_->scoreHintUsed();
}

void kaTileGame::updateHint(float dt) {
    hintTimer_ -= dt;
    kaTileGameObject* hinted[] = {tiles_[static_cast<size_t>(hintA_)], tiles_[static_cast<size_t>(hintB_)]};
    for (kaTileGameObject* tile : hinted) {
        // Each new fade starts only at an end of the range, so both tiles blink from opaque to
        // clear and back, a quarter of a second each way.
        if (tile->getAlpha() >= 1.0f) {
            startFade(*tile, 0.0f, kBlinkSeconds);
        } else if (tile->getAlpha() <= 0.0f) {
            startFade(*tile, 1.0f, kBlinkSeconds);
        }
    }
    if (hintTimer_ > 0.0f) return;
    if (selectFrame_ != nullptr) selectFrame_->show();
    // The timer may run out in the middle of a blink, so the fades are stopped and the tiles made
    // opaque again. Play resumes with a new first choice, even if one had been made before the
    // hint.
    for (kaTileGameObject* tile : hinted) setAlphaStill(*tile, 1.0f);
    state_ = kChooseFirst;
}

// --- Frames ---

void kaTileGame::update(float dt) {
    kaTileGameBase::update(dt);
    switch (state_) {
    case kChooseFirst:
        if (hover_ && selectFrame_ != nullptr) pulse(*selectFrame_, kPulseLow, kPulseSeconds);
        break;
    case kChooseSecond:
        if (selectedMarker_ != nullptr) pulse(*selectedMarker_, kPulseLow, kPulseSeconds);
        if (hover_ && selectFrame_ != nullptr) pulse(*selectFrame_, kPulseLow, kPulseSeconds);
        break;
    case kSwapping:
        // Both tiles must have arrived, because completeSwap returns them to their containers and
        // judges their places. It also leaves this state, so it runs once for each swap.
        if (tiles_[static_cast<size_t>(first_)]->getMoveState() == kaTileGameObject::kArrived &&
            tiles_[static_cast<size_t>(second_)]->getMoveState() == kaTileGameObject::kArrived)
            completeSwap();
        break;
    case kHint: updateHint(dt); break;
    case kFinished:
        if (endDelayRanOut(dt)) {
            // The state changes before the report, so the win is reported once, and a start made
            // from within the report would not have its state overwritten.
            state_ = kIdle;
            reportWin();
        }
        break;
    default: break;
    }
}

}  // namespace lum
