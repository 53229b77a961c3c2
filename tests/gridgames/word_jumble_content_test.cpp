// The sample's word jumble: the main document's controller and picture, the
// workshop level read with the "wordjumble" strings, every phrase laid out
// inside the picture, and a bot that plays a phrase to the win by mouse
// presses through the real event and update passes.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "base/Random.h"
#include "controls/xuiImage.h"
#include "factory/kaXMLExtension.h"
#include "game_harness.h"
#include "minigames/wordjumble/kaWordJumbleGame.h"
#include "minigames/wordjumble/kaWordJumbleGameHost.h"
#include "minigames/wordjumble/kaWordJumbleGameTile.h"
#include "minigames/wordjumble/kaWordJumbleGameTiles.h"
#include "render/xuiTexture.h"
#include "test_screen.h"
#include "traversal/xuiEventTraversal.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "traversal/xuiUpdateTraversal.h"
#include "tree/xuiDocument.h"
#include "xml/xmlStringParser.h"
#include "xml/xmlStringTable.h"
#include "xml/xuiXMLParser.h"

namespace lum::gridgames_test {
namespace {

using Tile = kaWordJumbleGameTile;

// Plays the sample's word jumble without the application object. The game comes from the main
// document and its tiles from a separate level document; setLevelRoot() joins them. The fixture is
// also the game's host and counts the wins. Presses go through the main document, where the game
// picks the tile, while updates must run over both documents. Starting on a fixed seed makes the
// phrase and its jumble repeatable.
class WordJumbleContent : public testing::Test, public kaWordJumbleGameHost {
protected:
    void SetUp() override {
        ASSERT_NE(testing_support::openScreen(), nullptr);
        archive_ = std::make_unique<testing_support::MountedArchive>(testing_support::sampleContentFolder());
        registerGameVocabulary(mainParser_);
        registerGameVocabulary(levelParser_);
        main_ = mainParser_.load(L"envs.mse");
        ASSERT_TRUE(main_) << mainParser_.lastError();
        ASSERT_TRUE(xmlStringParser(strings_).load(L"wordjumble", L"strings.xml"));
        // Set before the level is read, because the reader turns the phrase references into text
        // while loading.
        levelParser_.setStringTable(&strings_);
        level_ = levelParser_.load(L"wj_workshop.wjg");
        ASSERT_TRUE(level_) << levelParser_.lastError();
        game_ = dynamic_cast<kaWordJumbleGame*>(findNode(L"wordjumblegame", kKindWordJumbleGame, main_.get()));
        root_ = dynamic_cast<kaWordJumbleGameTiles*>(xuiNodeSearchTraversal().findFirst(level_.get(), 126));
        ASSERT_NE(game_, nullptr);
        ASSERT_NE(root_, nullptr);
        game_->setHost(this);
        game_->setLevelRoot(root_);
        game_->show();
    }
    void TearDown() override {
        // Runs even after SetUp() failed early, so the game may still be null. It lets go of the
        // level before the documents are destroyed.
        if (game_ != nullptr) game_->setLevelRoot(nullptr);
    }
    void onWordJumbleWon() override { ++wins_; }

    void frame() {
        xuiUpdateTraversal(0.04f).traverse(main_.get());
        // The tiles hang in the level document, so without this pass an exchange would not fly.
        xuiUpdateTraversal(0.04f).traverse(level_.get());
    }
    void pressOn(Tile* tile) {
        const Rect r = tile->getRect(true);
        InputEvent e;
        e.type = kInputButtonDown;
        e.button.button = 1;
        e.button.x = static_cast<int16_t>(r.x + r.w / 2);
        e.button.y = static_cast<int16_t>(r.y + r.h / 2);
        xuiEventTraversal(e).traverse(main_.get());
    }
    // An unlocked tile on a wrong place and the tile of its word whose letter belongs there.
    bool nextExchange(Tile*& from, Tile*& to) const {
        const std::wstring& phrase = game_->getPhrase();
        for (Tile* a : game_->getTiles()) {
            // The phrase is indexed by the place a tile stands on now, so this skips tiles that
            // already show the right letter as well as locked ones.
            if (a->isLocked() || phrase[a->getCurrentPosition()] == a->getLetter()) continue;
            for (Tile* b : game_->getTiles()) {
                // With THE shown as HET, place 0 wants T: a is the H, b the T on place 2, and the
                // exchange gives TEH. No workshop phrase repeats a letter inside a word, so b is
                // the one match and stands on a wrong place itself.
                if (b != a && b->getWord() == a->getWord() && b->getLetter() == phrase[a->getCurrentPosition()]) {
                    from = a;
                    to = b;
                    return true;
                }
            }
        }
        return false;
    }

    std::unique_ptr<testing_support::MountedArchive> archive_;
    xuiXMLParser mainParser_;
    xuiXMLParser levelParser_;
    xmlStringTable strings_;
    // The documents are declared after the parsers, strings and archive, so they are destroyed
    // before them.
    std::unique_ptr<xuiDocument> main_;
    std::unique_ptr<xuiDocument> level_;
    kaWordJumbleGame* game_ = nullptr;
    kaWordJumbleGameTiles* root_ = nullptr;
    int wins_ = 0;
};

TEST_F(WordJumbleContent, EveryPhraseOfTheWorkshopFitsThePictureOn48PixelTiles) {
    ASSERT_NE(root_->getNormalTexture(), nullptr);
    EXPECT_EQ(root_->getNormalTexture()->getWidth(), 48);
    EXPECT_NE(root_->getSelectedTexture(), nullptr);
    EXPECT_NE(root_->getLockedTexture(), nullptr);
    EXPECT_NE(root_->getFont1(), nullptr);
    EXPECT_NE(game_->getClock(), nullptr);
    EXPECT_NE(game_->getScorekeeper(), nullptr);
    std::set<std::wstring> phrases;
    // Forty fixed seeds are enough draws to meet all three phrases, which the comparison after the
    // loop demands.
    for (unsigned seed = 0; seed < 40; ++seed) {
        seedGameRandom(seed);
        game_->start(L"workshop");
        ASSERT_EQ(game_->getState(), kaWordJumbleGame::kWaitingForFirst);
        ASSERT_NE(game_->getPicture(), nullptr);
        const Rect picture = game_->getPicture()->getRect(true);
        EXPECT_EQ(picture.x, 120);
        EXPECT_EQ(picture.w, 560);
        phrases.insert(game_->getPhrase());
        // The whole tile must lie inside, not just its corner. The longest word, BEACON, takes 6 x
        // 48 = 288 of the 560 px.
        for (Tile* tile : game_->getTiles()) EXPECT_TRUE(picture.contains(tile->getRect(true))) << tile->getLetter();
    }
    EXPECT_EQ(phrases, (std::set<std::wstring>{L"LIGHT THE BEACON", L"PACK THE MAPS", L"FLY NORTH AT DAWN"}));
}

TEST_F(WordJumbleContent, ABotPlaysAPhraseToTheWin) {
    testing_support::Watchdog watchdog(std::chrono::seconds(60), "word jumble bot");
    seedGameRandom(3);
    game_->start(L"workshop");
    const size_t letters = game_->getTiles().size();
    size_t exchanges = 0;
    Tile* from = nullptr;
    Tile* to = nullptr;
    // An exchange puts at least one letter right, so more exchanges than letters means the game is
    // stuck; the loop then ends and the win check fails.
    while (wins_ == 0 && exchanges <= letters) {
        if (nextExchange(from, to)) {
            pressOn(from);
            pressOn(to);
            ++exchanges;
        } else if (game_->getState() == kaWordJumbleGame::kWaitingForFirst) {
            // Every tile shows its letter but none is locked yet: any exchange inside a word locks them.
            ASSERT_GE(letters, 2u);
            pressOn(game_->getTiles()[0]);
            pressOn(game_->getTiles()[1]);
            ++exchanges;
        }
        // Twenty frames of 40 ms give the exchange 0.8 s to land before the next press, as presses
        // during a flight are ignored.
        for (int i = 0; i < 20; ++i) frame();
    }
    EXPECT_EQ(wins_, 1) << "after " << exchanges << " exchanges";
    // The tiles are still there after the win, so their locks can be checked.
    for (Tile* tile : game_->getTiles()) EXPECT_TRUE(tile->isLocked()) << tile->getLetter();
    EXPECT_EQ(game_->getState(), kaWordJumbleGame::kIdle);
}

}  // namespace
}  // namespace lum::gridgames_test
