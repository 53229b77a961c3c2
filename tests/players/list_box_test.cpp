// The player list loaded through the game's element factory and driven by
// clicks, the arrow keys and the dialog's scroll commands with no rows, one
// row and eight rows: which row a click selects and when it asks for the
// new-player dialog, how the view follows the selection, what removing rows
// leaves selected, and the rows drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/kaNodeKinds.h"
#include "player_widget_stage.h"
#include "render/xuiTexture.h"
#include "widgets/kaListBox.h"
#include "widgets/kaListBoxHost.h"

namespace lum::players_test {
namespace {

// The box: x 100, y 100, 200 x 150. Rows are 28 high: row k's band is
// 106 + 28 k .. 128 + 28 k less the offset (the first from 102), cut at 246.
constexpr int kInside = 150;

// Keeps the dialog requests in order, so a test can tell no request from one and from several.
class DialogHost : public kaListBoxHost {
public:
    void showNewPlayerDialog(bool show) override { shown.push_back(show); }
    std::vector<bool> shown;
};

// The table tests open one list and call fill() for each case, so every case starts unselected,
// unscrolled and with no recorded requests.
class ListBoxTest : public PlayerWidgetStage {
protected:
    // The extra attributes have to begin with a space, as they follow the last attribute directly.
    // The host is set before any row is added.
    void openList(int rows, const std::string& extra = "") {
        openWith(
            "<ka:listbox id=\"players\" x=\"100\" y=\"100\" w=\"200\" h=\"150\" font=\"f\" highlight=\"dot\""
            " male=\"dot\"" +
            extra + "/>");
        list = find<kaListBox>(L"players", kKindListBox);
        ASSERT_NE(list, nullptr);
        list->setHost(&dialogs);
        if (rows > 0) fill(rows);
    }
    // Empties the list through its own removal, then adds rows afresh.
    void fill(int rows) {
        while (list->itemCount() > 0) list->removeItem(list->itemCount() - 1);
        // Removing rows is not relied on to reset the scrolling; a leftover offset would shift the
        // bands that the click cases aim at.
        list->setOffset(0);
        // Drops requests recorded by the case before, so each case compares just its own.
        dialogs.shown.clear();
        frame();
        for (int i = 0; i < rows; ++i) {
            // Row 0 is the "New player" entry and the others are p1, p2 and so on. The third
            // argument runs through 0, 1 and 2, so rows of every gender occur.
            const std::wstring name = i == 0 ? L"New player" : L"p" + std::to_wstring(i);
            list->addItem(name.c_str(), i, i % 3);
        }
    }
    std::vector<bool> flags() const {
        std::vector<bool> out;
        for (int i = 0; i < list->itemCount(); ++i) out.push_back(list->item(i).selected);
        return out;
    }

    kaListBox* list = nullptr;
    DialogHost dialogs;
};

TEST_F(ListBoxTest, TheReaderTakesTexturesFontAndOffsetAndTheBoxAnswersItsKinds) {
    openList(0, " offset=\"56\" female=\"nosuch\"");
    // The offset is taken as written, even though the list has no rows to scroll.
    EXPECT_EQ(list->getOffset(), 56);
    EXPECT_NE(list->getFont(), nullptr);
    EXPECT_NE(list->getHighlight(), nullptr);
    EXPECT_NE(list->getGenderIcon(1), nullptr);
    EXPECT_EQ(list->getGenderIcon(0), nullptr);
    EXPECT_EQ(list->getGenderIcon(2), nullptr) << "an unknown id is no icon";
    EXPECT_EQ(list->getSelectedIndex(), -1);
    EXPECT_EQ(list->getFocus(), 1);
    EXPECT_TRUE(list->isKindOf(kKindListBox));
    EXPECT_TRUE(list->isKindOf(kNodeControl));
    EXPECT_FALSE(list->isKindOf(kKindEditBox));
}

TEST_F(ListBoxTest, AClickSelectsTheRowInItsBandAndRowZeroAsksForTheNewPlayerDialog) {
    struct Case {
        const char* name;
        int rows;
        int x, y;
        bool consumed;
        int selected;
        std::vector<bool> shown;
    };
    // Row 1's band is 134 to 156, so 130 falls in the gap after row 0, which ends at 128. Row 5
    // would start at 246, where the view is cut, so that one line still selects it and 248 does
    // not. With one row, 140 lies where row 1 would be and selects nothing.
    const Case cases[] = {
        {"no rows", 0, kInside, 110, true, -1, {}},
        {"one row: row 0", 1, kInside, 102, true, 0, {true}},
        {"one row: below it", 1, kInside, 140, true, -1, {}},
        {"eight rows: row 0's last line", 8, kInside, 128, true, 0, {true}},
        {"eight rows: the gap between rows", 8, kInside, 130, true, -1, {}},
        {"eight rows: row 1", 8, kInside, 134, true, 1, {}},
        {"eight rows: row 4", 8, kInside, 230, true, 4, {}},
        {"eight rows: row 5 cut at the bottom", 8, kInside, 246, true, 5, {}},
        {"eight rows: under the cut", 8, kInside, 248, true, -1, {}},
        {"eight rows: left margin", 8, 101, 140, true, -1, {}},
        {"eight rows: right edge of the band", 8, 298, 140, true, 1, {}},
        {"eight rows: outside", 8, 90, 140, false, -1, {}},
    };
    openList(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.rows);
        // A press inside the box is consumed even when it selects no row; outside it is passed on.
        EXPECT_EQ(press(c.x, c.y), c.consumed);
        release(c.x, c.y);
        frame();
        EXPECT_EQ(list->getSelectedIndex(), c.selected);
        for (int i = 0; i < list->itemCount(); ++i) EXPECT_EQ(list->item(i).selected, i == c.selected) << i;
        EXPECT_EQ(dialogs.shown, c.shown);
        // Row 0 has a name of its own and -1 has none, so the "p" pattern holds just above 0.
        if (c.selected > 0) {
            EXPECT_EQ(list->getSelectedName(), L"p" + std::to_wstring(c.selected));
        }
    }
}

TEST_F(ListBoxTest, DownAndUpMoveTheSelectionAndTheViewFollowsIt) {
    // Five rows fit; each step below them scrolls so the row ends on the bottom.
    struct Step {
        int key;
        int selected;
        int offset;
    };
    // Row 5 ends at 128 + 5 x 28 = 268, which is 22 below the view's bottom at 246, hence the
    // offset 22; rows 6 and 7 give 50 and 78. On the way up nothing moves until row 2, whose top
    // would be cut, and the offset becomes 2 x 28 = 56. The first Down selects row 0 because
    // nothing was selected.
    const Step steps[] = {
        {kKeyDown, 0, 0},  {kKeyDown, 1, 0},  {kKeyDown, 2, 0},  {kKeyDown, 3, 0}, {kKeyDown, 4, 0}, {kKeyDown, 5, 22},
        {kKeyDown, 6, 50}, {kKeyDown, 7, 78}, {kKeyDown, 7, 78}, {kKeyUp, 6, 78},  {kKeyUp, 5, 78},  {kKeyUp, 4, 78},
        {kKeyUp, 3, 78},   {kKeyUp, 2, 56},   {kKeyUp, 1, 28},   {kKeyUp, 0, 0},   {kKeyUp, 0, 0},
    };
    openList(8);
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "to " << s.selected);
        EXPECT_TRUE(key(s.key));
        EXPECT_EQ(list->getSelectedIndex(), s.selected);
        EXPECT_EQ(list->getOffset(), s.offset);
    }
    EXPECT_TRUE(dialogs.shown.empty()) << "row 0 chosen by keys opens no dialog";
    EXPECT_FALSE(key(kKeyLeft)) << "other keys go on";
}

TEST_F(ListBoxTest, TheScrollCommandsAndSelectWorkWithNoRowsOneRowAndEightRows) {
    struct Case {
        int rows;
        int selectRow;
        int command;
        int selected;
        int offset;
    };
    // Selecting row 7 already scrolls to 78, and the step up to 6 leaves the view there because
    // that row is in sight. Row 9 does not exist, so nothing is selected and scrolling down starts
    // at row 0, just as the first Down key does.
    const Case cases[] = {
        {0, 0, kaListBox::kScrollDown, -1, 0}, {0, 0, kaListBox::kScrollUp, -1, 0},
        {1, 0, kaListBox::kScrollDown, 0, 0},  {1, 0, kaListBox::kScrollUp, 0, 0},
        {8, 7, kaListBox::kScrollUp, 6, 78},   {8, 7, kaListBox::kScrollDown, 7, 78},
        {8, 3, kaListBox::kScrollDown, 4, 0},  {8, 5, kaListBox::kScrollDown, 6, 50},
        {8, 9, kaListBox::kScrollDown, 0, 0},
    };
    openList(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, row " << c.selectRow << ", command " << c.command);
        fill(c.rows);
        list->select(c.selectRow);
        list->scroll(c.command);
        frame();
        EXPECT_EQ(list->getSelectedIndex(), c.selected);
        EXPECT_EQ(list->getOffset(), c.offset);
    }
}

TEST_F(ListBoxTest, RemovingTheSelectedRowSelectsTheOneAboveAndOtherRowsKeepTheSelection) {
    struct Case {
        int rows;
        int selectRow;  // -1: none
        int removed;
        int count;
        int selected;
        std::wstring name;
    };
    // Removing row 2 while row 5 is selected moves the index to 4 but keeps the name p5; removing
    // row 5 itself also gives 4, but with p4. Comparing index and name tells the two apart. The
    // indexes 99 and -1 remove nothing.
    const Case cases[] = {
        {0, -1, 0, 0, -1, L""},  {1, 0, 0, 0, -1, L""},   {1, -1, 0, 0, -1, L""},         {8, 5, 5, 7, 4, L"p4"},
        {8, 5, 2, 7, 4, L"p5"},  {8, 2, 6, 7, 2, L"p2"},  {8, 1, 1, 7, 0, L"New player"}, {8, 7, 7, 7, 6, L"p6"},
        {8, 3, 99, 8, 3, L"p3"}, {8, 3, -1, 8, 3, L"p3"},
    };
    openList(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, row " << c.selectRow << ", remove " << c.removed);
        fill(c.rows);
        if (c.selectRow >= 0) list->select(c.selectRow);
        list->removeItem(c.removed);
        frame();
        EXPECT_EQ(list->itemCount(), c.count);
        EXPECT_EQ(list->getSelectedIndex(), c.selected);
        EXPECT_EQ(list->getSelectedName(), c.name);
        // The flag in each row has to agree with the selected index after the rows have moved up.
        for (int i = 0; i < list->itemCount(); ++i) EXPECT_EQ(list->item(i).selected, i == c.selected) << i;
    }
}

TEST_F(ListBoxTest, TheSelectedRowDrawsItsIconThenTheHighlightBesideIt) {
    // A plain green picture of 30 x 20 pixels, so the highlight cannot be mistaken for the red
    // icon and its far corner can be worked out.
    write("gfx/green.png", testing_support::solidPng(30, 20, 0xFF00FF00));
    openWith(
        "<group><texture id=\"green\" uri=\"gfx/green.png\"/></group>"
        "<ka:listbox id=\"players\" x=\"100\" y=\"100\" w=\"200\" h=\"150\" highlight=\"green\" male=\"dot\""
        " female=\"dot\"/>");
    list = find<kaListBox>(L"players", kKindListBox);
    ASSERT_NE(list, nullptr);
    list->addItem(L"New player", 0, 1);
    list->addItem(L"Ann", 1, 1);
    list->addItem(L"Bob", 2, 0);
    list->select(1);
    redrawOnBlack();
    // Row 1 starts at 134: the 2-pixel icon at 104, the highlight from 108.
    EXPECT_EQ(screenRgb(104, 134), 0xFF0000u);
    EXPECT_EQ(screenRgb(105, 149), 0xFF0000u);
    EXPECT_EQ(screenRgb(108, 134), 0x00FF00u);
    EXPECT_EQ(screenRgb(137, 153), 0x00FF00u);
    EXPECT_NE(screenRgb(104, 106), 0xFF0000u) << "row 0 has no icon";
    EXPECT_NE(screenRgb(104, 162), 0xFF0000u) << "no generic icon is set";

    list->select(0);
    redrawOnBlack();
    EXPECT_EQ(screenRgb(104, 106), 0x00FF00u) << "row 0's highlight starts at the left";
    // Row 1 has lost its highlight, so just one row is marked at a time.
    EXPECT_NE(screenRgb(108, 134), 0x00FF00u);
}

TEST_F(ListBoxTest, FindItemMatchesWholeNamesExactly) {
    openList(8);
    EXPECT_EQ(list->findItem(L"p3"), 3);
    EXPECT_EQ(list->findItem(L"P3"), -1);
    EXPECT_EQ(list->findItem(L"p"), -1);
    EXPECT_EQ(list->findItem(nullptr), -1);
    // A second row with the same name is accepted, and the search still returns the first one.
    list->addItem(L"p3", 9, 0);
    EXPECT_EQ(list->findItem(L"p3"), 3);
}

}  // namespace
}  // namespace lum::players_test
