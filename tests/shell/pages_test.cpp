// Pages, music themes and pausing on the real application (game harness),
// over a small main document whose page nodes stand in for the game classes
// still to come: what a page switch shows, saves and plays, the heads-up
// display's buttons per page, and pausing from focus changes through the run
// routine during a fade.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/kaApplication.h"
#include "application/kaNodeKinds.h"
#include "audio/xuiMusicPlayer.h"
#include "audio/xuiMusicTrack.h"
#include "base/Random.h"
#include "controls/xuiButton.h"
#include "driver/DisplayDriver.h"
#include "game_harness.h"
#include "stand_in_node.h"
#include "run/Main.h"
#include "scenes/kaEyeSpyArea.h"
#include "tree/xuiContainer.h"
#include "widgets/kaClock.h"
#include "widgets/kaMainMenu.h"
#include "widgets/kaMap.h"
#include "widgets/kaPda.h"
#include "widgets/kaSceneButton.h"

namespace lum::shell_test {
namespace {

using testing_support::GameHarness;
using testing_support::StandIn;

// The page node kinds of pages 4 to 14 and 16 to 18.
constexpr std::pair<int, int> kGamePageKinds[] = {{4, 114},  {5, 115},  {6, 118},  {7, 145},  {8, 121},
                                                  {9, 156},  {10, 128}, {11, 124}, {12, 131}, {13, 135},
                                                  {14, 138}, {16, 155}, {17, 146}, {18, 149}};

constexpr int kHidden = kNodeTraverse;
constexpr int kFrozen = kNodeTraverse | kNodeRender;

template <class T, class Parent>
T* add(Parent& parent, std::unique_ptr<T> node) {
    if constexpr (std::is_base_of_v<xuiContainer, T>) node->setAutoGeometry(false, false, false, false);
    return parent.addChild(std::move(node));
}

class Pages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started());
        game.stopSplashSequence();
        auto document = std::make_unique<xuiDocument>();
        add(*document, std::make_unique<kaMainMenu>());
        map = add(*document, std::make_unique<kaMap>());
        auto* scenes = add(*map, std::make_unique<xuiContainer>());
        scenes->setName(L"scenes");
        for (int i = 0; i < 3; ++i) {
            sceneButtons[i] = scenes->addChild(std::make_unique<kaSceneButton>());
            sceneButtons[i]->setSceneName(L"s" + std::to_wstring(i));
        }
        add(*document, std::make_unique<kaEyeSpyArea>());
        for (const auto& [page, kind] : kGamePageKinds) add(*document, std::make_unique<StandIn>(kind));
        add(*document, std::make_unique<xuiContainer>())->setName(L"missionsummary");
        pda = add(*document, std::make_unique<kaPda>());
        for (int i = 0; i < kaPda::kButtons; ++i) pda->setButton(i, pda->addChild(std::make_unique<xuiButton>()));
        pda->setClock(pda->addChild(std::make_unique<kaClock>()));
        auto* player = add(*document, std::make_unique<xuiMusicPlayer>());
        // Tracks without sound: each is current at once.
        for (const wchar_t* name : {L"mainmenu", L"eyespy1", L"eyespy2", L"minigametheme", L"bonusgame"}) {
            auto track = std::make_unique<xuiMusicTrack>();
            track->setTrackName(name);
            player->addTrack(add(*document, std::move(track)));
        }
        app().setMainDocument(std::move(document));
        ASSERT_EQ(app().getPda(), pda);
        ASSERT_EQ(app().getMusicPlayer(), player);
        for (int page = 1; page <= 18; ++page) ASSERT_NE(app().getPageNode(page), nullptr) << page;
        // Every page hidden, as a document leaves them.
        for (int page = 1; page <= 18; ++page) app().getPageNode(page)->setFlags(kHidden);
        game.step();
    }

    kaApplication& app() { return game.app(); }
    int pageFlags(int page) { return app().getPageNode(page)->getFlags(); }
    std::wstring currentTrack() {
        xuiMusicTrack* track = app().getMusicPlayer()->getCurrentTrack();
        return track ? track->getTrackName() : L"";
    }
    bool enabled(int button) { return pda->getButton(button)->getState() != kButtonDisabled; }
    void enableAllButtons() {
        for (int i = 0; i < kaPda::kButtons; ++i) pda->setButtonEnabled(i, true);
        pda->setClockPaused(false);
    }
    bool clockRunning() { return pda->getClock()->hasFlags(kNodeFrozenBits); }

    // A focus change as the run routine sees it, then the quit that ends its loop.
    void focus(bool gain) {
        DriverEvent active;
        active.type = kDriverActive;
        active.active = {static_cast<uint8_t>(gain ? 1 : 0), 0x02};
        ASSERT_EQ(driverCall(&DisplayDriver::pushEvent, &active), 0);
        // The loop sees the quit flag when it wakes next.
        DriverEvent quit;
        quit.type = kDriverQuit;
        ASSERT_EQ(driverCall(&DisplayDriver::pushEvent, &quit), 0);
        ASSERT_EQ(driverCall(&DisplayDriver::pushEvent, &quit), 0);
        runMainLoop(app());
        app().quit = false;
    }

    GameHarness game;
    kaMap* map = nullptr;
    kaSceneButton* sceneButtons[3] = {};
    kaPda* pda = nullptr;
};

TEST_F(Pages, ASwitchHidesTheOldPageShowsTheNewSavesAndPlaysAsEachPageSays) {
    struct Step {
        int page;
        int saves;  // profile saves asked for by this switch
        int theme;  // afterwards
    };
    // No profile: the unlimited flag reads false.
    const Step steps[] = {
        {1, 0, 1},  // no page before: no save
        {2, 0, 1},  {5, 1, 1},  {3, 1, 1}, {2, 0, 1}, {1, 1, 1},  {15, 1, 1},
        {17, 1, 1}, {18, 1, 1}, {4, 1, 1}, {9, 1, 1}, {14, 1, 1}, {16, 1, 1},
    };
    int previous = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("page " + std::to_string(previous) + " to " + std::to_string(s.page));
        const int saves = app().getPageProfileSaves();
        app().switchPage(s.page);
        EXPECT_EQ(app().getPage(), s.page);
        EXPECT_EQ(app().getPageProfileSaves(), saves + s.saves);
        if (s.saves > 0) {
            EXPECT_EQ(app().getLastPageProfileSaveFlag(), s.page == 1);
        }
        EXPECT_EQ(pageFlags(s.page), kNodeAllFlags);
        if (previous != 0) {
            EXPECT_EQ(pageFlags(previous), kHidden);
        }
        EXPECT_EQ(app().getMusicTheme(), s.theme);
        EXPECT_TRUE(app().getRootDocument().isWhollyDirty());
        previous = s.page;
    }
}

TEST_F(Pages, SwitchingToTheCurrentPageDoesNothing) {
    app().switchPage(5);
    app().playTheme(3);
    app().getPageNode(5)->setFlags(kFrozen);
    game.step();
    const int saves = app().getPageProfileSaves();
    app().switchPage(5);
    EXPECT_EQ(app().getPageProfileSaves(), saves);
    EXPECT_EQ(pageFlags(5), kFrozen);
    EXPECT_EQ(app().getMusicTheme(), 3);
    EXPECT_FALSE(app().getRootDocument().isWhollyDirty());
}

TEST_F(Pages, TheMapBringsTheMenuThemeBackUnlessComingFromTheMenu) {
    app().switchPage(1);
    EXPECT_EQ(currentTrack(), L"mainmenu");
    app().switchPage(5);
    app().playTheme(3);
    EXPECT_EQ(currentTrack(), L"minigametheme");
    app().switchPage(2);
    EXPECT_EQ(app().getMusicTheme(), 1);
    EXPECT_EQ(currentTrack(), L"mainmenu");
    // From the menu the map keeps whatever plays.
    app().switchPage(1);
    app().playTheme(4);
    app().switchPage(2);
    EXPECT_EQ(app().getMusicTheme(), 4);
    EXPECT_EQ(currentTrack(), L"bonusgame");
}

TEST_F(Pages, ThemeTwoTwiceInARowKeepsTheFirstTrack) {
    // Seeds whose first draw picks each of the two scene tracks.
    unsigned seedFor[2] = {0, 0};
    for (unsigned i = 1, found = 0; found != 3 && i < 200; ++i) {
        const unsigned seed = i * 0x01000193u;  // small seeds all start low
        seedGameRandom(seed);
        const int which = static_cast<float>(gameRandom()) / 32767.0f > 0.5f ? 0 : 1;
        if (!(found & 1 << which)) seedFor[which] = seed;
        found |= 1 << which;
    }
    ASSERT_NE(seedFor[0], 0u);
    ASSERT_NE(seedFor[1], 0u);
    seedGameRandom(seedFor[0]);
    app().playTheme(2);
    EXPECT_EQ(currentTrack(), L"eyespy1");
    seedGameRandom(seedFor[1]);
    app().playTheme(2);
    EXPECT_EQ(currentTrack(), L"eyespy1");
    // That seed does pick the other track once the theme has changed.
    app().stopMusicTheme();
    EXPECT_EQ(app().getMusicTheme(), 0);
    seedGameRandom(seedFor[1]);
    app().playTheme(2);
    EXPECT_EQ(currentTrack(), L"eyespy2");
    const wchar_t* const tracks[] = {L"", L"mainmenu", L"", L"minigametheme", L"bonusgame", L"eyespy1", L"eyespy2"};
    for (int theme : {5, 6, 3, 4, 1}) {
        app().playTheme(theme);
        EXPECT_EQ(currentTrack(), tracks[theme]);
    }
    app().playTheme(9);  // only stored
    EXPECT_EQ(app().getMusicTheme(), 9);
    EXPECT_EQ(currentTrack(), L"mainmenu");
}

TEST_F(Pages, InteractivityPerPageSwitchesTheDisplaysButtonsClockAndPage) {
    enum : int { H = kaPda::kHintButton, M = kaPda::kMenuButton, P = kaPda::kMapButton, S = kaPda::kShuffleButton };
    struct Case {
        int page;
        // Enabled after off and after on: hint, map, shuffle; menu and pause follow on.
        bool hintOn, mapOn, shuffleOn;
        bool clockPausedOff;  // whether turning off pauses the clock
        bool nodeFlags;       // whether the page's node is frozen and unfrozen
    };
    const Case cases[] = {
        {2, false, false, true, false, true}, {3, true, true, true, true, true},
        {4, true, true, true, true, true},    {5, false, true, true, true, true},
        {7, true, true, true, true, true},    {8, true, true, true, true, true},
        {13, false, true, true, true, true},  {14, false, true, false, true, true},
        {15, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        app().switchPage(c.page);
        enableAllButtons();
        app().setPageInteractive(false);
        const bool hintTouched = c.page != 15;
        EXPECT_EQ(enabled(H), !hintTouched);
        EXPECT_EQ(enabled(P), !(c.page == 2 || c.page == 3 || c.page == 4));
        EXPECT_EQ(enabled(S), c.page != 14);
        EXPECT_FALSE(enabled(M));
        EXPECT_FALSE(enabled(kaPda::kPauseButton));
        EXPECT_EQ(clockRunning(), !c.clockPausedOff);
        EXPECT_EQ(pageFlags(c.page), c.nodeFlags ? kFrozen : kNodeAllFlags);
        app().setPageInteractive(true);
        EXPECT_EQ(enabled(H), c.hintOn);
        EXPECT_EQ(enabled(P), c.mapOn);
        EXPECT_EQ(enabled(S), c.shuffleOn);
        EXPECT_TRUE(enabled(M));
        EXPECT_TRUE(enabled(kaPda::kPauseButton));
        EXPECT_TRUE(clockRunning());
        EXPECT_EQ(pageFlags(c.page), kNodeAllFlags);
    }
    // The main menu has no panel and stays as it is.
    app().switchPage(1);
    enableAllButtons();
    app().setPageInteractive(false);
    for (int i = 0; i < kaPda::kButtons; ++i) EXPECT_TRUE(enabled(i)) << i;
    EXPECT_EQ(pageFlags(1), kNodeAllFlags);
}

TEST_F(Pages, LosingFocusPausesThePageAndRegainingItResumes) {
    app().switchPage(5);
    enableAllButtons();
    focus(false);
    EXPECT_TRUE(app().isPaused());
    EXPECT_EQ(pageFlags(5), kFrozen);
    EXPECT_FALSE(clockRunning());
    focus(true);
    EXPECT_FALSE(app().isPaused());
    EXPECT_EQ(pageFlags(5), kNodeAllFlags);
    EXPECT_TRUE(clockRunning());
    for (int i = 0; i < kaPda::kButtons; ++i) EXPECT_TRUE(enabled(i)) << i;

    // On the map the clock is left alone and the scene buttons stand still
    // while its animations pause. Only the enabled buttons of the page shown
    // come back: a disabled one stays disabled, one off the page stays still.
    app().switchPage(2);
    map->resetSceneButtons();
    map->showSceneButton(L"s0");
    map->showSceneButton(L"s1");
    map->collectVisibleScenes(false);
    for (kaSceneButton* b : sceneButtons) b->setFlags(kNodeAllFlags);
    sceneButtons[1]->setState(kButtonDisabled);
    sceneButtons[2]->setState(kButtonNormal);
    app().setPageAnimationsPaused(true);
    for (kaSceneButton* b : sceneButtons) EXPECT_EQ(b->getFlags(), kFrozen);
    app().setPageAnimationsPaused(false);
    EXPECT_EQ(sceneButtons[0]->getFlags(), kNodeAllFlags);
    EXPECT_EQ(sceneButtons[1]->getFlags(), kFrozen);
    EXPECT_EQ(sceneButtons[2]->getFlags(), kFrozen);
}

TEST_F(Pages, FocusLostDuringAFadePausesInTheFrameTheFadeEnds) {
    app().switchPage(5);
    app().fadeInScreen(10, 0.2f, true);
    ASSERT_TRUE(app().isInputBlocked());
    focus(false);
    EXPECT_TRUE(app().isPausePending());
    EXPECT_FALSE(app().isPaused());
    while (app().hasEffect()) {
        EXPECT_FALSE(app().isPaused());
        game.step();
    }
    EXPECT_TRUE(app().isPaused());
    EXPECT_FALSE(app().isPausePending());
    EXPECT_EQ(pageFlags(5), kFrozen);
    focus(true);
    EXPECT_FALSE(app().isPaused());
}

TEST_F(Pages, FocusRegainedBeforeTheFadeEndsCallsThePendingPauseOff) {
    app().switchPage(5);
    app().fadeInScreen(10, 0.2f, true);
    focus(false);
    game.step(2);
    focus(true);
    EXPECT_FALSE(app().isPausePending());
    game.step(10);
    EXPECT_FALSE(app().hasEffect());
    EXPECT_FALSE(app().isPaused());
    EXPECT_EQ(pageFlags(5), kNodeAllFlags);
}

}  // namespace
}  // namespace lum::shell_test
