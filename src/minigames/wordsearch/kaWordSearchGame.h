#pragma once
// The word search: up to ten words of the level laid in straight lines, in
// any of eight directions, over a grid of letter tiles and hidden among
// random letters. The player drags from a word's first letter to its last
// (or back); a line over exactly a placed word's own cells locks them, keeps
// its stroke and strikes the word in the list. Once every placed word is
// found the tiles fade out and the host hears of the win.
//
// States: 0 idle, 1 playing, 2 dragging, 3 hint blinking, 4 end delay,
// 5 tiles fading out, 7 reporting the win.
//
// The grid container owns the tiles and the lines container the strokes;
// the game keeps pointers to both until clear. A grid with nothing to find
// (no word placed, no grid) ends at once. A second start without clear is
// refused. The filler guard follows paths of neighbouring cells by layers,
// so its cost grows with the word's length, not exponentially.
#include <map>
#include <string>
#include <vector>

#include "application/kaNodeKinds.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaClock;
class kaScore;
class kaWordSearchGameHost;
class kaWordSearchGameTile;
class kaWordSearchGameTiles;
class xuiImage;
class xuiSFX;

class kaWordSearchGame : public xuiContainer {
public:
    enum State : int {
        kIdle = 0,
        kPlaying = 1,
        kDragging = 2,
        kHinting = 3,
        kEndDelay = 4,
        kFadingOut = 5,
        kReporting = 7,
    };
    enum Sound : int { kFoundSound = 0, kClickedSound = 1, kSounds = 2 };
    // Directions clockwise from north; kOffLine and kSameCell answer directionBetween.
    enum Direction : int { kNorth = 0, kEast = 2, kSouth = 4, kWest = 6, kOffLine = 8, kSameCell = 9 };
    static constexpr int kMaxWords = 10;
    static constexpr int kRandomAttempts = 50000;
    // Filler draws for one cell before its letter is kept as it is.
    static constexpr int kMaxFillerDraws = 256;
    static constexpr float kEndDelaySeconds = 1.5f;
    static constexpr float kBlinkSeconds = 0.25f;
    static constexpr float kHintSeconds = 2.5f;

    struct Cell {
        int column = 0;
        int row = 0;
        bool operator==(const Cell& other) const { return column == other.column && row == other.row; }
    };
    struct PlacedWord {
        int direction = kSameCell;
        std::vector<kaWordSearchGameTile*> tiles;
    };

    kaWordSearchGame() : xuiContainer(kKindWordSearchGame) {}
    ~kaWordSearchGame() override;
    kaWordSearchGame(const kaWordSearchGame&) = delete;

    bool isKindOf(int kind) const override {
        return kind == kKindWordSearchGame || kind == kNodeContainer || kind == kNodeControl;
    }

    void setHost(kaWordSearchGameHost* host) { host_ = host; }
    // The level's root, set by whoever loads the level; set back to null
    // (after clear) before the level goes.
    void setLevelRoot(kaWordSearchGameTiles* root) { levelRoot_ = root; }
    kaWordSearchGameTiles* getLevelRoot() const { return levelRoot_; }
    void setSound(int slot, xuiSFX* sound);
    xuiSFX* getSound(int slot) const;
    void setClock(kaClock* clock) { clock_ = clock; }
    kaClock* getClock() const { return clock_; }
    void setScorekeeper(kaScore* score) { scorekeeper_ = score; }
    kaScore* getScorekeeper() const { return scorekeeper_; }

    // Builds the grid, places the words and fills the rest; the picture is
    // "wordsearch_" + the scene name. Nothing without a level root, or while
    // an earlier start's grid stands.
    void start(const std::wstring& sceneName);
    // The tiles and strokes leave their containers and are deleted.
    void clear();
    // Blinks the tiles of a word still to find.
    void showHint();
    void playSound(int slot);

    // Presses and moves inside the grid are consumed; releases never are.
    bool handleEvent(const InputEvent& event) override;
    void update(float dt) override;

    static int directionBetween(Cell a, Cell b);

    int getState() const { return state_; }
    int getRows() const { return rows_; }
    int getColumns() const { return columns_; }
    Point getOrigin() const { return Point{originX_, originY_}; }
    Point getTileSize() const { return Point{tileWidth_, tileHeight_}; }
    const std::vector<kaWordSearchGameTile*>& getTiles() const { return tiles_; }
    kaWordSearchGameTile* tileAt(Cell cell) const;
    // The words still to find.
    const std::map<std::wstring, PlacedWord>& getPlacedWords() const { return placedWords_; }
    // The word list as the labels show it, placed or not.
    const std::vector<std::wstring>& getWords() const { return words_; }
    const std::vector<kaWordSearchGameTile*>& getHintTiles() const { return hintTiles_; }
    size_t getFoundStrokeCount() const { return foundStrokes_.size(); }
    size_t getCurrentStrokeCount() const { return currentStrokes_.size(); }
    xuiImage* getPicture() const { return picture_; }

private:
    void showPicture(const std::wstring& sceneName);
    void makeTiles(xuiContainer& area);
    void pickWords();
    void placeWords();
    void placeWordSomewhere(const std::wstring& word);
    bool wordFits(const std::wstring& word, Cell cell, int d) const;
    void placeWord(const std::wstring& word, Cell cell, int d);
    void fillEmptyCells();
    wchar_t drawFillerLetter() const;
    bool formsListedWord(Cell cell) const;
    bool spellsFrom(const std::wstring& word, Cell cell) const;
    bool cellLetterIs(Cell cell, wchar_t c) const;
    bool insideGrid(Cell cell) const;
    void showLabels();
    void hideStrikes();

    bool insideGridArea(int x, int y) const;
    Cell cellOf(int x, int y) const;
    kaWordSearchGameTile* tileContaining(int x, int y, const kaWordSearchGameTile* except) const;
    bool press(int x, int y);
    bool drag(int x, int y);
    void release();
    std::vector<Cell> lineCells(Cell from, Cell to) const;
    void drawSelection(Cell start, Cell end, int d);
    void markSelection(Cell start, Cell end);
    void unmarkSelection();
    void destroyStrokes(std::vector<xuiImage*>& strokes);
    bool tryAcceptSelection(Cell from, Cell to, int d);
    void strikeLabel(const std::wstring& word);
    void blinkHint(float dt);
    void finish();
    void invalidateGrid();

    kaWordSearchGameHost* host_ = nullptr;
    xuiContainer* tileContainer_ = nullptr;
    xuiContainer* linesContainer_ = nullptr;
    kaWordSearchGameTiles* levelRoot_ = nullptr;
    kaWordSearchGameTile* currentTile_ = nullptr;
    std::vector<kaWordSearchGameTile*> tiles_;
    std::vector<xuiImage*> currentStrokes_;
    std::vector<xuiImage*> foundStrokes_;
    std::vector<kaWordSearchGameTile*> markedTiles_;
    std::vector<kaWordSearchGameTile*> hintTiles_;
    xuiImage* picture_ = nullptr;
    xuiSFX* sounds_[kSounds] = {};
    kaClock* clock_ = nullptr;
    kaScore* scorekeeper_ = nullptr;
    std::map<std::wstring, PlacedWord> placedWords_;
    std::vector<std::wstring> words_;
    int originX_ = 0;
    int originY_ = 0;
    Cell selectionStart_{0, 0};
    Cell selectionEnd_{-1, -1};
    int state_ = kIdle;
    float hintTimer_ = 0.0f;
    float blinkTimer_ = 0.0f;
    float pictureAlpha_ = 1.0f;
    int rows_ = 0;
    int columns_ = 0;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
};

}  // namespace lum
