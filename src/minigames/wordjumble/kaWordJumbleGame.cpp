/*
 * Runs a letter puzzle from phrase to win. start picks a phrase, makes its tiles, lays them out
 * and jumbles each word; presses then exchange tiles, and checkTiles locks those whose place shows
 * their letter. tiles_ stays in phrase order throughout: an exchange changes the rectangles and
 * current positions of two tiles, not their order in the list. A set second_ means an exchange is
 * in flight and holds back presses until checkTiles clears it. update reports kSolved as a win,
 * including when start found nothing to play.
 */
#include "minigames/wordjumble/kaWordJumbleGame.h"

#include <algorithm>
#include <memory>

#include "base/Random.h"
#include "controls/xuiImage.h"
#include "minigames/kaMiniGamePicture.h"
#include "minigames/wordjumble/kaWordJumbleGameHost.h"
#include "minigames/wordjumble/kaWordJumbleGamePhrase.h"
#include "minigames/wordjumble/kaWordJumbleGameTile.h"
#include "minigames/wordjumble/kaWordJumbleGameTiles.h"
#include "render/xuiTexture.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum {

namespace {

// Only these become tiles; everything else (digits, accented letters,
// spaces, marks) separates words.
bool isTileLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

}  // namespace

kaWordJumbleGame::~kaWordJumbleGame() {
    // The tile area keeps its tiles; they just lose their game.
    for (kaWordJumbleGameTile* tile : tiles_) tile->setGame(nullptr);
}

void kaWordJumbleGame::clear() {
    std::vector<kaWordJumbleGameTile*> tiles;
    // The list is emptied before any tile is deleted, so a forgetTile call during the deletion
    // could not disturb the loop below.
    tiles.swap(tiles_);
    first_ = nullptr;
    second_ = nullptr;
    for (kaWordJumbleGameTile* tile : tiles) {
        tile->setGame(nullptr);
        takeFromParent(tile);  // deleted here
    }
}

void kaWordJumbleGame::forgetTile(kaWordJumbleGameTile* tile) {
    tiles_.erase(std::remove(tiles_.begin(), tiles_.end(), tile), tiles_.end());
    if (first_ == tile) first_ = nullptr;
    if (second_ == tile) second_ = nullptr;
}

// --- Start ---

void kaWordJumbleGame::start(const std::wstring& sceneName) {
    if (levelRoot_ == nullptr) return;
    clear();
    showPicture(sceneName);
    // Whatever leaves nothing to play ends the game rather than waiting for ever.
    state_ = kSolved;
    if (!pickPhrase() || picture_ == nullptr) return;
    auto* area = dynamic_cast<xuiContainer*>(findNode(L"tiles", kNodeContainer, levelRoot_));
    if (area == nullptr) return;
    makeTiles(*area);
    if (!layOut()) {
        // makeTiles has already filled the area, so a failed layout has to take the tiles out
        // again; state_ stays kSolved.
        clear();
        return;
    }
    jumble();
    state_ = kWaitingForFirst;
}

void kaWordJumbleGame::showPicture(const std::wstring& sceneName) {
    // A null result makes start stop before any tile is made, and handleEvent ignore input.
    picture_ = swapMiniGamePicture(getChild(0), L"wordjumble_" + sceneName, picture_, pictureAlpha_);
}

bool kaWordJumbleGame::pickPhrase() {
    phrase_.clear();
    auto* phrases = dynamic_cast<xuiContainer*>(findNode(L"phrases", kNodeContainer, levelRoot_));
    if (phrases == nullptr || phrases->getChildCount() == 0) return false;
    // The empty case is ruled out above, as a modulus by zero is undefined. A drawn child that is
    // not a phrase fails the pick; there is no second draw.
    auto* chosen = dynamic_cast<kaWordJumbleGamePhrase*>(phrases->getChild(gameRandom() % phrases->getChildCount()));
    if (chosen == nullptr) return false;
    phrase_ = chosen->getPhrase();
    return true;
}

void kaWordJumbleGame::makeTiles(xuiContainer& area) {
    int word = 0;
    for (size_t i = 0; i < phrase_.size(); ++i) {
        const wchar_t c = phrase_[i];
        if (!isTileLetter(c)) {
            // Each separator raises the number, so "A - B" gives words 0 and 3. The gaps do no
            // harm, because word numbers are only compared for equality.
            ++word;
            continue;
        }
        auto tile = std::make_unique<kaWordJumbleGameTile>();
        tile->setGame(this);
        tile->setLetter(c);
        tile->setFont(levelRoot_->getFont1());
        tile->setTextures(levelRoot_->getNormalTexture(), levelRoot_->getSelectedTexture(),
                          levelRoot_->getLockedTexture());
        tile->setWord(word);
        // Positions index the phrase with its separators counted: the tiles of "AN OX" get 0, 1, 3
        // and 4. showsOwnLetterAt needs this to look letters up in phrase_.
        tile->setHomePosition(static_cast<int>(i));
        tile->setCurrentPosition(static_cast<int>(i));
        tile->show();
        tiles_.push_back(area.addChild(std::move(tile)));
    }
}

std::vector<std::pair<size_t, size_t>> kaWordJumbleGame::wordRanges() const {
    // Equal word numbers are neighbours because tiles_ is in phrase order. "AN OX" gives (0, 2)
    // and (2, 4): indices into tiles_, not phrase positions, with end one past the last tile.
    std::vector<std::pair<size_t, size_t>> ranges;
    for (size_t first = 0; first < tiles_.size();) {
        size_t end = first + 1;
        while (end < tiles_.size() && tiles_[end]->getWord() == tiles_[first]->getWord()) ++end;
        ranges.emplace_back(first, end);
        first = end;
    }
    return ranges;
}

// One line per word, each centred, the block centred on the picture.
bool kaWordJumbleGame::layOut() {
    const xuiTexture* normal = levelRoot_->getNormalTexture();
    if (tiles_.empty() || normal == nullptr || normal->getWidth() <= 0 || normal->getHeight() <= 0) return false;
    const int w = normal->getWidth();
    const int h = normal->getHeight();
    const Rect picture = picture_->getRect(false);
    const std::vector<std::pair<size_t, size_t>> words = wordRanges();
    const int step = h + kLineGap;
    const int lastOffset = static_cast<int>(words.size() - 1) * step;
    // The last line has no gap below it, so the block is lastOffset + h high. With h = 40, two
    // words and a picture 400 high at y = 50, step is 50, the block 90, and top (400 - 90) / 2 +
    // 50 = 205.
    const int top = static_cast<int>((picture.h - (lastOffset + h)) * 0.5f + static_cast<float>(picture.y));
    for (size_t line = 0; line < words.size(); ++line) {
        const auto [first, end] = words[line];
        const int lineWidth = static_cast<int>(end - first) * w;
        const int left = static_cast<int>((picture.w - lineWidth) * 0.5f + static_cast<float>(picture.x));
        for (size_t i = first; i < end; ++i)
            tiles_[i]->setRect(left + static_cast<int>(i - first) * w, top + static_cast<int>(line) * step, w, h, true);
    }
    return true;
}

// --- The jumble ---

bool kaWordJumbleGame::showsOwnLetterAt(const kaWordJumbleGameTile* tile, int position) const {
    // Letters are compared, not home positions, so either of two equal letters may fill the place.
    // Capitals and small letters count as different.
    return position >= 0 && static_cast<size_t>(position) < phrase_.size() && phrase_[position] == tile->getLetter();
}

bool kaWordJumbleGame::showsOwnLetter(const kaWordJumbleGameTile* tile) const {
    return showsOwnLetterAt(tile, tile->getCurrentPosition());
}

// The immediate exchange used by the jumble, where swapTiles lets the tiles fly. Each tile keeps
// its own size.
void kaWordJumbleGame::exchangePlaces(kaWordJumbleGameTile* a, kaWordJumbleGameTile* b) {
    const Rect ra = a->getRect(false);
    const Rect rb = b->getRect(false);
    a->setRect(rb.x, rb.y, ra.w, ra.h, true);
    b->setRect(ra.x, ra.y, rb.w, rb.h, true);
    const int position = a->getCurrentPosition();
    a->setCurrentPosition(b->getCurrentPosition());
    b->setCurrentPosition(position);
}

void kaWordJumbleGame::jumble() {
    for (const auto& [first, end] : wordRanges()) jumbleWord(first, end);
}

// Each letter but the last of the word is exchanged with a later one, again
// and again, until it stands on a place that shows another letter. A letter
// for which no place left is wrong keeps its place; one still right after
// kMaxJumbleDraws draws goes straight to the first wrong place.
void kaWordJumbleGame::jumbleWord(size_t first, size_t end) {
    // Partners come only from after i, so a letter already dealt with is not moved again in later
    // rounds. In "AB" the single round exchanges both letters, and each then stands wrong.
    for (size_t i = first; i + 1 < end; ++i) {
        kaWordJumbleGameTile* tile = tiles_[i];
        const auto wrongFor = [&](const kaWordJumbleGameTile* other) {
            return !showsOwnLetterAt(tile, other->getCurrentPosition());
        };
        if (std::none_of(tiles_.begin() + i, tiles_.begin() + end, wrongFor)) continue;
        const int span = static_cast<int>(end - i);
        int draws = 0;
        do {
            // A k of 0 would exchange the tile with itself, so it is drawn again. draws runs on
            // across all exchanges of this letter, which bounds both loops together.
            int k = 0;
            while (k == 0 && draws++ < kMaxJumbleDraws) k = gameRandom() % span;
            if (k == 0) break;
            exchangePlaces(tile, tiles_[i + k]);
        } while (showsOwnLetter(tile));
        // The exchanges only permute the places held from i to end, so the wrong place found above
        // is still among them. This tile stands on a right one, so a later tile holds it and
        // find_if cannot come back empty.
        if (showsOwnLetter(tile))
            exchangePlaces(tile, *std::find_if(tiles_.begin() + i + 1, tiles_.begin() + end, wrongFor));
    }
}

// --- Play ---

bool kaWordJumbleGame::handleEvent(const InputEvent& event) {
    if (picture_ == nullptr) return false;
    if (event.type == kInputMouseMotion) {
        const Rect at = toAbsolute(Rect{event.motion.x, event.motion.y, 0, 0});
        // Hovering changes looks only before a first tile is chosen; later motion leaves the
        // selection's look alone.
        if (state_ == kWaitingForFirst) hover(Point{at.x, at.y});
    } else if (event.type == kInputButtonDown && event.button.button == 1) {
        const Rect at = toAbsolute(Rect{event.button.x, event.button.y, 0, 0});
        press(Point{at.x, at.y});
    }
    return false;
}

kaWordJumbleGameTile* kaWordJumbleGame::tileAt(Point screen) const {
    for (kaWordJumbleGameTile* tile : tiles_)
        if (!tile->isLocked() && tile->getRect(true).contains(screen.x, screen.y)) return tile;
    return nullptr;
}

void kaWordJumbleGame::hover(Point screen) {
    for (kaWordJumbleGameTile* tile : tiles_) {
        if (tile == first_ || tile->isLocked()) continue;
        tile->setLook(tile->getRect(true).contains(screen.x, screen.y) ? kaWordJumbleGameTile::kLookSelected
                                                                       : kaWordJumbleGameTile::kLookNormal);
    }
}

void kaWordJumbleGame::press(Point screen) {
    // Presses wait until the exchange in flight has landed.
    if (second_ != nullptr) return;
    kaWordJumbleGameTile* clicked = tileAt(screen);
    if (clicked == nullptr) return;
    if (state_ == kWaitingForFirst) {
        first_ = clicked;
        clicked->setLook(kaWordJumbleGameTile::kLookSelected);
        state_ = kFirstSelected;
        return;
    }
    // A press on the selected tile keeps it selected.
    if (state_ != kFirstSelected || first_ == nullptr || clicked == first_) return;
    first_->setLook(kaWordJumbleGameTile::kLookNormal);
    // A tile of another word is not exchanged; it simply becomes the new selection.
    if (clicked->getWord() == first_->getWord()) swapTiles(clicked);
    first_ = clicked;
    clicked->setLook(kaWordJumbleGameTile::kLookSelected);
}

void kaWordJumbleGame::swapTiles(kaWordJumbleGameTile* other) {
    if (first_ == nullptr || other == nullptr) return;
    second_ = other;
    const Rect a = first_->getRect(false);
    const Rect b = other->getRect(false);
    other->moveTo(a.x, a.y, kExchangeSpeed);
    first_->moveTo(b.x, b.y, kExchangeSpeed);
    // Positions change at once while the rectangles are still on their way, so checkTiles judges
    // the places the tiles are flying to.
    const int position = first_->getCurrentPosition();
    first_->setCurrentPosition(other->getCurrentPosition());
    other->setCurrentPosition(position);
}

void kaWordJumbleGame::checkTiles() {
    if (first_ == nullptr || second_ == nullptr || !first_->isMoving() || !second_->isMoving()) return;
    bool allLocked = true;
    // The whole list is checked, not just the exchanged pair, so a letter the jumble had to leave
    // in place is locked here too.
    for (kaWordJumbleGameTile* tile : tiles_) {
        if (!tile->isLocked() && showsOwnLetter(tile)) tile->lock();
        allLocked = allLocked && tile->isLocked();
    }
    first_ = nullptr;
    second_ = nullptr;
    state_ = allLocked ? kSolved : kWaitingForFirst;
}

void kaWordJumbleGame::update(float) {
    // Without a host the solved state is kept, and the win is reported at the first update after
    // one is set.
    if (state_ != kSolved || host_ == nullptr) return;
    // Idle before the host hears of it: the host may start the next game at once.
    state_ = kIdle;
    host_->onWordJumbleWon();
}

}  // namespace lum
