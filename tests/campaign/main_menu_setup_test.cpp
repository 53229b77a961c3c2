// The main menu of the real game set up each time its page is entered: which
// entries, locks and mode buttons show for no player and for a player's
// progress, the lights rolled from the game's seeded generator, and the fog
// cycling on the shown page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "application/kaPlayerProfile.h"
#include "base/Random.h"
#include "controls/xuiButton.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "player_game.h"
#include "test_support.h"
#include "widgets/kaImageFader.h"
#include "widgets/kaMainMenu.h"

namespace lum::campaign_test {
namespace {

using players_test::PlayerGame;

// Null counts as not shown, so EXPECT_FALSE on a node that does not exist passes. The cases below
// expect each fader, lock and mode button they name to be shown at least once, which catches a
// missing one.
bool shown(const xuiNode* node) { return node != nullptr && node->hasFlags(kNodeShownBits); }

class MainMenuSetup : public testing::Test {
protected:
    MainMenuSetup() : game(home.path()) {}
    // ASSERT macros return from a void function, so these checks cannot sit in the constructor; a
    // fatal failure here also keeps the test body from running with a null menu.
    void SetUp() override {
        ASSERT_TRUE(game.toMainMenu());
        menu = game.app().getMainMenu();
        ASSERT_NE(menu, nullptr);
    }
    // Reads the fade targets, not the current alphas, so a roll can be compared right after setup
    // without stepping a frame.
    std::vector<float> lights() {
        std::vector<float> alphas;
        for (int i = 0; i < kaMainMenu::kLights; ++i) alphas.push_back(menu->getLight(i)->getFadeTarget());
        return alphas;
    }

    // Must stay declared before game: members are built in this order and destroyed in reverse, so
    // the folder exists before the game gets its path and outlives the game.
    testing_support::TempDir home;
    PlayerGame game;
    kaMainMenu* menu = nullptr;
};

TEST_F(MainMenuSetup, TheEntriesFollowThePlayersProgress) {
    // No player: both modes locked.
    game.app().setupMainMenu();
    EXPECT_TRUE(shown(menu->getLockPicture(kaMainMenu::kUnlimitedLock)));
    EXPECT_TRUE(shown(menu->getLockPicture(kaMainMenu::kBonusLock)));
    EXPECT_TRUE(shown(menu->getModeButton(kaMainMenu::kUnlimitedDisabled)));
    EXPECT_FALSE(shown(menu->getModeButton(kaMainMenu::kUnlimitedEnabled)));
    EXPECT_FALSE(shown(menu->getModeButton(kaMainMenu::kBonusEnabled)));
    EXPECT_EQ(game.app().getTransitionDelay(), 0.0f);
    EXPECT_FALSE(game.app().isShowingVersionText());

    // With no profile the adventure button leads to the new player dialog, which yields a real
    // profile whose flags the cases then overwrite directly.
    game.press(L"mmadventure");
    game.type(L"Ann");
    game.press(L"newPlayerOkBtn");
    kaPlayerProfile* p = game.app().getCurrentProfile();
    ASSERT_NE(p, nullptr);
    struct Case {
        bool firstTimeMap, restarted, seekFind, bonus;
    };
    // Rows two and four have both of the first flags false and expect the played fader; row one
    // fails on the first flag, row three on the second. The two unlocks run through all four
    // combinations, so neither may depend on the other.
    const Case cases[] = {{true, false, false, false},
                          {false, false, true, false},
                          {false, true, false, true},
                          {false, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstTimeMap << c.restarted << c.seekFind << c.bonus);
        p->isfirsttimemap = c.firstTimeMap;
        p->isgamerestarted = c.restarted;
        p->isunlimitedsafunlocked = c.seekFind;
        p->isunlimitedbonusunlocked = c.bonus;
        game.app().setupMainMenu();
        // A game under way continues; a fresh one starts.
        const bool underWay = !c.firstTimeMap && !c.restarted;
        EXPECT_EQ(shown(menu->getFader(kaMainMenu::kLevelsPlayed)), underWay);
        EXPECT_EQ(shown(menu->getFader(kaMainMenu::kLevelsStart)), !underWay);
        kaImageFader* hidden = menu->getFader(underWay ? kaMainMenu::kLevelsStart : kaMainMenu::kLevelsPlayed);
        EXPECT_FALSE(shown(hidden->getLabel(0)));
        EXPECT_EQ(shown(menu->getFader(kaMainMenu::kUnlimitedStart)), c.seekFind);
        EXPECT_EQ(shown(menu->getFader(kaMainMenu::kUnlimitedLocked)), !c.seekFind);
        EXPECT_EQ(shown(menu->getFader(kaMainMenu::kBonusStart)), c.bonus);
        EXPECT_EQ(shown(menu->getFader(kaMainMenu::kBonusLocked)), !c.bonus);
        EXPECT_EQ(shown(menu->getLockPicture(kaMainMenu::kUnlimitedLock)), !c.seekFind);
        EXPECT_EQ(shown(menu->getModeButton(kaMainMenu::kUnlimitedEnabled)), c.seekFind);
        EXPECT_EQ(shown(menu->getModeButton(kaMainMenu::kUnlimitedDisabled)), !c.seekFind);
        EXPECT_EQ(shown(menu->getLockPicture(kaMainMenu::kBonusLock)), !c.bonus);
        EXPECT_EQ(shown(menu->getModeButton(kaMainMenu::kBonusEnabled)), c.bonus);
        EXPECT_EQ(shown(menu->getModeButton(kaMainMenu::kBonusDisabled)), !c.bonus);
    }
}

TEST_F(MainMenuSetup, TheLightsRollTheSameUnderTheSameSeed) {
    std::vector<std::vector<float>> rolls;
    for (int i = 0; i < 2; ++i) {
        // Every light lit, then rolled from one seed.
        for (int l = 0; l < kaMainMenu::kLights; ++l) {
            // Both passes need the same starting alphas and targets; otherwise the second would
            // begin from what the first roll left behind.
            menu->getLight(l)->setAlpha(1.0f);
            menu->getLight(l)->setFadeTarget(1.0f);
        }
        // Seeded directly before the setup, because a draw from the generator in between would
        // shift the sequence the lights get.
        seedGameRandom(2026);
        game.app().setupMainMenu();
        rolls.push_back(lights());
    }
    EXPECT_EQ(rolls[0], rolls[1]);
    // This seed switches some lights off and leaves others on.
    EXPECT_GT(std::count(rolls[0].begin(), rolls[0].end(), 0.0f), 0);
    EXPECT_GT(std::count(rolls[0].begin(), rolls[0].end(), 1.0f), 0);
}

TEST_F(MainMenuSetup, TheFogCyclesOnTheShownPage) {
    game.app().setupMainMenu();
    std::vector<int> states;
    int state = menu->getFogState();
    // If the fog stalls, the frame limit ends the loop with a short list, which fails the
    // comparison. Only changes are recorded, so the list begins with the state after the starting
    // one.
    for (int f = 0; f < 400 && states.size() < 3; ++f) {
        game.game().step();
        if (menu->getFogState() == state) continue;
        state = menu->getFogState();
        states.push_back(state);
    }
    EXPECT_EQ(states, (std::vector<int>{kaMainMenu::kFogTwoIn, kaMainMenu::kFogTwoOut, kaMainMenu::kFogOneIn}));
}

}  // namespace
}  // namespace lum::campaign_test
