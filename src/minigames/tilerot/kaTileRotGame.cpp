/*
 * Cuts a picture into a grid of tiles, turns each one and lets the player turn them back by
 * quarters. start builds the grid and enters kWaiting, the one state in which handleEvent takes
 * input; a click starts a turn and enters kTurning, and update waits for that turn to end before
 * it checks the tile's row and column. When every tile is fixed, finish reveals the picture and
 * the win is reported after a delay. tiles_ is in row order, index = row * columns_ + column, and
 * the highlights and the row and column checks depend on that.
 */
#include "minigames/tilerot/kaTileRotGame.h"

#include <cmath>
#include <memory>
#include <utility>

#include "application/kaScore.h"
#include "base/Random.h"
#include "controls/xuiFrame.h"
#include "controls/xuiImage.h"
#include "minigames/tilerot/kaTileRotGameObject.h"
#include "minigames/tilerot/kaTileRotGameObjects.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum {

namespace {

constexpr float kPulseLow = 0.3f;
constexpr float kPulseSeconds = 0.7f;
constexpr float kPictureFadeSeconds = 1.5f;
constexpr float kDecorationFadeSeconds = 1.0f;
constexpr float kQuarter = 90.0f;
// Draws of a start angle before a quarter turn is taken as it is.
constexpr int kMaxAngleDraws = 64;

void hideNode(xuiNode* node) {
    if (node != nullptr) node->hide();
}

// 90, 180 or 270 degrees (360, upright, when the generator gives its largest value).
float startAngle() {
    // A draw of 16384 gives floor(2.00006) * 90 = 180. Draws up to 8191 give 0 and are repeated,
    // with a limit so that a run of low values can't hold up the start.
    for (int draw = 0; draw < kMaxAngleDraws; ++draw) {
        const float a = std::floor(static_cast<float>(gameRandom()) / 32767.0f * 4.0f) * kQuarter;
        if (a != 0.0f) return a;
    }
    return kQuarter;
}

}  // namespace

kaTileRotGame::kaTileRotGame() : kaTileGameBase(kKindTileRotGame) {}

kaTileRotGame::~kaTileRotGame() = default;

bool kaTileRotGame::isKindOf(int kind) const {
    return kind == kKindTileRotGame || engineIsKindOf(kNodeContainer, kind);
}

Rect kaTileRotGame::cellRect(int index) const {
    // Guards the division below. With 4 columns, index 6 is column 2 of row 1.
    if (columns_ < 1) return Rect{originX_, originY_, 0, 0};
    return Rect{(index % columns_) * tileW_ + originX_, (index / columns_) * tileH_ + originY_, tileW_, tileH_};
}

// --- Start and clear ---

void kaTileRotGame::start(const std::wstring& sceneName) {
    if (level_ == nullptr) return;
    clear();  // a second start leaves no tiles of the first behind
    // The picture has to be selected first, since cutTiles takes its position, area and texture
    // from it.
    picture_.select(*this, L"tilerotgame_", L"tilerotgame_thumb_", sceneName);
    cutTiles();
    showBackgroundFrame();
    selectFrame_ = dynamic_cast<xuiImage*>(findInFirstChild(*this, L"tile_select", kNodeImage));
    if (selectFrame_ != nullptr) selectFrame_->setPositionXY(originX_, originY_);
    // With no tiles the game stays idle, so neither input nor update reaches into the empty list.
    if (tiles_.empty()) {
        state_ = kIdle;
        return;
    }
    turnTiles();
    attachHighlights();
    state_ = kWaiting;
}

void kaTileRotGame::cutTiles() {
    // Zeroed first, so a picture that can't be found leaves an empty grid and not the last one's
    // sizes.
    rows_ = columns_ = tileW_ = tileH_ = 0;
    xuiImage* picture = picture_.picture();
    if (picture == nullptr) return;
    const Rect at = picture->getRect(false);
    originX_ = at.x + kBorder;
    originY_ = at.y + kBorder;
    rows_ = level_->getRows();
    columns_ = level_->getColumns();
    if (rows_ < 1 || columns_ < 1 || level_->getMask() == nullptr) return;
    const Rect area = picture_.cutArea();
    // Whole pixels per tile: an area 403 wide in 4 columns gives tiles of 100, and the last 3
    // pixels belong to no tile.
    tileW_ = area.w / columns_;
    tileH_ = area.h / rows_;
    tileContainer_ = dynamic_cast<xuiContainer*>(findNode(L"objects", kNodeContainer, level_));
    if (tileW_ < 1 || tileH_ < 1 || tileContainer_ == nullptr) return;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            // The cell is where the tile's piece lies in the picture, past the border; its place
            // on screen is set later, in turnTiles.
            const Rect cell{tileW_ * c + kBorder, tileH_ * r + kBorder, tileW_, tileH_};
            auto tile = std::make_unique<kaTileRotGameObject>(level_->getMask(), picture->getTexture(), cell);
            tile->setGame(this);
            tile->setIndex(r * columns_ + c);
            tile->show();
            // The container owns the tile; tiles_ keeps a plain pointer, which is valid until
            // clear.
            tiles_.push_back(tileContainer_->addChild(std::move(tile)));
        }
    }
}

void kaTileRotGame::turnTiles() {
    // No row or column is checked here, so tiles that happen to start upright are not fixed until
    // a turn in their row or column ends.
    for (size_t p = 0; p < tiles_.size(); ++p) {
        kaTileRotGameObject* tile = tiles_[p];
        const float angle = startAngle();
        const int position = static_cast<int>(p);
        tile->setCellPosition(originX_ + (position % columns_) * tile->getFrameWidth(),
                              originY_ + (position / columns_) * tile->getFrameHeight());
        tile->setRotation(angle);
    }
}

void kaTileRotGame::attachHighlights() {
    auto* highlights = dynamic_cast<xuiContainer*>(findNode(L"highlights", kNodeContainer, level_));
    for (size_t j = 0; j < tiles_.size(); ++j) {
        // Highlights pair with tiles by child index; a tile beyond the last highlight gets null.
        auto* highlight = highlights != nullptr ? dynamic_cast<xuiImage*>(highlights->getChild(static_cast<int>(j)))
                                                : nullptr;
        tiles_[j]->setHighlight(highlight);
        if (highlight == nullptr) continue;
        const Rect cell = cellRect(static_cast<int>(j));
        highlight->show();
        highlight->setPositionXY(cell.x, cell.y);
    }
}

void kaTileRotGame::clear() {
    for (kaTileRotGameObject* tile : tiles_) takeFromParent(tile);  // the tile and its texture go
    // The pointers are dead after the loop, so the list is emptied at once, and the idle state
    // keeps update from indexing it.
    tiles_.clear();
    state_ = kIdle;
}

// --- Input ---

int kaTileRotGame::unfixedCellAt(int x, int y) const {
    // Points left of or above the grid are turned away before dividing, because integer division
    // rounds toward zero: -5 / 80 would count as column 0.
    if (tileW_ < 1 || tileH_ < 1 || x < originX_ || y < originY_) return -1;
    const int column = (x - originX_) / tileW_;
    const int row = (y - originY_) / tileH_;
    // Also catches the leftover pixels to the right of and below the last whole tile.
    if (column >= columns_ || row >= rows_) return -1;
    const int index = row * columns_ + column;
    return tiles_[static_cast<size_t>(index)]->isFixed() ? -1 : index;
}

bool kaTileRotGame::handleEvent(const InputEvent& event) {
    // Each event ends the hover, and motion over an unfixed tile sets it again, so the frame
    // pulses just while that was the last event. Every path returns false, so the click isn't
    // claimed here.
    hover_ = false;
    if (state_ != kWaiting) return false;
    if (event.type == kInputMouseMotion) {
        const int index = unfixedCellAt(event.motion.x, event.motion.y);
        if (index < 0) return false;
        if (selectFrame_ != nullptr) {
            const Rect cell = cellRect(index);
            selectFrame_->show();
            selectFrame_->setPositionXY(cell.x, cell.y);
            selectFrame_->setAlpha(1.0f);
        }
        hover_ = true;
        return false;
    }
    if (event.type != kInputButtonDown || (event.button.button != 1 && event.button.button != 4)) return false;
    const int index = unfixedCellAt(event.button.x, event.button.y);
    if (index < 0) return false;
    selected_ = index;
    // The frame is made invisible for the turn; the next motion over an unfixed tile brings it
    // back.
    if (selectFrame_ != nullptr) setAlphaStill(*selectFrame_, 0.0f);
    rotateSelected(event.button.button);
    return false;
}

void kaTileRotGame::rotateSelected(int button) {
    if (selected_ < 0 || selected_ >= static_cast<int>(tiles_.size())) return;
    // Button 1 turns by -90 degrees and button 4 by +90.
    tiles_[static_cast<size_t>(selected_)]->rotateBy(button == 1 ? -kQuarter : kQuarter, kTurnSeconds);
    playSound(kClickedSound);
    // Blocks further input until update sees the turn done, so selected_ can't change under a
    // turning tile.
    state_ = kTurning;
}

// --- Rows, columns and the end ---

bool kaTileRotGame::fixWhenUpright(const std::vector<int>& cells) {
    // All or nothing: every cell is tested before the first is fixed. fix may reach a tile that a
    // crossing row or column has already fixed.
    for (int cell : cells) {
        if (!tiles_[static_cast<size_t>(cell)]->isUpright()) return false;
    }
    for (int cell : cells) tiles_[static_cast<size_t>(cell)]->fix();
    return true;
}

void kaTileRotGame::checkRowAndColumn() {
    kaTileRotGameObject* tile = tiles_[static_cast<size_t>(selected_)];
    if (tile->isFixed()) return;
    std::vector<int> row;
    std::vector<int> column;
    // With 4 columns and 3 rows, tile 6 gives row start 4, so the row is 4 to 7 and the column 2,
    // 6, 10.
    const int rowStart = selected_ / columns_ * columns_;
    for (int c = 0; c < columns_; ++c) row.push_back(rowStart + c);
    for (int r = 0; r < rows_; ++r) column.push_back(selected_ % columns_ + columns_ * r);
    const bool rowDone = fixWhenUpright(row);
    // Both checks run before either result is tested, so one turn can complete a row and a column
    // together; that still scores once, at the centre of the turned tile.
    const bool columnDone = fixWhenUpright(column);
    if (!rowDone && !columnDone) return;
    const Rect r = tile->getRect(false);
    if (score_ != nullptr) score_->scoreTileRotationInPlace(r.x + r.w / 2, r.y + r.h / 2);
    playSound(kFoundSound);
}

bool kaTileRotGame::isSolved() const {
    // An empty grid would count as solved, but start leaves such a game idle and update doesn't
    // ask.
    for (const kaTileRotGameObject* tile : tiles_) {
        if (!tile->isFixed()) return false;
    }
    return true;
}

void kaTileRotGame::finish() {
    beginEnd();
    state_ = kFinished;
    // The whole picture fades in while the overlay and shadow fade out, so the tile grid gives way
    // to the finished image.
    if (xuiImage* picture = picture_.picture()) startFade(*picture, 1.0f, kPictureFadeSeconds);
    if (xuiControl* decorations = level_ != nullptr ? level_->getChild(0) : nullptr) {
        for (const wchar_t* id : {L"overlay", L"shadow"}) {
            if (auto* image = dynamic_cast<xuiImage*>(findNode(id, kNodeImage, decorations)))
                startFade(*image, 0.0f, kDecorationFadeSeconds);
        }
    }
    for (kaTileRotGameObject* tile : tiles_) {
        tile->setAngle(0.0f);
        if (!tile->isFixed()) tile->fix();
    }
    hideNode(selectFrame_);
}

void kaTileRotGame::update(float dt) {
    kaTileGameBase::update(dt);
    switch (state_) {
    case kWaiting:
        if (hover_ && selectFrame_ != nullptr) pulse(*selectFrame_, kPulseLow, kPulseSeconds);
        break;
    case kTurning:
        if (tiles_[static_cast<size_t>(selected_)]->getTurnState() != kaTileRotGameObject::kDone) break;
        // Set before the checks, because finish replaces it with kFinished; set afterwards it
        // would reopen input on a solved picture.
        state_ = kWaiting;
        checkRowAndColumn();
        if (isSolved()) finish();
        break;
    case kFinished:
        if (endDelayRanOut(dt)) {
            // Going idle before reportWin keeps the win from being reported again on the next
            // update.
            state_ = kIdle;
            reportWin();
        }
        break;
    default: break;
    }
}

}  // namespace lum
