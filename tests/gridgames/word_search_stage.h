#pragma once
// A word search level loaded through the game's element factory: the game
// with its picture "wordsearch_attic" (at 100, 100), three labels with their
// strike lines, and the level root with 20 x 20 tile textures, all in one
// document, played by mouse events through the real event traversal and
// 40 ms frames of the real passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../players/player_widget_stage.h"
#include "base/Random.h"
#include "minigames/wordsearch/kaWordSearchGame.h"
#include "minigames/wordsearch/kaWordSearchGameHost.h"
#include "minigames/wordsearch/kaWordSearchGameTile.h"
#include "minigames/wordsearch/kaWordSearchGameTiles.h"

namespace lum::gridgames_test {

constexpr int kWordSearchTile = 20;

// What a level document holds; each part can be left out or replaced.
struct SearchLevel {
    std::string rows = "5";
    std::string columns = "5";
    std::string text = "AB,CD";
    bool backgrounds = true;
    bool tileArea = true;
};

class WordSearchStage : public players_test::PlayerWidgetStage, public kaWordSearchGameHost {
protected:
    void onWordSearchWon() override { ++wins; }

    void openLevel(const SearchLevel& level = SearchLevel()) {
        // A level opened again replaces the last one, and its archive.
        game = nullptr;
        root = nullptr;
        doc.reset();
        archive_.reset();
        write("gfx/normal.png", testing_support::solidPng(kWordSearchTile, kWordSearchTile, 0xFFFF0000));
        write("gfx/selected.png", testing_support::solidPng(kWordSearchTile, kWordSearchTile, 0xFF00FF00));
        write("gfx/locked.png", testing_support::solidPng(kWordSearchTile, kWordSearchTile, 0xFF0000FF));
        write("gfx/stroke.png", testing_support::solidPng(kWordSearchTile, kWordSearchTile, 0xFFFFFF00));
        write("gfx/picture.png", testing_support::solidPng(400, 400, 0xFF202020));
        const std::string backgrounds = level.backgrounds ? " normal01=\"normal\" normal02=\"normal\"" : "";
        open(
            "<xui><group><texture id=\"strip\" uri=\"gfx/font.png\"/><font id=\"f\" tex=\"strip\"/>"
            "<texture id=\"normal\" uri=\"gfx/normal.png\"/><texture id=\"selected\" uri=\"gfx/selected.png\"/>"
            "<texture id=\"locked\" uri=\"gfx/locked.png\"/><texture id=\"stroke\" uri=\"gfx/stroke.png\"/>"
            "<texture id=\"pic\" uri=\"gfx/picture.png\"/></group>"
            "<container id=\"page\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">"
            "<ka:wordsearchgame id=\"game\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">"
            "<container id=\"pictures\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">"
            "<image id=\"wordsearch_attic\" tex=\"pic\" x=\"100\" y=\"100\" w=\"400\" h=\"400\"/>"
            "<container id=\"labels\"><label font=\"f\" caption=\"\"/><label font=\"f\" caption=\"\"/>"
            "<label font=\"f\" caption=\"\"/></container><container id=\"strokes\"><ka:roimage tex=\"stroke\"/>"
            "<ka:roimage tex=\"stroke\"/><ka:roimage tex=\"stroke\"/></container></container></ka:wordsearchgame>"
            "<ka:wordsearchgametiles id=\"level\" x=\"0\" y=\"0\" w=\"800\" h=\"600\" font1=\"f\" font2=\"f\""
            " rows=\"" +
            level.rows + "\" columns=\"" + level.columns + "\"" + backgrounds +
            " selected=\"selected\" locked=\"locked\" ns=\"stroke\" we=\"stroke\" se=\"stroke\" sw=\"stroke\""
            " text=\"" +
            level.text + "\">" + (level.tileArea ? "<container id=\"tiles\" x=\"0\" y=\"0\"/>" : "") +
            "<container id=\"lines\" x=\"0\" y=\"0\"/></ka:wordsearchgametiles></container></xui>");
        game = find<kaWordSearchGame>(L"game", kKindWordSearchGame);
        root = find<kaWordSearchGameTiles>(L"level", kKindWordSearchTiles);
        ASSERT_NE(game, nullptr);
        ASSERT_NE(root, nullptr);
        game->setHost(this);
        game->setLevelRoot(root);
    }
    void startWithSeed(unsigned seed) {
        seedGameRandom(seed);
        game->start(L"attic");
    }
    // Frames until the host hears of the win; false after maxFrames.
    bool runToWin(int maxFrames) {
        for (int i = 0; i < maxFrames && wins == 0; ++i) frame();
        return wins > 0;
    }
    void dragTo(int x, int y) {
        InputEvent e;
        e.type = kInputMouseMotion;
        e.motion.state = 1;
        e.motion.x = static_cast<int16_t>(x);
        e.motion.y = static_cast<int16_t>(y);
        offer(e);
    }
    // Press on the first tile, drag over the rest, release on the last.
    void dragOver(const std::vector<kaWordSearchGameTile*>& line) {
        const Rect first = line.front()->getRect(true);
        press(first.x + first.w / 2, first.y + first.h / 2);
        for (size_t i = 1; i < line.size(); ++i) {
            const Rect r = line[i]->getRect(true);
            dragTo(r.x + r.w / 2, r.y + r.h / 2);
        }
        const Rect last = line.back()->getRect(true);
        release(last.x + last.w / 2, last.y + last.h / 2);
        frame();
    }

    kaWordSearchGame* game = nullptr;
    kaWordSearchGameTiles* root = nullptr;
    int wins = 0;
};

}  // namespace lum::gridgames_test
