// The word jumble from its level document: the readers, the layout and the
// jumble, exchanges flown frame by frame and the locks they bring, the end,
// the games that have nothing to play, the jumble over many seeds, and the
// tiles' single owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

#include "base/Random.h"
#include "game_harness.h"
#include "minigames/wordjumble/kaWordJumbleGamePhrase.h"
#include "render/xuiFont.h"
#include "render/xuiTexture.h"
#include "widgets/kaClock.h"
#include "word_jumble_stage.h"
#include "xml/xmlStringTable.h"

namespace lum::gridgames_test {
namespace {

using Tile = kaWordJumbleGameTile;

// Checks the word jumble on small levels written out as XML, one document for game and level
// together. A test opens a level, starts it and exchanges tiles by mouse presses. It then compares
// the places in the phrase, which change with the second press, with the rectangles, which follow
// as the tiles fly. tile(i) goes by the game's list, in phrase order, while tileOn() goes by the
// place a tile stands on now. Locks come when an exchange lands, and the host hears of the end in
// a later update.
class WordJumble : public WordJumbleStage {
protected:
    // The tile area under the level root.
    xuiContainer* area() const { return find<xuiContainer>(L"tiles", kNodeContainer); }
    // The page, the level root and the tile area all stand at (0, 0), so these coordinates also
    // serve as screen points for move() and screenRgb().
    Rect rectOf(Tile* t) const { return t->getRect(false); }
};

TEST_F(WordJumble, TheReadersFillTheGameTheLevelRootAndThePhrases) {
    xmlStringTable strings;
    // Just this one id is known; "@wj_gone" below has no entry.
    strings.set(L"wj_one", L"FLY NORTH");
    // Has to come before openLevel(), since references are resolved while the document is read.
    parser_.setStringTable(&strings);
    Level level = phrasesLevel({"@wj_one"});
    level.normal = "f";  // a font where a texture belongs
    level.extraPhrases =
        "<ka:wordjumblegamephrase id=\"gone\" phrase=\"@wj_gone\"/>"
        "<ka:wordjumblegamephrase id=\"plain\" phrase=\"PACK THE MAPS\"/>";
    openLevel(level);
    EXPECT_NE(game->getClock(), nullptr);
    EXPECT_EQ(game->getClock(), find<kaClock>(L"clock", kKindClock));
    EXPECT_EQ(game->getScorekeeper(), nullptr) << "the id names a font";
    EXPECT_EQ(game->getFoundSound(), nullptr);
    EXPECT_EQ(game->getClickedSound(), nullptr);
    EXPECT_EQ(root->getFont1(), find<xuiFont>(L"f", kNodeFont));
    EXPECT_EQ(root->getFont2(), find<xuiFont>(L"f2", kNodeFont));
    // An id that names a node of another kind gives null, just as for the scorekeeper.
    EXPECT_EQ(root->getNormalTexture(), nullptr);
    EXPECT_EQ(root->getSelectedTexture(), find<xuiTexture>(L"selected", kNodeTexture));
    EXPECT_EQ(root->getLockedTexture(), find<xuiTexture>(L"locked", kNodeTexture));
    EXPECT_EQ(root->getText(), L"kept");
    auto* phrases = find<xuiContainer>(L"phrases", kNodeContainer);
    ASSERT_NE(phrases, nullptr);
    // One phrase from the list and two from the extra children.
    ASSERT_EQ(phrases->getChildCount(), 3);
    auto* first = dynamic_cast<kaWordJumbleGamePhrase*>(phrases->getChild(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPhrase(), L"FLY NORTH");
    EXPECT_EQ(find<kaWordJumbleGamePhrase>(L"gone", kKindWordJumblePhrase)->getPhrase(), L"")
        << "an unresolved reference is no phrase";
    EXPECT_EQ(find<kaWordJumbleGamePhrase>(L"plain", kKindWordJumblePhrase)->getPhrase(), L"PACK THE MAPS");
    EXPECT_TRUE(game->isKindOf(kNodeContainer) && root->isKindOf(kNodeContainer));
    EXPECT_TRUE(first->isKindOf(kNodeControl) && !first->isKindOf(kNodeContainer));
}

TEST_F(WordJumble, StartLaysOutOneCentredLinePerWordAndJumblesInsideEachWord) {
    openLevel();
    seedGameRandom(7);
    game->start(L"attic");
    ASSERT_EQ(game->getState(), kaWordJumbleGame::kWaitingForFirst);
    EXPECT_EQ(game->getPhrase(), L"AB CD");
    // The first tile must start on another letter, and a two-letter word has one other place to
    // offer.
    EXPECT_EQ(shown(), L"BA DC") << "two-letter words always start exchanged";
    ASSERT_EQ(game->getTiles().size(), 4u);
    ASSERT_EQ(area()->getChildCount(), 4);
    // 40 px lines in the 400 x 200 picture at (100, 100): x 280, lines at y 175 and 205.
    EXPECT_EQ(rectOf(tileOn(0)).x, 280);
    EXPECT_EQ(rectOf(tileOn(1)).x, 300);
    // Two 20 px lines with a 10 px gap make 50 px, centred on the picture's middle at y 200: the
    // first starts at 175, the second 30 px lower.
    EXPECT_EQ(rectOf(tileOn(0)).y, 175);
    EXPECT_EQ(rectOf(tileOn(3)).x, 280);
    EXPECT_EQ(rectOf(tileOn(4)).x, 300);
    EXPECT_EQ(rectOf(tileOn(4)).y, 205);
    EXPECT_EQ(rectOf(tileOn(4)).w, kTile);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(tile(i)->getWord(), i < 2 ? 0 : 1);
        // Homes are places in the phrase, spaces included: C and D come third and fourth in the
        // list but belong on 3 and 4.
        EXPECT_EQ(tile(i)->getHomePosition(), static_cast<int>(i < 2 ? i : i + 1));
        EXPECT_FALSE(tile(i)->isLocked());
        EXPECT_EQ(tile(i)->getFont(), root->getFont1());
    }
    frame();
    // One pixel inside the corner of the tile on place 0.
    EXPECT_EQ(screenRgb(281, 176), kNormalRgb);
    EXPECT_EQ(screenRgb(281, 206), kNormalRgb);
}

TEST_F(WordJumble, DigitsAccentedLettersAndMarksSeparateWords) {
    // The literal is split after the accented letter, because E and F are hex digits and would
    // otherwise be read as part of the escape.
    openLevel(
        phrasesLevel({"AB1CD\xc3\xa9"
                      "EF, G"}));
    game->start(L"attic");
    ASSERT_EQ(game->getTiles().size(), 7u);
    // A separator raises the word number even when no letter came before it: comma and space leave
    // word 3 empty, so G is in word 4.
    const int words[] = {0, 0, 1, 1, 2, 2, 4};
    const int homes[] = {0, 1, 3, 4, 6, 7, 10};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(tile(i)->getWord(), words[i]) << i;
        EXPECT_EQ(tile(i)->getHomePosition(), homes[i]) << i;
    }
    EXPECT_EQ(shown(), L"BA1DC\u00e9FE, G");
    std::set<int> lines;
    for (Tile* t : game->getTiles()) lines.insert(rectOf(t).y);
    EXPECT_EQ(lines.size(), 4u) << "one line per word";
}

TEST_F(WordJumble, AnExchangeFliesThenLocksEveryTileOnItsLetterAndTheLastOneWins) {
    openLevel(phrasesLevel({"AB C"}));
    game->start(L"attic");
    ASSERT_EQ(shown(), L"BA C");
    EXPECT_TRUE(lockedPlaces().empty()) << "a tile right by chance waits for the first exchange";

    pressOn(tileOn(0));
    EXPECT_EQ(game->getState(), kaWordJumbleGame::kFirstSelected);
    EXPECT_EQ(game->getFirst(), tileOn(0));
    frame();
    EXPECT_EQ(screenRgb(281, 176), kSelectedRgb);
    // Taken before the second press: the places change with it, and tileOn() would then give the
    // tiles the other way round.
    Tile* a = tileOn(1);
    Tile* b = tileOn(0);
    pressOn(a);
    EXPECT_TRUE(a->isMoving() && b->isMoving());
    EXPECT_EQ(shown(), L"AB C") << "the places change at once, the tiles fly";
    const Rect before = rectOf(a);
    frame();
    // After one frame the tile is on its way from 300 to 280 but not there yet.
    EXPECT_LT(rectOf(a).x, before.x);
    EXPECT_GT(rectOf(a).x, 280);

    ASSERT_TRUE(land());
    EXPECT_EQ(rectOf(a).x, 280);
    EXPECT_EQ(rectOf(b).x, 300);
    // The landing checks the tiles of other words too: C on place 3 was right from the start and
    // locks now.
    EXPECT_EQ(lockedPlaces(), (std::vector<int>{0, 1, 3})) << "the one-letter word locks with the exchange";
    frame();
    EXPECT_EQ(screenRgb(281, 176), kLockedRgb);
    EXPECT_EQ(game->getState(), kaWordJumbleGame::kIdle);
    EXPECT_EQ(wins, 1) << "every tile locked: the host hears it at the next update";
    // Another update must not report the win a second time.
    frame();
    EXPECT_EQ(wins, 1);
}

TEST_F(WordJumble, PressesChooseAndMoveTheSelectionAndWaitWhileAnExchangeFlies) {
    openLevel();
    game->start(L"attic");
    ASSERT_EQ(shown(), L"BA DC");
    Tile* b = tileOn(0);
    Tile* d = tileOn(3);
    press(50, 50);
    EXPECT_EQ(game->getState(), kaWordJumbleGame::kWaitingForFirst) << "a press on no tile";

    move(rectOf(b).x + 5, rectOf(b).y + 5);
    EXPECT_EQ(b->getLook(), Tile::kLookSelected) << "the pointer over a tile lights it";
    EXPECT_EQ(d->getLook(), Tile::kLookNormal);
    move(50, 50);
    EXPECT_EQ(b->getLook(), Tile::kLookNormal);

    pressOn(b);
    pressOn(b);
    EXPECT_EQ(game->getFirst(), b) << "a press on the chosen tile keeps it";
    // D belongs to the second word, and letters are exchanged inside one word, so this is a new
    // choice and not an exchange.
    pressOn(d);
    EXPECT_EQ(game->getFirst(), d) << "a tile of another word takes the selection";
    EXPECT_EQ(b->getLook(), Tile::kLookNormal);
    EXPECT_EQ(d->getLook(), Tile::kLookSelected);
    EXPECT_FALSE(b->isMoving() || d->isMoving());
    EXPECT_EQ(shown(), L"BA DC");

    // C shares its word with the chosen D, so this press starts the flight.
    Tile* c = tileOn(4);
    pressOn(c);
    ASSERT_TRUE(c->isMoving());
    frame();
    pressOn(b);
    // The tile pressed last counts as the first one until the landing clears it.
    EXPECT_EQ(game->getFirst(), c) << "presses wait while an exchange flies";
    EXPECT_EQ(b->getLook(), Tile::kLookNormal);
    ASSERT_TRUE(land());
    EXPECT_EQ(lockedPlaces(), (std::vector<int>{3, 4}));
    EXPECT_EQ(game->getFirst(), nullptr);
    EXPECT_EQ(game->getState(), kaWordJumbleGame::kWaitingForFirst);
    pressOn(tileOn(3));
    EXPECT_EQ(game->getFirst(), nullptr) << "locked tiles take no presses";

    // The second word is locked already, so exchanging B and A locks the last two tiles and wins.
    pressOn(tileOn(0));
    pressOn(tileOn(1));
    ASSERT_TRUE(land());
    frame();
    EXPECT_EQ(wins, 1);
}

TEST_F(WordJumble, AGameWithNothingToPlayEndsAtOnce) {
    struct Case {
        const char* name;
        Level level;
    };
    Level noPhrases;
    noPhrases.phrasesContainer = false;
    Level noArea;
    noArea.tileArea = false;
    Level noPicture;
    noPicture.picture = "wordjumble_elsewhere";
    Level noTexture;
    noTexture.normal = "f";
    Level notAPhrase;
    notAPhrase.phrases = {};
    // A child of the phrases container, but of another kind, so it must not be picked as a phrase.
    notAPhrase.extraPhrases = "<container id=\"odd\"/>";
    const Case cases[] = {
        {"no phrases container", noPhrases},
        {"no phrases", phrasesLevel({})},
        {"a phrase without letters", phrasesLevel({"12 \xc3\xa9\xc3\xa8 !"})},
        {"an empty phrase", phrasesLevel({""})},
        {"an unresolved reference", phrasesLevel({"@wj_gone"})},
        {"a child that is no phrase", notAPhrase},
        {"no tile area", noArea},
        {"no picture", noPicture},
        {"no normal texture", noTexture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through the whole loop, so the count has to be reset for each case.
        wins = 0;
        openLevel(c.level);
        game->start(L"attic");
        EXPECT_TRUE(game->getTiles().empty());
        // Null in the case without a tile area.
        if (xuiContainer* tiles = area()) {
            EXPECT_EQ(tiles->getChildCount(), 0);
        }
        // With no tiles the game counts as solved straight away and takes the usual way out: the
        // next update tells the host and goes idle.
        EXPECT_EQ(game->getState(), kaWordJumbleGame::kSolved);
        frame();
        EXPECT_EQ(wins, 1);
        EXPECT_EQ(game->getState(), kaWordJumbleGame::kIdle);
    }
}

TEST_F(WordJumble, WithoutALevelRootStartDoesNothing) {
    openLevel();
    game->setLevelRoot(nullptr);
    game->start(L"attic");
    frame();
    // Unlike a level with nothing to play, a missing root leaves the game idle and the host hears
    // nothing.
    EXPECT_EQ(game->getState(), kaWordJumbleGame::kIdle);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(area()->getChildCount(), 0);
}

// Every word's tiles stand on that word's places, one place every 20 px; a
// word of two or more letters starts with its first tile on another letter.
void expectAJumbleOf(const kaWordJumbleGame& game) {
    const std::wstring& phrase = game.getPhrase();
    std::map<int, std::vector<Tile*>> words;
    // The list is in phrase order, so the homes gathered per word come out ascending.
    for (Tile* t : game.getTiles()) words[t->getWord()].push_back(t);
    for (auto& [word, tiles] : words) {
        SCOPED_TRACE(word);
        // Taken before the sort below, which would bring another tile to the front.
        const Tile* first = tiles.front();
        std::set<wchar_t> letters;
        std::vector<int> homes;
        for (const Tile* t : tiles) {
            letters.insert(t->getLetter());
            homes.push_back(t->getHomePosition());
            EXPECT_FALSE(t->isLocked());
        }
        // In a word such as AAAA no place has another letter, so the rule can't be asked for.
        if (letters.size() > 1) {
            // In BAA the tile B may stand on place 1 or 2, both of which want an A.
            EXPECT_NE(phrase[first->getCurrentPosition()], first->getLetter());
        }
        std::sort(tiles.begin(), tiles.end(),
                  [](const Tile* a, const Tile* b) { return a->getCurrentPosition() < b->getCurrentPosition(); });
        for (size_t i = 0; i < tiles.size(); ++i) {
            // Sorted by place, the tiles must cover the word's homes one by one, so none has left
            // its word or shares a place.
            EXPECT_EQ(tiles[i]->getCurrentPosition(), homes[i]);
            EXPECT_EQ(tiles[i]->getRect(false).x, tiles[0]->getRect(false).x + static_cast<int>(i) * kTile);
        }
    }
}

TEST_F(WordJumble, AThousandSeedsAlwaysEndTheJumble) {
    // A jumble that never finds a valid order would hang; the watchdog limits the wait.
    testing_support::Watchdog watchdog(std::chrono::seconds(60), "word jumble over 1,000 seeds");
    // Repeated letters, whole words of one letter and tails of one letter.
    const char* const phrases[] = {"AAAA BBB", "ABBB", "BAA", "MISSISSIPPI", "AABB ZZ Q", "XYZZZ", "LIGHT THE BEACON"};
    for (const char* phrase : phrases) {
        SCOPED_TRACE(phrase);
        openLevel(phrasesLevel({phrase}));
        for (unsigned seed = 0; seed < 1000; ++seed) {
            seedGameRandom(seed);
            game->start(L"attic");
            ASSERT_EQ(game->getState(), kaWordJumbleGame::kWaitingForFirst) << "seed " << seed;
            expectAJumbleOf(*game);
            // The checks in expectAJumbleOf() don't stop the test by themselves, so the first bad
            // seed is caught here.
            if (HasFailure()) FAIL() << "seed " << seed;
        }
        // The level is opened once per phrase and started 1,000 times, so tiles kept from an
        // earlier start would show up here.
        EXPECT_EQ(static_cast<size_t>(area()->getChildCount()), game->getTiles().size()) << "no tile left behind";
    }
}

TEST_F(WordJumble, AHostileLongPhraseIsJumbledInBoundedTime) {
    testing_support::Watchdog watchdog(std::chrono::seconds(60), "word jumble on a long phrase");
    std::string phrase;
    for (int i = 0; i < 1000; ++i) phrase += "AB";
    // 2,000 letters of AB and 2,000 Z make the 4,000 tiles; the 1,000 digits give no tiles, just
    // separators to get through.
    phrase += " " + std::string(2000, 'Z') + " " + std::string(1000, '7');
    openLevel(phrasesLevel({phrase}));
    seedGameRandom(11);
    game->start(L"attic");
    ASSERT_EQ(game->getState(), kaWordJumbleGame::kWaitingForFirst);
    EXPECT_EQ(game->getTiles().size(), 4000u);
    expectAJumbleOf(*game);
}

TEST_F(WordJumble, TheTileAreaOwnsTheTilesAndEitherMayGoFirst) {
    openLevel();
    game->start(L"attic");
    game->start(L"attic");
    EXPECT_EQ(area()->getChildCount(), 4) << "a second start replaces the tiles";
    game->clear();
    EXPECT_EQ(area()->getChildCount(), 0);
    EXPECT_TRUE(game->getTiles().empty());

    // The level goes while a tile is selected.
    game->start(L"attic");
    pressOn(tileOn(0));
    // The game lets go of the root, its tiles and the selection before the level leaves the tree.
    game->setLevelRoot(nullptr);
    takeFromParent(static_cast<xuiControl*>(root));
    EXPECT_TRUE(game->getTiles().empty());
    EXPECT_EQ(game->getFirst(), nullptr);
    frame();

    // The game goes while an exchange flies.
    openLevel();
    game->start(L"attic");
    // Kept because the game can't be asked once it is gone; the tile lives on in the tile area.
    Tile* b = tileOn(0);
    pressOn(b);
    pressOn(tileOn(1));
    takeFromParent(static_cast<xuiControl*>(game));
    // The game has to clear the tiles' link to it when it goes, as their updates carry on.
    EXPECT_EQ(b->getGame(), nullptr);
    // In 0.8 s of frames the flight ends by the tiles' own updates, with no game to land for.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FALSE(b->isMoving());
}

}  // namespace
}  // namespace lum::gridgames_test
