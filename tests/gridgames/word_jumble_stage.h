#pragma once
// A word jumble level loaded through the game's element factory: the game
// with its picture "wordjumble_attic" (400 x 200 at 100, 100), the level root
// with 20 x 20 tile textures (red normal, green selected, blue locked), its
// phrases and its tile area, all in one document, played by mouse events
// through the real event traversal and 40 ms frames of the real passes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../players/player_widget_stage.h"
#include "minigames/wordjumble/kaWordJumbleGame.h"
#include "minigames/wordjumble/kaWordJumbleGameHost.h"
#include "minigames/wordjumble/kaWordJumbleGameTile.h"
#include "minigames/wordjumble/kaWordJumbleGameTiles.h"

namespace lum::gridgames_test {

constexpr int kTile = 20;
constexpr uint32_t kNormalRgb = 0xFF0000;
constexpr uint32_t kSelectedRgb = 0x00FF00;
constexpr uint32_t kLockedRgb = 0x0000FF;

// What a level document holds; each part can be left out or replaced.
struct Level {
    std::vector<std::string> phrases = {"AB CD"};
    bool phrasesContainer = true;
    bool tileArea = true;
    std::string normal = "normal";  // the id the level root names as its normal texture
    std::string picture = "wordjumble_attic";
    std::string extraPhrases;  // more children of "phrases", written after the phrases
};

inline Level phrasesLevel(std::vector<std::string> phrases) {
    Level level;
    level.phrases = std::move(phrases);
    return level;
}

class WordJumbleStage : public players_test::PlayerWidgetStage, public kaWordJumbleGameHost {
protected:
    void onWordJumbleWon() override { ++wins; }

    void openLevel(const Level& level = Level()) {
        // A level opened again replaces the last one, and its archive.
        game = nullptr;
        root = nullptr;
        doc.reset();
        archive_.reset();
        write("gfx/normal.png", testing_support::solidPng(kTile, kTile, 0xFF000000 | kNormalRgb));
        write("gfx/selected.png", testing_support::solidPng(kTile, kTile, 0xFF000000 | kSelectedRgb));
        write("gfx/locked.png", testing_support::solidPng(kTile, kTile, 0xFF000000 | kLockedRgb));
        write("gfx/picture.png", testing_support::solidPng(400, 200, 0xFF202020));
        std::string phrases;
        for (const std::string& phrase : level.phrases)
            phrases += "<ka:wordjumblegamephrase phrase=\"" + phrase + "\"/>";
        phrases += level.extraPhrases;
        open(
            "<xui><group><texture id=\"strip\" uri=\"gfx/font.png\"/><font id=\"f\" tex=\"strip\"/>"
            "<font id=\"f2\" tex=\"strip\"/><texture id=\"normal\" uri=\"gfx/normal.png\"/>"
            "<texture id=\"selected\" uri=\"gfx/selected.png\"/><texture id=\"locked\" uri=\"gfx/locked.png\"/>"
            "<texture id=\"pic\" uri=\"gfx/picture.png\"/></group>"
            "<container id=\"page\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">"
            "<ka:clock id=\"clock\" font=\"f\"/>"
            "<ka:wordjumblegame id=\"game\" x=\"0\" y=\"0\" w=\"800\" h=\"600\" clock=\"clock\" scorekeeper=\"f\">"
            "<container id=\"pictures\" x=\"0\" y=\"0\" w=\"800\" h=\"600\"><image id=\"" +
            level.picture +
            "\" tex=\"pic\" x=\"100\" y=\"100\" w=\"400\" h=\"200\"/></container></ka:wordjumblegame>"
            "<ka:wordjumblegametiles id=\"level\" x=\"0\" y=\"0\" w=\"800\" h=\"600\" font1=\"f\" font2=\"f2\""
            " normal=\"" +
            level.normal + "\" selected=\"selected\" locked=\"locked\" text=\"kept\">" +
            (level.phrasesContainer ? "<container id=\"phrases\">" + phrases + "</container>" : "") +
            (level.tileArea ? "<container id=\"tiles\" x=\"0\" y=\"0\" w=\"800\" h=\"600\"/>" : "") +
            "</ka:wordjumblegametiles></container></xui>");
        game = find<kaWordJumbleGame>(L"game", kKindWordJumbleGame);
        root = find<kaWordJumbleGameTiles>(L"level", kKindWordJumbleTiles);
        ASSERT_NE(game, nullptr);
        ASSERT_NE(root, nullptr);
        game->setHost(this);
        game->setLevelRoot(root);
    }

    // The phrase as the places show it: each letter replaced by the tile standing there.
    std::wstring shown() const {
        std::wstring text = game->getPhrase();
        for (const kaWordJumbleGameTile* tile : game->getTiles()) text[tile->getCurrentPosition()] = tile->getLetter();
        return text;
    }
    kaWordJumbleGameTile* tile(size_t i) const { return game->getTiles().at(i); }
    // The tile standing on a place of the phrase.
    kaWordJumbleGameTile* tileOn(int position) const {
        for (kaWordJumbleGameTile* t : game->getTiles())
            if (t->getCurrentPosition() == position) return t;
        return nullptr;
    }
    void pressOn(const kaWordJumbleGameTile* t) {
        const Rect r = const_cast<kaWordJumbleGameTile*>(t)->getRect(true);
        press(r.x + r.w / 2, r.y + r.h / 2);
        release(r.x + r.w / 2, r.y + r.h / 2);
    }
    // Frames until no tile moves; false when they still move after 100.
    bool land() {
        for (int i = 0; i < 100; ++i) {
            bool moving = false;
            for (const kaWordJumbleGameTile* t : game->getTiles()) moving = moving || t->isMoving();
            if (!moving) return true;
            frame();
        }
        return false;
    }
    // Places in phrase order of the tiles that are locked.
    std::vector<int> lockedPlaces() const {
        std::vector<int> places;
        for (const kaWordJumbleGameTile* t : game->getTiles())
            if (t->isLocked()) places.push_back(t->getCurrentPosition());
        std::sort(places.begin(), places.end());
        return places;
    }

    kaWordJumbleGame* game = nullptr;
    kaWordJumbleGameTiles* root = nullptr;
    int wins = 0;
};

}  // namespace lum::gridgames_test
