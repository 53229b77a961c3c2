// The level's end on the real application: the clue dialog's reveal frame by
// frame, the level summary's figures (time bonus, times, clue texts), its two
// waves frame by frame, and the end of the bonus game's levels.
#include <gtest/gtest.h>

#include <string>

#include "application/kaScore.h"
#include "application/kaWinContainer.h"
#include "base/Numbers.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "minigame_fixture.h"
#include "scenes/kaCluesFoundContainer.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaAllButton.h"
#include "widgets/kaClock.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaPda.h"

namespace lum::minigames_test {
namespace {

// The tests bring a level to its end through the application and read the result from the profile,
// the clue container and the labels of win container 0. completeLevel writes the limit and the
// elapsed time into the PDA's clock before it calls onLevelComplete, since the time bonus is
// worked out from both. Nothing moves between calls of game.step, and a step is a frame of 40 ms,
// so the length of a fade can be checked by counting steps. Profile, options and clock keep their
// values within a test, so a second completion starts from what the first one left.
template <class T>
T* under(xuiNode* root, const std::wstring& id, int kind) {
    // The cast gives null for a node of another class as well as for a missing one, so one null
    // check in the test covers both.
    return dynamic_cast<T*>(findNode(id, kind, root));
}

// Each wide character is cut to one char without any encoding, which keeps the text intact only
// for ASCII captions.
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

class LevelEnd : public MiniGameTest {
protected:
    // Where a level ends: its mini-game's page, the main document in view.
    void SetUp() override {
        MiniGameTest::SetUp();
        app().switchPage(14);
    }
    kaLeaveDialog* dialog(const wchar_t* id) { return app().getDialog(id); }
    kaCluesFoundContainer* clues() {
        kaLeaveDialog* d = dialog(L"clueFoundDlg");
        // The container is the dialog's overlay, so a missing dialog and an overlay of another
        // class both come back as null.
        return d != nullptr ? dynamic_cast<kaCluesFoundContainer*>(d->getOverlay()) : nullptr;
    }
    xuiLabel* winLabel(const wchar_t* id) { return under<xuiLabel>(app().getWinContainer(0), id, kNodeLabel); }
    std::string winText(const wchar_t* id) {
        xuiLabel* label = winLabel(id);
        // A missing label turns into a text that no test expects, so the comparison fails with a
        // readable message instead of a null access.
        return label != nullptr ? narrow(label->getCaption()) : "<none>";
    }
    // A level with these figures comes to its summary.
    void completeLevel(float limit, float elapsed) {
        kaClock* clock = app().getPda()->getClock();
        // An ASSERT returns from this helper only, which is why it has to be void; the calling
        // test carries on after it.
        ASSERT_NE(clock, nullptr);
        clock->setLimit(limit);
        clock->setElapsed(elapsed);
        app().onLevelComplete();
    }
};

TEST_F(LevelEnd, TheClueDialogRevealsOnlyItsClueThePicturesFirstTheTextsOneFrameLater) {
    kaCluesFoundContainer* container = clues();
    ASSERT_NE(container, nullptr);
    // The number picks both nodes by a two-digit name, so 7 gives clue07 and clueitem07. Nothing
    // is drawn yet.
    container->prepare(7);
    ASSERT_NE(container->getCluePicture(), nullptr);
    EXPECT_EQ(container->getCluePicture()->getName(), L"clue07");
    EXPECT_EQ(container->getItemLabel()->getName(), L"clueitem07");
    EXPECT_EQ(container->getState(), kaCluesFoundContainer::kPrepared);
    EXPECT_FALSE(container->hasFlags(kNodeRender));

    app().showDialog(dialog(L"clueFoundDlg"), 1, 0.0f);
    // show() comes after prepare() and moves the state from kPrepared to kShown; the fades
    // themselves begin with the next frame.
    container->show();
    EXPECT_TRUE(container->hasFlags(kNodeShownBits));
    EXPECT_EQ(container->getState(), kaCluesFoundContainer::kShown);
    auto* headline = under<xuiLabel>(container, L"cluefoundlabel1", kNodeLabel);
    auto* ok = under<kaAllButton>(container, L"cluefoundokbutton", kKindAllButton);
    auto* book = under<xuiImage>(container, L"cluedlg", kNodeImage);
    ASSERT_NE(headline, nullptr);
    ASSERT_NE(ok, nullptr);

    game.step();  // the pictures
    EXPECT_EQ(container->getState(), kaCluesFoundContainer::kPicturesFading);
    EXPECT_TRUE(container->getCluePicture()->hasFlags(kNodeRender));
    EXPECT_TRUE(book->hasFlags(kNodeRender));
    // One frame of a 4.25 s fade is 0.04 / 4.25, about 0.01, so the picture is drawn but still
    // almost clear.
    EXPECT_LT(container->getCluePicture()->getAlpha(), 0.05f);
    EXPECT_FALSE(headline->hasFlags(kNodeRender));
    EXPECT_FALSE(ok->hasFlags(kNodeRender));

    game.step();  // the texts and the button, not waiting for the pictures
    EXPECT_EQ(container->getState(), kaCluesFoundContainer::kTextsFading);
    EXPECT_TRUE(headline->hasFlags(kNodeRender));
    EXPECT_TRUE(container->getItemLabel()->hasFlags(kNodeRender));
    EXPECT_TRUE(ok->hasFlags(kNodeRender));
    EXPECT_LT(headline->getTextAlpha(), 0.5f);
    EXPECT_LT(ok->getAlpha(), 0.5f);

    // Eight frames are 0.32 s, enough for the texts but far too short for the picture, which must
    // still be below full alpha.
    game.step(8);  // 0.25 s of texts
    EXPECT_FLOAT_EQ(headline->getTextAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(ok->getAlpha(), 1.0f);
    EXPECT_LT(container->getCluePicture()->getAlpha(), 1.0f);
    // With the ten frames before, this makes 120 frames or 4.8 s, past the end of the picture's
    // fade.
    game.step(110);  // 4.25 s of the clue picture
    EXPECT_FLOAT_EQ(container->getCluePicture()->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(book->getAlpha(), 1.0f);

    // Only clue 7's picture and item label are shown.
    auto* pictures = under<xuiContainer>(container, L"cluefoundclues", kNodeContainer);
    auto* items = under<xuiContainer>(container, L"cluefounditemlabels", kNodeContainer);
    for (xuiContainer* group : {pictures, items}) {
        ASSERT_NE(group, nullptr);
        for (int i = 0; i < group->getChildCount(); ++i) {
            xuiNode* child = group->getChild(i);
            const bool seven = child->getName() == L"clue07" || child->getName() == L"clueitem07";
            // Comparing with seven checks both directions: the two nodes of clue 7 must be drawn
            // and their siblings must not.
            EXPECT_EQ(child->hasFlags(kNodeRender), seven) << narrow(child->getName());
        }
    }
}

TEST_F(LevelEnd, TheTimeBonusIsTheWholeSecondsLeftNeverBelowNothingAndNoneWhenRelaxed) {
    const int perSecond = app().getScore()->getConstant(ScoreConstant::LevelTimeBonus);
    // With a constant of 0 the cases with a bonus could not be told from those without one.
    ASSERT_GT(perSecond, 0);
    // Both times are cut to whole seconds before the subtraction: 600 - 599.9 counts as 600 - 599
    // = 1 second, and 1500 - 100.5 as 1400. An overrun such as 600 - 700 gives 0 instead of a
    // negative bonus, and relaxed mode gives 0 even with 1400 seconds left.
    const struct {
        float limit;
        float elapsed;
        bool relaxed;
        int bonus;
    } cases[] = {{600, 599.9f, false, perSecond},
                 {1500, 100.5f, false, 1400 * perSecond},
                 {600, 700, false, 0},
                 {0, 30, false, 0},
                 {1500, 100, true, 0}};
    for (const auto& c : cases) {
        app().getOptions().setRelaxedMode(c.relaxed);
        profile.score = 0;
        completeLevel(c.limit, c.elapsed);
        EXPECT_EQ(profile.leveltimebonus, c.bonus) << c.limit << " " << c.elapsed << " " << c.relaxed;
        // The summary is closed and a frame is run, so that the next case does not start with the
        // dialog still open.
        app().hideDialog(dialog(L"levelSummaryDlg"), 0.0f);
        game.step();
    }
}

TEST_F(LevelEnd, TheSummaryMovesTheLevelsPointsIntoTheScoreAndFillsItsLabels) {
    profile.clues = 23;
    profile.score = 10000;
    profile.levelscore = 1200;
    profile.minigamescore = 300;
    profile.levellocks = 2;
    profile.time = 3600.0f;
    completeLevel(5000.0f, 3725.9f);  // one hour, two minutes and 5.9 seconds
    // The fraction of the elapsed time is dropped here too, which leaves 1275 seconds to be paid.
    const int bonus = (5000 - 3725) * app().getScore()->getConstant(ScoreConstant::LevelTimeBonus);
    EXPECT_EQ(profile.clues, 24);
    // 1500 is the level score of 1200 plus the mini-game score of 300. Both go into the total
    // together with the bonus, and the level's own score returns to 0.
    EXPECT_EQ(profile.score, 10000 + 1500 + bonus);
    EXPECT_EQ(profile.levelscore, 0);
    EXPECT_FLOAT_EQ(profile.leveltime, 0.0f);
    EXPECT_EQ(winText(L"cluetime"), "01:02:05");
    EXPECT_EQ(winText(L"cluescollected"), "Logbook pages: 24");
    EXPECT_EQ(winText(L"itemsfound"), "24 pages found");
    EXPECT_EQ(winText(L"levelscore"), "1,500");
    EXPECT_EQ(winText(L"speedbonus"), narrow(formatNumber(bonus)));
    EXPECT_EQ(winText(L"cluescore"), narrow(formatNumber(1500 + bonus)));
    EXPECT_EQ(winText(L"totalscore"), narrow(formatNumber(10000 + 1500 + bonus)));
    EXPECT_EQ(winText(L"locksfound"), "2");
    EXPECT_EQ(winText(L"perfectwin"), "Nearly");
    // 16 hours less the 3600 + 3725.9 s played.
    EXPECT_EQ(winText(L"deadline"), "13:57:55");

    // The 25th clue is the last.
    app().hideDialog(dialog(L"levelSummaryDlg"), 0.0f);
    completeLevel(600.0f, 10.0f);
    EXPECT_EQ(winText(L"cluescollected"), "The last page of the logbook!");
    app().hideDialog(dialog(L"levelSummaryDlg"), 0.0f);
    app().getOptions().setRelaxedMode(true);
    completeLevel(600.0f, 10.0f);
    // In relaxed mode the label takes the PDA's own relaxed caption instead of a time, so the test
    // compares the two captions.
    EXPECT_EQ(winText(L"deadline"), narrow(app().getPda()->getLabel(kaPda::kRelaxedLabel)->getCaption()));
}

TEST_F(LevelEnd, TheSummaryShowsItsFiguresInTwoWavesFrameByFrame) {
    completeLevel(600.0f, 100.0f);
    kaWinContainer* win = app().getWinContainer(0);
    ASSERT_NE(win, nullptr);
    // The state is 0 before the first wave and again after it, so the test has to see the 1 in
    // between to know that the wave ran.
    EXPECT_EQ(win->getWaveState(), 0);
    for (const wchar_t* id : {L"levelscorelabel", L"totalscore", L"cluescore"})
        EXPECT_FLOAT_EQ(winLabel(id)->getTextAlpha(), 0.0f) << narrow(id);
    // The summary opens over 0.2 s; then the first wave starts.
    ASSERT_TRUE(game.runUntil([&] { return win->getWaveState() == 1; }, 20, "the first wave"));
    EXPECT_EQ(win->getDialog(), dialog(L"levelSummaryDlg"));
    xuiLabel* first = winLabel(L"levelscorelabel");
    xuiLabel* second = winLabel(L"totalscore");
    int frames = 0;
    // The limit of 100 frames ends the loop if the wave never finishes; the state check after it
    // then fails.
    while (win->getWaveState() == 1 && frames < 100) {
        EXPECT_FLOAT_EQ(second->getTextAlpha(), 0.0f) << "frame " << frames;
        game.step();
        ++frames;
    }
    EXPECT_EQ(win->getWaveState(), 0);
    // Two seconds of 40 ms frames, and the frame that sees the first wave done.
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 53);
    EXPECT_FLOAT_EQ(first->getTextAlpha(), 1.0f);
    EXPECT_TRUE(second->hasFlags(kNodeUpdate | kNodeRender));
    // 55 frames are 2.2 s, by which time the labels of the second wave must be fully visible.
    game.step(55);
    EXPECT_FLOAT_EQ(second->getTextAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(winLabel(L"deadlinelabel")->getTextAlpha(), 1.0f);
    // Never faded in by the container.
    EXPECT_FLOAT_EQ(winLabel(L"ranklabel")->getTextAlpha(), 0.0f);
}

TEST_F(LevelEnd, ThePerfectSearchToastOpensAtOnceUnlessTheRankToastIsUp) {
    kaLeaveDialog* toast = dialog(L"perfectSearchBonusDlg");
    kaLeaveDialog* rankUp = dialog(L"rankUpDlg");
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(rankUp, nullptr);
    // While this dialog is open, the call below must leave the toast closed; the same call works
    // once it has been closed.
    rankUp->open();
    app().showPerfectSearchBonus();
    EXPECT_FALSE(toast->isOpen());
    rankUp->close();
    app().showPerfectSearchBonus();
    EXPECT_TRUE(toast->isOpen());
    EXPECT_TRUE(toast->isTimerArmed());
    EXPECT_EQ(app().getDialogEffectState(), 0);  // no effect: it closes itself
}

}  // namespace
}  // namespace lum::minigames_test
