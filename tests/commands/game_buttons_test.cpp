// The game's navigation, pause, quit and unpause controls loaded from
// documents through the game's element factory and driven by the real
// passes: a navigation button's command reaches the host in the update after
// the frame that drew the released button, its nodes are hidden, frozen and
// shown (and references of kinds that can't be used as containers are left
// alone), its fade is linear; the pause cycle runs through the pause button
// and the hot spot of the overlay that the factory hands to the last pause
// button read before it.
#include <gtest/gtest.h>

#include <cwchar>
#include <cwctype>
#include <iterator>
#include <string>
#include <vector>

#include "application/kaNodeKinds.h"
#include "button_stage.h"
#include "controls/xuiButton.h"
#include "controls/xuiCursor.h"
#include "render/xuiTexture.h"
#include "run/xuiApplicationHost.h"
#include "tree/xuiContainer.h"
#include "widgets/kaAllButton.h"
#include "widgets/kaPauseButton.h"
#include "widgets/kaQuitButton.h"
#include "widgets/kaUnpauseHotSpot.h"

namespace lum::commands_test {
namespace {

using Calls = std::vector<std::wstring>;

// The three flag sets that a click can leave on a node. kFrozen keeps only the traverse and render
// bits of the full set, so the node is still drawn, and kHidden loses the render bit too. The
// documents below write flags="traverse" for nodes that start out hidden, which is exactly
// kHidden, so a node hidden by code and one hidden by its document compare equal.
constexpr int kShown = kNodeAllFlags;
constexpr int kFrozen = kNodeTraverse | kNodeRender;
constexpr int kHidden = kNodeTraverse;

// Runs each element name through a fresh factory and checks the class by its kind numbers. The
// numbers are written out rather than taken from the constants, so a renumbered constant fails
// here.
TEST(ButtonFactory, EveryNameCreatesItsClassWithItsKindsAndOnlyInThatLetterCase) {
    struct Case {
        const wchar_t* name;
        int kind;
        std::vector<int> alsoKinds;
        std::vector<int> notKinds;
    };
    // A node has to answer isKindOf for its own number and for every entry of alsoKinds, and deny
    // every entry of notKinds. The hot spot is the row to watch: it shares kind 2 with the buttons
    // but must not claim kind 3.
    const Case cases[] = {
        {L"allbutton", 101, {3, 2}, {5, 177}},   {L"pausebutton", 177, {3, 2}, {5, 101}},
        {L"quitbutton", 181, {3, 2}, {5, 177}},  {L"unpausehotspot", 188, {2}, {3, 5}},
        {L"scenebutton", 183, {3, 2}, {5, 101}}, {L"radiobutton", 182, {5, 2}, {3, 4}},
        {L"slider", 186, {10, 2}, {3, 5}},
    };
    kaXMLExtension factory;
    for (const Case& c : cases) {
        // Copies the wide name character by character into a narrow string, which works because
        // the names are plain ASCII.
        SCOPED_TRACE(std::string(c.name, c.name + std::wcslen(c.name)));
        std::unique_ptr<xuiNode> node = factory.createNode(c.name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getTypeId(), c.kind);
        EXPECT_TRUE(node->isKindOf(c.kind));
        for (int kind : c.alsoKinds) EXPECT_TRUE(node->isKindOf(kind)) << kind;
        for (int kind : c.notKinds) EXPECT_FALSE(node->isKindOf(kind)) << kind;
        // Only the first letter changes, as in "allbutton" to "Allbutton", and that alone must
        // make the factory return null.
        std::wstring upper = c.name;
        upper[0] = static_cast<wchar_t>(std::towupper(upper[0]));
        EXPECT_EQ(factory.createNode(upper), nullptr);
    }
}

// "page" holds the navigation buttons; "dialog" (hidden) holds an enabled
// and a disabled button; "extra" is a hidden frame; "label" is a label,
// "loose" a group holding a button: nodes that can be shown but hold no
// buttons of a container.
constexpr const char* kNavigation =
    "<xui><container id=\"page\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">"
    "<ka:allbutton id=\"options\" x=\"10\" y=\"10\" w=\"100\" h=\"30\" value=\"optionsBtn\" underlay=\"page\""
    " overlay=\"dialog\" overlay2=\"extra\"/>"
    "<ka:allbutton id=\"help\" x=\"10\" y=\"50\" w=\"100\" h=\"30\" value=\"instructionsBtn\" underlay=\"page\"/>"
    "<ka:allbutton id=\"map\" x=\"10\" y=\"90\" w=\"100\" h=\"30\" value=\"mapBtn\" underlay=\"page\""
    " overlay=\"dialog\"/>"
    "<ka:allbutton id=\"mute\" x=\"10\" y=\"130\" w=\"100\" h=\"30\" underlay=\"page\" overlay=\"dialog\"/>"
    "<ka:allbutton id=\"odd\" x=\"10\" y=\"170\" w=\"100\" h=\"30\" value=\"oddBtn\" underlay=\"label\""
    " overlay=\"loose\" overlay2=\"label\"/>"
    "<ka:allbutton id=\"plain\" x=\"10\" y=\"290\" w=\"100\" h=\"30\" value=\"plainBtn\" overlay=\"label\"/>"
    "<ka:allbutton id=\"off\" x=\"10\" y=\"210\" w=\"100\" h=\"30\" value=\"offBtn\" disabled=\"true\"/>"
    "<ka:allbutton id=\"ghost\" x=\"10\" y=\"250\" w=\"100\" h=\"30\" value=\"ghostBtn\" underlay=\"nobody\"/>"
    "<label id=\"label\" x=\"300\" y=\"10\" w=\"100\" h=\"20\"/></container>"
    "<container id=\"dialog\" x=\"200\" y=\"100\" w=\"400\" h=\"300\" flags=\"traverse\">"
    "<button id=\"dlgok\" x=\"10\" y=\"20\" w=\"100\" h=\"30\"/>"
    "<button id=\"dlgoff\" x=\"150\" y=\"20\" w=\"100\" h=\"30\" disabled=\"true\"/></container>"
    "<frame id=\"extra\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" flags=\"traverse\"/>"
    "<group id=\"loose\"><button id=\"grouped\" x=\"0\" y=\"0\" w=\"800\" h=\"600\" disabled=\"true\"/></group>"
    "</xui>";

// Opens the navigation document for each test and gives its buttons the recording host, so that a
// test reads the commands sent from host.calls.
class Navigation : public ButtonStage {
protected:
    Navigation() {
        open(kNavigation);
        for (const wchar_t* id : {L"options", L"help", L"map", L"mute", L"odd", L"off", L"ghost", L"plain"}) {
            // A fatal assertion can't be used in a constructor, so a button that isn't found is
            // skipped here and left for the test that needs it to report.
            if (kaAllButton* b = button(id)) b->setHost(&host);
        }
    }
    kaAllButton* button(const wchar_t* id) const { return find<kaAllButton>(id, kKindAllButton); }
    xuiButton* plainButton(const wchar_t* id) const { return find<xuiButton>(id, kNodeButton); }
    // Dereferences the node without a check, so the id has to exist in the document.
    int flags(const wchar_t* id) const { return node(id)->getFlags(); }
};

// The buttons stand before the dialog, the frame and the group in the document, so this also shows
// that a reference to a node further down is resolved. The kind of the node doesn't matter at this
// point: a label and a group are kept as they are, and only a click treats them differently.
TEST_F(Navigation, ReadsItsNodesOfAnyKindAndItsCommand) {
    kaAllButton* options = button(L"options");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->getUnderlay(), node(L"page"));
    EXPECT_EQ(options->getOverlay(), node(L"dialog"));
    EXPECT_EQ(options->getOverlay2(), node(L"extra"));
    EXPECT_EQ(options->getValue(), L"optionsBtn");
    kaAllButton* odd = button(L"odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getUnderlay(), node(L"label"));
    EXPECT_EQ(odd->getOverlay(), node(L"loose"));
    kaAllButton* mute = button(L"mute");
    ASSERT_NE(mute, nullptr);
    // Without a value attribute the command is an empty string, and a reference that isn't written
    // is null.
    EXPECT_EQ(mute->getValue(), L"");
    EXPECT_EQ(mute->getOverlay2(), nullptr);
    ASSERT_NE(button(L"ghost"), nullptr);
    // No node is called "nobody", so the reference ends up null instead of failing the load.
    EXPECT_EQ(button(L"ghost")->getUnderlay(), nullptr);
}

// Takes the delivery apart step by step. The point 20,20 lies in "options", which starts at 10,10
// and is 100 by 30. The first update must stay silent because the released button hasn't been
// drawn; the render makes the click due, and the second update hands it over.
TEST_F(Navigation, TheCommandReachesTheHostInTheUpdateAfterTheReleasedButtonIsDrawn) {
    click(20, 20);
    EXPECT_TRUE(host.calls.empty());
    update();
    EXPECT_TRUE(host.calls.empty()) << "the released button has not been drawn yet";
    render();
    EXPECT_TRUE(host.calls.empty());
    update();
    EXPECT_EQ(host.calls, Calls{L"button optionsBtn"});
    render();
    // Further frames bring no second call, so one click is delivered once.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(host.calls, Calls{L"button optionsBtn"});
}

TEST_F(Navigation, AClickHidesOrFreezesTheUnderlayAndShowsTheOverlays) {
    struct Case {
        const wchar_t* id;
        int pageFlags;
        int dialogFlags;
        int extraFlags;
        Calls calls;
    };
    // Which command the button carries decides between freezing and hiding the underlay:
    // "optionsBtn" and "instructionsBtn" leave the page at kFrozen, while "mapBtn" and the empty
    // command leave it at kHidden. "help" names no overlay, so the dialog and the frame stay
    // hidden in its row.
    const Case cases[] = {
        // Options and instructions keep the page in view behind their dialog.
        {L"options", kFrozen, kShown, kShown, {L"button optionsBtn"}},
        {L"help", kFrozen, kHidden, kHidden, {L"button instructionsBtn"}},
        {L"map", kHidden, kShown, kHidden, {L"button mapBtn"}},
        // No command: the nodes change, the host hears nothing.
        {L"mute", kHidden, kShown, kHidden, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id, c.id + std::wcslen(c.id)));
        // The row before may have left the page frozen or hidden, and the buttons are inside it,
        // so it must be shown again or the next click would not reach them. The dialog and the
        // frame go back to hidden so that kShown can only come from this row's click.
        node(L"page")->show();
        node(L"dialog")->setFlags(kHidden);
        node(L"extra")->setFlags(kHidden);
        host.calls.clear();
        kaAllButton* b = button(c.id);
        ASSERT_NE(b, nullptr);
        // Takes the rectangle in absolute coordinates, as click expects them. For "map" it starts
        // at 10,90, so the click lands at 15,95.
        const Rect r = b->getRect(true);
        click(r.x + 5, r.y + 5);
        deliverClick();
        EXPECT_EQ(flags(L"page"), c.pageFlags);
        EXPECT_EQ(flags(L"dialog"), c.dialogFlags);
        EXPECT_EQ(flags(L"extra"), c.extraFlags);
        EXPECT_EQ(host.calls, c.calls);
    }
}

// Showing a container also sets the state of the buttons in it from where the pointer rests,
// without waiting for it to move.
TEST_F(Navigation, TheOverlaysButtonsTakeTheirHoverStateFromTheRestingPointerDisabledOnesToo) {
    // dlgok at absolute 210,120 100x30 (edges included); dlgoff at 350,120.
    PointerAt pointer(Point{310, 150});
    // Pushed is neither of the two states the click can give, so a state that was left alone would
    // show up as a failure. The pointer rests on the button's far corner: 210 + 100 is 310 and 120
    // + 30 is 150.
    plainButton(L"dlgok")->setState(kButtonPushed);
    // Calls the handler directly, with no press, release or frame, so only the work of the click
    // itself is under test.
    button(L"options")->onClick();
    EXPECT_EQ(plainButton(L"dlgok")->getState(), kButtonHover);
    EXPECT_EQ(plainButton(L"dlgoff")->getState(), kButtonNormal) << "comes out enabled";

    // Now inside "dlgoff", which spans 350 to 450 across and 120 to 150 down. The dialog is
    // already shown, yet the second click works out both states afresh: "dlgok" loses its hover
    // and "dlgoff" gains it.
    pointer.moveTo(Point{360, 125});
    button(L"options")->onClick();
    EXPECT_EQ(plainButton(L"dlgok")->getState(), kButtonNormal);
    EXPECT_EQ(plainButton(L"dlgoff")->getState(), kButtonHover);
}

TEST_F(Navigation, NodesOfKindsThatHoldNoButtonsAreOnlyShownAndHidden) {
    // The point 5,5 lies within "grouped", which covers 800 by 600 from the origin. Had the group
    // been treated as a container, its button would have left the disabled state for hover.
    PointerAt pointer(Point{5, 5});
    node(L"label")->show();
    // Hidden beforehand, so that the shown state checked below has to come from the click.
    node(L"loose")->setFlags(kHidden);
    kaAllButton* odd = button(L"odd");
    const Rect r = odd->getRect(true);
    click(r.x + 5, r.y + 5);
    deliverClick();
    // The label was hidden as underlay, then shown again as the second overlay.
    EXPECT_EQ(flags(L"label"), kShown);
    // The group is shown, but is no container: its button keeps its state.
    EXPECT_EQ(flags(L"loose"), kShown);
    // Still disabled, although the overlay that holds it was shown with the pointer over it.
    // Compare "dlgoff", which comes out enabled because its parent is a container.
    EXPECT_EQ(plainButton(L"grouped")->getState(), kButtonDisabled);
    EXPECT_EQ(host.calls, Calls{L"button oddBtn"});

    // A label as overlay: shown, and no children looked for.
    host.calls.clear();
    // The label was left shown by the first click, so it is hidden again to make the change
    // visible.
    node(L"label")->hide();
    const Rect p = button(L"plain")->getRect(true);
    click(p.x + 5, p.y + 5);
    deliverClick();
    EXPECT_EQ(flags(L"label"), kShown);
    EXPECT_EQ(host.calls, Calls{L"button plainBtn"});

    // A button whose nodes were never found still sends its command.
    host.calls.clear();
    // "ghost" has neither underlay nor overlays after loading, so its click must get past the null
    // references and still reach the host.
    const Rect g = button(L"ghost")->getRect(true);
    click(g.x + 5, g.y + 5);
    deliverClick();
    EXPECT_EQ(host.calls, Calls{L"button ghostBtn"});
}

// For this kind of button, applyCursor tells by its result whether it set a shape. An enabled
// button sets the hand and returns true; a disabled one returns false and leaves the cursor as it
// was.
TEST_F(Navigation, ADisabledButtonAsksForNoHandAndTakesNoClick) {
    xuiCursor cursor;
    EXPECT_TRUE(button(L"map")->applyCursor(&cursor));
    EXPECT_EQ(cursor.getShapeName(), L"hand");
    // Puts back another shape first, since a hand left over from "map" would hide whether "off"
    // had touched the cursor.
    cursor.setShape(L"arrow");
    EXPECT_FALSE(button(L"off")->applyCursor(&cursor));
    EXPECT_EQ(cursor.getShapeName(), L"arrow");
    // Inside "off", which starts at 10,210 and is 30 high.
    click(20, 220);
    deliverClick();
    EXPECT_TRUE(host.calls.empty());
}

// Checks the alpha after each frame against hand-computed values, then that the end value is hit
// exactly and the fade is marked as over.
TEST_F(Navigation, TheFadeIsLinearAndEndsExactlyOnItsTarget) {
    struct Case {
        float delay;
        float from, to;
        std::vector<float> alphas;  // after each 40 ms frame
    };
    // With a length of 0.25 s, a 40 ms frame moves the alpha by 0.04 / 0.25 = 0.16. Six frames
    // make 0.96, the seventh would overshoot and stops at 1, and the eighth shows that it stays
    // there. In the second row, 0.04 and 0.08 are still within the 0.1 s delay; the third frame
    // reaches 0.12 and counts in full, hence 0.84 and not a smaller step.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, {0.16f, 0.32f, 0.48f, 0.64f, 0.8f, 0.96f, 1.0f, 1.0f}},
        // The delay runs first; the frame that ends it counts its whole step.
        {0.1f, 1.0f, 0.0f, {1.0f, 1.0f, 0.84f, 0.68f, 0.52f, 0.36f, 0.2f, 0.04f, 0.0f}},
    };
    kaAllButton* b = button(L"map");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        b->setAlpha(c.from);
        // A reference to the button's own fade, so the assignment below starts it and the same
        // variable shows its state after the last frame.
        ButtonFade& fade = b->fade();
        fade = ButtonFade{c.delay, c.from, c.to, 0.25f, 0.0f};
        for (size_t i = 0; i < c.alphas.size(); ++i) {
            frame();
            EXPECT_NEAR(b->getAlpha(), c.alphas[i], 1e-4f) << "frame " << i;
            // The caption has to fade together with the button in every frame, including those
            // spent in the delay.
            EXPECT_EQ(b->getCaptionAlpha(), b->getAlpha());
        }
        // The loop allows a small tolerance; the end value may not have any, because sums of float
        // steps would otherwise leave a button almost, but not quite, at its target.
        EXPECT_EQ(b->getAlpha(), c.to) << "exactly";
        // A duration of zero is how a finished fade is told from a running one.
        EXPECT_EQ(fade.duration, 0.0f);
    }
}

// Follows the alpha from the fade through the button to the surface of its texture, starting above
// 1 to show where the range is enforced.
TEST_F(ButtonStage, TheFadeReachesTheStateTexturesAndKeepsTheAlphaWithinRange) {
    // The document names this picture, so it has to be written before the document is opened.
    write("gfx/red.png", testing_support::solidPng(40, 20, 0xFFC00000));
    open(
        "<xui><group><texture id=\"red\" uri=\"gfx/red.png\"/></group>"
        "<ka:allbutton id=\"b\" x=\"0\" y=\"0\" w=\"40\" h=\"20\" texnormal=\"red\"/></xui>");
    auto* b = find<kaAllButton>(L"b", kKindAllButton);
    ASSERT_NE(b, nullptr);
    xuiTexture* red = b->getTexture(kButtonNormal);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(red->getSurface(), nullptr);
    // Runs from 1.5 to 0 in 0.4 s. After the first 40 ms the line stands at 1.35 and is cut to 1.
    // At 0.24 s it is 1.5 * (1 - 0.6) = 0.6, which is 153 of 255 on the surface. At 0.44 s the
    // fade is past its end and gives 0. The cut applies to the result only: the line itself still
    // starts from 1.5.
    b->fade() = ButtonFade{0.0f, 1.5f, 0.0f, 0.4f, 0.0f};
    frame();
    EXPECT_EQ(b->getAlpha(), 1.0f) << "kept within 0..1 on the way";
    EXPECT_EQ(red->getSurface()->alpha, 255);
    frame(0.2f);
    EXPECT_NEAR(b->getAlpha(), 0.6f, 1e-4f);
    EXPECT_NEAR(red->getSurface()->alpha, 153, 1);
    frame(0.2f);
    EXPECT_EQ(b->getAlpha(), 0.0f);
    EXPECT_EQ(red->getSurface()->alpha, 0);
}

TEST_F(ButtonStage, CentringUsesTheParentControlsWidthAndNeverAParentOfAnotherKind) {
    open(
        "<xui><container id=\"box\" x=\"50\" y=\"0\" w=\"301\" h=\"100\">"
        "<ka:allbutton id=\"mid\" x=\"3\" y=\"7\" w=\"51\" h=\"20\" center=\"true\"/>"
        "<ka:allbutton id=\"stay\" x=\"3\" y=\"7\" w=\"51\" h=\"20\" center=\"True\"/></container>"
        "<ka:allbutton id=\"top\" x=\"9\" y=\"8\" w=\"50\" h=\"20\" center=\"true\"/></xui>");
    const Rect mid = find<kaAllButton>(L"mid", kKindAllButton)->getRect(false);
    // Half of 301 is 150 and half of 51 is 25 in whole numbers, so x becomes 125 in place of the 3
    // that was written. The value is relative to the box, whose own x of 50 is not part of it.
    EXPECT_EQ(mid.x, 150 - 25);
    EXPECT_EQ(mid.y, 7);
    // Only "true" in lower case centres a button; "True" leaves the written x alone.
    EXPECT_EQ(find<kaAllButton>(L"stay", kKindAllButton)->getRect(false).x, 3);
    // The document is a group, no control: the button stays where it was put.
    const Rect top = find<kaAllButton>(L"top", kKindAllButton)->getRect(false);
    EXPECT_EQ(top.x, 9);
    EXPECT_EQ(top.y, 8);
}

// A run routine's host with nothing but its quit flag.
class QuitFlagOnly : public xuiApplicationHost {
public:
    // None of these overrides touches the quit flag, so when the test sees it set, the button did
    // it.
    void loadConfig() override {}
    void loadOptions() override {}
    void setDisplayMode(bool, bool) override {}
    bool startUp() override { return true; }
    void onInputEvent(const InputEvent&) override {}
    void tick() override {}
    void pauseGame() override {}
    void resumeGame() override {}
    void saveProfile() override {}
    void release() override {}
};

// The quit button works on the application itself and not on the host, and it takes the same two
// frames as the navigation buttons to act on a click.
TEST_F(ButtonStage, TheQuitButtonSetsTheQuitFlagAndAsksForTheHandEvenDisabled) {
    open(
        "<xui><ka:quitbutton id=\"quit\" x=\"0\" y=\"0\" w=\"80\" h=\"30\"/>"
        "<ka:quitbutton id=\"idle\" x=\"100\" y=\"0\" w=\"80\" h=\"30\" disabled=\"true\"/></xui>");
    auto* quit = find<kaQuitButton>(L"quit", kKindQuitButton);
    ASSERT_NE(quit, nullptr);
    // A click before setApplication must pass without effect; the button has to cope with a null
    // application.
    click(10, 10);
    deliverClick();  // no application yet: nothing to tell
    QuitFlagOnly application;
    quit->setApplication(&application);
    click(10, 10);
    // This frame draws the released button, so the flag is still clear after it and is set in the
    // next one.
    frame();
    EXPECT_FALSE(application.quit);
    frame();
    EXPECT_TRUE(application.quit);

    xuiCursor cursor;
    // Unlike the disabled navigation button, a disabled quit button still sets the hand and
    // returns true.
    EXPECT_TRUE(find<kaQuitButton>(L"idle", kKindQuitButton)->applyCursor(&cursor));
    EXPECT_EQ(cursor.getShapeName(), L"hand");
}

// The page with a button, the panel with the pause button, its own overlay
// "own" and the pause overlay with its hot spot, written after the button
// (the disabled one comes first: the last pause button read takes the overlay).
constexpr const char* kPauseCycle =
    "<xui><container id=\"page\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">"
    "<button id=\"pagebtn\" x=\"300\" y=\"300\" w=\"50\" h=\"20\"/></container>"
    "<container id=\"hud\" x=\"0\" y=\"0\" w=\"800\" h=\"28\">"
    "<ka:pausebutton id=\"idle\" x=\"94\" y=\"2\" w=\"28\" h=\"24\" disabled=\"true\"/>"
    "<ka:pausebutton id=\"pause\" x=\"64\" y=\"2\" w=\"28\" h=\"24\" underlay=\"page\" overlay=\"own\"/>"
    "</container>"
    "<container id=\"own\" flags=\"traverse\"/>"
    "<ka:container id=\"pauseoverlay\" x=\"0\" y=\"40\" w=\"800\" h=\"560\" flags=\"traverse\">"
    "<ka:unpausehotspot id=\"hot\" x=\"100\" y=\"60\" w=\"600\" h=\"400\" overlay=\"pauseoverlay\""
    " underlay=\"page\"/></ka:container></xui>";

// Loads the pause document and connects both ends of the cycle to the same recording host, so that
// "pause" and "resume" appear in host.calls in the order they were sent.
class PauseCycle : public ButtonStage {
protected:
    PauseCycle() {
        open(kPauseCycle);
        pause = find<kaPauseButton>(L"pause", kKindPauseButton);
        hot = find<kaUnpauseHotSpot>(L"hot", kKindUnpauseHotSpot);
        if (pause != nullptr) pause->setHost(&host);
        if (hot != nullptr) hot->setHost(&host);
    }
    // Plain pointers to nodes found in the document; they stay null when the lookup fails, which
    // the test has to assert before using them.
    kaPauseButton* pause = nullptr;
    kaUnpauseHotSpot* hot = nullptr;
};

// One full cycle. The pause button freezes its underlay and shows its overlay; the hot spot names
// the same two nodes and does the reverse, hiding the overlay and showing the page in full.
TEST_F(PauseCycle, PauseFreezesThePageAndShowsTheOverlayTheHotSpotUndoesIt) {
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(hot, nullptr);
    // The document says overlay="own", but the factory replaced it when it read "pauseoverlay"
    // after the button.
    EXPECT_EQ(pause->getOverlay(), node(L"pauseoverlay"));
    EXPECT_EQ(hot->getOverlay(), node(L"pauseoverlay"));
    EXPECT_EQ(hot->getUnderlay(), node(L"page"));

    // Inside the pause button, which spans 64 to 92 across and 2 to 26 down.
    click(70, 10);
    deliverClick();
    EXPECT_EQ(host.calls, Calls{L"pause"});
    EXPECT_EQ(node(L"page")->getFlags(), kFrozen);
    EXPECT_EQ(node(L"pauseoverlay")->getFlags(), kShown);
    // The node named in the document was replaced as overlay, so the click must not show it.
    EXPECT_EQ(node(L"own")->getFlags(), kHidden);
    EXPECT_EQ(pause->getState(), kButtonNormal) << "not left hovered under the overlay";

    // Outside the hot spot (the overlay's coordinates put it at 100,100): nothing.
    EXPECT_FALSE(press(50, 120));
    // The point is inside the hot spot, but neither another mouse button nor a release counts;
    // only a plain press resumes the game.
    EXPECT_FALSE(press(150, 150, kInputButtonDown, 3));
    EXPECT_FALSE(press(150, 150, kInputButtonUp));
    EXPECT_EQ(host.calls, Calls{L"pause"});
    EXPECT_EQ(node(L"pauseoverlay")->getFlags(), kShown);

    // The corner itself belongs to the hot spot: 0 + 100 across and 40 + 60 down. The call is
    // there right after the press, with no frame in between, unlike the delayed click of the
    // buttons.
    EXPECT_TRUE(press(100, 100));
    EXPECT_EQ(host.calls, (Calls{L"pause", L"resume"}));
    EXPECT_EQ(node(L"page")->getFlags(), kShown);
    EXPECT_EQ(node(L"pauseoverlay")->getFlags(), kHidden);
    // Hidden, the hot spot takes nothing more.
    EXPECT_FALSE(press(100, 100));
    EXPECT_EQ(host.calls.size(), 2u);
}

TEST_F(PauseCycle, ThePauseButtonAsksForTheHandAlsoWhenDisabled) {
    xuiCursor cursor;
    auto* idle = find<kaPauseButton>(L"idle", kKindPauseButton);
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->applyCursor(&cursor));
    EXPECT_EQ(cursor.getShapeName(), L"hand");
}

// Each row loads a small document and compares the overlays of its pause buttons with the expected
// node, which depends on the order of the elements, their names and their ids.
TEST_F(ButtonStage, ThePauseOverlayGoesToTheLastPauseButtonReadBeforeIt) {
    struct Case {
        const char* name;
        std::string body;
        const wchar_t* firstOverlay;   // of the pause button "p1"
        const wchar_t* secondOverlay;  // of "p2", when there is one
    };
    const std::string own = "<container id=\"own\"/>";
    const std::string p1 = "<ka:pausebutton id=\"p1\" overlay=\"own\"/>";
    const std::string p2 = "<ka:pausebutton id=\"p2\" overlay=\"own\"/>";
    // Builds an empty element, so a row can vary the element name and the id separately.
    auto overlay = [](const char* element, const char* id) {
        return std::string("<") + element + " id=\"" + id + "\"/>";
    };
    // The overlay goes to the button read last at the moment the overlay is created. In the last
    // row "p1" is the only one so far when the first overlay comes, and "p2" has taken its place
    // by the second. With the overlay before the button there is nobody to give it to, and "p1"
    // keeps "own".
    const Case cases[] = {
        {"overlay after the button", p1 + overlay("ka:container", "pauseoverlay"), L"pauseoverlay", nullptr},
        {"overlay before the button", overlay("ka:container", "pauseoverlay") + p1, L"own", nullptr},
        {"scene pause overlay", p1 + overlay("ka:container", "eyespypauseoverlay"), L"eyespypauseoverlay", nullptr},
        {"another id", p1 + overlay("ka:container", "pauseoverlays"), L"own", nullptr},
        {"an engine container", p1 + overlay("container", "pauseoverlay"), L"own", nullptr},
        {"the last button wins", p1 + p2 + overlay("ka:container", "pauseoverlay"), L"own", L"pauseoverlay"},
        {"each button its own",
         p1 + overlay("ka:container", "eyespypauseoverlay") + p2 + overlay("ka:container", "pauseoverlay"),
         L"eyespypauseoverlay", L"pauseoverlay"},
    };
    // One archive holds every case (each load of the fixture would mount another).
    for (size_t i = 0; i < std::size(cases); ++i)
        write("case" + std::to_string(i) + ".xui", "<xui>" + own + cases[i].body + "</xui>");
    mount();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        doc = parser_.load(L"case" + std::to_wstring(i) + L".xui");
        ASSERT_TRUE(doc) << parser_.lastError();
        auto* first = find<kaPauseButton>(L"p1", kKindPauseButton);
        ASSERT_NE(first, nullptr);
        // Checked on its own first, because a null overlay would compare equal to a node that
        // wasn't found.
        ASSERT_NE(first->getOverlay(), nullptr);
        EXPECT_EQ(first->getOverlay(), node(c.firstOverlay));
        // Null marks a row whose document has no "p2".
        if (c.secondOverlay != nullptr) {
            auto* second = find<kaPauseButton>(L"p2", kKindPauseButton);
            ASSERT_NE(second, nullptr);
            EXPECT_EQ(second->getOverlay(), node(c.secondOverlay));
        }
    }
}

// Both documents go through the same parser, so the button remembered during the first load must
// be forgotten before the second one reads its overlay.
TEST_F(ButtonStage, APauseButtonOfAnEarlierLoadNeverTakesAnOverlay) {
    write("first.xui", "<xui><container id=\"own\"/><ka:pausebutton id=\"p\" overlay=\"own\"/></xui>");
    write("second.xui", "<xui><ka:container id=\"pauseoverlay\"/></xui>");
    mount();
    auto first = parser_.load(L"first.xui");
    ASSERT_TRUE(first) << parser_.lastError();
    auto* p = find<kaPauseButton>(L"p", kKindPauseButton);
    ASSERT_NE(p, nullptr);
    // Remembered before the second load, so the comparison afterwards is with the very same node.
    xuiNode* own = p->getOverlay();
    auto second = parser_.load(L"second.xui");
    ASSERT_TRUE(second) << parser_.lastError();
    EXPECT_EQ(p->getOverlay(), own);
    // And with the first document gone, the second load touches nothing of it.
    first.reset();
    // The remembered button no longer exists here; handing it the overlay would write to freed
    // memory.
    EXPECT_TRUE(parser_.load(L"second.xui"));
}

}  // namespace
}  // namespace lum::commands_test
