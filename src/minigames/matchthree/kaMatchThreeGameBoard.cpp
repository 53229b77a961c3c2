/*
 * Holds the grid of tiles and runs the match cycle: find runs, clear them, let items fall, refill,
 * and search again until nothing matches. init() sizes the empty grid, the game binds its tiles to
 * the cells, and fill() or reshuffle() puts items on them; update() then steps the state whenever
 * the items have finished moving. findMatches() gathers the clear set and the match flags, which
 * scoring and removal read afterwards. items_ lists the live items without owning them: they
 * belong to unplaced_ until restackItems() moves them into the "items" container.
 */
#include "minigames/matchthree/kaMatchThreeGameBoard.h"

#include <algorithm>
#include <unordered_map>

#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "base/Numbers.h"
#include "controls/xuiImage.h"
#include "minigames/matchthree/kaMatchThreeBoardHost.h"
#include "minigames/matchthree/kaMatchThreeGameItem.h"
#include "minigames/matchthree/kaMatchThreeGameItemType.h"
#include "minigames/matchthree/kaMatchThreeGameTile.h"
#include "render/xuiTexture.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum {

namespace {

constexpr int kNoPowerUp = kaMatchThreeGameTile::kPowerUpNone;
constexpr float kFinalFadeSeconds = 0.25f;
constexpr float kBackgroundFadeSeconds = 0.5f;
// The first blasted cell waits for this frame; each further cell one more.
constexpr int kFirstBlastOrder = 7;
// The blast animations start this far above or left of the bomb.
constexpr int kBlastReach = 361;

// truncate(n * u) mod n with a fresh unit value.
int randomIndex(int n) { return static_cast<int>(static_cast<float>(n) * randomUnit()) % n; }

Rect rectOf(xuiControl* control) { return control->getRect(false); }

}  // namespace

kaMatchThreeGameBoard::kaMatchThreeGameBoard() : xuiContainer(kKindMatchThreeBoard) {}

kaMatchThreeGameBoard::~kaMatchThreeGameBoard() {
    // Items left in "items" go with the container; the tiles must not point
    // at them afterwards.
    for (kaMatchThreeGameItem* item : items_) {
        // The tile is changed only if it still points at this item; it may have been given another
        // since.
        if (item->getTile() && item->getTile()->getItem() == item) item->getTile()->setItem(nullptr);
        item->setTile(nullptr);
    }
}

bool kaMatchThreeGameBoard::isKindOf(int kind) const {
    return kind == kKindMatchThreeBoard || kind == kNodeContainer || kind == kNodeControl;
}

kaMatchThreeGameTile* kaMatchThreeGameBoard::tileAt(int col, int row) const {
    if (cells_.empty() || !isInside(col, row)) return nullptr;
    // Cells lie row after row: with 8 columns, column 3 of row 2 is index 19.
    return cells_[static_cast<size_t>(col + row * cols_)];
}

int kaMatchThreeGameBoard::keyAt(int col, int row) const {
    kaMatchThreeGameTile* tile = tileAt(col, row);
    // 0 stands for no key: an empty cell, a hole and a place off the board all read as 0, and the
    // run methods never match it.
    return tile ? tile->itemKey() : 0;
}

bool kaMatchThreeGameBoard::hasPowerUpAt(int col, int row) const {
    kaMatchThreeGameTile* tile = tileAt(col, row);
    return tile && tile->hasPowerUp();
}

int kaMatchThreeGameBoard::getMatchFlags(const std::wstring& tileName) const {
    auto found = matchFlags_.find(tileName);
    return found == matchFlags_.end() ? 0 : found->second;
}

// --- Run measurement ---

int kaMatchThreeGameBoard::horizontalRun(int row, int key, int col, bool acrossPowerUps) const {
    // The result is the run's length less one: with equal keys in columns 2 to 4, asking from
    // column 3 gives 4 - 2 = 2. The cell asked about is taken to hold the key without a look, so a
    // key can be tried out before an item exists. With acrossPowerUps false, a neighbour with a
    // power-up ends the run.
    if (key == 0) return 0;
    auto joins = [&](int c) { return keyAt(c, row) == key && (acrossPowerUps || !hasPowerUpAt(c, row)); };
    int left = col;
    while (left - 1 >= 0 && joins(left - 1)) --left;
    int right = col;
    while (right + 1 < cols_ && joins(right + 1)) ++right;
    return right - left;
}

int kaMatchThreeGameBoard::verticalRun(int key, int row, int col, bool acrossPowerUps) const {
    // The same measure down a column; mind that key and row change places in the parameters.
    if (key == 0) return 0;
    auto joins = [&](int r) { return keyAt(col, r) == key && (acrossPowerUps || !hasPowerUpAt(col, r)); };
    int top = row;
    while (top - 1 >= 0 && joins(top - 1)) --top;
    int bottom = row;
    while (bottom + 1 < rows_ && joins(bottom + 1)) ++bottom;
    return bottom - top;
}

bool kaMatchThreeGameBoard::makesRun(int key, int row, int col) const {
    // A measure of 2 means three in line.
    return key != 0 && (horizontalRun(row, key, col, true) >= 2 || verticalRun(key, row, col, true) >= 2);
}

// --- Set up ---

xuiContainer* kaMatchThreeGameBoard::findContainer(const wchar_t* id) {
    // The cast relies on the search returning only nodes of the kind asked for.
    return static_cast<xuiContainer*>(findNode(id, kNodeContainer, this));
}

xuiImage* kaMatchThreeGameBoard::findImage(const wchar_t* id) {
    return static_cast<xuiImage*>(findNode(id, kNodeImage, this));
}

bool kaMatchThreeGameBoard::tutorialPatternFits() const {
    // firstFill() takes its two tutorial items from children 2 and 3, so four children are needed
    // and those two must be item types.
    if (!itemTypes_ || itemTypes_->getChildCount() < 4) return false;
    return dynamic_cast<kaMatchThreeGameItemType*>(itemTypes_->getChild(2)) &&
           dynamic_cast<kaMatchThreeGameItemType*>(itemTypes_->getChild(3));
}

void kaMatchThreeGameBoard::clampSize() {
    rows_ = std::clamp(rows_, 0, kMaxSide);
    cols_ = std::clamp(cols_, 0, kMaxSide);
    // The tutorial move lies in the first five rows of the first four columns.
    if (tutorialPatternFits()) {
        rows_ = std::max(rows_, kTutorialRows);
        cols_ = std::max(cols_, kTutorialCols);
    }
}

void kaMatchThreeGameBoard::init() {
    itemTypes_ = findContainer(L"itemtypes");
    shadows_ = findContainer(L"shadows");
    backgroundTiles_ = findContainer(L"backgroundtiles");
    powerUps_ = findContainer(L"powerups");
    // Needs itemTypes_, which decides whether the tutorial pattern fits, and has to come before
    // the cells are sized.
    clampSize();
    // Drops every tile bound before, so tiles must be bound again after each call.
    cells_.assign(static_cast<size_t>(rows_ * cols_), nullptr);
    // Without any cell the accessors still report an uninitialised board.
    bombAnim_ = findImage(L"bombanim");
    bombAnimUp_ = findImage(L"bombanim_up");
    bombAnimDown_ = findImage(L"bombanim_down");
    bombAnimLeft_ = findImage(L"bombanim_left");
    bombAnimRight_ = findImage(L"bombanim_right");
    // These five are templates: their clones are what plays, once each.
    for (xuiImage* image : {bombAnim_, bombAnimUp_, bombAnimDown_, bombAnimLeft_, bombAnimRight_}) {
        if (!image) continue;
        image->setFrameTime(kBlastFrameTime);
        image->setPlayCount(1);
    }
    reshufflePending_ = false;
    state_ = kAtRest;
}

// --- Items ---

kaMatchThreeGameItemType* kaMatchThreeGameBoard::randomItemType() const {
    if (!itemTypes_ || itemTypes_->getChildCount() == 0) return nullptr;
    int index = randomIndex(itemTypes_->getChildCount());
    // Can be null if the child drawn is not an item type; callers have to check.
    return dynamic_cast<kaMatchThreeGameItemType*>(itemTypes_->getChild(index));
}

kaMatchThreeGameItemType* kaMatchThreeGameBoard::fittingItemType(int col, int row, int avoidKey) const {
    if (!itemTypes_ || itemTypes_->getChildCount() == 0) return nullptr;
    // A type fits when it would not complete three in line with the items already there. A key of
    // 0 forms no run and so passes that test.
    auto fits = [&](kaMatchThreeGameItemType* type) {
        if (avoidKey != 0 && type->getKey() == avoidKey) return false;
        return type->getKey() == 0 || !makesRun(type->getKey(), row, col);
    };
    // The number of draws is limited, because with few types there may be none that fits.
    for (int draw = 0; draw < kMaxItemDraws; ++draw) {
        kaMatchThreeGameItemType* type = randomItemType();
        if (type && fits(type)) return type;
    }
    // Too few types for random draws: the first that fits, else the one that
    // makes the shortest run.
    kaMatchThreeGameItemType* best = nullptr;
    int bestRun = 0;
    for (int i = 0; i < itemTypes_->getChildCount(); ++i) {
        auto* type = dynamic_cast<kaMatchThreeGameItemType*>(itemTypes_->getChild(i));
        if (!type) continue;
        if (fits(type)) return type;
        // Used only when every type was refused. The result may then make a run or be the key to
        // avoid, but the cell is not left empty as long as one type exists.
        int run = std::max(horizontalRun(row, type->getKey(), col, true), verticalRun(type->getKey(), row, col, true));
        if (!best || run < bestRun) {
            best = type;
            bestRun = run;
        }
    }
    return best;
}

kaMatchThreeGameItem* kaMatchThreeGameBoard::createItem(kaMatchThreeGameItemType* type, kaMatchThreeGameTile* tile) {
    if (!type || !tile) return nullptr;
    xuiTexture* still = type->getStaticTexture();
    // All three pictures are required; without them the cell stays empty.
    if (!still || !type->getAnimatedTexture() || !type->getBombTexture()) return nullptr;
    auto owned = std::make_unique<kaMatchThreeGameItem>(still, type->getAnimatedTexture(), type->getBombTexture());
    kaMatchThreeGameItem* item = owned.get();
    item->setOffset(type->getOffsetX(), type->getOffsetY());
    item->setFrameSize(type->getFrameWidth(), type->getFrameHeight());
    item->setFrameTime(type->getFrameDuration());
    item->setPlayCount(kPlayForever);
    // A new item must not inherit the power-up of the one that stood here before.
    tile->removePowerUp();
    tile->setItem(item);
    item->setTile(tile);
    item->startDropIn(tile);
    item->setKey(type->getKey());
    // The raw pointer goes into items_ and ownership into unplaced_ until restackItems() places
    // the item.
    items_.push_back(item);
    unplaced_.push_back(std::move(owned));
    Rect cell = rectOf(tile);
    item->setRect(cell.x + type->getOffsetX() - 7, cell.y + type->getOffsetY() - 7, still->getWidth(),
                  still->getHeight(), true);
    item->show();
    return item;
}

void kaMatchThreeGameBoard::firstFill() {
    int tutorialKey = 0;
    if (tutorialPatternFits()) {
        auto* first = static_cast<kaMatchThreeGameItemType*>(itemTypes_->getChild(3));
        tutorialKey = first->getKey();
        auto* second = static_cast<kaMatchThreeGameItemType*>(itemTypes_->getChild(2));
        // Column 3 gets the first type in rows 1, 2 and 4 and the second type in row 3, with one
        // more of the first type beside it at column 2, row 3. Swapping those two in row 3 lines
        // up rows 1 to 4, and nothing matches before that.
        createItem(first, tileAt(3, 1));
        createItem(first, tileAt(3, 2));
        createItem(first, tileAt(2, 3));
        createItem(first, tileAt(3, 4));
        createItem(second, tileAt(3, 3));
    }
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col) {
            kaMatchThreeGameTile* tile = tileAt(col, row);
            // The tutorial swap must give a run of exactly four in column 3.
            bool besideTutorial = col == 3 && (row == 0 || row == 5);
            if (tile && !tile->getItem()) createItem(fittingItemType(col, row, besideTutorial ? tutorialKey : 0), tile);
        }
}

void kaMatchThreeGameBoard::refillAll() {
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col)
            if (kaMatchThreeGameTile* tile = tileAt(col, row)) createItem(fittingItemType(col, row), tile);
}

void kaMatchThreeGameBoard::restackItems() {
    // Ownership of all items is gathered here first, from unplaced_ and then from the container,
    // so that they can be put back in a new order without being deleted.
    std::unordered_map<xuiControl*, std::unique_ptr<xuiControl>> owned;
    for (auto& item : unplaced_) {
        xuiControl* raw = item.get();
        owned.emplace(raw, std::unique_ptr<xuiControl>(item.release()));
    }
    unplaced_.clear();
    // Items higher up come first in the container. The sort is stable, so items at the same height
    // keep their order.
    std::stable_sort(items_.begin(), items_.end(), [](kaMatchThreeGameItem* a, kaMatchThreeGameItem* b) {
        return a->getRect(false).y < b->getRect(false).y;
    });
    if (!itemsContainer_) {
        for (kaMatchThreeGameItem* item : items_) {
            // Without a container the items go back to unplaced_, now sorted. Each is released
            // from the map first, so it has one owner.
            owned[item].release();
            unplaced_.emplace_back(item);
        }
        return;
    }
    std::vector<std::unique_ptr<xuiControl>> others;
    for (auto& child : itemsContainer_->removeAllChildren()) {
        xuiControl* raw = child.get();
        if (dynamic_cast<kaMatchThreeGameItem*>(raw))
            owned.emplace(raw, std::move(child));
        else
            others.push_back(std::move(child));
    }
    // Anything else in "items" keeps its place under the items.
    for (auto& other : others) itemsContainer_->addChild(std::move(other));
    for (kaMatchThreeGameItem* item : items_) {
        auto found = owned.find(item);
        if (found != owned.end()) itemsContainer_->addChild(std::move(found->second));
    }
}

void kaMatchThreeGameBoard::deleteItem(kaMatchThreeGameItem* item) {
    // Both links, from the list and from the tile, are cut before the owner lets go, so nothing is
    // left pointing at a deleted item. Callers must not use the pointer afterwards.
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    if (kaMatchThreeGameTile* tile = item->getTile())
        if (tile->getItem() == item) tile->setItem(nullptr);
    item->setTile(nullptr);
    // An item has one owner: the container if it was placed, otherwise unplaced_.
    if (itemsContainer_ && item->getParent() == itemsContainer_) {
        itemsContainer_->removeChild(item);
        return;
    }
    auto found = std::find_if(unplaced_.begin(), unplaced_.end(), [item](auto& p) { return p.get() == item; });
    if (found != unplaced_.end()) unplaced_.erase(found);
}

void kaMatchThreeGameBoard::deleteAllItems() {
    while (!items_.empty()) deleteItem(items_.back());
    unplaced_.clear();
}

void kaMatchThreeGameBoard::findShadow(kaMatchThreeGameTile* tile) {
    if (!shadows_) return;
    Rect cell = rectOf(tile);
    for (int i = 0; i < shadows_->getChildCount(); ++i) {
        xuiControl* child = shadows_->getChild(i);
        if (!child->isKindOf(kNodeImage)) continue;
        Rect r = rectOf(child);
        // Shadow and tile belong together when their top left corners are exactly equal; the first
        // such image is taken.
        if (r.x == cell.x && r.y == cell.y) {
            tile->setShadow(static_cast<xuiImage*>(child));
            return;
        }
    }
}

void kaMatchThreeGameBoard::playSound(xuiSFX* sound) {
    if (sound) sound->play();
}

void kaMatchThreeGameBoard::fill() {
    // Comes before the container is looked up again, since old items have to be removed from the
    // container they are in.
    deleteAllItems();
    itemsContainer_ = findContainer(L"items");
    if (itemsContainer_) firstFill();
    restackItems();
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col)
            if (kaMatchThreeGameTile* tile = tileAt(col, row)) {
                tile->setPowerUpContainer(powerUps_);
                findShadow(tile);
            }
    cascade_ = 0;
    // Play can begin only after update() has seen all items idle.
    state_ = kDroppingIn;
}

bool kaMatchThreeGameBoard::atRestForShuffle() const {
    // During removal and refilling the clear set and falling items are in use, and during a swap
    // the game still waits for the two moving items, so the items must not be replaced then.
    if (state_ != kAtRest && state_ != kDroppingIn) return false;
    return std::none_of(items_.begin(), items_.end(),
                        [](kaMatchThreeGameItem* item) { return item->getState() == kaMatchThreeGameItem::kSwapMove; });
}

void kaMatchThreeGameBoard::reshuffle() {
    if (state_ >= kFinalClearing) return;  // the game is over
    if (!atRestForShuffle()) {
        // Remembered rather than refused: update() tries again until the board allows it.
        reshufflePending_ = true;
        return;
    }
    reshufflePending_ = false;
    deleteAllItems();
    refillAll();
    restackItems();
    state_ = kDroppingIn;
}

// --- Swaps and power-ups ---

bool kaMatchThreeGameBoard::swapMakesRun(kaMatchThreeGameTile* a, kaMatchThreeGameTile* b) const {
    // Expects the items to have changed places already, as it reads the keys that the tiles hold
    // now.
    for (kaMatchThreeGameTile* tile : {a, b})
        if (tile && makesRun(tile->itemKey(), tile->getRow(), tile->getColumn())) return true;
    return false;
}

void kaMatchThreeGameBoard::commitSwap(kaMatchThreeGameTile* a, kaMatchThreeGameTile* b) {
    // A hint elsewhere must not hold up the wait for idle items.
    for (kaMatchThreeGameItem* item : items_)
        if (item->getState() == kaMatchThreeGameItem::kHint) item->clearHint();
    // Marking the swapped tiles first puts the power-up where the player moved. powerUpsFromRuns()
    // then sees the run broken there: with four in line and the second one marked, pieces of one
    // and two remain, and neither earns another.
    if (a) makePowerUpAfterSwap(a);
    if (b) makePowerUpAfterSwap(b);
}

void kaMatchThreeGameBoard::makePowerUpAfterSwap(kaMatchThreeGameTile* tile) {
    int key = tile->itemKey();
    int row = tile->getRow();
    int col = tile->getColumn();
    int kind = kNoPowerUp;
    xuiTexture* texture = nullptr;
    int h = horizontalRun(row, key, col, true);
    // A measure of 3 is four in line and earns a row or column power-up; 4 or more is at least
    // five in line and earns the one for both directions. The row is tried first, and the column
    // only if the row is too short.
    if (h >= 3) {
        kind = h == 3 ? kaMatchThreeGameTile::kPowerUpRow : kaMatchThreeGameTile::kPowerUpBoth;
        texture = h == 3 ? powerUpH_ : powerUpVH_;
    } else {
        int v = verticalRun(key, row, col, true);
        if (v < 3) return;
        kind = v == 3 ? kaMatchThreeGameTile::kPowerUpColumn : kaMatchThreeGameTile::kPowerUpBoth;
        texture = v == 3 ? powerUpV_ : powerUpVH_;
    }
    tile->setPowerUpKind(kind, texture);
    playSound(powerUpSound_);
}

void kaMatchThreeGameBoard::powerUpsFromRuns() {
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col) {
            kaMatchThreeGameTile* tile = tileAt(col, row);
            if (!tile || tile->hasPowerUp()) continue;
            int key = tile->itemKey();
            // Measured without crossing power-ups, so a run that already earned one is not paid
            // again by its other tiles.
            int h = horizontalRun(row, key, col, false);
            int v = verticalRun(key, row, col, false);
            if (h >= 3) {
                playSound(powerUpSound_);
                if (h == 3)
                    tile->setPowerUpKind(kaMatchThreeGameTile::kPowerUpRow, powerUpH_);
                else
                    tile->setPowerUpKind(kaMatchThreeGameTile::kPowerUpBoth, powerUpVH_);
            }
            if (v >= 3) {
                playSound(powerUpSound_);
                if (v == 3)
                    tile->setPowerUpKind(kaMatchThreeGameTile::kPowerUpColumn, powerUpV_);
                else
                    tile->setPowerUpKind(kaMatchThreeGameTile::kPowerUpBoth, powerUpVH_);
            }
            // Skips the rest of the run: four in line from column 0 give h = 3, and with the
            // loop's own step the scan goes on at column 4.
            if (h >= 3) col += h;
        }
}

// --- Matching ---

void kaMatchThreeGameBoard::findMatches() {
    // Comes before the clearing below, because a tile that has a power-up by then keeps its item.
    powerUpsFromRuns();
    clearSet_.clear();
    matchFlags_.clear();
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col) {
            kaMatchThreeGameTile* tile = tileAt(col, row);
            if (!tile || !tile->getItem()) continue;
            int key = tile->itemKey();
            if (key == 0) continue;
            // Power-ups do not break a run here, unlike in the search above, so the tile that just
            // earned one is still part of its match.
            if (horizontalRun(row, key, col, true) < 2 && verticalRun(key, row, col, true) < 2) continue;
            clearSet_[tile->getName()] = tile;
            matchFlags_[tile->getName()] = kFlagRun;
            kaMatchThreeGameItem* item = tile->getItem();
            // An armed item is a bomb left by an earlier match. It goes off now and gives up its
            // power-up, so clearTile() treats it like a plain item.
            if (item->isArmed()) {
                detonate(tile, row, col);
                tile->removePowerUp();
                item->disarm();
                playSound(bombSound_);
                matchFlags_[tile->getName()] |= kFlagBlast;
            } else {
                playSound(matchSound_);
            }
        }
    for (auto& entry : clearSet_) {
        // Has to be asked before clearTile(), which starts the tile's cleared fade.
        if (!entry.second->isCleared()) matchFlags_[entry.first] |= kFlagNewlyCleared;
        clearTile(entry.second);
    }
    if (host_) {
        // One count runs through both passes, so cells not yet paid out in the run pass can still
        // be paid with a blast.
        int newly = 0;
        scoreRuns(kFlagRun, newly);
        scoreRuns(kFlagBlast, newly);
    }
    // A power-up cell keeps its item as a bomb; one still waiting for a blast
    // is cleared by it instead.
    for (auto& entry : clearSet_) {
        kaMatchThreeGameTile* tile = entry.second;
        if (tile->hasPowerUp() && tile->getItem() && !tile->isWaitingForBlast()) tile->getItem()->arm();
    }
    // With nothing to clear the state is left as it was, at rest, and that is how a chain of
    // cascades ends.
    if (!clearSet_.empty()) state_ = kRemoval;
}

void kaMatchThreeGameBoard::detonate(kaMatchThreeGameTile* tile, int row, int col) {
    switch (tile->getPowerUpKind()) {
    case kaMatchThreeGameTile::kPowerUpColumn: blastColumn(tile, row, col); break;
    case kaMatchThreeGameTile::kPowerUpRow: blastRow(tile, row, col); break;
    case kaMatchThreeGameTile::kPowerUpBoth:
        blastColumn(tile, row, col);
        blastRow(tile, row, col);
        break;
    default: break;
    }
}

void kaMatchThreeGameBoard::blastColumn(kaMatchThreeGameTile* tile, int row, int col) {
    xuiImage* down = nullptr;
    xuiImage* up = spawnVerticalBomb(tile, down);
    // The order grows with the distance from the bomb on both sides: for a bomb in row 3, rows 2
    // and 4 get 7, rows 1 and 5 get 8. Without the animations the clones are null, but the cells
    // are marked all the same.
    int order = kFirstBlastOrder;
    for (int r = row - 1; r >= 0; --r) markBlasted(r, col, up, order++);
    order = kFirstBlastOrder;
    for (int r = row + 1; r < rows_; ++r) markBlasted(r, col, down, order++);
}

void kaMatchThreeGameBoard::blastRow(kaMatchThreeGameTile* tile, int row, int col) {
    xuiImage* right = nullptr;
    xuiImage* left = spawnHorizontalBomb(tile, right);
    // As in blastColumn(), counted outwards separately to the left and to the right.
    int order = kFirstBlastOrder;
    for (int c = col - 1; c >= 0; --c) markBlasted(row, c, left, order++);
    order = kFirstBlastOrder;
    for (int c = col + 1; c < cols_; ++c) markBlasted(row, c, right, order++);
}

xuiImage* kaMatchThreeGameBoard::spawnVerticalBomb(kaMatchThreeGameTile* tile, xuiImage*& down) {
    down = nullptr;
    // Leaves both clones null when a template or the host is missing.
    if (!bombAnimUp_ || !bombAnimDown_ || !host_) return nullptr;
    Rect cell = rectOf(tile);
    // For a bomb at y 193 the picture starts at -168; if the overlay begins at 77, the first 245
    // rows of it are skipped.
    int top = cell.y - kBlastReach;
    xuiImage* overlay = host_->getBoardOverlay();
    int overlayTop = overlay ? rectOf(overlay).y : top;
    // Only the part inside the board is drawn; a bomb lower down draws all of it.
    bombAnimUp_->setSourceOffset(0, top < overlayTop ? overlayTop - top : 0);
    bombAnimUp_->setPositionXY(cell.x, top);
    // Reaches from the bomb's own cell to the bottom edge: with 8 rows and the bomb in row 5 that
    // is three cells. It has to be set before cloning, since the clone copies the template.
    bombAnimDown_->setRect(cell.x, cell.y, kCellSize, (rows_ - tile->getRow()) * kCellSize, true);
    xuiImage* up = cloneAnimation(bombAnimUp_);
    down = cloneAnimation(bombAnimDown_);
    return up;
}

xuiImage* kaMatchThreeGameBoard::spawnHorizontalBomb(kaMatchThreeGameTile* tile, xuiImage*& right) {
    right = nullptr;
    if (!bombAnimLeft_ || !bombAnimRight_ || !host_) return nullptr;
    Rect cell = rectOf(tile);
    int left = cell.x - kBlastReach;
    xuiImage* overlay = host_->getBoardOverlay();
    int overlayLeft = overlay ? rectOf(overlay).x : left;
    // The same clipping as for the upward blast, along x: a bomb at x 308 starts its picture at
    // -53, and an overlay at 250 skips 303 columns.
    bombAnimLeft_->setSourceOffset(left < overlayLeft ? overlayLeft - left : 0, 0);
    bombAnimLeft_->setPositionXY(left, cell.y);
    bombAnimRight_->setRect(cell.x, cell.y, (cols_ - tile->getColumn()) * kCellSize, kCellSize, true);
    xuiImage* leftClone = cloneAnimation(bombAnimLeft_);
    right = cloneAnimation(bombAnimRight_);
    return leftClone;
}

xuiImage* kaMatchThreeGameBoard::cloneAnimation(xuiImage* image) {
    xuiNode* parent = image->getParent();
    if (!parent || !parent->isKindOf(kNodeContainer)) return nullptr;
    image->setPlayType(kPlaySingleShot);
    // The template stays in place for the next bomb, and the copy is rewound to its first frame.
    // The parent owns the copy; clones_ only keeps track of it until removeFinishedClones() or
    // clear() takes it away.
    auto copy = std::make_unique<xuiImage>(*image);
    copy->setCurrentFrame(0);
    copy->setFrameElapsed(0.0f);
    copy->setPlayType(kPlaySingleShot);
    copy->show();
    xuiImage* clone = static_cast<xuiContainer*>(parent)->addChild(std::move(copy));
    clone->invalidateRect(clone->getRect(false));
    clones_.push_back(clone);
    return clone;
}

void kaMatchThreeGameBoard::markBlasted(int row, int col, xuiImage* clone, int order) {
    kaMatchThreeGameTile* tile = tileAt(col, row);
    if (!tile) return;
    // Spares a power-up on either tile of the swap, so the blast does not destroy what the player
    // has just made.
    if (tile->hasPowerUp() && host_ && host_->isSwappedTile(tile)) return;
    kaMatchThreeGameItem* item = tile->getItem();
    // An item already on its way out is left alone, and so is a tile without one.
    if (!item || item->getState() >= kaMatchThreeGameItem::kVanishStart) return;
    tile->startBlastWait(clone, order);
    // A bomb caught in another's blast is cleared with the rest and does not go off itself.
    item->disarm();
    clearSet_[tile->getName()] = tile;
    matchFlags_[tile->getName()] = kFlagBlast;
}

void kaMatchThreeGameBoard::clearTile(kaMatchThreeGameTile* tile) {
    // A tile hit by a blast goes when its turn comes, not together with the run.
    if (tile->isWaitingForBlast()) return;
    if (!tile->isCleared() && tile->getShadow()) tile->getShadow()->hide();
    tile->startClearedFade(kaMatchThreeGameTile::kClearedFadeSeconds);
    // An item on a power-up tile stays; findMatches() arms it as a bomb afterwards.
    if (!tile->hasPowerUp() && tile->getItem()) tile->getItem()->startVanish(false);
}

// --- Scoring ---

void kaMatchThreeGameBoard::scoreRuns(int bit, int& newly) {
    // Rows come before columns, so a new cell where two runs cross is counted in its row.
    for (int row = 0; row < rows_; ++row) scoreLine(bit, true, row, newly);
    for (int col = 0; col < cols_; ++col) scoreLine(bit, false, col, newly);
}

// Only unbroken runs are reported; newly cleared cells counted on the way
// are paid out with the next reported run.
void kaMatchThreeGameBoard::scoreLine(int bit, bool rowWise, int line, int& newly) {
    int length = 0;
    kaMatchThreeGameTile* last = nullptr;
    int count = rowWise ? cols_ : rows_;
    for (int i = 0; i < count; ++i) {
        kaMatchThreeGameTile* tile = rowWise ? tileAt(i, line) : tileAt(line, i);
        // A hole has no flags and so ends a run like an unmatched cell.
        auto flags = tile ? matchFlags_.find(tile->getName()) : matchFlags_.end();
        if (flags != matchFlags_.end() && (flags->second & bit)) {
            if (flags->second & kFlagNewlyCleared) {
                ++newly;
                // Taken off once counted, so that the column pass or the blast pass does not count
                // the cell again.
                flags->second &= ~kFlagNewlyCleared;
            }
            ++length;
            last = tile;
            continue;
        }
        // Three new cells followed by a plain one report length 3 with 3 newly cleared, and the
        // count starts again at 0. A run that reaches the edge meets no plain cell and is reported
        // after the loop.
        if (length >= 3) {
            reportRun(last, rowWise, length, newly);
            newly = 0;
        }
        length = 0;
    }
    if (length > 2) {
        reportRun(last, rowWise, length, newly);
        newly = 0;
    }
}

// The centre is measured from the cell after the run's last one, which may
// be a hole or lie past the board's edge: it is placed one cell on from the
// last flagged tile.
void kaMatchThreeGameBoard::reportRun(kaMatchThreeGameTile* last, bool rowWise, int length, int newly) {
    if (!scorekeeper_ || !last) return;
    Rect cell = rectOf(last);
    // For a row of three this gives the last tile's x less half a cell, which is the middle of the
    // run from two cells before it to its right edge.
    int x = rowWise ? cell.x + kCellSize - length * kCellSize / 2 : cell.x;
    int y = rowWise ? cell.y : cell.y + kCellSize - length * kCellSize / 2;
    scorekeeper_->scoreMatchThree(x, y, length, newly, cascade_);
}

bool kaMatchThreeGameBoard::allTilesCleared(int count) const {
    int cleared = 0;
    // Holes are skipped; the caller says how many tiles there have to be.
    for (kaMatchThreeGameTile* tile : cells_)
        if (tile && tile->isCleared()) ++cleared;
    return cleared == count;
}

// --- Hint ---

bool kaMatchThreeGameBoard::findMoveAt(int col, int row, kaMatchThreeGameTile*& a, kaMatchThreeGameTile*& b) const {
    a = b = nullptr;
    int key = keyAt(col, row);
    if (key == 0) return false;
    // The move swaps the cell just past a pair with a cell beside it that holds the same key. The
    // cell past the pair needs an item too, or there is nothing to swap.
    auto pair = [&](int beyondCol, int beyondRow, int sideCol, int sideRow) {
        kaMatchThreeGameTile* beyond = tileAt(beyondCol, beyondRow);
        kaMatchThreeGameTile* side = tileAt(sideCol, sideRow);
        if (!beyond || !side || !beyond->getItem() || side->itemKey() != key) return false;
        a = beyond;
        b = side;
        return true;
    };
    // For equal keys at column 2, rows 4 and 5, this looks for the key left and right of row 6,
    // then left and right of row 3. The loop stops at the board's edge, because places off it read
    // as key 0 and key is not 0 here.
    for (int end = row + 1; keyAt(col, end) == key; ++end) {
        if (pair(col, end + 1, col - 1, end + 1) || pair(col, end + 1, col + 1, end + 1) ||
            pair(col, row - 1, col - 1, row - 1) || pair(col, row - 1, col + 1, row - 1))
            return true;
    }
    for (int end = col + 1; keyAt(end, row) == key; ++end) {
        if (pair(end + 1, row, end + 1, row - 1) || pair(end + 1, row, end + 1, row + 1) ||
            pair(col - 1, row, col - 1, row - 1) || pair(col - 1, row, col - 1, row + 1))
            return true;
    }
    return false;
}

bool kaMatchThreeGameBoard::noMovesLeft() const {
    kaMatchThreeGameTile* a = nullptr;
    kaMatchThreeGameTile* b = nullptr;
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col)
            if (findMoveAt(col, row, a, b)) return false;
    return true;
}

void kaMatchThreeGameBoard::showHintMove() {
    // With noMovesLeft() ruled out, the search in order below is certain to find a pair if the
    // random draws miss.
    if (state_ != kAtRest || rows_ <= 0 || cols_ <= 0 || noMovesLeft()) return;
    kaMatchThreeGameTile* a = nullptr;
    kaMatchThreeGameTile* b = nullptr;
    bool found = false;
    // Random cells first; the move that exists is found in order after that.
    for (int draw = 0; draw < kMaxItemDraws * rows_ * cols_ && !found; ++draw) {
        int row = randomIndex(rows_);
        int col = randomIndex(cols_);
        found = findMoveAt(col, row, a, b);
    }
    // Runs through the cells row by row: with 8 columns, i = 19 is column 3 of row 2.
    for (int i = 0; i < rows_ * cols_ && !found; ++i) found = findMoveAt(i % cols_, i / cols_, a, b);
    if (!found) return;
    a->getItem()->startHint();
    b->getItem()->startHint();
}

// --- Tutorial ---

void kaMatchThreeGameBoard::markTutorialTiles(kaMatchThreeGameTile*& a, kaMatchThreeGameTile*& b) {
    // The two tiles that firstFill() prepared for the tutorial swap. They are returned even
    // without items, since the game uses them only to place its help.
    a = tileAt(2, 3);
    b = tileAt(3, 3);
    for (kaMatchThreeGameTile* tile : {a, b}) {
        if (!tile || !tile->getItem()) continue;
        tile->getItem()->showAnimatedTexture();
        tile->getItem()->setState(kaMatchThreeGameItem::kTutorialHighlight);
    }
}

void kaMatchThreeGameBoard::clearTutorialHighlight() {
    for (kaMatchThreeGameItem* item : items_) {
        // Only items still highlighted are reset, so one that has moved on to another state is not
        // forced back to idle.
        if (item->getState() != kaMatchThreeGameItem::kTutorialHighlight) continue;
        item->showStaticTexture();
        item->setState(kaMatchThreeGameItem::kIdle);
    }
}

bool kaMatchThreeGameBoard::allItemsIdle() const {
    // Also true when there are no items, so an empty board comes to rest at once.
    return std::all_of(items_.begin(), items_.end(), [](kaMatchThreeGameItem* item) { return item->isIdle(); });
}

// --- Clones ---

bool kaMatchThreeGameBoard::removeFinishedClones() {
    while (!clones_.empty()) {
        xuiImage* clone = clones_.back();
        // Stops at the newest clone that still plays, even if older ones have ended; the result is
        // true only once none are left.
        if (clone->getPlayType() != kPlayStopped) return false;
        clones_.pop_back();
        takeFromParent(clone);  // deleted here
    }
    return true;
}

// --- After the game ---

void kaMatchThreeGameBoard::clear() {
    // Done while itemsContainer_ is still set, because deleteItem() needs it to remove items from
    // their owner.
    deleteAllItems();
    // Each power-up image tells its tile when it goes.
    if (powerUps_) powerUps_->removeAllChildren();
    itemsContainer_ = nullptr;
    powerUps_ = nullptr;
    if (itemTypes_)
        for (int i = 0; i < itemTypes_->getChildCount(); ++i)
            if (auto* type = dynamic_cast<kaMatchThreeGameItemType*>(itemTypes_->getChild(i)))
                type->setStaticTexture(nullptr);
    while (!clones_.empty()) {
        takeFromParent(clones_.back());
        clones_.pop_back();
    }
    // Without cells tileAt() answers null everywhere, and init() is needed before the board can be
    // filled again.
    cells_.clear();
    cells_.shrink_to_fit();
    clearSet_.clear();
    matchFlags_.clear();
    reshufflePending_ = false;
}

// --- States ---

bool kaMatchThreeGameBoard::clearSetReady() const {
    // Removal waits for the slowest tile of the set, including those waiting for a blast.
    return std::all_of(clearSet_.begin(), clearSet_.end(),
                       [](auto& entry) { return entry.second->isReadyForRemoval(); });
}

void kaMatchThreeGameBoard::removeClearedItems() {
    for (auto& entry : clearSet_) {
        kaMatchThreeGameTile* tile = entry.second;
        // The item on a power-up tile is the bomb for a later match and must survive this one.
        if (tile->hasPowerUp() || !tile->getItem()) continue;
        deleteItem(tile->getItem());
    }
}

void kaMatchThreeGameBoard::applyGravity() {
    // Works from the bottom up, so each hole takes the nearest item above it. With row 3 empty
    // under items in rows 0 to 2, row 3 takes the item from row 2, row 2 that from row 1, row 1
    // that from row 0, and row 0 is left for a new item.
    for (int row = rows_ - 1; row >= 1; --row)
        for (int col = 0; col < cols_; ++col) {
            kaMatchThreeGameTile* tile = tileAt(col, row);
            if (!tile || tile->getItem()) continue;
            for (int above = row - 1; above >= 0; --above) {
                kaMatchThreeGameTile* from = tileAt(col, above);
                if (!from || !from->getItem() || from->getItem()->getState() == kaMatchThreeGameItem::kFall) continue;
                kaMatchThreeGameItem* item = from->getItem();
                // The tile is emptied at once, so that it counts as a hole when the loop reaches
                // its row.
                from->setItem(nullptr);
                item->startFall(tile);
                break;
            }
        }
    for (int row = rows_ - 1; row >= 0; --row)
        for (int col = 0; col < cols_; ++col) {
            kaMatchThreeGameTile* tile = tileAt(col, row);
            // Runs after all falls are assigned, so only cells that no item above could fill get
            // new ones.
            if (tile && !tile->getItem()) createItem(fittingItemType(col, row), tile);
        }
    restackItems();
}

void kaMatchThreeGameBoard::startFinalClearing() {
    for (kaMatchThreeGameTile* tile : cells_)
        if (tile) tile->startClearedFade(kFinalFadeSeconds);
    for (kaMatchThreeGameItem* item : items_) {
        // Bombs lose their armed state and every item its animation, so that all of them vanish
        // from the still picture.
        item->disarm();
        item->showStaticTexture();
        item->startVanish(true);
    }
}

bool kaMatchThreeGameBoard::allItemsGone() const {
    return std::all_of(cells_.begin(), cells_.end(), [](kaMatchThreeGameTile* tile) {
        // Vanished items are not deleted here, so a tile may still hold one and count as empty.
        return !tile || !tile->getItem() || tile->getItem()->hasVanished();
    });
}

void kaMatchThreeGameBoard::fadeBackgroundTiles() {
    if (!backgroundTiles_) return;
    for (int i = 0; i < backgroundTiles_->getChildCount(); ++i) {
        xuiControl* child = backgroundTiles_->getChild(i);
        if (!child->isKindOf(kNodeImage)) continue;
        auto* image = static_cast<xuiImage*>(child);
        // All fade values are set anew, so the images start together from full alpha whatever they
        // did before.
        image->setAlpha(1.0f);
        image->setFadeTarget(0.0f);
        image->setFadeDuration(kBackgroundFadeSeconds);
        image->setFadeElapsed(0.0f);
        image->setFadeDelay(0.0f);
    }
}

void kaMatchThreeGameBoard::update(float dt) {
    // Carries out a shuffle that was asked for while the board was busy.
    if (reshufflePending_ && atRestForShuffle()) reshuffle();
    switch (state_) {
    case kDroppingIn:
        if (allItemsIdle()) state_ = kAtRest;
        break;
    case kRemoval:
        if (!clearSetReady()) break;
        // The cleared items have to be gone before gravity runs, as it fills only tiles that hold
        // none.
        removeClearedItems();
        applyGravity();
        state_ = kRefilling;
        break;
    case kRefilling:
        if (!allItemsIdle()) break;
        state_ = kAtRest;
        // When the game holds the board for its help no search is made here; the game calls
        // findMatches() itself once the help is closed.
        if (host_ && !host_->showSecondHelp()) {
            // Raised before the search, because reportRun() passes it on with each run.
            ++cascade_;
            findMatches();
        }
        // Goes ahead only if the search found nothing; otherwise the state is already removal and
        // the shuffle keeps waiting.
        if (reshufflePending_ && atRestForShuffle()) reshuffle();
        break;
    case kFinalClearing:
        finalStep_ = 0;
        startFinalClearing();
        // Leaves this state at once, so the clearing is started a single time.
        state_ = kFinalVanishing;
        break;
    case kFinalVanishing:
        if (!allItemsGone()) break;
        fadeBackgroundTiles();
        stateTimer_ = 0.0f;
        stateLimit_ = kBackgroundFadeSeconds;
        state_ = kFinalFade;
        break;
    case kFinalFade:
        // Times the background images' fade by the same duration they were given, without asking
        // the images.
        stateTimer_ += dt;
        if (stateTimer_ >= stateLimit_) state_ = kFinished;
        break;
    default: break;
    }
}

}  // namespace lum
