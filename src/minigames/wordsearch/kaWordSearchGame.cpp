/*
 * Runs a word search round from laying out the letter grid to telling the host that it is over.
 * start builds the tiles, places the words and fills the gaps; mouse events then drag a line over
 * the cells, and release checks it against the words still to be found. What may happen next hangs
 * on state_, which update carries through the hint, the end delay, the fade and the report. Tiles
 * and line pieces belong to their containers while the game keeps plain pointers, so clear must
 * run before another start can build a grid.
 */
#include "minigames/wordsearch/kaWordSearchGame.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "base/Random.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "factory/kaCommaList.h"
#include "minigames/kaMiniGamePicture.h"
#include "minigames/wordsearch/kaWordSearchGameHost.h"
#include "minigames/wordsearch/kaWordSearchGameTile.h"
#include "minigames/wordsearch/kaWordSearchGameTiles.h"
#include "render/xuiTexture.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaImage.h"
#include "widgets/kaImageFade.h"

namespace lum {

namespace {

using Cell = kaWordSearchGame::Cell;

// The order of the table matters: adding 4 modulo 8 gives the opposite direction, and even numbers
// are the straight ones.
constexpr int kDirections = 8;
// (column step, row step) clockwise from north; rows grow downwards.
constexpr int kStep[kDirections][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
constexpr wchar_t kFillerLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// A fresh draw in 0..1, both included.
float unit() { return static_cast<float>(gameRandom()) / 32767.0f; }

// An index in 0..count - 1.
int drawIndex(size_t count) {
    // unit can return exactly 1, which would give count itself, hence the cap. With 5 entries, 0.5
    // gives 2 and 1.0 gives 4. A count of 0 would give -1, so callers pass lists that hold
    // something.
    return std::min(static_cast<int>(unit() * static_cast<float>(count)), static_cast<int>(count) - 1);
}

Cell stepped(Cell cell, int d) { return Cell{cell.column + kStep[d][0], cell.row + kStep[d][1]}; }

int sign(int v) { return (v > 0) - (v < 0); }

wchar_t lowered(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Swaps the case of an ASCII letter about half the time; other characters come back unchanged and
// use up no random draw.
wchar_t randomCase(wchar_t c) {
    if (c >= L'a' && c <= L'z') return unit() >= 0.5f ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    if (c >= L'A' && c <= L'Z') return unit() >= 0.5f ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    return c;
}

bool wordShorterThan(const std::wstring& a, const std::wstring& b) { return a.size() < b.size(); }

// A drawn start coordinate: in [from, from + span) for a positive span, from for none.
int drawCoordinate(int from, int span) { return static_cast<int>(unit() * static_cast<float>(span) + from); }

// Where a word of length L may start in direction d, as (column from, column span, row from, row span).
void startRange(int d, int L, int rows, int columns, int range[4]) {
    // Words running west or north need room behind the start, so their range begins at L instead
    // of 0. With L = 4 and 10 columns, an east word draws columns from 0 up to 6 and a west word
    // from 4 up.
    const bool west = d >= 5;
    const bool east = d >= 1 && d <= 3;
    const bool north = d == 0 || d == 1 || d == 7;
    const bool south = d >= 3 && d <= 5;
    // The ranges only steer the draw. The top draw, or a word longer than this side of the grid,
    // can still give a start that does not work, and wordFits turns it down.
    range[0] = west ? L : 0;
    range[1] = west || east ? columns - L : columns;
    range[2] = north ? L : 0;
    range[3] = north || south ? rows - L : rows;
}

// Gives null for a missing child as well as for one of another kind, so callers need a single
// test. The isKindOf check is what justifies the static_cast.
template <class T>
T* childAs(xuiContainer& container, int index, int kind) {
    xuiControl* child = container.getChild(index);
    return child != nullptr && child->isKindOf(kind) ? static_cast<T*>(child) : nullptr;
}

}  // namespace

kaWordSearchGame::~kaWordSearchGame() = default;

void kaWordSearchGame::setSound(int slot, xuiSFX* sound) {
    // Slots outside the array are ignored here and read as null in getSound, so playSound stays
    // silent for them.
    if (slot >= 0 && slot < kSounds) sounds_[slot] = sound;
}

xuiSFX* kaWordSearchGame::getSound(int slot) const { return slot >= 0 && slot < kSounds ? sounds_[slot] : nullptr; }

void kaWordSearchGame::playSound(int slot) {
    if (xuiSFX* sound = getSound(slot)) sound->play();
}

void kaWordSearchGame::clear() {
    // The strokes go while linesContainer_ is still set, because destroyStrokes repaints through
    // it.
    destroyStrokes(foundStrokes_);
    destroyStrokes(currentStrokes_);
    // These lists and placedWords_ point at tiles, so they are emptied before the tiles are
    // deleted.
    markedTiles_.clear();
    hintTiles_.clear();
    currentTile_ = nullptr;
    placedWords_.clear();
    // Goes from the last tile added to the first. A tile without a parent is left alone, since no
    // container holds it.
    for (auto it = tiles_.rbegin(); it != tiles_.rend(); ++it) {
        if ((*it)->getParent() != nullptr) takeFromParent(*it);  // deleted here
    }
    tiles_.clear();
    if (tileContainer_ != nullptr) tileContainer_->invalidateRect(tileContainer_->getRect(false));
    tileContainer_ = nullptr;
    linesContainer_ = nullptr;
    state_ = kIdle;
}

// --- Start ---

void kaWordSearchGame::start(const std::wstring& sceneName) {
    // The grid of an earlier start still stands: it must be cleared first.
    if (levelRoot_ == nullptr || !tiles_.empty()) return;
    // Comes before the tiles are made, as it sets the origin from which they are laid out.
    showPicture(sceneName);
    rows_ = levelRoot_->getRows();
    columns_ = levelRoot_->getColumns();
    const xuiTexture* normal = levelRoot_->getBackground(0);
    // Without a loaded surface the tile size stays 0, which the playable test below catches.
    const bool sized = normal != nullptr && normal->getSurface() != nullptr;
    tileWidth_ = sized ? normal->getWidth() : 0;
    tileHeight_ = sized ? normal->getHeight() : 0;
    tileContainer_ = dynamic_cast<xuiContainer*>(findNode(L"tiles", kNodeContainer, levelRoot_));
    // Nothing to play ends the game rather than waiting for ever.
    if (tileContainer_ == nullptr) {
        state_ = kReporting;
        return;
    }
    // The steps from here build on each other: words need tiles to stand on, and filler may take
    // only the cells that the words left empty.
    makeTiles(*tileContainer_);
    linesContainer_ = dynamic_cast<xuiContainer*>(findNode(L"lines", kNodeContainer, levelRoot_));
    pickWords();
    placeWords();
    fillEmptyCells();
    // Sorted only now, after placing. The labels take the words by index, so this is the order the
    // player reads them in.
    std::sort(words_.begin(), words_.end());
    showLabels();
    hideStrikes();
    // cellOf divides by the tile size, so a size of 0 must not reach kPlaying. A level with no
    // placed word or no tile size goes straight to the end delay and finishes like a won one.
    const bool playable = !placedWords_.empty() && tileWidth_ > 0 && tileHeight_ > 0;
    state_ = playable ? kPlaying : kEndDelay;
    blinkTimer_ = playable ? 0.0f : kEndDelaySeconds;
}

void kaWordSearchGame::showPicture(const std::wstring& sceneName) {
    picture_ = swapMiniGamePicture(getChild(0), L"wordsearch_" + sceneName, picture_, pictureAlpha_);
    // With no picture the origin keeps its former value.
    if (picture_ == nullptr) return;
    const Rect r = picture_->getRect(false);
    originX_ = r.x;
    originY_ = r.y;
}

void kaWordSearchGame::makeTiles(xuiContainer& area) {
    if (rows_ <= 0 || columns_ <= 0) return;
    // Tiles are stored row by row, and tileAt computes its index from that order.
    tiles_.reserve(static_cast<size_t>(rows_) * static_cast<size_t>(columns_));
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            auto tile = std::make_unique<kaWordSearchGameTile>();
            // The product is 0 or 1, or 2 when unit gives exactly 1; the remainder folds that 2
            // back to the first font.
            tile->setFont(static_cast<int>(unit() * 2.0f) % 2 == 0 ? levelRoot_->getFont1() : levelRoot_->getFont2());
            tile->setTextures(*levelRoot_);
            tile->show();
            tile->pickBackground();
            tile->setRect(c * tileWidth_ + originX_, r * tileHeight_ + originY_, tileWidth_, tileHeight_, true);
            // The area owns the tile from here on; tiles_ keeps the plain pointer that addChild
            // returns.
            tiles_.push_back(area.addChild(std::move(tile)));
        }
    }
    area.invalidateRect(area.getRect(false));
}

void kaWordSearchGame::pickWords() {
    // Surplus words are dropped one at a time at random, so a list longer than kMaxWords can give
    // a different choice in each game.
    words_ = splitCommaList(levelRoot_->getText());
    while (words_.size() > kMaxWords) words_.erase(words_.begin() + drawIndex(words_.size()));
}

void kaWordSearchGame::placeWords() {
    // Works on a copy so that words_ keeps its own order. Long words go first, while the grid has
    // the most free cells; the sort is ascending and then reversed.
    std::vector<std::wstring> longestFirst = words_;
    std::stable_sort(longestFirst.begin(), longestFirst.end(), wordShorterThan);
    std::reverse(longestFirst.begin(), longestFirst.end());
    placedWords_.clear();
    size_t letters = 0;
    // A word of n letters is drawn with n - 1 pieces, so the sum of all letters is enough room for
    // every found stroke.
    for (const std::wstring& word : words_) letters += word.size();
    foundStrokes_.reserve(letters);
    if (tiles_.empty()) return;
    const size_t longest = static_cast<size_t>(std::max(rows_, columns_));
    for (const std::wstring& word : longestFirst) {
        // A word must be shorter than the longer side: a grid of 8 rows and 12 columns takes words
        // of up to 11 letters. The others stay unplaced and get no label.
        if (word.size() < longest) placeWordSomewhere(word);
    }
}

// Random positions first; after kRandomAttempts the whole grid is scanned.
void kaWordSearchGame::placeWordSomewhere(const std::wstring& word) {
    const int L = static_cast<int>(word.size());
    int d = 0;
    for (int attempt = 1; attempt < kRandomAttempts; ++attempt) {
        // The cap turns the 8 from a draw of exactly 1 into 7. North and south are then drawn
        // again for words that are not shorter than the column height.
        d = std::min(static_cast<int>(unit() * 8.0f), kDirections - 1);
        while (L >= rows_ && (d == kNorth || d == kSouth)) d = std::min(static_cast<int>(unit() * 8.0f), 7);
        int range[4];
        startRange(d, L, rows_, columns_, range);
        const int column = drawCoordinate(range[0], range[1]);
        const Cell cell{column, drawCoordinate(range[2], range[3])};
        if (wordFits(word, cell, d)) {
            placeWord(word, cell, d);
            return;
        }
    }
    // The scan begins with the direction drawn last and wraps round, so all eight are tried. A
    // word that fits nowhere is left out of placedWords_.
    for (int k = 0; k < kDirections; ++k) {
        const int dir = (d + k) % kDirections;
        for (int row = 0; row < rows_; ++row) {
            for (int column = 0; column < columns_; ++column) {
                if (!wordFits(word, Cell{column, row}, dir)) continue;
                placeWord(word, Cell{column, row}, dir);
                return;
            }
        }
    }
}

bool kaWordSearchGame::insideGrid(Cell cell) const {
    return cell.column >= 0 && cell.column < columns_ && cell.row >= 0 && cell.row < rows_;
}

kaWordSearchGameTile* kaWordSearchGame::tileAt(Cell cell) const {
    if (!insideGrid(cell)) return nullptr;
    // With 10 columns, row 2 and column 3 give index 23.
    const size_t index = static_cast<size_t>(cell.row) * static_cast<size_t>(columns_) + cell.column;
    return index < tiles_.size() ? tiles_[index] : nullptr;
}

// Words may cross where they share a letter, but the comparison is exact, so 'a' does not cross
// 'A'. A letter of 0 marks an empty cell, and running off the grid fails through the null tile.
bool kaWordSearchGame::wordFits(const std::wstring& word, Cell cell, int d) const {
    for (wchar_t letter : word) {
        const kaWordSearchGameTile* tile = tileAt(cell);
        if (tile == nullptr || (tile->getLetter() != 0 && tile->getLetter() != letter)) return false;
        cell = stepped(cell, d);
    }
    return true;
}

// Call it only after wordFits has accepted the same word, cell and direction, because the tiles
// are used without a null check.
void kaWordSearchGame::placeWord(const std::wstring& word, Cell cell, int d) {
    PlacedWord placed;
    placed.direction = d;
    for (wchar_t letter : word) {
        kaWordSearchGameTile* tile = tileAt(cell);
        // The random case goes in as a separate argument because tryAcceptSelection looks words up
        // by getLetter and needs the spelling of the list.
        tile->placeLetter(letter, randomCase(letter));
        placed.tiles.push_back(tile);
        cell = stepped(cell, d);
    }
    // The word is the key, so placing the same word again replaces the earlier entry.
    placedWords_[word] = std::move(placed);
}

wchar_t kaWordSearchGame::drawFillerLetter() const {
    for (;;) {
        // Yields codes 65 to 122, that is 'A' to 'z'. The six codes between 'Z' and 'a' are not in
        // the list and are drawn again; 122 comes up only when unit gives exactly 1.
        const int code = static_cast<int>(unit() * 57.0f + 65.0f);
        if (std::wcschr(kFillerLetters, static_cast<wchar_t>(code)) != nullptr) return static_cast<wchar_t>(code);
    }
}

// Filler letters, then again wherever one starts a path spelling a placed
// word; a cell that keeps doing so after kMaxFillerDraws keeps its letter.
void kaWordSearchGame::fillEmptyCells() {
    // Every gap is filled before any check, since the paths run through neighbouring cells that
    // must already have their letters.
    for (kaWordSearchGameTile* tile : tiles_) {
        if (tile->getLetter() == 0) tile->setFiller(drawFillerLetter());
    }
    if (placedWords_.empty()) return;
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            kaWordSearchGameTile* tile = tileAt(Cell{column, row});
            // Used tiles are passed over, so this pass does not overwrite the letters of placed
            // words.
            if (tile == nullptr || tile->isUsed()) continue;
            // The test looks at paths that begin on this cell, so a new letter here breaks them at
            // their first step.
            for (int draws = 0; draws < kMaxFillerDraws && formsListedWord(Cell{column, row}); ++draws)
                tile->setFiller(drawFillerLetter());
        }
    }
}

bool kaWordSearchGame::formsListedWord(Cell cell) const {
    for (const auto& entry : placedWords_) {
        if (spellsFrom(entry.first, cell)) return true;
    }
    return false;
}

// Whether some path of neighbouring cells from cell (turning at will, cells
// visited again allowed) spells the word, ignoring case. Walked by layers:
// the cells where the word's i-th letter can stand, from those of letter i - 1.
bool kaWordSearchGame::spellsFrom(const std::wstring& word, Cell cell) const {
    if (word.empty()) return true;
    if (!cellLetterIs(cell, word[0])) return false;
    const size_t count = static_cast<size_t>(rows_) * static_cast<size_t>(columns_);
    // One flag per cell keeps the work at letters times cells times eight, however many paths
    // there are.
    std::vector<char> reached(count, 0);
    reached[static_cast<size_t>(cell.row) * columns_ + cell.column] = 1;
    for (size_t i = 1; i < word.size(); ++i) {
        // Each letter starts with empty flags, so cells of the previous letter do not carry over.
        // For "eve", a single v beside the start is enough: the last step returns to the first
        // cell.
        std::vector<char> next(count, 0);
        bool any = false;
        for (int row = 0; row < rows_; ++row) {
            for (int column = 0; column < columns_; ++column) {
                if (reached[static_cast<size_t>(row) * columns_ + column] == 0) continue;
                for (int d = 0; d < kDirections; ++d) {
                    const Cell n = stepped(Cell{column, row}, d);
                    if (!cellLetterIs(n, word[i])) continue;
                    next[static_cast<size_t>(n.row) * columns_ + n.column] = 1;
                    any = true;
                }
            }
        }
        if (!any) return false;
        reached.swap(next);
    }
    return true;
}

bool kaWordSearchGame::cellLetterIs(Cell cell, wchar_t c) const {
    const kaWordSearchGameTile* tile = tileAt(cell);
    // Cells off the grid and empty cells match nothing, so callers may pass neighbours of edge
    // cells unchecked.
    return tile != nullptr && tile->getLetter() != 0 && lowered(tile->getLetter()) == lowered(c);
}

void kaWordSearchGame::showLabels() {
    auto* labels = dynamic_cast<xuiContainer*>(findNode(L"labels", kNodeContainer, this));
    if (labels == nullptr) return;
    const int count = labels->getChildCount();
    for (int i = 0; i < count; ++i) {
        // Everything is hidden first, so labels left from an earlier round disappear even when the
        // next test gives up.
        if (auto* label = childAs<xuiLabel>(*labels, i, kNodeLabel)) label->hide();
    }
    // It is all or nothing: 12 words with 10 label slots show no list.
    if (words_.size() > static_cast<size_t>(count)) return;
    for (size_t i = 0; i < words_.size(); ++i) {
        auto* label = childAs<xuiLabel>(*labels, static_cast<int>(i), kNodeLabel);
        // A word that found no place leaves its slot hidden instead of moving the later words up.
        if (label == nullptr || placedWords_.count(words_[i]) == 0) continue;
        label->show();
        label->assignCaption(words_[i]);
        label->setTextAlpha(1.0f);
        label->invalidateRect(label->getRect(false));
    }
}

// These strike images lie over the word list, in the container "strokes"; the lines drawn over the
// grid live in "lines".
void kaWordSearchGame::hideStrikes() {
    auto* strokes = dynamic_cast<xuiContainer*>(findNode(L"strokes", kNodeContainer, this));
    if (strokes == nullptr) return;
    for (int i = 0; i < strokes->getChildCount(); ++i) {
        if (auto* strike = childAs<kaImage>(*strokes, i, kKindGameImage)) strike->hide();
    }
}

// --- Input ---

bool kaWordSearchGame::insideGridArea(int x, int y) const {
    // The right and bottom edges are outside. With a tile size of 0 nothing is inside, which also
    // keeps the divisions in cellOf from being reached.
    return x >= originX_ && x < originX_ + columns_ * tileWidth_ && y >= originY_ && y < originY_ + rows_ * tileHeight_;
}

Cell kaWordSearchGame::cellOf(int x, int y) const {
    // With an origin of 50 and tiles 32 wide, x = 130 gives column 80 / 32 = 2.
    return Cell{std::clamp((x - originX_) / tileWidth_, 0, columns_ - 1),
                std::clamp((y - originY_) / tileHeight_, 0, rows_ - 1)};
}

// Leaving out the current tile lets drag ignore movement that has not reached another tile.
kaWordSearchGameTile* kaWordSearchGame::tileContaining(int x, int y, const kaWordSearchGameTile* except) const {
    for (kaWordSearchGameTile* tile : tiles_)
        if (tile != except && tile->getRect(true).contains(x, y)) return tile;
    return nullptr;
}

bool kaWordSearchGame::handleEvent(const InputEvent& event) {
    if (event.type == kInputButtonDown && event.button.button == 1) {
        // The grid tests work in absolute coordinates, so the event position is converted first.
        const Rect at = toAbsolute(Rect{event.button.x, event.button.y, 0, 0});
        return state_ == kPlaying && insideGridArea(at.x, at.y) && press(at.x, at.y);
    }
    if (event.type == kInputMouseMotion) {
        const Rect at = toAbsolute(Rect{event.motion.x, event.motion.y, 0, 0});
        // Outside the grid a drag changes nothing, so the last selection stands until the pointer
        // returns or the button is released.
        return state_ == kDragging && event.motion.state == 1 && insideGridArea(at.x, at.y) && drag(at.x, at.y);
    }
    // Letting go counts wherever the pointer is, so a drag cannot stay open after leaving the
    // grid.
    if (event.type == kInputButtonUp && event.button.button == 1 && state_ == kDragging) release();
    return false;
}

bool kaWordSearchGame::press(int x, int y) {
    kaWordSearchGameTile* tile = tileContaining(x, y, nullptr);
    if (tile == nullptr) return false;
    currentTile_ = tile;
    // Both ends start on the same cell, so a click without a drag spells no word.
    selectionStart_ = selectionEnd_ = cellOf(x, y);
    state_ = kDragging;
    markedTiles_.clear();
    // A locked tile can begin a selection, as words may cross, but it keeps its look and is not
    // recorded for unmarking.
    if (tile->getLook() == kaWordSearchGameTile::kLookNormal) {
        tile->setLook(kaWordSearchGameTile::kLookSelected);
        markedTiles_.push_back(tile);
    }
    return true;
}

bool kaWordSearchGame::drag(int x, int y) {
    kaWordSearchGameTile* tile = tileContaining(x, y, currentTile_);
    if (tile == nullptr) return false;
    // The old marks and pieces go before the new line is worked out, since the selection can
    // shrink or turn as well as grow.
    unmarkSelection();
    destroyStrokes(currentStrokes_);
    currentTile_ = tile;
    selectionEnd_ = cellOf(x, y);
    // The end comes first, so the result is the direction from the start towards the end.
    const int d = directionBetween(selectionEnd_, selectionStart_);
    if (d < kOffLine) {
        drawSelection(selectionStart_, selectionEnd_, d);
        playSound(kClickedSound);
    }
    // Back on the start cell, that one tile is marked again. Off any straight line or diagonal
    // nothing is marked, not even the start.
    if (d != kOffLine) markSelection(selectionStart_, selectionEnd_);
    invalidateGrid();
    return true;
}

void kaWordSearchGame::release() {
    state_ = kPlaying;
    // The word is tried as dragged and then from the other end, so the player may select it
    // backwards. A drag in direction 1 is tried the second time as 5.
    const int d = directionBetween(selectionEnd_, selectionStart_);
    if (d < kOffLine && (tryAcceptSelection(selectionStart_, selectionEnd_, d) ||
                         tryAcceptSelection(selectionEnd_, selectionStart_, (d + 4) % kDirections))) {
        // The accepted pieces move to the found list, and the current list must be emptied, or
        // destroyStrokes below would delete them.
        foundStrokes_.insert(foundStrokes_.end(), currentStrokes_.begin(), currentStrokes_.end());
        currentStrokes_.clear();
        if (placedWords_.empty()) {
            state_ = kEndDelay;
            blinkTimer_ = kEndDelaySeconds;
        }
    }
    // Also runs after a success: accepted tiles are locked by then, and unmarking passes over
    // locked ones.
    unmarkSelection();
    destroyStrokes(currentStrokes_);
}

// Gives the direction from b to a. For a at column 5, row 2 and b at column 3, row 4, the
// differences are 2 and -2, which is direction 1, up and to the right.
int kaWordSearchGame::directionBetween(Cell a, Cell b) {
    const int dx = a.column - b.column;
    const int dy = a.row - b.row;
    if (dx == 0 && dy == 0) return kSameCell;
    if (dx == 0) return dy < 0 ? kNorth : kSouth;
    if (dy == 0) return dx > 0 ? kEast : kWest;
    if (std::abs(dx) != std::abs(dy)) return kOffLine;
    if (dx > 0) return dy < 0 ? 1 : 3;
    return dy > 0 ? 5 : 7;
}

std::vector<Cell> kaWordSearchGame::lineCells(Cell from, Cell to) const {
    const int dx = to.column - from.column;
    const int dy = to.row - from.row;
    // Both ends are included, so one cell gives a list of one. The cells run true only for
    // straight lines and exact diagonals; callers rule out kOffLine first.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    std::vector<Cell> cells;
    cells.reserve(static_cast<size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) cells.push_back(Cell{from.column + i * sign(dx), from.row + i * sign(dy)});
    return cells;
}

void kaWordSearchGame::drawSelection(Cell start, Cell end, int d) {
    if (linesContainer_ == nullptr) return;
    const bool straight = d % 2 == 0;
    // A line looks the same from both ends, so opposite directions share a texture, such as 1 and
    // 5.
    const int strokeKind = straight ? (d == kNorth || d == kSouth ? kaWordSearchGameTiles::kStrokeNS
                                                                  : kaWordSearchGameTiles::kStrokeWE)
                                    : (d == 1 || d == 5 ? kaWordSearchGameTiles::kStrokeSW
                                                        : kaWordSearchGameTiles::kStrokeSE);
    xuiTexture* texture = levelRoot_->getStroke(strokeKind);
    // The straight pieces share the north-south texture's size.
    const xuiTexture* sizing = straight ? levelRoot_->getStroke(kaWordSearchGameTiles::kStrokeNS) : texture;
    const int w = sizing != nullptr ? sizing->getWidth() : 0;
    const int h = sizing != nullptr ? sizing->getHeight() : 0;
    // Moves each piece half a tile towards the next cell. For tiles 32 wide, direction 2 shifts it
    // 16 to the right and not at all down.
    const float halfW = tileWidth_ * 0.5f * static_cast<float>(kStep[d][0]);
    const float halfH = tileHeight_ * 0.5f * static_cast<float>(kStep[d][1]);
    const int nudge = straight ? 0 : 2;
    std::vector<Cell> cells = lineCells(start, end);
    // A piece leads from one cell to the next, so the last cell starts none: four cells get three
    // pieces.
    cells.pop_back();
    for (const Cell& cell : cells) {
        if (tileAt(cell) == nullptr) continue;
        const float x = static_cast<float>(cell.column * tileWidth_ + originX_);
        const float y = static_cast<float>(cell.row * tileHeight_ + originY_);
        auto piece = std::make_unique<xuiImage>();
        piece->setTexture(texture);
        piece->setRect(static_cast<int>(x + halfW) - nudge, static_cast<int>(y + halfH) - nudge, w, h, true);
        piece->show();
        // The container owns the piece; currentStrokes_ only remembers it for later removal.
        currentStrokes_.push_back(linesContainer_->addChild(std::move(piece)));
    }
    linesContainer_->invalidateRect(linesContainer_->getRect(false));
}

void kaWordSearchGame::markSelection(Cell start, Cell end) {
    for (const Cell& cell : lineCells(start, end)) {
        kaWordSearchGameTile* tile = tileAt(cell);
        // Tiles already locked by a found word are skipped, so unmarking cannot reset them.
        if (tile == nullptr || tile->getLook() != kaWordSearchGameTile::kLookNormal) continue;
        tile->setLook(kaWordSearchGameTile::kLookSelected);
        markedTiles_.push_back(tile);
    }
}

void kaWordSearchGame::unmarkSelection() {
    for (kaWordSearchGameTile* tile : markedTiles_) {
        // The look is tested again because a tile may have been locked since it was marked.
        if (tile->getLook() == kaWordSearchGameTile::kLookSelected) tile->setLook(kaWordSearchGameTile::kLookNormal);
    }
    markedTiles_.clear();
}

void kaWordSearchGame::destroyStrokes(std::vector<xuiImage*>& strokes) {
    for (xuiImage* piece : strokes) {
        if (piece->getParent() != nullptr) takeFromParent(piece);  // deleted here
    }
    // The pieces are deleted by now, so the list must not keep their addresses.
    strokes.clear();
    if (linesContainer_ != nullptr && linesContainer_->getChildCount() > 0)
        linesContainer_->invalidateRect(linesContainer_->getRect(false));
}

bool kaWordSearchGame::tryAcceptSelection(Cell from, Cell to, int d) {
    if (!insideGrid(from) || !insideGrid(to)) return false;
    std::wstring letters;
    std::vector<kaWordSearchGameTile*> tiles;
    for (const Cell& cell : lineCells(from, to)) {
        kaWordSearchGameTile* tile = tileAt(cell);
        if (tile == nullptr) return false;
        letters += tile->getLetter();
        tiles.push_back(tile);
    }
    const auto found = placedWords_.find(letters);
    // Spelling alone is not enough: the same letters elsewhere in the grid, by chance, are refused
    // unless the direction and the very tiles match the placement.
    if (found == placedWords_.end() || found->second.direction != d || found->second.tiles != tiles) return false;
    for (kaWordSearchGameTile* tile : markedTiles_) {
        if (tile->getLook() == kaWordSearchGameTile::kLookSelected) tile->setLook(kaWordSearchGameTile::kLookLocked);
    }
    if (scorekeeper_ != nullptr) {
        // The score appears at the middle of the word's last letter, whichever end the player
        // started from.
        const Rect last = tiles.back()->getRect(false);
        scorekeeper_->scoreWordFound(static_cast<int>(last.x + last.w * 0.5f),
                                     static_cast<int>(last.y + last.h * 0.5f));
    }
    playSound(kFoundSound);
    strikeLabel(letters);
    // Taking the word out stops it from being found or hinted again, and release ends the game
    // once none is left.
    placedWords_.erase(found);
    return true;
}

void kaWordSearchGame::strikeLabel(const std::wstring& word) {
    auto* labels = dynamic_cast<xuiContainer*>(findNode(L"labels", kNodeContainer, this));
    auto* strokes = dynamic_cast<xuiContainer*>(findNode(L"strokes", kNodeContainer, this));
    if (labels == nullptr || strokes == nullptr) return;
    for (int i = 0; i < labels->getChildCount(); ++i) {
        auto* label = childAs<xuiLabel>(*labels, i, kNodeLabel);
        if (label == nullptr || label->getCaption() != word) continue;
        // Strike i belongs to label i, so both containers must list their children in the same
        // order.
        if (auto* strike = childAs<kaImage>(*strokes, i, kKindGameImage)) {
            strike->setAlpha(1.0f);
            strike->show();
            strike->startValueTween(0.0f, 1.0f, 1.0f);
        }
        return;
    }
}

// --- Hint and frames ---

void kaWordSearchGame::showHint() {
    // Needs kPlaying, so a hint cannot start during a drag. While it runs, presses are refused for
    // the same reason.
    if (state_ != kPlaying || placedWords_.empty()) return;
    auto entry = placedWords_.begin();
    std::advance(entry, drawIndex(placedWords_.size()));
    hintTiles_ = entry->second.tiles;
    blinkTimer_ = kBlinkSeconds;
    hintTimer_ = kHintSeconds;
    state_ = kHinting;
}

// Only unlocked tiles blink: a tile the hinted word shares with a found one stays locked.
void kaWordSearchGame::blinkHint(float dt) {
    blinkTimer_ -= dt;
    // The timer restarts from the full interval, so a long frame causes one change of look and not
    // several.
    if (blinkTimer_ <= 0.0f) {
        blinkTimer_ = kBlinkSeconds;
        for (kaWordSearchGameTile* tile : hintTiles_) {
            if (tile->getLook() == kaWordSearchGameTile::kLookNormal)
                tile->setLook(kaWordSearchGameTile::kLookSelected);
            else if (tile->getLook() == kaWordSearchGameTile::kLookSelected)
                tile->setLook(kaWordSearchGameTile::kLookNormal);
        }
    }
    hintTimer_ -= dt;
    if (hintTimer_ > 0.0f) return;
    // The hint may run out while the tiles are lit, so they are put back to normal here.
    for (kaWordSearchGameTile* tile : hintTiles_) {
        if (tile->getLook() == kaWordSearchGameTile::kLookSelected) tile->setLook(kaWordSearchGameTile::kLookNormal);
    }
    hintTiles_.clear();
    state_ = kPlaying;
}

void kaWordSearchGame::update(float dt) {
    switch (state_) {
    case kHinting: blinkHint(dt); break;
    case kEndDelay:
        // The hint and the end delay share blinkTimer_; they are separate states, so they do not
        // disturb each other.
        blinkTimer_ -= dt;
        if (blinkTimer_ > 0.0f) break;
        blinkTimer_ = 0.0f;
        state_ = kFadingOut;
        finish();
        break;
    case kFadingOut:
        // Waits for the tiles alone, not for the line pieces. With no tiles at all the test holds
        // at once.
        if (std::all_of(tiles_.begin(), tiles_.end(),
                        [](const kaWordSearchGameTile* t) { return t->getAlpha() <= 0.0f; }))
            state_ = kReporting;
        break;
    case kReporting:
        // Without a host the state stays as it is and the report is tried again on each update.
        if (host_ == nullptr) break;
        // Idle before the host hears of it: the host may start the next game at once.
        state_ = kIdle;
        host_->onWordSearchWon();
        break;
    default: break;
    }
}

void kaWordSearchGame::finish() {
    for (kaWordSearchGameTile* tile : tiles_) {
        // Each tile draws its own delay of 0 to 0.25 and a second value of 0.25 to 1, so the grid
        // goes out unevenly.
        const float delay = unit() * 0.25f;
        tile->fadeOut(delay, unit() * 0.75f + 0.25f);
    }
    for (xuiImage* piece : foundStrokes_) fadeImageTo(*piece, 0.0f, 0.5f);
}

void kaWordSearchGame::invalidateGrid() {
    if (tileContainer_ != nullptr) tileContainer_->invalidateRect(tileContainer_->getRect(false));
}

}  // namespace lum
