// The leave dialog loaded from a document with its nodes and sounds: what
// opening and closing do to frame, underlay and overlay, the hover states
// taken from a resting pointer, the auto-close timer stepped by the real
// update pass, and dialogs whose nodes are missing or of other kinds. Sounds
// play on the no-sound device, where each channel counts its starts.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "../audio/audio_node_fixture.h"
#include "application/kaNodeKinds.h"
#include "audio/xuiSFX.h"
#include "controls/xuiButton.h"
#include "controls/xuiFrame.h"
#include "driver/DisplayDriver.h"
#include "game_document.h"
#include "pointer_at.h"
#include "traversal/xuiUpdateTraversal.h"
#include "tree/xuiContainer.h"
#include "tree/xuiGroup.h"
#include "widgets/kaLeaveDialog.h"

namespace lum::shell_test {
namespace {

constexpr int kFrozen = kNodeTraverse | kNodeRender;
constexpr int kHidden = kNodeTraverse;

using testing_support::PointerAt;

// "dlg": a page behind (a button at 100,100 50x20), a hidden dimming frame
// and a hidden panel at 200,150 holding "ok" (absolute 210,170 100x30), the
// disabled "off" and, one level down, "inner". "odd": a frame that is a
// container, an underlay that is a button, an overlay that is a group
// holding a button. "bare": sounds only.
constexpr const char* kDialogs =
    "<xui><group><sfx id=\"opensnd\" uri=\"sfx/open.wav\"/><sfx id=\"closesnd\" uri=\"sfx/close.wav\"/>"
    "<sfx id=\"chime\" uri=\"sfx/open.wav\"/></group>"
    "<container id=\"page\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">"
    "<button id=\"pagebtn\" x=\"100\" y=\"100\" w=\"50\" h=\"20\"/></container>"
    "<frame id=\"dim\" x=\"0\" y=\"0\" w=\"800\" h=\"600\" flags=\"traverse\"/>"
    "<container id=\"panel\" x=\"200\" y=\"150\" w=\"400\" h=\"300\" flags=\"traverse\">"
    "<button id=\"ok\" x=\"10\" y=\"20\" w=\"100\" h=\"30\"/>"
    "<button id=\"off\" x=\"150\" y=\"20\" w=\"100\" h=\"30\" disabled=\"true\"/>"
    "<container id=\"row\" x=\"0\" y=\"100\" w=\"400\" h=\"40\">"
    "<button id=\"inner\" x=\"0\" y=\"0\" w=\"100\" h=\"40\"/></container></container>"
    "<ka:leavedialog id=\"dlg\" frame=\"dim\" underlay=\"page\" overlay=\"panel\" opendialogsfx=\"opensnd\""
    " closedialogsfx=\"closesnd\" specialsfx2=\"chime\" specialsfx3=\"page\" time=\"3\"/>"
    "<ka:leavedialog id=\"odd\" frame=\"panel\" underlay=\"pagebtn\" overlay=\"loose\" opendialogsfx=\"opensnd\""
    " closedialogsfx=\"dim\"/>"
    "<ka:leavedialog id=\"bare\" opendialogsfx=\"opensnd\" closedialogsfx=\"closesnd\"/>"
    "<group id=\"loose\"><button id=\"grouped\" x=\"0\" y=\"0\" w=\"800\" h=\"600\"/></group>";

// Dialogs "t0", "t1" and so on with these times; a number of seconds that
// can't be used counts as none given.
struct TimeCase {
    const char* text;
    float time;
};
constexpr TimeCase kTimes[] = {{"2.5", 2.5f},       {"nan", 0.0f},   {"inf", 0.0f},
                               {"-infinity", 0.0f}, {"1e999", 0.0f}, {"soon", 0.0f}};

std::string timedDialogs() {
    std::string xml;
    for (size_t i = 0; i < std::size(kTimes); ++i)
        xml += "<ka:leavedialog id=\"t" + std::to_string(i) + "\" time=\"" + kTimes[i].text + "\"/>";
    return xml;
}

class LeaveDialog : public GameDocument {
protected:
    LeaveDialog() {
        const auto wav = audio_test::monoWav(audio_test::constant(4410, 500));
        write("sfx/open.wav", std::string(wav.begin(), wav.end()));
        write("sfx/close.wav", std::string(wav.begin(), wav.end()));
        doc = load(std::string(kDialogs) + timedDialogs() + "</xui>");
        EXPECT_TRUE(doc) << parser_.lastError();
    }
    kaLeaveDialog* dialog(const wchar_t* id) { return find<kaLeaveDialog>(id, kKindLeaveDialog); }
    xuiButton* button(const wchar_t* id) { return find<xuiButton>(id, kNodeButton); }
    xuiNode* node(const wchar_t* id) { return parser_.nodeCache().find(id); }
    xuiSFX* sound(const wchar_t* id) { return find<xuiSFX>(id, kNodeSFX); }
    // Plays from the beginning so far.
    static unsigned plays(const xuiSFX* sfx) {
        return platform::audioDeviceMixer()->channelInfo(sfx->getChannel()).starts;
    }

    audio_test::AudioDevice device;  // before the load, which loads the samples
    std::unique_ptr<xuiDocument> doc;
};

TEST_F(LeaveDialog, ReadsItsNodesAndSoundsAndAnswersAsAPlainControl) {
    kaLeaveDialog* dlg = dialog(L"dlg");
    ASSERT_NE(dlg, nullptr);
    for (int kind : {2, 6, 170}) EXPECT_TRUE(dlg->isKindOf(kind)) << kind;
    for (int kind : {5, 3, 174}) EXPECT_FALSE(dlg->isKindOf(kind)) << kind;
    EXPECT_EQ(dlg->getFrame(), node(L"dim"));
    EXPECT_EQ(dlg->getUnderlay(), node(L"page"));
    EXPECT_EQ(dlg->getOverlay(), node(L"panel"));
    EXPECT_EQ(dlg->getOpenSound(), sound(L"opensnd"));
    EXPECT_EQ(dlg->getCloseSound(), sound(L"closesnd"));
    EXPECT_EQ(dlg->getSpecialSound(2), sound(L"chime"));
    for (int number : {0, 1, 3, 4, 5}) EXPECT_EQ(dlg->getSpecialSound(number), nullptr) << number;  // 3 is no sound
    EXPECT_EQ(dlg->getTime(), 3.0f);
    EXPECT_EQ(dlg->getState(), kaLeaveDialog::kNeverOpened);
    EXPECT_FALSE(dlg->isTimerArmed());

    // References of the wrong kind stay null; any node does as underlay and overlay.
    kaLeaveDialog* odd = dialog(L"odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getFrame(), nullptr);
    EXPECT_EQ(odd->getCloseSound(), nullptr);
    EXPECT_EQ(odd->getUnderlay(), node(L"pagebtn"));
    EXPECT_EQ(odd->getOverlay(), node(L"loose"));
}

TEST_F(LeaveDialog, ATimeThatIsNoUsableNumberOfSecondsIsRefused) {
    for (size_t i = 0; i < std::size(kTimes); ++i) {
        SCOPED_TRACE(kTimes[i].text);
        kaLeaveDialog* dlg = dialog((L"t" + std::to_wstring(i)).c_str());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->getTime(), kTimes[i].time);
    }
}

TEST_F(LeaveDialog, OpenAndCloseSwitchItsNodesAndPlayTheirSoundEachTime) {
    PointerAt pointer(Point{0, 0});
    kaLeaveDialog* dlg = dialog(L"dlg");
    ASSERT_NE(dlg, nullptr);
    xuiNode* frame = node(L"dim");
    xuiNode* page = node(L"page");
    xuiNode* panel = node(L"panel");
    xuiSFX* opened = sound(L"opensnd");
    xuiSFX* closed = sound(L"closesnd");
    ASSERT_NE(opened->getSample(), 0u);

    dlg->open();
    EXPECT_EQ(dlg->getState(), kaLeaveDialog::kOpen);
    EXPECT_EQ(frame->getFlags(), kNodeAllFlags);
    EXPECT_EQ(page->getFlags(), kFrozen);  // still drawn behind the dialog
    EXPECT_EQ(panel->getFlags(), kNodeAllFlags);
    EXPECT_EQ(plays(opened), 1u);
    EXPECT_EQ(plays(closed), 0u);

    dlg->close();
    EXPECT_EQ(dlg->getState(), kaLeaveDialog::kClosed);
    EXPECT_EQ(frame->getFlags(), kHidden);
    EXPECT_EQ(page->getFlags(), kNodeAllFlags);
    EXPECT_EQ(panel->getFlags(), kHidden);
    EXPECT_EQ(plays(closed), 1u);

    // The state is not tested: a second open plays again.
    dlg->open();
    dlg->open();
    EXPECT_EQ(dlg->getState(), kaLeaveDialog::kOpen);
    EXPECT_EQ(plays(opened), 3u);
}

TEST_F(LeaveDialog, ButtonsOfTheOverlayTakeTheirHoverStateFromThePointerOnOpen) {
    kaLeaveDialog* dlg = dialog(L"dlg");
    ASSERT_NE(dlg, nullptr);
    xuiButton* ok = button(L"ok");
    xuiButton* off = button(L"off");
    xuiButton* inner = button(L"inner");
    struct Case {
        Point pointer;
        int ok;
        const char* what;
    };
    const Case cases[] = {
        {{260, 185}, kButtonHover, "inside"},
        {{210, 170}, kButtonHover, "top-left corner"},
        {{310, 200}, kButtonHover, "right and bottom edges count"},
        {{311, 185}, kButtonNormal, "right of it"},
        {{209, 185}, kButtonNormal, "left of it"},
        {{260, 201}, kButtonNormal, "below it"},
        {{400, 185}, kButtonNormal, "over the disabled button"},
        {{250, 270}, kButtonNormal, "over the button one level down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointerAt pointer(c.pointer);
        ok->setState(kButtonHover);  // a hover left over from before is cleared too
        dlg->open();
        EXPECT_EQ(ok->getState(), c.ok);
        EXPECT_EQ(off->getState(), kButtonDisabled);
        EXPECT_EQ(inner->getState(), kButtonNormal);  // only the overlay's own children
    }
}

TEST_F(LeaveDialog, ButtonsOfTheUnderlayTakeTheirHoverStateOnClose) {
    kaLeaveDialog* dlg = dialog(L"dlg");
    ASSERT_NE(dlg, nullptr);
    xuiButton* pageButton = button(L"pagebtn");
    xuiButton* ok = button(L"ok");
    PointerAt pointer(Point{150, 120});  // the page button's bottom-right corner
    dlg->open();
    ok->setState(kButtonPushed);
    dlg->close();
    EXPECT_EQ(pageButton->getState(), kButtonHover);
    EXPECT_EQ(ok->getState(), kButtonPushed);  // the overlay is left alone on close
}

TEST_F(LeaveDialog, AnArmedTimerClosesInTheUpdateThatReachesItsTimeAndOnlyOnce) {
    PointerAt pointer(Point{0, 0});
    kaLeaveDialog* dlg = dialog(L"dlg");
    kaLeaveDialog* bare = dialog(L"bare");
    ASSERT_NE(dlg, nullptr);
    ASSERT_NE(bare, nullptr);
    xuiSFX* closed = sound(L"closesnd");
    bare->open();  // never armed: stays open
    dlg->arm();
    dlg->open();
    EXPECT_TRUE(dlg->isTimerArmed());
    EXPECT_EQ(dlg->getElapsed(), 0.0f);

    int frames = 0;
    float before = 0.0f;
    while (dlg->isOpen() && frames < 200) {
        before = dlg->getElapsed();
        xuiUpdateTraversal(0.04f).traverse(doc.get());
        ++frames;
    }
    ASSERT_EQ(dlg->getState(), kaLeaveDialog::kClosed);
    EXPECT_LT(before, 3.0f);
    EXPECT_GE(dlg->getElapsed(), 3.0f);
    EXPECT_FALSE(dlg->isTimerArmed());
    EXPECT_EQ(plays(closed), 1u);
    EXPECT_EQ(node(L"panel")->getFlags(), kHidden);

    for (int i = 0; i < 100; ++i) xuiUpdateTraversal(0.04f).traverse(doc.get());
    EXPECT_EQ(plays(closed), 1u);
    EXPECT_EQ(dlg->getState(), kaLeaveDialog::kClosed);
    EXPECT_EQ(bare->getState(), kaLeaveDialog::kOpen);

    // Armed again, it counts from 0 again.
    dlg->arm();
    dlg->open();
    xuiUpdateTraversal(2.0f).traverse(doc.get());
    EXPECT_TRUE(dlg->isOpen());
    xuiUpdateTraversal(1.0f).traverse(doc.get());
    EXPECT_FALSE(dlg->isOpen());
    EXPECT_EQ(plays(closed), 2u);
}

TEST_F(LeaveDialog, MissingNodesOrNodesOfOtherKindsAreSkippedAndTheSoundsStillPlay) {
    PointerAt pointer(Point{400, 300});  // over the grouped button
    xuiSFX* opened = sound(L"opensnd");
    xuiSFX* closed = sound(L"closesnd");

    kaLeaveDialog* bare = dialog(L"bare");
    ASSERT_NE(bare, nullptr);
    bare->open();
    EXPECT_EQ(bare->getState(), kaLeaveDialog::kOpen);
    bare->close();
    EXPECT_EQ(bare->getState(), kaLeaveDialog::kClosed);
    EXPECT_EQ(plays(opened), 1u);
    EXPECT_EQ(plays(closed), 1u);

    // A group as overlay is shown but has no children to scan; a button as
    // underlay is frozen and shown like any node.
    kaLeaveDialog* odd = dialog(L"odd");
    ASSERT_NE(odd, nullptr);
    xuiNode* group = node(L"loose");
    xuiNode* pageButton = node(L"pagebtn");
    group->hide();
    odd->open();
    EXPECT_EQ(odd->getState(), kaLeaveDialog::kOpen);
    EXPECT_EQ(group->getFlags(), kNodeAllFlags);
    EXPECT_EQ(pageButton->getFlags(), kFrozen);
    EXPECT_EQ(button(L"grouped")->getState(), kButtonNormal);
    EXPECT_EQ(node(L"panel")->getFlags(), kHidden);  // the frame that isn't one is left alone
    odd->close();
    EXPECT_EQ(odd->getState(), kaLeaveDialog::kClosed);
    EXPECT_EQ(group->getFlags(), kHidden);
    EXPECT_EQ(pageButton->getFlags(), kNodeAllFlags);
    EXPECT_EQ(plays(opened), 2u);
}

}  // namespace
}  // namespace lum::shell_test
