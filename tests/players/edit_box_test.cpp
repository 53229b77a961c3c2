// The name field of the new-player dialog loaded through the game's element
// factory and driven by keys and the mouse: typing and its limits, caret
// moves, Shift selections, the clipboard shortcuts (on a clipboard of the
// test's own), the shortcuts with the lock keys on, Enter, the mouse, the
// caret's blink, the width rule and the text cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Clipboard.h"
#include "application/kaNodeKinds.h"
#include "controls/xuiCursor.h"
#include "player_widget_stage.h"
#include "render/xuiFont.h"
#include "render/xuiTexture.h"
#include "widgets/kaEditBox.h"

namespace lum::players_test {
namespace {

constexpr int kLeft = 100;  // the box: x 100, y 100, 100 x 24
constexpr int kShift = kModLeftShift;
constexpr int kCtrl = kModLeftControl;

// One key press in a test's sequence: the key code, the modifier bits held with it and the
// character it produces. A character of 0 stands for keys that carry none, such as the arrows.
struct Key {
    int key;
    int modifiers = 0;
    uint8_t character = 0;
};

// Uses the same value as key code and character. The cast keeps the character in 0 to 255 whether
// or not char is signed.
Key ch(char c, int modifiers = 0) { return Key{c, modifiers, static_cast<uint8_t>(c)}; }

// Each test calls openBox before it sends input, since box is null until then. Tests that run a
// table of cases open one box and reset its text before each case, so a case depends on nothing
// but its own keys.
class EditBoxTest : public PlayerWidgetStage {
protected:
    // The extra attributes are pasted into the tag straight after the font, so they have to begin
    // with a space. The box is looked up by id and kind, and the null check comes before its
    // clipboard and host are set.
    void openBox(const std::string& extra = "", int w = 100) {
        openWith("<ka:editbox id=\"name\" x=\"100\" y=\"100\" w=\"" + std::to_string(w) + "\" h=\"24\" font=\"f\"" +
                 extra + "/>");
        box = find<kaEditBox>(L"name", kKindEditBox);
        ASSERT_NE(box, nullptr);
        box->setClipboard(&clipboard);
        // The host records what the box asks for in host.calls, which the Enter test compares.
        box->setHost(&host);
    }
    // Drops the result of each key press. Tests that care whether a key was consumed call key()
    // directly.
    void keys(const std::vector<Key>& sequence) {
        for (const Key& k : sequence) key(k.key, k.modifiers, k.character);
    }

    kaEditBox* box = nullptr;
    platform::Clipboard clipboard;
};

TEST_F(EditBoxTest, TheReaderTakesFontCaptionAndCaretTextureAndTheBoxAnswersItsKinds) {
    openBox(" caption=\"Ann\" caretcursor=\"dot\"");
    EXPECT_EQ(box->getText(), L"Ann");
    EXPECT_EQ(box->getShownText(), L"Ann");
    ASSERT_NE(box->getFont(), nullptr);
    ASSERT_NE(box->getCaretTexture(), nullptr);
    // The "dot" texture is 2 pixels wide, so the width shows that the id led to the right texture.
    EXPECT_EQ(box->getCaretTexture()->getWidth(), 2);
    EXPECT_EQ(box->getFocus(), kaEditBox::kEditing) << "a new box takes keys before any click";
    // The box answers to its own kind and to the general control kind, but not to the label kind
    // or to another widget's kind.
    EXPECT_TRUE(box->isKindOf(kKindEditBox));
    EXPECT_TRUE(box->isKindOf(kNodeControl));
    EXPECT_FALSE(box->isKindOf(kNodeLabel));
    EXPECT_FALSE(box->isKindOf(kKindListBox));
}

TEST_F(EditBoxTest, TypingTakesOnlyCharacters32To122AndAtMostTwelve) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::wstring text;
    };
    // Traced for the refused characters: '{' to '~' are 123 to 126, then come 127, a tab (9) and
    // 0xE9 (233), all outside 32 to 122, so just 'x' (120) lands. The keypad entries carry no
    // character, so their digits must come from the key code. Thirteen 'm' presses leave twelve.
    const Case cases[] = {
        {"letters and space", {ch('a'), ch(' '), ch('Z', kShift), ch('z')}, L"a Zz"},
        {"keypad digits", {{kKeyPad0 + 4}, {kKeyPad9}, {kKeyPad0, kModNumLock}}, L"490"},
        {"refused characters", {ch('{'), ch('|'), ch('}'), ch('~'), ch(127), {9, 0, 9}, ch('x'), {'e', 0, 0xE9}}, L"x"},
        {"thirteenth character", std::vector<Key>(13, ch('m')), L"mmmmmmmmmmmm"},
        {"caps lock letter", {ch('Q', kModCapsLock), ch('Q', kModCapsLock | kShift)}, L"QQ"},
        {"control letters insert nothing", {ch('a', kCtrl), ch('q', kModRightControl)}, L""},
    };
    openBox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before typed. Without it the limit of twelve would be reached by
        // leftovers.
        box->setText(L"");
        keys(c.keys);
        EXPECT_EQ(box->getText(), c.text);
        // Typing leaves the caret after the last accepted character; a refused one must not move
        // it.
        EXPECT_EQ(box->getCaret(), static_cast<int>(c.text.size()));
        EXPECT_EQ(box->getShownText(), c.text);
    }
}

TEST_F(EditBoxTest, CaretMovesSelectionsAndDeletes) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::wstring text;
        int caret;
        // The fixed end of the selection, with the caret as its moving end; -1 means that nothing
        // is selected. The anchor may lie on either side of the caret.
        int anchor;
    };
    const Key left{kKeyLeft}, right{kKeyRight}, home{kKeyHome}, end{kKeyEnd};
    const Key shiftLeft{kKeyLeft, kShift}, shiftRight{kKeyRight, kModRightShift};
    const Key del{kKeyDelete}, back{kKeyBackspace, 0, 8};
    // Traced for "shift home and end": two steps right put the caret at 2, Shift+Home anchors
    // there and goes to 0, and Shift+End goes to 6 with the anchor still at 2. For "typing
    // replaces the selection", the caret goes from 6 back to 4, so 'z' takes the place of "ef" and
    // the caret ends at 5. Control together with Shift makes the arrow a plain move: the caret
    // steps to 5 and no anchor is set.
    const Case cases[] = {
        {"caret starts at 0", {}, L"abcdef", 0, -1},
        {"end then left twice", {end, left, left}, L"abcdef", 4, -1},
        {"left at the start stays", {left, home, left}, L"abcdef", 0, -1},
        {"right at the end stays", {end, right, right}, L"abcdef", 6, -1},
        {"up and down do nothing", {right, {kKeyUp}, {kKeyDown}, {kKeyUp, kShift}}, L"abcdef", 1, -1},
        {"backspace at the end", {end, back}, L"abcde", 5, -1},
        {"backspace at the start", {back}, L"abcdef", 0, -1},
        {"delete at the start", {del}, L"bcdef", 0, -1},
        {"delete at the end", {end, del}, L"abcdef", 6, -1},
        {"shift left twice selects", {end, shiftLeft, shiftLeft}, L"abcdef", 4, 6},
        {"shift home and end", {right, right, {kKeyHome, kShift}, {kKeyEnd, kShift}}, L"abcdef", 6, 2},
        {"a plain move clears the selection", {shiftRight, shiftRight, right}, L"abcdef", 3, -1},
        {"delete takes the selection", {right, shiftRight, shiftRight, del}, L"adef", 1, -1},
        {"backspace leaves a selection", {end, shiftLeft, back}, L"abcdef", 5, 6},
        {"typing replaces the selection", {end, shiftLeft, shiftLeft, ch('z')}, L"abcdz", 5, -1},
        {"shift down anchors and steps left", {right, right, {kKeyDown, kShift}}, L"abcdef", 1, 2},
        {"shift with num lock selects", {end, {kKeyLeft, kShift | kModNumLock}, del}, L"abcde", 5, -1},
        {"shift with caps lock selects", {{kKeyRight, kShift | kModCapsLock | kModNumLock}, del}, L"bcdef", 0, -1},
        {"shift with control is no modifier", {end, {kKeyLeft, kShift | kCtrl}}, L"abcdef", 5, -1},
    };
    openBox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases count on setText putting the caret back at 0: "backspace at the start" runs
        // right after a case that ends with the caret at 5.
        box->setText(L"abcdef");
        keys(c.keys);
        EXPECT_EQ(box->getText(), c.text);
        EXPECT_EQ(box->getCaret(), c.caret);
        EXPECT_EQ(box->getAnchor(), c.anchor);
    }
}

TEST_F(EditBoxTest, ControlCopyCutAndPasteGoThroughTheClipboardWithTheLockKeysIgnored) {
    struct Case {
        const char* name;
        const wchar_t* clipboardBefore;  // null: no text
        std::vector<Key> keys;
        std::wstring text;
        const wchar_t* clipboardAfter;  // null: no text
        int caret;
    };
    const Key right{kKeyRight}, shiftRight{kKeyRight, kShift};
    // Traced for "cut": the caret moves to 2, two Shift steps select 2 to 4, "cd" goes to the
    // clipboard and the caret falls back to 2. A copy leaves it at 4. In "paste drops refused
    // characters" g, h, i and j pass, which makes 6 + 4 = 10, and the clipboard keeps its full
    // text. In "paste stops at twelve" there is room for six more, so "ghijkl" goes in and "mn" is
    // dropped.
    const Case cases[] = {
        {"copy", nullptr, {right, right, shiftRight, shiftRight, ch('c', kCtrl)}, L"abcdef", L"cd", 4},
        {"cut", L"old", {right, right, shiftRight, shiftRight, ch('x', kModRightControl)}, L"abef", L"cd", 2},
        {"copy without a selection keeps the clipboard", L"old", {right, ch('c', kCtrl)}, L"abcdef", L"old", 1},
        {"paste at the caret", L"XY", {right, right, ch('v', kCtrl)}, L"abXYcdef", L"XY", 4},
        {"paste over the selection", L"XY", {right, shiftRight, shiftRight, ch('v', kCtrl)}, L"aXYdef", L"XY", 3},
        {"paste drops refused characters",
         L"g{h}\x01i~\u00e9j\u4e2d",
         {{kKeyEnd}, ch('v', kCtrl)},
         L"abcdefghij",
         L"g{h}\x01i~\u00e9j\u4e2d",
         10},
        {"paste stops at twelve", L"ghijklmn", {{kKeyEnd}, ch('v', kCtrl)}, L"abcdefghijkl", L"ghijklmn", 12},
        {"paste of nothing", nullptr, {right, shiftRight, ch('v', kCtrl)}, L"abcdef", nullptr, 2},
        {"paste with caps lock", L"Q", {ch('v', kCtrl | kModCapsLock)}, L"Qabcdef", L"Q", 1},
        {"copy with num lock", nullptr, {shiftRight, ch('c', kCtrl | kModNumLock)}, L"abcdef", L"a", 1},
        {"cut with both locks",
         nullptr,
         {{kKeyRight, kModRightShift | kModCapsLock}, ch('x', kModRightControl | kModNumLock | kModCapsLock)},
         L"bcdef",
         L"a",
         0},
    };
    openBox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->setText(L"abcdef");
        // The clipboard is shared by all cases, so a case that starts without text needs the
        // previous one's text removed.
        clipboard.clear();
        if (c.clipboardBefore != nullptr) clipboard.setText(c.clipboardBefore);
        keys(c.keys);
        EXPECT_EQ(box->getText(), c.text);
        EXPECT_EQ(box->getCaret(), c.caret);
        std::wstring held;
        // getText reports whether there is any text, which tells an empty clipboard from one that
        // holds a string. The contents are compared just when text is expected.
        ASSERT_EQ(clipboard.getText(held), c.clipboardAfter != nullptr);
        if (c.clipboardAfter != nullptr) {
            EXPECT_EQ(held, c.clipboardAfter);
        }
    }
}

// Both Enter keys work, and a held Shift or Num Lock does not stop them. Each press must be
// consumed and reach the host as one click on the OK button, while character 13 adds nothing to
// the text.
TEST_F(EditBoxTest, EnterAsksForTheOkCommandEvenWithAnEmptyText) {
    openBox();
    EXPECT_TRUE(key(kKeyReturn, 0, 13));
    EXPECT_TRUE(key(kKeyPadEnter, kModRightShift));
    EXPECT_TRUE(key(kKeyReturn, kModNumLock, 13));
    EXPECT_EQ(host.calls, (std::vector<std::wstring>{L"button newPlayerOkBtn", L"button newPlayerOkBtn",
                                                     L"button newPlayerOkBtn"}));
    EXPECT_EQ(box->getText(), L"");
}

TEST_F(EditBoxTest, AClickPlacesTheCaretBeforeTheCharacterUnderThePointer) {
    // "abcd" ends at 116; each character's right edge is at 100 + 4 n.
    struct Case {
        int x;
        int caret;
    };
    // The caret lands at the number of characters whose right edge lies left of the pointer. At
    // 105 the edge at 104 is passed, which gives 1. At 112 the edges 104 and 108 are passed but
    // 112 itself is not, which gives 2. Past 116 the answer stays 4, however far right the click
    // is.
    const Case cases[] = {{kLeft, 0},      {kLeft + 1, 0},  {kLeft + 5, 1}, {kLeft + 12, 2},
                          {kLeft + 16, 3}, {kLeft + 17, 4}, {kLeft + 90, 4}};
    openBox(" caption=\"abcd\"");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_TRUE(press(c.x, 110));
        release(c.x, 110);
        frame();
        EXPECT_EQ(box->getCaret(), c.caret);
        EXPECT_EQ(box->getAnchor(), -1);
        EXPECT_EQ(box->getFocus(), kaEditBox::kEditing);
    }
}

TEST_F(EditBoxTest, DraggingSelectsAndAClickOutsideTakesTheFocusWithoutConsumingIt) {
    openBox(" caption=\"abcd\"");
    press(kLeft + 1, 110);
    frame();
    EXPECT_TRUE(drag(kLeft + 5, 110));
    frame();
    EXPECT_EQ(box->getFocus(), kaEditBox::kSelecting);
    EXPECT_TRUE(drag(kLeft + 11, 110));
    frame();
    // The anchor comes from the first drag position, not from the press: 105 is past the edge at
    // 104, so it is 1. The drag to 111 passes 108 but not 112, so the caret is 2 and the selection
    // holds just "b".
    EXPECT_EQ(box->getAnchor(), 1);
    EXPECT_EQ(box->getCaret(), 2);
    EXPECT_TRUE(release(kLeft + 11, 110));
    EXPECT_EQ(box->getFocus(), kaEditBox::kEditing);
    // The selection has to outlive the release, or this copy would find nothing to take.
    key('c', kCtrl, 'c');
    std::wstring held;
    ASSERT_TRUE(clipboard.getText(held));
    EXPECT_EQ(held, L"b");

    EXPECT_FALSE(press(50, 50)) << "the press belongs to what it hits";
    EXPECT_EQ(box->getFocus(), kaEditBox::kUnfocused);
    // Without the focus the box does not consume keys, so the text checked below is still the
    // caption.
    EXPECT_FALSE(key('z', 0, 'z'));
    EXPECT_FALSE(drag(kLeft + 5, 110)) << "no selecting without the focus";
    EXPECT_EQ(box->getText(), L"abcd");

    // A drag that ends outside leaves the box without the focus.
    press(kLeft + 1, 110);
    drag(kLeft + 9, 110);
    frame();
    // The release is consumed although x 400 is far outside the box, because the drag began inside
    // it.
    EXPECT_TRUE(release(kLeft + 300, 110));
    EXPECT_EQ(box->getFocus(), kaEditBox::kUnfocused);
}

TEST_F(EditBoxTest, TheCaretBlinksEvery055SecondsAndTheCursorIsTheTextCursor) {
    openBox(" caretcursor=\"dot\"");
    // The starting phase is read rather than assumed; the checks below test for a change against
    // it.
    const bool start = box->isCaretVisible();
    frame(0.5f);
    EXPECT_EQ(box->isCaretVisible(), start);
    frame(0.05f);
    // The frames add up: 0.5 + 0.05 seconds reaches the first switch, and 0.55 more the second,
    // which brings the starting phase back.
    EXPECT_NE(box->isCaretVisible(), start);
    frame(0.55f);
    EXPECT_EQ(box->isCaretVisible(), start);

    // The 2 x 16 caret stands 4 pixels right of the text's end, 4 below the top.
    box->setText(L"ab");
    key(kKeyEnd);
    // The pixel checks need the visible phase, so one more period is run if the caret happens to
    // be off.
    if (!box->isCaretVisible()) frame(0.55f);
    ASSERT_TRUE(box->isCaretVisible());
    redrawOnBlack();
    // The two characters end at 108, so the caret covers x 112 to 113 and y 104 to 119. These two
    // pixels are its opposite corners, which checks position and size together.
    EXPECT_EQ(screenRgb(kLeft + 8 + 4, 104), 0xFF0000u);
    EXPECT_EQ(screenRgb(kLeft + 8 + 5, 119), 0xFF0000u);
    update(0.55f);
    redrawOnBlack();
    EXPECT_NE(screenRgb(kLeft + 8 + 4, 104), 0xFF0000u) << "the off phase";

    xuiCursor cursor;
    EXPECT_TRUE(box->applyCursor(&cursor));
    EXPECT_EQ(cursor.getShapeName(), L"ibeam");
}

TEST_F(EditBoxTest, AnOverWideTextLosesItsLastCharacterOneFrameAtATime) {
    // 18 pixels of room: four 4-pixel characters fit, five do not.
    openBox("", 20);
    clipboard.setText(L"abcdefgh");
    // Eight characters take 32 pixels and stay under the limit of twelve, so just the width rule
    // can shorten this text.
    key('v', kCtrl, 'v');
    EXPECT_EQ(box->getText(), L"abcdefgh") << "the paste lands in full, the width rule trims later";
    frame();
    EXPECT_EQ(box->getText(), L"abcdefg");
    // Three of these five frames take off 'g', 'f' and 'e'. The other two show that trimming stops
    // once the text fits, at 4 x 4 = 16 pixels.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(box->getText(), L"abcd");
    EXPECT_EQ(box->getShownText(), L"abcd");
    // The paste put the caret at 8, so trimming has to pull it back with the text or it would
    // point past the end.
    EXPECT_LE(box->getCaret(), 4);
}

}  // namespace
}  // namespace lum::players_test
