// The level clock: its text at each moment, one warning per threshold as the
// seconds pass (also over a long step), time up at every later second, the
// unlimited and relaxed modes, and its text drawn through the rendering pass.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../controls/control_stage.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "widgets/kaClock.h"
#include "widgets/kaClockHost.h"

namespace {

using namespace lum;

constexpr int kTimeUp = 0;

// Records every warning (its kind) and time up (0), with the clock's time then.
class RecordingHost : public kaClockHost {
public:
    kaPlayerProfile* getCurrentProfile() override { return &profile; }
    bool isUnlimitedLevelSet() override { return unlimitedSet; }
    void onClockWarning(int kind) override { events.push_back({kind, clock->text()}); }
    void onTimeUp() override { events.push_back({kTimeUp, clock->text()}); }

    kaPlayerProfile profile;
    bool unlimitedSet = false;
    const kaClock* clock = nullptr;
    // The text shown is that of the time before the step that warns.
    std::vector<std::pair<int, std::wstring>> events;
};

class ClockTest : public testing::Test {
protected:
    ClockTest() {
        clock.setHost(&host);
        host.clock = &clock;
    }
    // Steps of 40 ms until the elapsed time reaches seconds.
    void runTo(float seconds) {
        while (clock.getElapsed() < seconds) clock.update(0.04f);
    }
    std::vector<int> kinds() const {
        std::vector<int> out;
        for (const auto& e : host.events) out.push_back(e.first);
        return out;
    }

    RecordingHost host;
    kaClock clock;
};

TEST_F(ClockTest, KindsAndDefaults) {
    EXPECT_TRUE(clock.isKindOf(kKindClock));
    EXPECT_TRUE(clock.isKindOf(kNodeControl));
    EXPECT_FALSE(clock.isKindOf(kNodeLabel));
    EXPECT_FLOAT_EQ(clock.getLimit(), 600.0f);
    EXPECT_FALSE(clock.isRelaxed());
}

TEST_F(ClockTest, TextTable) {
    struct Case {
        float limit, elapsed;
        bool unlimited;
        const wchar_t* text;
    };
    const Case cases[] = {
        {600, 0, false, L"00:10:00"},      {600, 0.5f, false, L"00:10:00"}, {600, 1.0f, false, L"00:09:59"},
        {600, 419.9f, false, L"00:03:01"}, {600, 420, false, L"00:03:00"},  {600, 599.99f, false, L"00:00:01"},
        {600, 600, false, L"00:00:00"},    {600, 900, false, L"00:00:00"},  {1800, 0, false, L"00:30:00"},
        {3725, 0, false, L"01:02:05"},     {600.7f, 0, false, L"00:10:00"}, {600, 5.9f, true, L"00:00:05"},
        {600, 3725, true, L"01:02:05"},    {600, 0, true, L"00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.limit << " " << c.elapsed << (c.unlimited ? " unlimited" : ""));
        host.profile.playingUnlimited = c.unlimited;
        clock.setLimit(c.limit);
        clock.setElapsed(c.elapsed);
        EXPECT_EQ(clock.text(), c.text);
    }
}

TEST_F(ClockTest, TextAfterUpdates) {
    clock.update(0.5f);
    EXPECT_EQ(clock.text(), L"00:10:00");
    clock.update(0.5f);
    EXPECT_EQ(clock.text(), L"00:09:59");
}

TEST_F(ClockTest, OneWarningPerThresholdThenTimeUpEverySecond) {
    clock.setElapsed(400.0f);
    runTo(605.5f);
    // 180 s left: the warning dialog; 120, 60, 10: its sounds 2, 1, 4; then
    // time up at 600 and at each of the five seconds after it.
    const std::vector<int> expected = {3, 2, 1, 4, kTimeUp, kTimeUp, kTimeUp, kTimeUp, kTimeUp, kTimeUp};
    EXPECT_EQ(kinds(), expected);
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events[0].second, L"00:03:01") << "it fires as the display turns to 03:00";
    clock.update(0.0f);
    EXPECT_EQ(kinds().size(), expected.size()) << "no step, no check";
}

TEST_F(ClockTest, ALongStepStillGivesEachWarningOnce) {
    clock.setElapsed(410.5f);
    clock.update(30.0f);  // over the 180 s mark
    clock.update(70.0f);  // over 120 and 60
    clock.update(80.0f);  // over 10 s left
    EXPECT_EQ(kinds(), (std::vector<int>{3, 2, 1, 4}));
}

TEST_F(ClockTest, UnlimitedLevelSetOnlyWarnsAtThreeMinutes) {
    host.unlimitedSet = true;
    clock.setElapsed(400.0f);
    runTo(599.0f);
    EXPECT_EQ(kinds(), (std::vector<int>{3}));
}

TEST_F(ClockTest, UnlimitedPlayRelaxedOrNoHostNeverWarns) {
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        kaClock quiet;
        host.profile.playingUnlimited = mode == 0;
        quiet.setRelaxed(mode == 1);
        if (mode != 2) quiet.setHost(&host);
        host.clock = &quiet;
        quiet.setElapsed(400.0f);
        while (quiet.getElapsed() < 610.0f) quiet.update(0.04f);
        EXPECT_TRUE(host.events.empty());
        host.clock = &clock;
    }
}

TEST(ClockDrawing, TextDrawnInTheClockRectAndRedrawnEachSecond) {
    controls_test::Stage stage;
    stage.addBackdrop();
    std::vector<std::pair<int, int>> glyphs;
    for (int i = 0; i < 60; ++i) glyphs.push_back({5 * i, 4});
    auto strip = canvas::makeStrip(300, 10, glyphs);
    auto font = canvas::makeFont(strip.get());
    auto made = std::make_unique<kaClock>();
    made->label().setFont(font.get());
    made->label().setVAlign(kAlignTop);
    kaClock* clock = stage.add(std::move(made), Rect{20, 20, 100, 12});
    stage.frame(0.0f);
    EXPECT_EQ(clock->label().getCaption(), L"00:10:00");
    EXPECT_NE(stage.pixel(20, 25), controls_test::kBackground) << "the first digit is inked";
    EXPECT_EQ(stage.pixel(20, 33), controls_test::kBackground) << "nothing below the text";
    stage.frame(0.5f);
    EXPECT_EQ(clock->label().getCaption(), L"00:10:00");
    stage.frame(0.5f);
    EXPECT_EQ(clock->label().getCaption(), L"00:09:59") << "the new second is drawn";
}

}  // namespace
