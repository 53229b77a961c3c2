/*
 * Plays the board as a state machine: start links the nodes, fills tiles and targets and begins
 * the drop-in, and update moves the state on as fades and slides settle. A click is taken only in
 * the play state and goes through tileAt, tryMatch and moveItemToTarget; update then hides the
 * matched item, shifts its column and refills the top tile. The list of shown items and the links
 * between tiles and items steer both the choice of new items and the waiting, so they have to
 * change together. The board has to be set before start.
 */
#include "minigames/matchone/kaMatchOneGame.h"

#include <algorithm>

#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "base/Numbers.h"
#include "base/Random.h"
#include "controls/xuiImage.h"
#include "minigames/kaBoardGameHost.h"
#include "minigames/matchone/kaMatchOneGameBoard.h"
#include "minigames/matchone/kaMatchOneGameItem.h"
#include "minigames/matchone/kaMatchOneGameTile.h"
#include "render/xuiTexture.h"
#include "scenes/kaEyeSpyAnimation.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum {

namespace {

constexpr float kDropInSeconds = 0.5f;
constexpr float kDropInSpread = 0.25f;
constexpr float kMatchFadeSeconds = 0.5f;
constexpr float kShiftSeconds = 0.1f;
constexpr float kRefillFadeSeconds = 0.25f;
constexpr float kNoMatchInSeconds = 0.5f;
constexpr float kNoMatchOutSeconds = 0.2f;
constexpr float kFinishItemSeconds = 1.0f;
constexpr float kFinishOverlaySeconds = 1.25f;
constexpr float kFinishOverlayAlpha = 0.95f;
// Tiles left locked at which the targets stop offering wildcards.
constexpr int kFewTilesLeft = 3;
// An item stands this far below its tile's top; the unlock effect sits this
// far left of and above the tile.
constexpr int kItemDrop = 2;
constexpr int kEffectLeft = 23;
constexpr int kEffectUp = 26;

// truncate(n * u) mod n with a fresh unit value; n > 0.
size_t randomIndex(size_t n) { return static_cast<size_t>(static_cast<float>(n) * randomUnit()) % n; }

template <class T>
void shuffle(std::vector<T>& list) {
    // Written as i + 1 < size because size() - 1 would wrap around on an empty list.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        // Picks from i to the end, i included: with 5 entries and i = 2 the offset is 0 to 2, so j
        // is 2 to 4. Places before i are final.
        const size_t j = i + static_cast<size_t>(gameRandom()) % (list.size() - i);
        std::swap(list[i], list[j]);
    }
}

// Children of a container of one class, in child order.
template <class T>
std::vector<T*> childrenOf(const xuiContainer* container) {
    std::vector<T*> out;
    // A container that wasn't found counts as an empty one, so callers can loop without a test of
    // their own.
    if (container == nullptr) return out;
    for (int i = 0; i < container->getChildCount(); ++i) {
        if (auto* child = dynamic_cast<T*>(container->getChild(i))) out.push_back(child);
    }
    return out;
}

// Places a control so that its top-left corner lands on a screen point.
void placeAt(xuiControl* node, int screenX, int screenY, int w, int h) {
    const Rect local = node->getRect(false);
    const Rect screen = node->getRect(true);
    // The difference between the two rects is the parent's offset: with local x 10 and screen x
    // 110 it is 100, so screen point 300 becomes local 200.
    node->setRect(screenX - (screen.x - local.x), screenY - (screen.y - local.y), w, h, false);
}

// At rest, or never getting there: an item that isn't updated (hidden, as one
// shown on two tiles of a board with too few items can be) holds nothing up.
bool settled(const kaMatchOneGameItem* item) {
    return item == nullptr || item->isIdle() || !item->hasFlags(kNodeUpdate);
}

void fadeImage(xuiImage* image, float target, float seconds) {
    image->setFadeTarget(target);
    image->setFadeDuration(seconds);
    // Clears the progress and delay of an earlier fade, so the new one counts its seconds from
    // now.
    image->setFadeElapsed(0.0f);
    image->setFadeDelay(0.0f);
}

}  // namespace

// --- Groups ---

void kaMatchOneGame::aaMatchOneGameGroup::shuffle() { lum::shuffle(items_); }

kaMatchOneGameItem* kaMatchOneGame::aaMatchOneGameGroup::next() {
    if (items_.empty()) return nullptr;
    // Each item comes once per round: with three items the fourth call shuffles and starts over,
    // so the last item of one round can also open the next.
    if (cursor_ >= items_.size()) {
        cursor_ = 0;
        shuffle();
    }
    return items_[cursor_++];
}

// --- The game ---

kaMatchOneGame::kaMatchOneGame() : xuiContainer(kKindMatchOneGame) {}

kaMatchOneGame::~kaMatchOneGame() {
    // The copies on the targets draw from the private textures: they go first.
    clearTargets();
    removeClones();
}

void kaMatchOneGame::start(const std::wstring& levelName) {
    // A second start on the same board begins from a clean page.
    clear();
    // Runs ahead of the board test, so the page's picture changes even when no board is set.
    showOverlay(levelName);
    if (board_ == nullptr) return;
    backgroundOverlay_ = static_cast<xuiControl*>(findNode(L"background_overlay", kNodeFrame, board_));
    tiles_ = static_cast<xuiContainer*>(findNode(L"tiles", kNodeContainer, board_));
    items_ = static_cast<xuiContainer*>(findNode(L"items", kNodeContainer, board_));
    unlocked_ = 0;
    for (kaMatchOneGameTile* tile : childrenOf<kaMatchOneGameTile>(tiles_)) prepareTile(tile);
    // Must precede fillBoard, which takes a hidden item as free and needs all of them hidden
    // first, and fillTargets, which looks up the texture copies by name.
    makeTextures();
    makeGroups();
    fillBoard();
    for (kaMatchOneGameItem* item : childrenOf<kaMatchOneGameItem>(items_)) {
        if (item->isWildcard()) wildcards_.push_back(item);
    }
    targetCursor_ = 0;
    // Targets take candidates in list order from cursor 0; without this shuffle they would follow
    // the order of the tiles.
    lum::shuffle(shown_);
    xuiNode* first = getChild(0);
    targets_ = static_cast<xuiContainer*>(findNode(L"matchtiles", kNodeContainer, first));
    fillTargets();
    noMatch_ = static_cast<xuiImage*>(findNode(L"image_matchone_nomatch", kNodeImage, board_));
    if (noMatch_ != nullptr) {
        // Shown but fully transparent, so a miss only has to move it and fade it in.
        noMatch_->show();
        noMatch_->setAlpha(0.0f);
    }
    // Without the no-match picture a miss simply shows nothing.
    startDropIn();
    tileAnimation_ = static_cast<kaEyeSpyAnimation*>(findNode(L"tileanim", kKindEyeSpyAnimation, first));
    // The unlock effects are copies of this node and the win waits for them to finish, so a single
    // pass is set before one is made.
    if (tileAnimation_ != nullptr) tileAnimation_->setPlayCount(1);
    elapsed_ = 0.0f;
}

void kaMatchOneGame::showOverlay(const std::wstring& levelName) {
    if (overlay_ != nullptr) {
        // finish fades the overlay to 0.95; its own alpha goes back here, or the next start would
        // read the faded value as its own.
        overlay_->setAlpha(overlayAlpha_);
        overlay_->hide();
    }
    overlay_ = static_cast<xuiImage*>(findNode(L"matchone_" + levelName, kNodeImage, getChild(0)));
    // With no overlay the game still runs, but handleEvent then ignores clicks.
    if (overlay_ == nullptr) return;
    overlayAlpha_ = overlay_->getAlpha();
    overlay_->setFadeTarget(overlayAlpha_);
    overlay_->setFadeDuration(0.0f);
    overlay_->show();
}

void kaMatchOneGame::prepareTile(kaMatchOneGameTile* tile) {
    xuiTexture* normal = board_->getNormalTexture();
    tile->setFaces(normal, board_->getUnlockedTexture());
    tile->setState(kaMatchOneGameTile::kLocked);
    tile->setItem(nullptr);
    tile->show();
    const Rect r = tile->getRect(false);
    if (normal != nullptr) tile->setRect(r.x, r.y, normal->getWidth(), normal->getHeight(), false);
    tile->setAlpha(1.0f);
}

void kaMatchOneGame::makeTextures() {
    for (kaMatchOneGameItem* item : childrenOf<kaMatchOneGameItem>(items_)) {
        // An item of an earlier start may still stand on a tile.
        item->hide();
        item->setTile(nullptr);
        item->setState(kaMatchOneGameItem::kIdle);
        // Keyed by name, so items that share a name share one copy, made from the last of them.
        textures_[item->getName()] = std::make_unique<kaPixelCopy>(item->getTexture());
    }
}

void kaMatchOneGame::makeGroups() {
    aaMatchOneGameGroup* current = nullptr;
    for (kaMatchOneGameItem* item : childrenOf<kaMatchOneGameItem>(items_)) {
        if (item->isWildcard()) continue;
        // A group is a run of neighbours with the same number: 1, 1, 2, 1 gives three groups, not
        // two. Wildcards are skipped above, so they neither end a run nor get onto the board.
        if (current == nullptr || current->getGroup() != item->getGroup()) {
            groups_.push_back(std::make_unique<aaMatchOneGameGroup>(item->getGroup()));
            current = groups_.back().get();
        }
        current->add(item);
    }
    for (auto& group : groups_) group->shuffle();
    lum::shuffle(groups_);
}

void kaMatchOneGame::fillBoard() {
    groupCursor_ = 0;
    for (kaMatchOneGameTile* tile : childrenOf<kaMatchOneGameTile>(tiles_)) {
        if (kaMatchOneGameItem* item = nextBoardItem()) putItemOnTile(item, tile);
    }
}

void kaMatchOneGame::fillTargets() {
    // childrenOf returns a separate list, which matters here: showOnTarget adds item copies to
    // this same container during the loop.
    for (kaMatchOneGameTile* target : childrenOf<kaMatchOneGameTile>(targets_)) {
        prepareTile(target);
        if (kaMatchOneGameItem* item = nextTargetItem()) showOnTarget(target, item);
    }
}

void kaMatchOneGame::startDropIn() {
    state_ = kDropIn;
    for (kaMatchOneGameItem* item : shown_) {
        if (item->isWildcard()) continue;
        item->setAlpha(0.0f);
        item->startFadeIn(kDropInSeconds, randomUnit() * kDropInSpread);
    }
}

// --- Choosing items ---

kaMatchOneGameItem* kaMatchOneGame::drawBoardItem() {
    if (groups_.empty()) return nullptr;
    aaMatchOneGameGroup* group;
    // A grouped board picks a random group for each draw, so one group may come up repeatedly;
    // otherwise the groups take turns, one item each.
    if (board_->isGrouped()) {
        group = groups_[randomIndex(groups_.size())].get();
    } else {
        if (groupCursor_ >= groups_.size()) groupCursor_ = 0;
        group = groups_[groupCursor_++].get();
    }
    return group->next();
}

kaMatchOneGameItem* kaMatchOneGame::nextBoardItem() {
    kaMatchOneGameItem* item = nullptr;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        item = drawBoardItem();
        // Hidden means free: putItemOnTile shows the item it places and a finished match hides it
        // again. Null comes only from a board without groups, where more draws wouldn't help.
        if (item == nullptr || !item->isShown()) return item;
    }
    // Too few items for the board: the first one not shown, else the last draw.
    for (auto& group : groups_) {
        for (kaMatchOneGameItem* candidate : group->getItems()) {
            if (!candidate->isShown()) return candidate;
        }
    }
    // Every item is already on the board, so this one will stand on two tiles, and its own tile
    // link will name the later one.
    return item;
}

std::vector<kaMatchOneGameItem*> kaMatchOneGame::targetCandidates() {
    std::vector<kaMatchOneGameItem*> candidates;
    std::vector<kaMatchOneGameItem*> onUnlocked;
    for (kaMatchOneGameItem* item : shown_) {
        const bool unlocked = item->getTile() != nullptr && item->getTile()->isUnlocked();
        if (item->isWildcard() || !unlocked) {
            candidates.push_back(item);
        } else {
            onUnlocked.push_back(item);
        }
    }
    // Items on locked tiles come first because matching them makes progress. With 20 tiles and 17
    // unlocked, 3 remain, so one random item from an unlocked tile joins the list to give the
    // targets more choice.
    const int remaining = static_cast<int>(childrenOf<kaMatchOneGameTile>(tiles_).size()) - unlocked_;
    if (remaining <= kFewTilesLeft && !onUnlocked.empty()) {
        candidates.push_back(onUnlocked[randomIndex(onUnlocked.size())]);
    }
    return candidates;
}

kaMatchOneGameItem* kaMatchOneGame::drawTargetItem(const std::vector<kaMatchOneGameItem*>& candidates) {
    // The cursor carries over between calls while the list may have become shorter, hence the test
    // before use. The list must not be empty; nextTargetItem checks that.
    if (targetCursor_ >= candidates.size()) targetCursor_ = 0;
    kaMatchOneGameItem* result = candidates[targetCursor_++];
    const int remaining = static_cast<int>(childrenOf<kaMatchOneGameTile>(tiles_).size()) - unlocked_;
    // A wildcard replaces the candidate after the cursor has moved on, so that candidate is passed
    // over until the cursor comes round again.
    if (randomUnit() <= board_->getWildcardChance() && remaining > kFewTilesLeft && !wildcards_.empty()) {
        result = wildcards_[randomIndex(wildcards_.size())];
    }
    return result;
}

bool kaMatchOneGame::fitsTargets(const kaMatchOneGameItem* item) const {
    for (kaMatchOneGameTile* target : childrenOf<kaMatchOneGameTile>(targets_)) {
        const kaMatchOneGameItem* shown = target->getItem();
        if (shown == nullptr) continue;
        // Names are compared because targets hold copies, whose pointers never equal a board
        // item's. A target being refilled still carries its old name, so it is steered to a
        // different item.
        if (shown->getName() == item->getName()) return false;
        if (item->isWildcard() && shown->isWildcard()) return false;
    }
    return true;
}

kaMatchOneGameItem* kaMatchOneGame::nextTargetItem() {
    kaMatchOneGameItem* result = nullptr;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        // Built anew for each draw, since the item added from the unlocked tiles is a fresh random
        // pick each time.
        const std::vector<kaMatchOneGameItem*> candidates = targetCandidates();
        if (candidates.empty()) return nullptr;
        result = drawTargetItem(candidates);
        if (fitsTargets(result)) return result;
    }
    // Too few candidates for the targets: any shown item that fits, else the
    // last draw (two targets then show the same item).
    for (kaMatchOneGameItem* item : shown_) {
        if (fitsTargets(item)) return item;
    }
    return result;
}

void kaMatchOneGame::putItemOnTile(kaMatchOneGameItem* item, kaMatchOneGameTile* tile) {
    item->show();
    const Rect r = tile->getRect(true);
    placeAt(item, r.x, r.y + kItemDrop, item->getFrameWidth(), item->getFrameHeight());
    // Both directions are needed: clicks and shifts go from tile to item, targetCandidates from
    // item to tile.
    tile->setItem(item);
    item->setTile(tile);
    shown_.push_back(item);
}

void kaMatchOneGame::showOnTarget(kaMatchOneGameTile* target, kaMatchOneGameItem* item) {
    auto copy = std::make_unique<kaMatchOneGameItem>(*item);
    // Matching, refilling and the texture lookup all go by name, so the copy must carry the
    // item's.
    copy->setName(item->getName());
    auto texture = textures_.find(item->getName());
    if (texture != textures_.end()) copy->setTexture(texture->second->texture());
    copy->setCurrentFrame(0);
    copy->setFrameElapsed(0.0f);
    copy->setState(kaMatchOneGameItem::kIdle);
    kaMatchOneGameItem* raw = targets_->addChild(std::move(copy));
    raw->show();
    raw->setAlpha(1.0f);
    const Rect r = target->getRect(true);
    placeAt(raw, r.x, r.y, raw->getFrameWidth(), raw->getFrameHeight());
    target->setItem(raw);
}

void kaMatchOneGame::refillTarget(kaMatchOneGameTile* target) {
    kaMatchOneGameItem* shown = target->getItem();
    // Chosen before the rename below, so that the old name still counts as taken. The existing
    // copy is then changed in place and the target's link stays as it is.
    kaMatchOneGameItem* next = nextTargetItem();
    if (shown == nullptr || next == nullptr) return;
    shown->setName(next->getName());
    auto texture = textures_.find(next->getName());
    shown->setTexture(texture != textures_.end() ? texture->second->texture() : nullptr);
    // tryMatch and fitsTargets read this flag from the copy, so it has to follow the new item.
    shown->setWildcard(next->isWildcard());
    shown->setCurrentFrame(0);
    shown->setFrameElapsed(0.0f);
    shown->setAlpha(1.0f);
}

// --- Input and matching ---

kaMatchOneGameTile* kaMatchOneGame::tileAt(int x, int y) const {
    const std::vector<kaMatchOneGameTile*> tiles = childrenOf<kaMatchOneGameTile>(tiles_);
    // The topmost tile only: one click plays one tile even where boxes overlap.
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        const Rect r = (*it)->getRect(true);
        // A tile with its corner at (100, 200) takes clicks in a box of 52 by 52 that starts at
        // (104, 205).
        if (Rect{r.x + kClickLeft, r.y + kClickTop, kClickSize, kClickSize}.contains(x, y)) return *it;
    }
    return nullptr;
}

bool kaMatchOneGame::handleEvent(const InputEvent& event) {
    if (state_ != kPlay || event.type != kInputButtonDown || event.button.button != 1) return false;
    if (overlay_ == nullptr) return false;
    // The event is in the coordinates of this node's container.
    const Rect local = getRect(false);
    const Rect screen = getRect(true);
    // The offset of the parent is added to reach screen coordinates: local x 10, screen x 50 and
    // event x 60 give 100.
    const int x = event.button.x + (screen.x - local.x);
    const int y = event.button.y + (screen.y - local.y);
    if (!overlay_->getRect(true).contains(x, y)) return false;
    if (kaMatchOneGameTile* tile = tileAt(x, y)) {
        playSound(kSoundClicked);
        tryMatch(tile);
    }
    return false;
}

void kaMatchOneGame::tryMatch(kaMatchOneGameTile* tile) {
    const kaMatchOneGameItem* item = tile->getItem();
    if (item == nullptr) return;
    const std::vector<kaMatchOneGameTile*> targets = childrenOf<kaMatchOneGameTile>(targets_);
    kaMatchOneGameTile* found = nullptr;
    for (kaMatchOneGameTile* target : targets) {
        if (target->getItem() != nullptr && target->getItem()->getName() == item->getName()) {
            found = target;
            break;
        }
    }
    // Wildcards are tried only after all exact names, so one isn't used up while another target
    // shows the item itself.
    for (auto it = targets.begin(); found == nullptr && it != targets.end(); ++it) {
        if ((*it)->getItem() != nullptr && (*it)->getItem()->isWildcard()) found = *it;
    }
    const Rect at = tile->getRect(true);
    if (found != nullptr) {
        playSound(kSoundFound);
        moveItemToTarget(tile, found);
        if (scorekeeper_ != nullptr) scorekeeper_->scoreMatchOneMatch(at.x, at.y);
        return;
    }
    if (noMatch_ == nullptr) return;
    const Rect size = noMatch_->getRect(false);
    placeAt(noMatch_, at.x, at.y, size.w, size.h);
    fadeImage(noMatch_, 1.0f, kNoMatchInSeconds);
    // Blocks clicks until update sees the picture at full alpha.
    state_ = kNoMatchShown;
    if (scorekeeper_ != nullptr) scorekeeper_->scoreMatchOneMiss(at.x, at.y);
}

void kaMatchOneGame::moveItemToTarget(kaMatchOneGameTile* tile, kaMatchOneGameTile* target) {
    matchedTile_ = tile;
    targetTile_ = target;
    state_ = kMatchedFading;
    // An unlocked tile can be matched again, but it counts once; allBoardTilesUnlocked compares
    // for equality and would fail if the count ran past the number of tiles.
    if (!tile->isUnlocked()) {
        playUnlockEffect(tile);
        tile->setState(kaMatchOneGameTile::kUnlocked);
        ++unlocked_;
    }
    fadingItem_ = tile->getItem();
    fadingItem_->setAlpha(1.0f);
    fadingItem_->startFadeOut(kMatchFadeSeconds, 0.0f);
    // Comes last because the choice of the next target reads the tile state and unlocked_ set
    // above; the matched item no longer counts as locked.
    refillTarget(target);
}

void kaMatchOneGame::playUnlockEffect(kaMatchOneGameTile* tile) {
    if (tileAnimation_ == nullptr) return;
    auto* parent = dynamic_cast<xuiContainer*>(tileAnimation_->getParent());
    if (parent == nullptr) return;
    auto copy = std::make_unique<kaEyeSpyAnimation>(*tileAnimation_);
    // The win waits on this flag in removeFinishedClones, so the copy has to begin unfinished.
    copy->setFinished(false);
    kaEyeSpyAnimation* clone = parent->addChild(std::move(copy));
    const Rect at = tile->getRect(true);
    const Rect size = clone->getRect(false);
    placeAt(clone, at.x - kEffectLeft, at.y - kEffectUp, size.w, size.h);
    // The template is hidden; its copy plays.
    clone->show();
    // Only a plain pointer; the parent holds the clone, which stays there after playing until the
    // win or clear removes it.
    clones_.push_back(clone);
}

void kaMatchOneGame::shiftColumn(kaMatchOneGameTile* tile) {
    // 1. The tile and those above it, from the tile up to the top.
    column_.clear();
    const Rect at = tile->getRect(false);
    const std::vector<kaMatchOneGameTile*> tiles = childrenOf<kaMatchOneGameTile>(tiles_);
    // Nothing sorts by y: going backwards yields tile-to-top order only if the tiles of a column
    // are children from top to bottom.
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        const Rect r = (*it)->getRect(false);
        if (r.x == at.x && r.y <= at.y) column_.push_back(*it);
    }
    if (column_.empty()) return;
    // 2. The top of the column gets the new item later.
    matchedTile_ = column_.back();
    // 3. Each item moves one place toward the tile.
    for (size_t i = column_.size() - 1; i > 0; --i) {
        // With three tiles, index 0 is the matched one and 2 the top: the item of 2 moves to 1,
        // then that of 1 to 0. The matched item itself has no move.
        if (kaMatchOneGameItem* item = column_[i]->getItem()) item->moveTo(column_[i - 1], kShiftSeconds);
    }
    // 4. And the links follow.
    for (size_t i = 0; i + 1 < column_.size(); ++i) {
        kaMatchOneGameItem* item = column_[i + 1]->getItem();
        // Going up from the matched tile, each link is read before it is replaced. The top tile
        // keeps its old link, shared with the tile below, until refillTopTile gives it a new item.
        column_[i]->setItem(item);
        if (item != nullptr) item->setTile(column_[i]);
    }
}

bool kaMatchOneGame::isColumnSettled() const {
    for (auto it = column_.rbegin(); it != column_.rend(); ++it) {
        if (!settled((*it)->getItem())) return false;
    }
    return true;
}

void kaMatchOneGame::refillTopTile(kaMatchOneGameTile* tile) {
    // The item just matched is hidden by now and so can be drawn again at once.
    kaMatchOneGameItem* item = nextBoardItem();
    if (item == nullptr) return;
    putItemOnTile(item, tile);
    item->setAlpha(0.0f);
    item->startFadeIn(kRefillFadeSeconds, 0.0f);
}

// --- Frames ---

bool kaMatchOneGame::removeFinishedClones() {
    while (!clones_.empty()) {
        kaEyeSpyAnimation* clone = clones_.back();
        // One clone still playing ends the pass; update asks again next frame, and those already
        // removed stay gone.
        if (!clone->isFinished()) return false;
        clones_.pop_back();
        if (auto* parent = dynamic_cast<xuiContainer*>(clone->getParent())) parent->removeChild(clone);
    }
    return true;
}

bool kaMatchOneGame::allBoardTilesUnlocked() const {
    return static_cast<int>(childrenOf<kaMatchOneGameTile>(tiles_).size()) == unlocked_;
}

bool kaMatchOneGame::allShownItemsIdle() const { return std::all_of(shown_.begin(), shown_.end(), settled); }

void kaMatchOneGame::finish() {
    for (kaMatchOneGameItem* item : shown_) fadeImage(item, 0.0f, kFinishItemSeconds);
    for (kaMatchOneGameTile* tile : childrenOf<kaMatchOneGameTile>(tiles_)) tile->setFlagBits(kNodeRender, false);
    if (backgroundOverlay_ != nullptr) backgroundOverlay_->hide();
    if (overlay_ != nullptr) fadeImage(overlay_, kFinishOverlayAlpha, kFinishOverlaySeconds);
    elapsed_ = 0.0f;
    // Counted from the reset above; 1.5 seconds outlast the item fade of 1.0 and the overlay fade
    // of 1.25, so both are over when the host is told.
    winDelay_ = kWinDelay;
    state_ = kWon;
}

void kaMatchOneGame::update(float dt) {
    elapsed_ += dt;
    switch (state_) {
    case kDropIn:
        if (allShownItemsIdle()) state_ = kPlay;
        break;
    case kPlay:
        // matchedTile_ is null until the first match, which keeps a board without tiles, where 0
        // equals 0, from winning at once.
        if (matchedTile_ != nullptr && settled(matchedTile_->getItem()) && allBoardTilesUnlocked()) {
            finish();
        }
        break;
    case kNoMatchShown:
        if (noMatch_ == nullptr) {
            state_ = kPlay;
        } else if (noMatch_->getAlpha() >= 1.0f) {
            fadeImage(noMatch_, 0.0f, kNoMatchOutSeconds);
            // Play resumes as the picture begins to fade out, not when it is gone.
            state_ = kPlay;
        }
        break;
    case kMatchedFading:
        if (!settled(fadingItem_)) break;
        state_ = kColumnShifting;
        if (fadingItem_ != nullptr) {
            // Removed from the list before it is hidden and the column moves, so later target
            // choices and the final fade leave it out.
            forgetShown(fadingItem_);
            fadingItem_->hide();
        }
        shiftColumn(matchedTile_);
        break;
    case kColumnShifting:
        // The last unlock ends the game without waiting for the slide, and the top tile gets no
        // new item.
        if (allBoardTilesUnlocked()) {
            finish();
        } else if (settled(matchedTile_->getItem()) && isColumnSettled()) {
            // Clicks are accepted again while the new item is still fading in.
            state_ = kPlay;
            refillTopTile(matchedTile_);
        }
        break;
    case kWon:
        if (elapsed_ < winDelay_) break;
        winDelay_ = 0.0f;
        if (removeFinishedClones() && host_ != nullptr) {
            // Set before the call: if the host starts the game again from inside it, the new state
            // isn't overwritten afterwards.
            state_ = kIdle;
            host_->onBoardGameWon();
        }
        break;
    default: break;
    }
}

void kaMatchOneGame::setPaused(bool paused) {
    for (kaMatchOneGameItem* item : shown_) {
        // Only drawing is switched; state, timers and fades are left as they are, so pausing
        // doesn't stop update here.
        if (!item->isWildcard()) item->setFlagBits(kNodeRender, !paused);
    }
    for (kaMatchOneGameTile* target : childrenOf<kaMatchOneGameTile>(targets_)) {
        if (target->getItem() != nullptr) target->getItem()->setFlagBits(kNodeRender, !paused);
    }
}

void kaMatchOneGame::playSound(int index) {
    // A sound that was not set is skipped. The index isn't checked and must be one of the two
    // Sound values.
    if (sounds_[index] != nullptr) sounds_[index]->play();
}

void kaMatchOneGame::forgetShown(kaMatchOneGameItem* item) {
    // Takes out all entries of the item, since one placed on two tiles is listed twice.
    shown_.erase(std::remove(shown_.begin(), shown_.end(), item), shown_.end());
}

// --- Clearing ---

void kaMatchOneGame::removeClones() {
    for (kaEyeSpyAnimation* clone : clones_) {
        // Unlike removeFinishedClones, this takes clones away even in mid-play.
        if (auto* parent = dynamic_cast<xuiContainer*>(clone->getParent())) parent->removeChild(clone);
    }
    clones_.clear();
}

void kaMatchOneGame::clearTargets() {
    if (targets_ == nullptr) return;
    // Backwards, because removing a child moves the later ones down and a forward loop would skip
    // some.
    for (int i = targets_->getChildCount() - 1; i >= 0; --i) {
        xuiControl* child = targets_->getChild(i);
        if (auto* target = dynamic_cast<kaMatchOneGameTile*>(child)) {
            target->setItem(nullptr);
        } else if (dynamic_cast<kaMatchOneGameItem*>(child) != nullptr) {
            targets_->removeChild(child);
        }
    }
}

void kaMatchOneGame::clear() {
    removeClones();
    clearTargets();
    // Only after clearTargets, since the removed copies drew from these textures. overlay_ is kept
    // on purpose: it belongs to the page, and showOverlay needs it to restore its alpha.
    textures_.clear();
    groups_.clear();
    shown_.clear();
    wildcards_.clear();
    column_.clear();
    // Everything below points into the board, which the application deletes.
    targets_ = nullptr;
    tiles_ = nullptr;
    items_ = nullptr;
    noMatch_ = nullptr;
    backgroundOverlay_ = nullptr;
    tileAnimation_ = nullptr;
    fadingItem_ = nullptr;
    matchedTile_ = nullptr;
    targetTile_ = nullptr;
    unlocked_ = 0;
    state_ = kIdle;
}

}  // namespace lum
