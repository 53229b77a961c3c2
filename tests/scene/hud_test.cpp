// The heads-up panel: labels refilled from the profile through their content
// formats, the clock's pause and relaxed mode, button enabling, the slide
// bars, the text panel whose labels wait for bar 0, and the lock icon whose
// fade ends in the lock notice, also when the two run at the same time. The
// frames go through the real update and rendering passes.
#include <gtest/gtest.h>

#include <string>

#include "../controls/control_stage.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "base/Numbers.h"
#include "controls/xuiButton.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "controls/xuiUse.h"
#include "widgets/kaClock.h"
#include "widgets/kaImage.h"
#include "widgets/kaPda.h"
#include "widgets/kaPdaHost.h"

namespace {

using namespace lum;
using controls_test::kBackground;
using controls_test::Stage;

// Stands in for the game around the panel: a test sets page to choose what the panel believes is
// open, and reads lockNotices to see how often the lock notice was asked for.
class CountingHost : public kaPdaHost {
public:
    int getPage() override { return page; }
    void showLockFound() override { ++lockNotices; }
    int page = 3;
    int lockNotices = 0;
};

// The formats as content writes them; label 11 has no node.
const wchar_t* const kFormats[kaPda::kLabels] = {
    L"Level %d %n", L"Unlimited",   L"Locks", L"%d of %d", L"Scene items", L"Total",
    L"total data",  L"Items left",  L"items", L"Rounds",   L"rounds",      nullptr,
    L"Final",       L"Bonus %d/%d", L"Time",  L"Relaxed",  L"Score: %s"};

// Opaque green. Pixel checks mask off the alpha byte, since stage.pixel() returns only the colour.
constexpr uint32_t kBarColour = 0xFF00A000;

class HudTest : public testing::Test {
protected:
    // Builds a panel with a node for nearly every role. The children belong to the panel through
    // addChild(), and the setters only receive the borrowed pointers that it returns. The captions
    // must be in place before storeLabelFormats() at the end, because that call takes the current
    // captions as the formats.
    HudTest() : stage(Point{0, 0}) {
        stage.addBackdrop();
        pda = stage.add(std::make_unique<kaPda>(), Rect{0, 0, 800, 600});
        pda->setHost(&host);
        for (int i = 0; i < kaPda::kLabels; ++i) {
            // Index 11 stays null, so every test that walks over the labels also passes over a
            // gap.
            if (kFormats[i] == nullptr) continue;
            auto label = std::make_unique<xuiLabel>();
            label->setRect(10, 10 * i, 100, 10, false);
            label->setCaption(kFormats[i]);
            pda->setLabel(i, pda->addChild(std::move(label)));
        }
        for (int i = 0; i < kaPda::kSlideBars; ++i) {
            auto bar = std::make_unique<kaImage>();
            bar->setTexture(stage.solid(800, 37, kBarColour));
            // Each bar starts in its lowered position, so the first slideBarUp() has a distance to
            // cover.
            bar->setRect(0, kaPda::kBarDownY, 800, 37, false);
            pda->setSlideBar(i, pda->addChild(std::move(bar)));
        }
        // Text 8 with two labels; the slot that shows it.
        auto text = std::make_unique<xuiContainer>();
        text->setAutoGeometry(false, false, false, false);
        text->setRect(0, 200, 300, 50, false);
        for (int i = 0; i < 2; ++i) {
            auto label = std::make_unique<xuiLabel>();
            label->setRect(0, 20 * i, 100, 10, false);
            panelLabels[i] = text->addChild(std::move(label));
        }
        panelText = pda->addChild(std::move(text));
        // Hidden until a test shows it through the panel, so its shown flags prove that the panel
        // did it.
        panelText->hide();
        pda->setText(8, panelText);
        pda->setTextSlot(pda->addChild(std::make_unique<xuiUse>()));
        for (int i = 0; i < kaPda::kLockIcons; ++i) {
            auto icon = std::make_unique<xuiImage>();
            icon->setTexture(stage.solid(20, 20, 0xFFFFFF00));
            // Icons stand 30 pixels apart: icon 1 has its corner at (630, 10), which the fade test
            // samples.
            icon->setRect(600 + 30 * i, 10, 20, 20, false);
            icon->hide();
            pda->setLockIcon(i, pda->addChild(std::move(icon)));
        }
        // The numbers differ from one another, so a label filled from the wrong field shows a
        // wrong caption.
        profile.level = 3;
        profile.sceneCaption = L"Harbour";
        profile.locks = 7;
        profile.totalLocks = 50;
        profile.pickedobjectsunlimited = 12345;
        profile.objects = 1234;
        profile.bonusgamelevel = 2;
        profile.maxbonusgamelevel = 6;
        // Contains a format sequence and angle brackets, so the caption would change if the name
        // were ever used as a format or read as markup.
        profile.username = L"@%s <Ann>";
        profile.score = 1000;
        pda->setProfile(&profile);
        pda->storeLabelFormats();
    }

    // Needs a label at i, so it must not be called with 11.
    std::wstring caption(int i) const { return pda->getLabel(i)->getCaption(); }
    // Overwrites each caption with a marker. A label that still reads x afterwards wasn't
    // refreshed, and one that reads correctly must have used the stored format, since the caption
    // no longer holds it.
    void scrambleCaptions() {
        for (int i = 0; i < kaPda::kLabels; ++i)
            if (xuiLabel* label = pda->getLabel(i)) label->setCaption(L"x");
    }
    int barY(int i) const { return pda->getSlideBar(i)->getRect(false).y; }

    Stage stage;
    CountingHost host;
    kaPlayerProfile profile;
    kaPda* pda = nullptr;
    xuiContainer* panelText = nullptr;
    xuiLabel* panelLabels[2] = {};
};

TEST_F(HudTest, AnswersItsKindAndTheContainerKinds) {
    for (int kind : {int(kKindPda), int(kNodeContainer), int(kNodeControl)}) EXPECT_TRUE(pda->isKindOf(kind));
    EXPECT_FALSE(pda->isKindOf(kNodeImage));
}

TEST_F(HudTest, RefreshLabelTable) {
    struct Case {
        int label;
        int page;
        const wchar_t* caption;  // null: formatNumber of number
        int number;
    };
    // The level label replaces %d but leaves %n as it stands. The unlimited label shows its own
    // format on page 3 and the scene caption on the map page. The item counts are grouped, while
    // the rounds show the same 1234 without a separator.
    const Case cases[] = {
        {kaPda::kLevelLabel, 3, L"Level 3 %n", 0},
        {kaPda::kUnlimitedLevelLabel, 3, L"Unlimited", 0},
        {kaPda::kUnlimitedLevelLabel, kaPda::kMapPage, L"Harbour", 0},
        {kaPda::kLocksPickedData, 3, L"7 of 50", 0},
        {kaPda::kTotalItemsData, 3, nullptr, 12345},
        {kaPda::kItemsData, 3, nullptr, 1234},
        {kaPda::kRoundsData, 3, L"1234", 0},
        {kaPda::kBonusGameLabel, 3, L"Bonus 2/6", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "label " << c.label << " page " << c.page);
        // Done for each row, so a caption from the row before can't satisfy the check.
        scrambleCaptions();
        host.page = c.page;
        pda->refreshLabel(c.label);
        EXPECT_EQ(caption(c.label), c.caption != nullptr ? std::wstring(c.caption) : formatNumber(c.number));
    }
    // The table compares the panel with formatNumber() itself, which would agree even if both were
    // wrong. This fixes the grouping with a literal.
    EXPECT_EQ(formatNumber(12345), L"12,345");
}

TEST_F(HudTest, RefreshAllLeavesTheFixedLabels) {
    scrambleCaptions();
    pda->refreshLabel(kaPda::kAllLabels);
    // Refreshing everything must not touch these. Label 16 is one of them: its caption serves as
    // the format for the player's score.
    for (int i : {2, 4, 5, 7, 9, 12, 14, 15, 16}) EXPECT_EQ(caption(i), L"x") << i;
    EXPECT_EQ(caption(0), L"Level 3 %n");
    EXPECT_EQ(caption(1), L"Unlimited");
    EXPECT_EQ(caption(3), L"7 of 50");
    EXPECT_EQ(caption(10), L"1234");
    EXPECT_EQ(caption(13), L"Bonus 2/6");
}

TEST_F(HudTest, RefreshWithoutProfileOrFormatsOrLabel) {
    scrambleCaptions();
    // Without a profile there is nothing to fill in, so the refresh must return and leave the
    // markers alone.
    pda->setProfile(nullptr);
    pda->refreshLabel(kaPda::kAllLabels);
    EXPECT_EQ(caption(0), L"x");
    // A panel whose formats were never stored keeps its formatted labels.
    kaPda fresh;
    xuiLabel level;
    level.setCaption(L"x");
    xuiLabel items;
    fresh.setLabel(kaPda::kLevelLabel, &level);
    fresh.setLabel(kaPda::kItemsData, &items);
    fresh.setProfile(&profile);
    // The level needs its stored format and keeps x. The item count is written as a bare number,
    // so it needs no format and is filled anyway.
    fresh.refreshLabel(kaPda::kAllLabels);
    EXPECT_EQ(level.getCaption(), L"x");
    EXPECT_EQ(items.getCaption(), formatNumber(1234));
    // Index 11 has no label here and 18 lies beyond the last format in the table. The calls only
    // have to return.
    for (int i : {-1, 11, 18}) fresh.refreshLabel(i);
}

TEST_F(HudTest, PlayerInfoDrawsTheNameAsTypedAndTheScoreThroughItsFormat) {
    auto text = std::make_unique<xuiContainer>();
    auto name = std::make_unique<xuiLabel>();
    // The panel finds the two labels inside text 0 by these node names, so the names must match
    // exactly.
    name->setName(L"playerinfo_playername");
    auto score = std::make_unique<xuiLabel>();
    score->setName(L"playerinfo_playerscore");
    xuiLabel* nameLabel = text->addChild(std::move(name));
    xuiLabel* scoreLabel = text->addChild(std::move(score));
    pda->setText(0, pda->addChild(std::move(text)));
    pda->setPlayerInfo(250);
    EXPECT_EQ(nameLabel->getCaption(), L"@%s <Ann>");
    // The argument is added to the profile's score: 1000 + 250 = 1250, grouped as 1,250. The words
    // around it come from the format of label 16, as this label had no caption of its own.
    EXPECT_EQ(scoreLabel->getCaption(), L"Score: 1,250");
}

TEST_F(HudTest, CountersAndTotals) {
    struct Case {
        bool show, sceneItems;
        bool itemsLeft, sceneItemsShown, items;
    };
    // The first flag shows the counters and the second chooses which of the two headings goes with
    // the count. When the first is false the second has no effect. The rows share one panel, so
    // row 3 also shows that what row 2 showed is hidden again.
    const Case cases[] = {{true, false, true, false, true},
                          {true, true, false, true, true},
                          {false, true, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.show << " " << c.sceneItems);
        pda->showCounters(c.show, c.sceneItems);
        auto shown = [this](int i) { return pda->getLabel(i)->hasFlags(kNodeShownBits); };
        EXPECT_EQ(shown(kaPda::kItemsLeftLabel), c.itemsLeft);
        EXPECT_EQ(shown(kaPda::kSceneItemsLabel), c.sceneItemsShown);
        EXPECT_EQ(shown(kaPda::kItemsData), c.items);
        // The lock counters stay visible and the round counters stay hidden in each row, whatever
        // the flags are.
        EXPECT_TRUE(shown(kaPda::kLocksPickedLabel) && shown(kaPda::kLocksPickedData));
        EXPECT_FALSE(shown(kaPda::kRoundsLeftLabel) || shown(kaPda::kRoundsData));
    }
    pda->setTotalItemsVisible(false);
    EXPECT_FALSE(pda->getLabel(kaPda::kTotalItemsLabel)->hasFlags(kNodeRender));
    EXPECT_FALSE(pda->getLabel(kaPda::kTotalItemsData)->hasFlags(kNodeRender));
    pda->setTotalItemsVisible(true);
    EXPECT_TRUE(pda->getLabel(kaPda::kTotalItemsData)->hasFlags(kNodeShownBits));
}

TEST_F(HudTest, ClockPauseAndRelaxedMode) {
    kaClock* clock = pda->addChild(std::make_unique<kaClock>());
    pda->setClock(clock);
    pda->setClockPaused(true);
    // Masking with the shown bits and comparing with the render bit alone proves that a paused
    // clock is drawn but no longer updated.
    EXPECT_EQ(clock->getFlags() & kNodeShownBits, kNodeRender) << "frozen, still drawn";
    pda->setClockPaused(false);
    EXPECT_TRUE(clock->hasFlags(kNodeShownBits));
    // Relaxed mode swaps the clock and its time label for the relaxed label.
    pda->setRelaxedMode(true);
    EXPECT_TRUE(clock->isRelaxed());
    EXPECT_FALSE(clock->hasFlags(kNodeRender));
    EXPECT_FALSE(pda->getLabel(kaPda::kTimeLabel)->hasFlags(kNodeRender));
    EXPECT_TRUE(pda->getLabel(kaPda::kRelaxedLabel)->hasFlags(kNodeShownBits));
    // A pause and its end while relaxed must not bring the clock back on screen, though outside
    // relaxed mode ending a pause sets the shown bits.
    pda->setClockPaused(true);
    pda->setClockPaused(false);
    EXPECT_TRUE(clock->hasFlags(kNodeFrozenBits));
    EXPECT_FALSE(clock->hasFlags(kNodeRender)) << "unpaused in relaxed mode, still undrawn";
    pda->setRelaxedMode(false);
    EXPECT_FALSE(clock->isRelaxed());
    EXPECT_TRUE(clock->hasFlags(kNodeRender));
    EXPECT_TRUE(pda->getLabel(kaPda::kTimeLabel)->hasFlags(kNodeShownBits));
    EXPECT_FALSE(pda->getLabel(kaPda::kRelaxedLabel)->hasFlags(kNodeRender));
}

TEST_F(HudTest, ButtonEnablingRemembersTheStateBefore) {
    xuiButton* button = pda->addChild(std::make_unique<xuiButton>());
    pda->setButton(kaPda::kMapButton, button);
    // wasButtonEnabled() tells the state just before the latest call, not the current one.
    // Disabling twice therefore gives true and then false, and enabling after that gives false
    // again.
    pda->setButtonEnabled(kaPda::kMapButton, false);
    EXPECT_EQ(button->getState(), kButtonDisabled);
    EXPECT_TRUE(pda->wasButtonEnabled(kaPda::kMapButton));
    pda->setButtonEnabled(kaPda::kMapButton, false);
    EXPECT_FALSE(pda->wasButtonEnabled(kaPda::kMapButton));
    pda->setButtonEnabled(kaPda::kMapButton, true);
    EXPECT_EQ(button->getState(), kButtonNormal);
    EXPECT_FALSE(pda->wasButtonEnabled(kaPda::kMapButton));
    pda->setButtonEnabled(kaPda::kHintButton, true);  // no such button
    pda->setButtonEnabled(7, true);
    // With no button at the index, the remembered state reads as false.
    EXPECT_FALSE(pda->wasButtonEnabled(kaPda::kHintButton));
}

TEST_F(HudTest, SlideBarsGlideUpAndDown) {
    pda->slideBarUp(0, 0.2f);
    EXPECT_FALSE(pda->getSlideBar(1)->hasFlags(kNodeRender)) << "the other bar hides";
    // Six frames are more than the 0.2 s glide needs, so the bar has come to rest before its
    // position is read.
    for (int frame = 0; frame < 6; ++frame) stage.frame();
    EXPECT_EQ(barY(0), 494);
    // The bar's top row is at y 494, so that pixel has its colour and the one just above is still
    // background.
    EXPECT_EQ(stage.pixel(400, 494), kBarColour & 0xFFFFFF);
    EXPECT_EQ(stage.pixel(400, 493), kBackground);
    // Already up: no glide, but the other bar still hides.
    pda->getSlideBar(1)->show();
    pda->slideBarUp(0, 0.2f);
    // Plain mode right after the call means that no glide was started, as a glide would have put
    // the image in move mode.
    EXPECT_EQ(pda->getSlideBar(0)->getMode(), kaImage::kModePlain);
    EXPECT_FALSE(pda->getSlideBar(1)->hasFlags(kNodeRender));
    // A duration of 0 puts the bar down within the call, so no frame is needed before the check.
    pda->slideBarDown(0, 0.0f);
    EXPECT_EQ(barY(0), kaPda::kBarDownY);
    pda->slideBarDown(0, 0.2f);
    EXPECT_EQ(pda->getSlideBar(0)->getMode(), kaImage::kModePlain) << "already down";
    pda->slideBarUp(1, 0.0f);
    // Each bar has its own raised position: bar 1 stops at 473, bar 0 at 494.
    EXPECT_EQ(barY(1), 473);
    EXPECT_FALSE(pda->getSlideBar(0)->hasFlags(kNodeRender));
}

// Frames until cond holds (at most 50); the frames it took.
template <class Cond>
int framesUntil(Stage& stage, Cond cond) {
    int frames = 0;
    // The condition is tested before each frame, so one that already holds costs 0 frames.
    // Reaching the cap isn't a failure here: the caller must check afterwards that what it waited
    // for has happened.
    while (!cond() && frames < 50) {
        stage.frame();
        ++frames;
    }
    return frames;
}

TEST_F(HudTest, TextPanelLabelsWaitForTheBar) {
    // Shows the container at once but keeps its labels hidden and transparent, and sends bar 0 on
    // its way. The labels appear only when the bar has arrived.
    pda->showTextPanel(8);
    EXPECT_EQ(pda->getTextSlot()->getTarget(), panelText);
    EXPECT_TRUE(panelText->hasFlags(kNodeShownBits));
    for (xuiLabel* label : panelLabels) {
        EXPECT_FALSE(label->hasFlags(kNodeRender));
        EXPECT_FLOAT_EQ(label->getTextAlpha(), 0.0f);
    }
    stage.frame();
    EXPECT_FALSE(panelLabels[0]->hasFlags(kNodeRender)) << "the bar is still on its way";
    // The update that ends the wait also shows the labels and starts their fade towards 1, which
    // is why their flags can be checked straight after it.
    framesUntil(stage, [this] { return !pda->isPanelSliding(); });
    EXPECT_EQ(barY(0), kaPda::kBarPanelY);
    for (xuiLabel* label : panelLabels) {
        EXPECT_TRUE(label->hasFlags(kNodeShownBits));
        EXPECT_FLOAT_EQ(label->getFadeTarget(), 1.0f);
    }
    // A second wait, since the labels only begin to fade once the bar is in place.
    framesUntil(stage, [this] { return panelLabels[1]->isFadeDone(); });
    EXPECT_FLOAT_EQ(panelLabels[1]->getTextAlpha(), 1.0f);
    EXPECT_EQ(stage.pixel(400, kaPda::kBarPanelY), kBarColour & 0xFFFFFF);
}

TEST_F(HudTest, LockIconFadesInThenTheNoticeOnce) {
    pda->setLockIconVisible(true, 1, true);
    xuiImage* icon = pda->getLockIcon(1);
    EXPECT_TRUE(icon->hasFlags(kNodeShownBits));
    EXPECT_FLOAT_EQ(icon->getAlpha(), 0.0f);
    // Lets the fade get partly through, so that the restart below has progress to throw away.
    stage.frame();
    stage.frame();
    // Shown again while fading: from transparent again.
    pda->setLockIconVisible(true, 1, false);
    EXPECT_FLOAT_EQ(icon->getAlpha(), 0.0f);
    // Counted from the second call. Ten frames cover the 0.4 s and the eleventh notices the end.
    // Had the first two frames still counted, fewer would have been needed.
    const int frames = framesUntil(stage, [this] { return host.lockNotices > 0; });
    EXPECT_EQ(frames, 11) << "0.4 s of fade, and the update that sees it done";
    EXPECT_FALSE(pda->isLockFading());
    // Runs on past the end of the fade to catch a notice that is sent on every update instead of
    // once.
    for (int i = 0; i < 5; ++i) stage.frame();
    EXPECT_EQ(host.lockNotices, 1);
    EXPECT_EQ(stage.pixel(630, 10), 0xFFFF00u);
    pda->setLockIconVisible(false, 1, false);
    EXPECT_FALSE(icon->hasFlags(kNodeRender));
}

// The slide and the fade overlap, in either order: the panel's labels still
// appear and the lock notice still comes, once.
class HudInterleaved : public HudTest, public testing::WithParamInterface<bool> {};

TEST_P(HudInterleaved, SlideAndLockFadeLoseNeither) {
    // The parameter decides which of the two starts first; one frame runs between them, so the
    // second always begins while the first is under way.
    const bool panelFirst = GetParam();
    if (panelFirst) pda->showTextPanel(8);
    pda->setLockIconVisible(true, 0, true);
    stage.frame();
    if (!panelFirst) pda->showTextPanel(8);
    // Waits for both to end. If either lost track of its end, the loop would run to its cap and
    // the checks below would fail.
    framesUntil(stage, [this] { return !pda->isPanelSliding() && !pda->isLockFading(); });
    EXPECT_EQ(host.lockNotices, 1);
    for (xuiLabel* label : panelLabels) {
        EXPECT_TRUE(label->hasFlags(kNodeShownBits));
        EXPECT_FLOAT_EQ(label->getFadeTarget(), 1.0f);
    }
    // Another text mid-slide ends the panel's wait but not a lock's fade.
    pda->showTextPanel(8);
    pda->setLockIconVisible(true, 0, false);
    stage.frame();
    // Plain showText() drops the wait for the bar at once, within the call, and must leave the
    // fade that is running on icon 0 alone.
    pda->showText(8);
    EXPECT_FALSE(pda->isPanelSliding());
    EXPECT_TRUE(pda->isLockFading());
    framesUntil(stage, [this] { return !pda->isLockFading(); });
    // One notice from the first fade and one from the second.
    EXPECT_EQ(host.lockNotices, 2);
}

// Runs the test twice, once with the lock fade first and once with the panel first.
INSTANTIATE_TEST_SUITE_P(EitherOrder, HudInterleaved, testing::Bool());

TEST_F(HudTest, MissingNodesSkipTheirSteps) {
    // A panel with a profile but no nodes. Most calls here have nothing to assert: they pass by
    // returning, including showText() with an index as large as 40.
    kaPda empty;
    empty.setProfile(&profile);
    empty.storeLabelFormats();
    empty.refreshLabel(kaPda::kAllLabels);
    empty.setClockPaused(false);
    empty.setRelaxedMode(true);
    empty.setButtonEnabled(0, false);
    empty.showText(8);
    empty.showText(40);
    empty.slideBarUp(0, 1.0f);
    empty.slideBarDown(1, 1.0f);
    empty.setPlayerInfo(10);
    empty.showCounters(true, true);
    empty.setTotalItemsVisible(true);
    empty.setLockIconVisible(true, 0, true);
    // Without an icon no fade may start, or the panel would go on to announce a lock that was
    // never shown.
    EXPECT_FALSE(empty.isLockFading());
    EXPECT_FALSE(empty.isRelaxed()) << "no clock, no relaxed mode";
    // Without a bar the panel has nothing to wait for: its labels show at the next update.
    empty.showTextPanel(8);
    // The wait is set even with no bar, and it is the next update that ends it. The panel isn't on
    // a stage, so update() is called by hand.
    EXPECT_TRUE(empty.isPanelSliding());
    empty.update(0.04f);
    EXPECT_FALSE(empty.isPanelSliding());
    // The same with the full panel, whose text 8 does have labels: one frame is enough to show
    // them, where a bar on its way would still hold them back.
    pda->setSlideBar(0, nullptr);
    pda->showTextPanel(8);
    stage.frame();
    EXPECT_TRUE(panelLabels[0]->hasFlags(kNodeShownBits));
}

}  // namespace
