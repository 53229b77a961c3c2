// Match-one levels that break the content checker's rules on purpose, in an
// edited copy of the sample archive: each is rejected by the checker, and
// the game still ends every draw, every click and every round within the
// watchdog with a clear outcome.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "controls/xuiImage.h"
#include "match_one_page.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "test_support.h"

namespace lum::match_one_test {
namespace {

using testing_support::SampleArchiveCopy;
using testing_support::TempDir;

// Each Shape is one level that breaks a single rule. level() turns it into a level document, SetUp
// writes that over the market level in an archive copy, keeps the content checker's answer, and
// then opens the game on the same copy and enters the page. The first suite runs every shape,
// while the two fixtures derived from it take one shape each for a closer look at a click. The
// last fixture leaves the levels alone and edits the main document instead. Tests wait for
// reachPlay() before they read the tiles, because the items arrive with the opening draws.
struct Shape {
    const char* name;
    int tiles;
    int columns;
    int spacing;  // between tile corners
    int goods;
    bool hidden;
    bool noMatchPicture;
    const char* checkerSays;
};

// Builds a whole level as text: the textures first, then the board with its tiles, its goods and,
// if wanted, the no-match picture. The wildcard chance is written out as 0 because a board without
// the attribute keeps its default chance.
std::string level(const Shape& s) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xui>\n<group id=\"res\">\n"
        "<texture id=\"t_m1n\" uri=\"gfx/matchone/face_locked.png\"/>\n"
        "<texture id=\"t_m1u\" uri=\"gfx/matchone/face_unlocked.png\"/>\n"
        "<texture id=\"t_nomatch\" uri=\"gfx/matchone/nomatch.png\"/>\n";
    for (int i = 1; i <= s.goods; ++i) {
        // Pads the number to two digits, so 1 gives 01 and 12 stays 12. The texture, the item and
        // the picture file share this number, so the second loop below has to pad in the same way.
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        xml += "<texture id=\"t_it" + n + "\" uri=\"gfx/matchone/it" + n + ".png\"/>\n";
    }
    xml +=
        "</group>\n<ka:matchonegameboard normal=\"t_m1n\" unlocked=\"t_m1u\" wildcardchance=\"0\">\n"
        "<container id=\"tiles\">\n";
    for (int i = 0; i < s.tiles; ++i) {
        // Fills the board row by row. With 4 columns and a spacing of 70, tile 5 stands at x 250 +
        // 70 * 1 = 320 and y 120 + 70 * 1 = 190. Rows are always 70 apart, so a spacing below the
        // tile width of 64 makes tiles overlap only sideways: 40 leaves an overlap of 24.
        xml += "<ka:matchonegametile x=\"" + std::to_string(250 + s.spacing * (i % s.columns)) + "\" y=\"" +
               std::to_string(120 + 70 * (i / s.columns)) + "\" w=\"64\" h=\"64\"/>\n";
    }
    xml += "</container>\n<container id=\"items\">\n";
    for (int i = 1; i <= s.goods; ++i) {
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        // Without the flags attribute the item is not written hidden, which is the broken rule of
        // GoodsNotHidden.
        xml += "<ka:matchonegameitem id=\"it" + n + "\" tex=\"t_it" + n + "\" w=\"60\" h=\"60\"" +
               (s.hidden ? " flags=\"traverse\"" : "") + "/>\n";
    }
    xml += "</container>\n";
    if (s.noMatchPicture) xml += "<image id=\"image_matchone_nomatch\" tex=\"t_nomatch\" flags=\"traverse\"/>\n";
    return xml + "</ka:matchonegameboard>\n</xui>\n";
}

// The last field is a piece of the checker's error text, not the whole message. Two suites below
// pick their shape by its index here (3 and 4), so a new row belongs at the end.
const Shape kShapes[] = {
    {"TooFewGoods", 12, 4, 70, 6, true, true, "more distinct goods (6) than tiles (12)"},
    {"GoodsNotHidden", 12, 4, 70, 16, false, true, "an item is written hidden"},
    {"ATinyBoard", 2, 2, 70, 3, true, true, "more tiles (2) than the 3 wanted tiles"},
    {"OverlappingTiles", 12, 4, 40, 16, true, true, "click box overlaps"},
    {"NoMissPicture", 12, 4, 70, 16, true, false, "image \"image_matchone_nomatch\""},
};

class MatchOneHostile : public MatchOnePage, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        // The checker runs inside the callback because the edited content directory is handed over
        // there. The level must be written before the command starts, or the checker would judge
        // the unedited one.
        copy_ = std::make_unique<SampleArchiveCopy>([this](const TempDir& content) {
            testing_support::writeFile(content.file("m1_market.mog"), level(GetParam()));
            checked_ = testing_support::runCommand(
                {std::string(BRINDLEMOOR_BUILD_DIR) + "/tools/contentcheck", content.path()});
        });
        open(copy_->pairDir());
        enter(L"m1_market.mog", L"market");
    }

    // Held for the whole test, since the game was opened on this copy's pair directory.
    std::unique_ptr<SampleArchiveCopy> copy_;
    testing_support::CommandResult checked_;
};

TEST_P(MatchOneHostile, TheCheckerRejectsTheLevelAndTheGameStillPlaysItToAClearEnd) {
    EXPECT_NE(checked_.status, 0);
    // The exit status alone would also be met by a complaint about some other rule, so the
    // expected text must appear as well.
    EXPECT_NE(checked_.err.find(GetParam().checkerSays), std::string::npos) << checked_.err;
    ASSERT_TRUE(reachPlay()) << "the start's draws end";
    // With 6 goods for 12 tiles this can hold only if goods are used more than once.
    for (kaMatchOneGameTile* tile : boardTiles()) EXPECT_NE(tile->getItem(), nullptr) << state();
    // The cap of 3000 frames is 120 seconds of game time at 40 ms a frame.
    EXPECT_TRUE(playToWin(3000)) << state();
}

INSTANTIATE_TEST_SUITE_P(BrokenRules, MatchOneHostile, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// A fixture of its own, so that its test is instantiated for the overlapping shape and not for all
// five.
class MatchOneHostileClicks : public MatchOneHostile {};

TEST_P(MatchOneHostileClicks, OneClickWhereBoxesOverlapPlaysOneTile) {
    ASSERT_TRUE(reachPlay());
    // A wanted tile with a neighbour before it in its row: the left edge of
    // its box is covered by that neighbour's box too, and its own is on top.
    auto firstOfRow = [&](kaMatchOneGameTile* t) { return (t->getRect(true).x - 250) / GetParam().spacing == 0; };
    kaMatchOneGameTile* tile = nullptr;
    for (int tries = 0; tries < 20 && tile == nullptr; ++tries) {
        // A candidate must be locked, stand after the first column and show the item of a wanted
        // tile. Only then does one click both unlock it and land in two boxes.
        for (kaMatchOneGameTile* candidate : boardTiles()) {
            if (!candidate->isUnlocked() && !firstOfRow(candidate) && wantedTileUnlocked(false) != nullptr) {
                for (kaMatchOneGameTile* target : targets()) {
                    if (nameOn(target) == nameOn(candidate)) tile = candidate;
                }
            }
        }
        if (tile == nullptr) {
            // Match a tile at the first of a row where no other box reaches, and look again.
            kaMatchOneGameTile* first = wantedTile();
            ASSERT_NE(first, nullptr);
            game().click(first->getRect(true).x + 10, first->getRect(true).y + 20);
            ASSERT_TRUE(reachPlay(200));
        }
    }
    ASSERT_NE(tile, nullptr) << state();
    const int unlocked = matchOne()->getUnlockedCount();
    const Rect r = tile->getRect(true);
    // Two pixels inside the left edge of the tile's own click box. The neighbour's box starts 40
    // pixels further left and still reaches this far.
    const int x = r.x + kaMatchOneGame::kClickLeft + 2;
    int covering = 0;
    for (kaMatchOneGameTile* other : boardTiles()) {
        const Rect o = other->getRect(true);
        // The boxes are rebuilt from the game's own click constants, so the count follows the
        // geometry that the game uses.
        covering += Rect{o.x + kaMatchOneGame::kClickLeft, o.y + kaMatchOneGame::kClickTop, kaMatchOneGame::kClickSize,
                         kaMatchOneGame::kClickSize}
                            .contains(x, r.y + 20)
                        ? 1
                        : 0;
    }
    // The tile itself and its left neighbour. Any other count would mean that the click below does
    // not test an overlap.
    ASSERT_EQ(covering, 2);
    auto* noMatch = static_cast<xuiImage*>(findNode(L"image_matchone_nomatch", kNodeImage, matchOne()));
    ASSERT_NE(noMatch, nullptr);
    ASSERT_EQ(matchOne()->tileAt(x, r.y + 20), tile) << "the topmost box takes the click";
    game().click(x, r.y + 20);
    EXPECT_EQ(matchOne()->getUnlockedCount(), unlocked + 1);
    EXPECT_TRUE(tile->isUnlocked());
    EXPECT_EQ(matchOne()->getState(), kaMatchOneGame::kMatchedFading) << state();
    // No second tile was tried and missed: the no-match picture stays out.
    EXPECT_FLOAT_EQ(noMatch->getAlpha(), 0.0f);
    // A fade that has only just begun could still read an alpha of 0, so the duration is checked
    // too.
    EXPECT_FLOAT_EQ(noMatch->getFadeDuration(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Overlapping, MatchOneHostileClicks, ::testing::Values(kShapes[3]),
                         [](const auto& info) { return std::string(info.param.name); });

class MatchOneWithoutMissPicture : public MatchOneHostile {};

TEST_P(MatchOneWithoutMissPicture, AMissShowsNothingAndCostsNothing) {
    ASSERT_TRUE(reachPlay());
    // None of the goods written by level() is marked as a wildcard, so a board tile that no wanted
    // tile asks for can be found.
    kaMatchOneGameTile* tile = unwantedTile();
    ASSERT_NE(tile, nullptr) << state();
    app().getScore()->setScore(500);
    clickTile(tile);
    // With the picture present a miss goes to kNoMatchShown and costs points. Without it the game
    // stays in play and the score stays at 500.
    EXPECT_EQ(matchOne()->getState(), kaMatchOneGame::kPlay);
    EXPECT_EQ(app().getScore()->getScore(), 500);
}

INSTANTIATE_TEST_SUITE_P(NoPicture, MatchOneWithoutMissPicture, ::testing::Values(kShapes[4]),
                         [](const auto& info) { return std::string(info.param.name); });

// A main document without the unlock effect's template: the matches go on
// without it and the game still ends.
class MatchOneWithoutUnlockEffect : public MatchOnePage {
protected:
    void SetUp() override {
        copy_ = std::make_unique<SampleArchiveCopy>([](const TempDir& content) {
            std::string main = testing_support::readFile(content.file("envs.mse"));
            const size_t from = main.find("<ka:eyespyanimation id=\"tileanim\"");
            ASSERT_NE(from, std::string::npos);
            // Cuts the element from its opening bracket through its closing mark, which the 2
            // takes along: a start at 100 and a closing mark at 180 remove 82 characters.
            const std::string edited = main.erase(from, main.find("/>", from) + 2 - from);
            testing_support::writeFile(content.file("envs.mse"), edited);
        });
        open(copy_->pairDir());
        enter(L"m1_market.mog", L"market");
    }
    std::unique_ptr<SampleArchiveCopy> copy_;
};

TEST_F(MatchOneWithoutUnlockEffect, TheGameStillPlaysToItsEnd) {
    ASSERT_TRUE(reachPlay());
    for (int frame = 0; frame < 4000 && !won(); ++frame) {
        // The bot learns of the win only through this call, so it comes on each pass before
        // anything is clicked or stepped.
        noteWin();
        kaMatchOneGameTile* tile = matchOne()->getState() == kaMatchOneGame::kPlay ? wantedTile() : nullptr;
        if (tile != nullptr) {
            clickTile(tile);
            // A match normally leaves a clone of the effect playing. With no template to copy, the
            // list stays empty.
            EXPECT_TRUE(matchOne()->getClones().empty());
        } else {
            game().step();
        }
    }
    EXPECT_TRUE(won()) << state();
}

}  // namespace
}  // namespace lum::match_one_test
