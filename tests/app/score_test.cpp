// The scorekeeper: scoring.txt read from a real archive pair, game events
// turned into points and pop-up lines, the timed events and the click ring
// under a replaced clock, the perfect bonus, and the score drawn centred.
#include <gtest/gtest.h>

#include <functional>

#include "../controls/font_image_canvas.h"
#include "application/kaPlayerProfile.h"
#include "application/kaScore.h"
#include "application/kaScoreHost.h"
#include "base/Exception.h"
#include "base/Numbers.h"
#include "test_support.h"
#include "traversal/xuiRenderingTraversal.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"
#include "widgets/kaFloatingPoints.h"

namespace lum {
namespace {

using C = ScoreConstant;
using testing_support::MountedArchive;
using testing_support::TempDir;
using testing_support::writeFile;

// The game's millisecond clock, replaced for the life of the object.
class TestClock {
public:
    // The old function pointer is saved in the initialiser, before the body overwrites it, so the
    // destructor can put it back.
    TestClock() : saved_(displayDriver().getTicks) { displayDriver().getTicks = &ticks; }
    ~TestClock() { displayDriver().getTicks = saved_; }
    // A copy would restore the saved pointer a second time, possibly while another clock is still
    // installed.
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    void set(uint32_t ms) { now() = ms; }
    void advance(uint32_t ms) { now() += ms; }

private:
    // The driver takes a plain function pointer, which cannot carry an object, so the time lives
    // in a static. It outlasts a single TestClock, hence a test has to set it before relying on
    // it.
    static uint32_t& now() {
        static uint32_t value = 0;
        return value;
    }
    static uint32_t ticks() { return now(); }

    uint32_t (*saved_)();
};

class TestHost : public kaScoreHost {
public:
    kaPlayerProfile* getCurrentProfile() override { return &profile; }
    bool hasUnlimitedHints() override { return unlimitedHints; }
    // The first call sets the flag in the profile and returns false, which spares the player the
    // penalty. Later calls return true and let it through. The counter shows whether the
    // scorekeeper asked at all.
    bool checkRandomClickWarning() override {
        ++warningsAsked;
        if (profile.isshownmissedpenalty) return true;
        profile.isshownmissedpenalty = true;
        return false;
    }
    void showPerfectSearchBonus() override { ++perfectShown; }

    kaPlayerProfile profile;
    bool unlimitedHints = false;
    int warningsAsked = 0;
    int perfectShown = 0;
};

struct PopupLine {
    std::wstring text;
    Rect rect;
};

// A scorekeeper bound to a host and a pop-up template on a page, with
// constants set directly; the clock starts far from 0 so a first event is slow.
class ScoreFixture : public testing::Test {
protected:
    // The template is the page's first child, and pop-ups are appended after it. The helpers below
    // depend on this order: child 0 is the template, child 1 the oldest pop-up, the last child the
    // newest.
    ScoreFixture() {
        auto page = std::make_unique<xuiContainer>();
        page->setRect(0, 0, 800, 600, false);
        page_ = doc_.addChild(std::move(page));
        template_ = page_->addChild(std::make_unique<kaFloatingPoints>());
        score_.setPointsNode(template_);
        score_.setHost(&host_);
        score_.setSpeedBonusText(L"Speed bonus!");
        const std::pair<C, int> constants[] = {
            {C::StdObjectFound, 100},      {C::StdSpeedBonusIncr, 50},
            {C::StdSpeedBonusMax, 200},    {C::StdSpeedBonusMin, 50},
            {C::TileGameTileSwap, 150},    {C::TileGameSpeedBonus, 75},
            {C::TileRotationInPlace, 160}, {C::TileRotationSpeedBonus, 80},
            {C::WordSearchWordFound, 200}, {C::WordSearchSpeedBonus, 90},
            {C::MatchThree, 30},           {C::MatchThreePerCascade, 20},
            {C::MatchThreeClearTile, 10},  {C::MatchOneMatchItem, 120},
            {C::MatchOneSpeedBonus, 60},   {C::MatchOneNoMatch, 50},
            {C::MatchTwoMatchItem, 130},   {C::MatchTwoSpeedBonus, 65},
            {C::JigsawPieceInPlace, 140},  {C::JigsawSpeedBonus, 70},
            {C::PerfectInvBonus, 500},     {C::ISpyObjectPicked, 110},
            {C::ISpySpeedBonusIncr, 40},   {C::ISpySpeedBonusMax, 150},
            {C::ISpySpeedBonusMin, 30},    {C::ISpyObjectRandomClickPenalty, 75},
            {C::HintPenalty, 100},         {C::LockFound, 2500},
        };
        for (auto [constant, value] : constants) score_.setConstant(constant, value);
        clock_.set(100000);
    }

    // The newest pop-up's lines, or none.
    std::vector<PopupLine> lastPopup(float* seconds = nullptr) {
        std::vector<PopupLine> lines;
        // A single child is the template alone, so there is no pop-up to read.
        if (page_->getChildCount() < 2) return lines;
        // The cast is unchecked and holds because the tests put nothing but floating points on
        // this page.
        auto* popup = static_cast<kaFloatingPoints*>(page_->getChild(page_->getChildCount() - 1));
        if (seconds != nullptr) *seconds = popup->getRemaining();
        for (int i = 0; i < popup->getLineCount(); ++i)
            lines.push_back({popup->line(i).getCaption(), popup->line(i).getRect(false)});
        return lines;
    }
    int popups() const { return page_->getChildCount() - 1; }

    // Members are destroyed in reverse order, so the scorekeeper goes first, then the document,
    // the host and finally the clock. The scorekeeper's pointers to the host and the template thus
    // stay valid for its whole life.
    TestClock clock_;
    TestHost host_;
    xuiDocument doc_;
    xuiContainer* page_;
    kaFloatingPoints* template_;
    kaScore score_;
};

// Comparing two vectors of lines uses this operator, found through the namespace of PopupLine. The
// printing function below is found the same way and makes failures readable.
bool operator==(const PopupLine& a, const PopupLine& b) { return a.text == b.text && a.rect == b.rect; }
void PrintTo(const PopupLine& line, std::ostream* os) {
    *os << std::string(line.text.begin(), line.text.end()) << " @" << line.rect.x << "," << line.rect.y << " "
        << line.rect.w << "x" << line.rect.h;
}

std::vector<PopupLine> oneLine(const std::wstring& text, int x, int y) { return {{text, Rect{x, y, 200, 20}}}; }
// Each line stands 10 to the right of and 25 below the one before. The height of the third is a
// parameter because it differs by event: 25 for placed objects and jigsaw pieces, 20 for the other
// fast events tested.
std::vector<PopupLine> speedLines(int base, int bonus, int x, int y, int line3Height) {
    return {{L"+ " + std::to_wstring(base), Rect{x, y, 200, 20}},
            {L"Speed bonus!", Rect{x + 10, y + 25, 200, 25}},
            {L"++ " + std::to_wstring(bonus), Rect{x + 20, y + 50, 200, line3Height}}};
}

TEST_F(ScoreFixture, EventsGivePointsAndPopUpLines) {
    struct Case {
        const char* name;
        int startScore;
        std::function<void(kaScore&, TestClock&)> event;
        int expectedScore;
        std::vector<PopupLine> lines;
        float seconds;
    };
    // The returned lambda captures the member pointer by value, since the parameter is gone when
    // the case runs. The first event pops up at (0, 0), but the check reads the newest pop-up,
    // which belongs to the second.
    auto twice = [](void (kaScore::*op)(int, int)) {
        // The same event 2.9 s after a first one at (0, 0): fast.
        return [op](kaScore& s, TestClock& clock) {
            (s.*op)(0, 0);
            clock.advance(2900);
            (s.*op)(100, 200);
        };
    };
    auto once = [](void (kaScore::*op)(int, int)) { return [op](kaScore& s, TestClock&) { (s.*op)(100, 200); }; };
    // A fast case totals two base amounts and one bonus: tile swap 150 + 150 + 75 = 375. For
    // match-three, three tiles give 30 and four give 60. The cascade case adds 2 x 20 for the
    // first line, 100, and 3 x 10 for the second, 30. A penalty line shows the full 50 even when
    // the score held only 30 and stops at 0.
    const Case cases[] = {
        {"object placed, slow", 0, once(&kaScore::scoreStdObjectFound), 100, oneLine(L"+ 100", 100, 200), 3.0f},
        // The first, slow, placement sets the ramp to its minimum, which the second pays.
        {"object placed, fast", 0, twice(&kaScore::scoreStdObjectFound), 250, speedLines(100, 50, 100, 200, 25), 3.0f},
        {"tile swap, fast", 0, twice(&kaScore::scoreTileSwap), 375, speedLines(150, 75, 100, 200, 20), 3.0f},
        {"tile rotated, fast", 0, twice(&kaScore::scoreTileRotationInPlace), 400, speedLines(160, 80, 100, 200, 20),
         3.0f},
        {"word found, fast", 0, twice(&kaScore::scoreWordFound), 490, speedLines(200, 90, 100, 200, 20), 3.0f},
        {"pair matched, fast", 0, twice(&kaScore::scoreMatchTwoPair), 325, speedLines(130, 65, 100, 200, 20), 3.0f},
        {"match-one, fast", 0, twice(&kaScore::scoreMatchOneMatch), 300, speedLines(120, 60, 100, 200, 20), 3.0f},
        {"jigsaw piece, fast", 0, twice(&kaScore::scoreJigsawPiece), 350, speedLines(140, 70, 100, 200, 25), 3.0f},
        {"hidden object, fast", 0, twice(&kaScore::scoreISpyObjectPicked), 250, speedLines(110, 30, 100, 200, 20),
         3.0f},
        {"match of three", 0, [](kaScore& s, TestClock&) { s.scoreMatchThree(100, 200, 3, 0, 0); }, 30,
         oneLine(L"+ 30", 100, 200), 0.75f},
        {"match of seven counts as four", 0, [](kaScore& s, TestClock&) { s.scoreMatchThree(100, 200, 7, 0, 0); }, 60,
         oneLine(L"+ 60", 100, 200), 0.75f},
        {"match with cascade and cleared tiles",
         0,
         [](kaScore& s, TestClock&) { s.scoreMatchThree(100, 200, 4, 3, 2); },
         130,
         {{L"+ 100", Rect{100, 200, 200, 20}}, {L"++ 30", Rect{110, 225, 200, 25}}},
         0.75f},
        {"match-one miss", 80, [](kaScore& s, TestClock&) { s.scoreMatchOneMiss(100, 200); }, 30,
         oneLine(L"- 50", 100, 200), 3.0f},
        {"a penalty larger than the score", 30, [](kaScore& s, TestClock&) { s.scoreMatchOneMiss(100, 200); }, 0,
         oneLine(L"- 50", 100, 200), 3.0f},
        {"hint, at its fixed place", 250, [](kaScore& s, TestClock&) { s.scoreHintUsed(); }, 150,
         oneLine(L"- 100", 400, 569), 3.0f},
        {"lock, with the thousands separator", 0, once(&kaScore::scoreLockFound), 2500, oneLine(L"+ 2,500", 100, 200),
         3.0f},
    };
    for (const Case& c : cases) {
        // Every case gets a fresh scorekeeper with no earlier event, so its first event is slow
        // again, although the clock runs on from case to case. The constants are copied from the
        // fixture's scorekeeper.
        SCOPED_TRACE(c.name);
        kaScore score;
        for (int i = 0; i < kaScore::kConstantCount; ++i)
            score.setConstant(static_cast<C>(i), score_.getConstant(static_cast<C>(i)));
        score.setPointsNode(template_);
        score.setHost(&host_);
        score.setSpeedBonusText(L"Speed bonus!");
        score.setScore(c.startScore);
        c.event(score, clock_);
        EXPECT_EQ(score.getScore(), c.expectedScore);
        float seconds = 0;
        // The call also fills in the seconds. Without a pop-up they stay 0, so the duration check
        // fails along with the lines.
        EXPECT_EQ(lastPopup(&seconds), c.lines);
        EXPECT_FLOAT_EQ(seconds, c.seconds);
        while (popups() > 0) detachNode(page_->getChild(1));
    }
}

TEST_F(ScoreFixture, NumbersFollowTheConfiguredSeparator) {
    // The separator is global state shared with other tests. It is put back before the ASSERT
    // below, which would leave the function on failure and skip any later restore.
    const std::wstring saved = numberSeparator();
    setNumberSeparator(L".");
    score_.scoreLockFound(10, 10);
    setNumberSeparator(L"");
    score_.scoreLockFound(10, 10);
    setNumberSeparator(saved);
    ASSERT_EQ(popups(), 2);
    // The text is formatted when the event happens, so restoring the separator afterwards leaves
    // both pop-ups as they were.
    EXPECT_EQ(static_cast<kaFloatingPoints*>(page_->getChild(1))->line(0).getCaption(), L"+ 2.500");
    EXPECT_EQ(static_cast<kaFloatingPoints*>(page_->getChild(2))->line(0).getCaption(), L"+ 2500");
}

TEST_F(ScoreFixture, WithoutAPopUpNodeTheScoreStillChanges) {
    score_.setPointsNode(nullptr);
    score_.scoreStdObjectFound(0, 0);
    score_.scoreHintUsed();
    // 100 for the object less the hint penalty of 100: both amounts are booked although there is
    // nothing to show them on.
    EXPECT_EQ(score_.getScore(), 0);
    score_.scoreLockFound(0, 0);
    EXPECT_EQ(score_.getScore(), 2500);
    EXPECT_EQ(popups(), 0);
}

TEST_F(ScoreFixture, TheRampGrowsWithFastPlacementsUpToItsMaximumAndFallsBackWhenSlow) {
    // 2.9 s apart: each pays the ramp, which then grows by 50 up to 200.
    score_.scoreStdObjectFound(0, 0);
    EXPECT_EQ(score_.getStdSpeedBonus(), 50);
    // The ramp is paid first and raised afterwards. After the slow start it holds 50, so five fast
    // placements pay 50, 100, 150, 200 and again 200, where the maximum holds it.
    const int paid[] = {50, 100, 150, 200, 200};
    for (int bonus : paid) {
        clock_.advance(2900);
        const int before = score_.getScore();
        score_.scoreStdObjectFound(0, 0);
        EXPECT_EQ(score_.getScore() - before, 100 + bonus);
    }
    EXPECT_EQ(score_.getStdSpeedBonus(), 200);
    // At exactly 3 s still fast; 3.1 s is slow and resets the ramp to its minimum.
    clock_.advance(3000);
    score_.scoreStdObjectFound(0, 0);
    EXPECT_EQ(score_.getStdSpeedBonus(), 200);
    clock_.advance(3100);
    const int before = score_.getScore();
    score_.scoreStdObjectFound(0, 0);
    // A slow placement pays the base 100 alone, whatever the ramp had reached.
    EXPECT_EQ(score_.getScore() - before, 100);
    EXPECT_EQ(score_.getStdSpeedBonus(), 50);
}

TEST_F(ScoreFixture, EventsShareTheirClocksByFamily) {
    // A hidden-object find 2 s after a match-one match is fast: one clock.
    score_.scoreMatchOneMatch(0, 0);
    clock_.advance(2000);
    score_.scoreISpyObjectPicked(0, 0);
    // The find is fast because of the match before it, but no slow find has yet set the
    // hidden-object ramp to its minimum of 30. It therefore pays the ramp's starting value, 1000.
    EXPECT_EQ(score_.getScore(), 120 + 110 + 1000);
    // A jigsaw piece shares the tile swap's clock, not the word search's.
    score_.setScore(0);
    score_.scoreTileSwap(0, 0);
    clock_.advance(1000);
    score_.scoreJigsawPiece(0, 0);
    score_.scoreWordFound(0, 0);
    // The swap is slow and pays 150. One second later the jigsaw piece is fast and pays 140 + 70,
    // while the word found at the same moment is the first on its own clock and pays 200.
    EXPECT_EQ(score_.getScore(), 150 + 140 + 70 + 200);
}

TEST_F(ScoreFixture, HiddenObjectFindsAreNeverFastWithUnlimitedHintsOrWithoutTheApplication) {
    host_.unlimitedHints = true;
    score_.scoreISpyObjectPicked(0, 0);
    clock_.advance(100);
    score_.scoreISpyObjectPicked(0, 0);
    // Two finds 100 ms apart pay 110 each and no bonus. Each counts as slow, which also puts the
    // ramp at its minimum of 30.
    EXPECT_EQ(score_.getScore(), 220);
    EXPECT_EQ(score_.getISpySpeedBonus(), 30);
    score_.setHost(nullptr);
    clock_.advance(100);
    score_.scoreISpyObjectPicked(0, 0);
    // Without a host the find is slow as well: 220 + 110, although only 100 ms have passed.
    EXPECT_EQ(score_.getScore(), 330);
}

TEST_F(ScoreFixture, FiveMissesWithinTwoSecondsAreRandomClicking) {
    // The first five fill the ring, whatever their times.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(score_.scoreRandomClick(0, 0));
        clock_.advance(400);
    }
    EXPECT_EQ(score_.getClickCount(), 5);
    EXPECT_EQ(host_.warningsAsked, 0);
    // The sixth 2000 ms after the second: judged; the first time only the warning.
    score_.setScore(100);
    EXPECT_FALSE(score_.scoreRandomClick(0, 0));
    EXPECT_EQ(host_.warningsAsked, 1);
    EXPECT_EQ(score_.getScore(), 100);
    // A miss that leads only to the warning neither empties the ring nor makes it grow, so the
    // very next miss can be judged again.
    EXPECT_EQ(score_.getClickCount(), 5);
    // The next one is penalised and empties the ring.
    clock_.advance(100);
    // True reports that the penalty was taken: 100 - 75 = 25. The pop-up appears where the click
    // was.
    EXPECT_TRUE(score_.scoreRandomClick(300, 400));
    EXPECT_EQ(score_.getScore(), 25);
    EXPECT_EQ(score_.getClickCount(), 0);
    EXPECT_EQ(lastPopup(), oneLine(L"- 75", 300, 400));
    // Five more are stored before the next judgement; raised to 0.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(score_.scoreRandomClick(0, 0));
    // The warning has been given, so this judgement penalises at once. 25 - 75 would be negative,
    // and the score stops at 0.
    EXPECT_TRUE(score_.scoreRandomClick(0, 0));
    EXPECT_EQ(score_.getScore(), 0);
}

TEST_F(ScoreFixture, SlowMissesAndFindsKeepTheRingFromJudging) {
    // All five are stored at the same tick, so the advance below is exactly their age when the
    // next miss arrives.
    for (int i = 0; i < 5; ++i) score_.scoreRandomClick(0, 0);
    // 2001 ms after the oldest: not random.
    clock_.advance(2001);
    EXPECT_FALSE(score_.scoreRandomClick(0, 0));
    EXPECT_EQ(host_.warningsAsked, 0);
    // A find empties the ring.
    score_.scoreISpyObjectPicked(0, 0);
    EXPECT_EQ(score_.getClickCount(), 0);
    // Without the application there is no warning step.
    score_.setHost(nullptr);
    score_.setScore(100);
    for (int i = 0; i < 5; ++i) score_.scoreRandomClick(0, 0);
    // With no host to ask, the first judgement already takes the penalty: 100 - 75 = 25.
    EXPECT_TRUE(score_.scoreRandomClick(0, 0));
    EXPECT_EQ(score_.getScore(), 25);
}

TEST_F(ScoreFixture, ThePerfectBonusIsPaidFromTheThresholdUntilAHint) {
    // Sets the run length that earns the bonus. The argument of scoreSetCompleted tells whether a
    // hint was used, so three calls with false are needed before the first 500.
    score_.resetPerfect(3);
    score_.scoreSetCompleted(false);
    score_.scoreSetCompleted(false);
    EXPECT_EQ(score_.getScore(), 0);
    EXPECT_EQ(host_.perfectShown, 0);
    score_.scoreSetCompleted(false);
    EXPECT_EQ(score_.getScore(), 500);
    EXPECT_EQ(score_.getLastPerfectBonus(), 500);
    EXPECT_EQ(score_.getPerfectCount(), 3);
    EXPECT_EQ(host_.perfectShown, 1);
    // Again for every further set without a hint; none with one; no pop-up.
    score_.scoreSetCompleted(false);
    score_.scoreSetCompleted(true);
    // The fourth set pays another 500, and the fifth, completed with a hint, pays nothing. The
    // pop-up count has to be read before the hint below, which makes a pop-up of its own.
    EXPECT_EQ(score_.getScore(), 1000);
    EXPECT_EQ(popups(), 0);
    // A hint starts the run again.
    score_.scoreHintUsed();
    EXPECT_EQ(score_.getPerfectCount(), 0);
    score_.scoreSetCompleted(false);
    score_.scoreSetCompleted(false);
    // 1000 less the hint penalty of 100. The two sets since then are one short of the threshold,
    // and the third brings 1400.
    EXPECT_EQ(score_.getScore(), 900);
    score_.scoreSetCompleted(false);
    EXPECT_EQ(score_.getScore(), 1400);
    // Nothing in unlimited play.
    host_.profile.playingUnlimited = true;
    score_.scoreSetCompleted(false);
    EXPECT_EQ(score_.getScore(), 1400);
    // In unlimited play a completed set leaves the run untouched as well as the score, so the
    // count stays at 3.
    EXPECT_EQ(score_.getPerfectCount(), 3);
}

TEST(ScoreConstants, AreReadFromScoringTxtInTheArchive) {
    TempDir source;
    // The first two lines are in this order on purpose: kMatchThree is the beginning of
    // kMatchThreeClearTile, so a key has to match together with its "=" or the first line would go
    // to the wrong constant.
    writeFile(source.file("scoring.txt"),
              "kMatchThreeClearTile=5\n"
              "kMatchThree=50\n"
              "kStdObjectFound 100\n"           // no "=": no key found
              "kHintPenalty=12 kLockFound=3\n"  // two keys: the first in the search order wins
              "kLockFound=many\n"               // malformed: unchanged
              "kISpyObjectPicked= -40\n"
              "nothing to see\n"
              "kTileGameTileSwap=150");  // a last line without LF
    MountedArchive archive(source.path());
    kaScore score;
    score.loadConstants(L"scoring.txt");
    EXPECT_EQ(score.getConstant(C::MatchThreeClearTile), 5);
    EXPECT_EQ(score.getConstant(C::MatchThree), 50);
    EXPECT_EQ(score.getConstant(C::StdObjectFound), 0);
    EXPECT_EQ(score.getConstant(C::HintPenalty), 12);
    // Both lines naming this key leave it at 0: on the shared line kHintPenalty is taken and the
    // rest dropped, and "many" is not a number.
    EXPECT_EQ(score.getConstant(C::LockFound), 0);
    // The blank after the "=" is skipped and the sign is kept.
    EXPECT_EQ(score.getConstant(C::ISpyObjectPicked), -40);
    EXPECT_EQ(score.getConstant(C::TileGameTileSwap), 150);
    EXPECT_EQ(score.getConstant(C::FinalePuzzle), 0);

    // An empty name reads nothing and keeps the loaded values, whereas a name missing from the
    // archive throws.
    score.loadConstants(L"");
    EXPECT_EQ(score.getConstant(C::MatchThree), 50);
    EXPECT_THROW(score.loadConstants(L"missing.txt"), IOException);
}

TEST(ScoreConstants, TheSampleContentSetsEveryKey) {
    TempDir source;
    const std::string text = testing_support::readFile(std::string(BRINDLEMOOR_SOURCE_DIR) +
                                                       "/content/documents/scoring.txt");
    writeFile(source.file("scoring.txt"), text);
    MountedArchive archive(source.path());
    kaScore score;
    score.loadConstants(L"scoring.txt");
    // Walks the constants by number, so the enumerators have to run from 0 without gaps up to
    // kConstantCount.
    for (int i = 0; i < kaScore::kConstantCount; ++i) {
        const C constant = static_cast<C>(i);
        const std::wstring key = scoreConstantKey(constant);
        // Rebuilds the line from the key and the loaded value and looks for it in the text. The
        // content must therefore write every entry without blanks and end it with LF, the last one
        // included. The check against 0 catches a key that was not read, since 0 is the initial
        // value.
        const std::string line = std::string(key.begin(), key.end()) + "=" +
                                 std::to_string(score.getConstant(constant));
        EXPECT_NE(text.find(line + "\n"), std::string::npos) << line;
        EXPECT_NE(score.getConstant(constant), 0) << line;
    }
}

TEST(ScoreRender, CaptionAndNumberStandCentredTogetherTheNumberTwoPixelsHigher) {
    std::vector<std::pair<int, int>> glyphs;
    // Glyph i starts at column 7 * i and is 6 wide, which leaves a one-pixel gap. With the space
    // width of 4 set below, "Score" and a space measure 5 * 6 + 4 = 34, and "12,345" measures 6 *
    // 6 = 36.
    for (int i = 0; i < 94; ++i) glyphs.push_back({7 * i, 6});
    auto strip = canvas::makeStrip(7 * 94, 10, glyphs);
    auto font = canvas::makeFont(strip.get());
    font->setSpaceWidth(4);
    // The strip and the font are handed over as raw pointers. They are declared before the
    // document, so they outlive the node that draws with them.
    canvas::Canvas canvas(800, 100);
    xuiDocument doc;
    auto node = std::make_unique<kaScore>();
    node->setRect(200, 20, 400, 40, false);
    node->setCaptionFont(font.get());
    node->setValueFont(font.get());
    node->setCaption(L"Score");
    kaScore* score = doc.addChild(std::move(node));
    // The score is set before the drawing pass, so the number is laid out with its separator, and
    // the comma counts towards the width being centred.
    score->setScore(12345);
    doc.invalidateAll();
    xuiRenderingTraversal(canvas.ctx()).traverse(&doc);

    EXPECT_EQ(score->getValueLabel().getCaption(), L"12,345");
    // "Score" and the space: 34; "12,345": 36; so x0 = 200 + (400 - 70) / 2.
    const int x0 = 365;
    EXPECT_EQ(score->getCaptionLabel().getRect(false), (Rect{x0, 20, 34, 40}));
    EXPECT_EQ(score->getValueLabel().getRect(false), (Rect{x0 + 34, 18, 36, 40}));
    // The ink must span exactly the 70 pixels of both texts, which shows that the number follows
    // the caption without a further gap.
    const Rect ink = canvas.inkBox();
    EXPECT_EQ(ink.x, x0);
    EXPECT_EQ(ink.x + ink.w, x0 + 70);
    // Glyphs centred on y + 19: the caption from row 34, the number from 32.
    EXPECT_TRUE(canvas.inked(x0, 34));
    // The glyphs are 10 high, so the caption starts at 20 + 19 - 5 = 34 and the number at 18 + 19
    // - 5 = 32. Checking the row above each one makes the top edge exact.
    EXPECT_FALSE(canvas.inked(x0, 33));
    EXPECT_TRUE(canvas.inked(x0 + 34, 32));
    EXPECT_FALSE(canvas.inked(x0 + 34, 31));
}

}  // namespace
}  // namespace lum
