// The high-score table: one row per player, best score first, ten rows shown
// at a time with arrows that follow the scrolling, and the row's columns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/kaPlayerProfile.h"
#include "controls/xuiButton.h"
#include "widgets/kaHScoreRow.h"
#include "widgets/kaHScoreTable.h"

namespace lum {
namespace {

// The name is a bare pointer, so the string behind it has to live at least until fill() has used
// it.
struct Entry {
    const wchar_t* name;
    int score;
};

class HighScoreTable : public ::testing::Test {
protected:
    void SetUp() override { table.setArrows(&up, &down); }

    // Adds the rows as children in the order given, without the ranking that addScore does, so
    // callers list them best first. The closing scroll by 0 brings the shown rows and the arrows
    // up to date without moving the view.
    void fill(const std::vector<Entry>& entries) {
        for (const Entry& entry : entries) {
            auto row = std::make_unique<kaHScoreRow>();
            row->setValues(entry.name, entry.score, 60, 3);
            table.addChild(std::move(row));
        }
        table.scrollBy(0);
    }
    // Sends a finished game through addScore, the path that ranks rows and keeps one per player.
    // The defaults serve the tests that look at nothing but name and score.
    void add(const std::wstring& name, int score, float seconds = 100.0f, int locks = 4, int gender = 2) {
        kaPlayerProfile profile;
        profile.username = name;
        profile.score = score;
        profile.time = seconds;
        profile.locks = locks;
        profile.gender = gender;
        table.addScore(profile);
    }
    std::wstring order() const {
        std::wstring text;
        for (int i = 0; i < table.getChildCount(); ++i)
            text += table.getRow(i)->getName() + L":" + std::to_wstring(table.getRow(i)->getScore()) + L" ";
        return text;
    }

    kaHScoreTable table;
    xuiButton up;
    xuiButton down;
};

TEST_F(HighScoreTable, AScoreGoesBelowEveryRowWithAsMuchAndAPlayerKeepsOneRow) {
    fill({{L"Tamsin", 9000}, {L"Edwin", 5000}, {L"Alder", 1000}});
    add(L"Edwin", 4000);  // lower than the old row: nothing changes
    EXPECT_EQ(order(), L"Tamsin:9000 Edwin:5000 Alder:1000 ");
    add(L"Edwin", 6000, 3725.9f, 7, 1);  // better: the player moves up with the new values
    EXPECT_EQ(order(), L"Tamsin:9000 Edwin:6000 Alder:1000 ");
    const kaHScoreRow* edwin = table.getRow(1);
    // The fraction of 3725.9 is cut off, not rounded.
    EXPECT_EQ(edwin->getTime(), 3725.0f);  // whole seconds
    EXPECT_EQ(edwin->getLocks(), 7);
    EXPECT_EQ(edwin->getGender(), 1);
    add(L"Pip", 6000);  // a tie ranks below the row that was there first
    add(L"Fern", 20000);
    add(L"Moss", 10);
    add(L"Odd", 100, 1.0f, 1, 7);  // an unknown gender is "other"
    EXPECT_EQ(order(), L"Fern:20000 Tamsin:9000 Edwin:6000 Pip:6000 Alder:1000 Odd:100 Moss:10 ");
    // Odd's 100 falls between Alder's 1000 and Moss's 10, which makes it row 5 counted from 0.
    EXPECT_EQ(table.getRow(5)->getGender(), 0);
}

TEST_F(HighScoreTable, NamesAreKeptAsTypedAndComparedExactly) {
    fill({{L"Tamsin", 9000}});
    add(L"A&B <\"x\"> 'y'", 500);
    add(L"@ID_HSCORE_DATA", 400);
    // Names that differ just in case belong to two players, so Tamsin's row stays and a second one
    // appears.
    add(L"tamsin", 100);  // another player
    EXPECT_EQ(order(), L"Tamsin:9000 A&B <\"x\"> 'y':500 @ID_HSCORE_DATA:400 tamsin:100 ");
}

// This is why the other tests call fill() before add(): a table that starts empty stays empty.
TEST_F(HighScoreTable, ATableWithoutRowsTakesNoScore) {
    add(L"Fern", 20000);
    EXPECT_EQ(table.getChildCount(), 0);
}

TEST_F(HighScoreTable, TenRowsShowAndTheArrowsFollowTheScrolling) {
    std::vector<Entry> entries(12, Entry{L"p", 0});
    std::vector<std::wstring> names;
    // All names are stored before any pointer to them is taken. Growing the vector can move its
    // strings, which would leave earlier c_str() pointers dangling.
    for (int i = 0; i < 12; ++i) names.push_back(L"p" + std::to_wstring(i));
    for (int i = 0; i < 12; ++i) entries[i] = {names[i].c_str(), 12000 - i * 1000};
    fill(entries);
    struct Step {
        int by;
        int first;
        int upState;
        int downState;
    };
    // With 12 rows and 10 shown, the first row shown can be 0 to 2. The steps run on from each
    // other: 5 more from 2 stays at 2, and 9 back from 2 stops at 0. An arrow is disabled exactly
    // when the view cannot move its way.
    const Step steps[] = {
        {0, 0, kButtonDisabled, kButtonNormal},  {1, 1, kButtonNormal, kButtonNormal},
        {1, 2, kButtonNormal, kButtonDisabled},  {5, 2, kButtonNormal, kButtonDisabled},
        {-9, 0, kButtonDisabled, kButtonNormal},
    };
    for (const Step& step : steps) {
        table.scrollBy(step.by);
        SCOPED_TRACE(step.first);
        EXPECT_EQ(table.getFirstShown(), step.first);
        EXPECT_EQ(up.getState(), step.upState);
        EXPECT_EQ(down.getState(), step.downState);
        for (int i = 0; i < 12; ++i) {
            kaHScoreRow* row = table.getRow(i);
            const bool shown = i >= step.first && i < step.first + 10;
            // A row outside the window must have all the shown bits off, not just some of them.
            EXPECT_EQ(row->getFlags() & kNodeShownBits, shown ? kNodeShownBits : 0) << i;
            if (!shown) continue;
            const Rect r = row->getRect(false);
            EXPECT_EQ(r.x, 0);
            // Places count from the first row shown: with the view at 2, row 2 is at y 0 and row 3
            // at y 31.
            EXPECT_EQ(r.y, 31 * (i - step.first));
            EXPECT_EQ(r.w, 700);
            EXPECT_EQ(r.h, 31);
        }
    }
}

TEST_F(HighScoreTable, TenRowsOrFewerLeaveBothArrowsDisabled) {
    fill({{L"a", 3}, {L"b", 2}});
    // Two rows leave nothing to scroll to, so the request is cut to 0.
    table.scrollBy(1);
    EXPECT_EQ(table.getFirstShown(), 0);
    EXPECT_EQ(up.getState(), kButtonDisabled);
    EXPECT_EQ(down.getState(), kButtonDisabled);
}

TEST(HighScoreRow, ColumnTexts) {
    kaHScoreRow row;
    row.setValues(L"Fern", 1234567, 0, 12);
    row.setTime(3725.9f);
    EXPECT_EQ(row.scoreText(), L"1,234,567");
    // 3725 seconds are 3600 + 2 x 60 + 5, hence 01:02:05. A negative time shows as zero.
    EXPECT_EQ(row.timeText(), L"01:02:05");
    row.setTime(-5.0f);
    EXPECT_EQ(row.timeText(), L"00:00:00");
    // The content's format is filled by the content formatter, never by printf.
    const struct {
        const wchar_t* format;
        const wchar_t* shown;
    } formats[] = {
        {L"%d of 50", L"12 of 50"},
        {L"%s %n %x %d%%", L"%s %n %x 12%%"},
        {L"locks", L"locks"},
        {L"%d and %d", L"12 and %d"},
    };
    for (const auto& f : formats) {
        row.setLocksFormat(f.format);
        EXPECT_EQ(row.locksText(), f.shown) << f.format;
    }
}

}  // namespace
}  // namespace lum
