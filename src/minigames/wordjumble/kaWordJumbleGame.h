#pragma once
// The word jumble: a phrase of the level laid out as letter tiles, one line
// per word, its letters jumbled inside each word. The player picks a tile and
// then another of the same word; the two fly to each other's place, and once
// the exchange lands every tile showing the right letter locks. The game is
// won when every tile is locked.
//
// States: 0 idle, 1 waiting for the first tile, 2 a tile selected, 3 solved
// (the host hears of it at the next update, and the state goes back to 0).
//
// The tiles are children of the level's tile area, which owns them; the game
// keeps them in phrase order and forgets each one that goes. The jumble is
// bounded: a letter that no place left in its word can show wrong keeps its
// place. Presses are ignored while an exchange flies. A game with nothing to
// play (no phrase, no letters, no tile area, picture or tile texture) ends at
// once instead of waiting for ever.
#include <string>
#include <utility>
#include <vector>

#include "application/kaNodeKinds.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaClock;
class kaScore;
class kaWordJumbleGameHost;
class kaWordJumbleGameTile;
class kaWordJumbleGameTiles;
class xuiImage;
class xuiSFX;

class kaWordJumbleGame : public xuiContainer {
public:
    enum State : int { kIdle = 0, kWaitingForFirst = 1, kFirstSelected = 2, kSolved = 3 };
    static constexpr float kExchangeSpeed = 0.5f;
    static constexpr int kLineGap = 10;
    // Draws for one letter of the jumble before it is put on a wrong place directly.
    static constexpr int kMaxJumbleDraws = 64;

    kaWordJumbleGame() : xuiContainer(kKindWordJumbleGame) {}
    ~kaWordJumbleGame() override;
    kaWordJumbleGame(const kaWordJumbleGame&) = delete;

    bool isKindOf(int kind) const override {
        return kind == kKindWordJumbleGame || kind == kNodeContainer || kind == kNodeControl;
    }

    void setHost(kaWordJumbleGameHost* host) { host_ = host; }
    // The level's root, set by whoever loads the level; set back to null
    // before the level goes.
    void setLevelRoot(kaWordJumbleGameTiles* root) { levelRoot_ = root; }
    kaWordJumbleGameTiles* getLevelRoot() const { return levelRoot_; }
    // Read from the document; the game plays no sound and does not score.
    void setFoundSound(xuiSFX* sound) { foundSound_ = sound; }
    xuiSFX* getFoundSound() const { return foundSound_; }
    void setClickedSound(xuiSFX* sound) { clickedSound_ = sound; }
    xuiSFX* getClickedSound() const { return clickedSound_; }
    void setClock(kaClock* clock) { clock_ = clock; }
    kaClock* getClock() const { return clock_; }
    void setScorekeeper(kaScore* score) { scorekeeper_ = score; }
    kaScore* getScorekeeper() const { return scorekeeper_; }

    // Picks a phrase of the level, lays out and jumbles its tiles; the
    // picture is "wordjumble_" + the scene name. Nothing without a level root.
    void start(const std::wstring& sceneName);
    // The tiles leave the tile area and are deleted.
    void clear();

    // Never consumes.
    bool handleEvent(const InputEvent& event) override;
    void update(float dt) override;
    // The first tile and other fly to each other's place.
    void swapTiles(kaWordJumbleGameTile* other);
    // Once per exchange: locks every tile on its own letter.
    void checkTiles();
    // A tile that goes away.
    void forgetTile(kaWordJumbleGameTile* tile);

    int getState() const { return state_; }
    const std::wstring& getPhrase() const { return phrase_; }
    const std::vector<kaWordJumbleGameTile*>& getTiles() const { return tiles_; }
    kaWordJumbleGameTile* getFirst() const { return first_; }
    kaWordJumbleGameTile* getSecond() const { return second_; }
    xuiImage* getPicture() const { return picture_; }

private:
    void showPicture(const std::wstring& sceneName);
    bool pickPhrase();
    void makeTiles(xuiContainer& area);
    bool layOut();
    void jumble();
    void jumbleWord(size_t first, size_t end);
    void exchangePlaces(kaWordJumbleGameTile* a, kaWordJumbleGameTile* b);
    bool showsOwnLetter(const kaWordJumbleGameTile* tile) const;
    bool showsOwnLetterAt(const kaWordJumbleGameTile* tile, int position) const;
    // (first, end) of each word's run of tiles, in phrase order.
    std::vector<std::pair<size_t, size_t>> wordRanges() const;
    // The unlocked tile under a point of the screen.
    kaWordJumbleGameTile* tileAt(Point screen) const;
    void hover(Point screen);
    void press(Point screen);

    kaWordJumbleGameHost* host_ = nullptr;
    kaWordJumbleGameTiles* levelRoot_ = nullptr;
    kaWordJumbleGameTile* first_ = nullptr;
    kaWordJumbleGameTile* second_ = nullptr;
    std::vector<kaWordJumbleGameTile*> tiles_;
    xuiSFX* foundSound_ = nullptr;
    xuiSFX* clickedSound_ = nullptr;
    kaClock* clock_ = nullptr;
    kaScore* scorekeeper_ = nullptr;
    xuiImage* picture_ = nullptr;
    int state_ = kIdle;
    float pictureAlpha_ = 1.0f;
    std::wstring phrase_;
};

}  // namespace lum
