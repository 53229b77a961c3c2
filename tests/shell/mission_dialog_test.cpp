// The mission dialog loaded from a document and offered input through the
// real event pass: only a left press inside it is taken, and that one frees
// the page behind, hides the panel and tells the host.
#include <gtest/gtest.h>

#include "application/kaNodeKinds.h"
#include "game_document.h"
#include "traversal/xuiEventTraversal.h"
#include "widgets/kaMissionDialog.h"
#include "widgets/kaMissionDialogHost.h"

namespace lum::shell_test {
namespace {

// Counts the calls instead of setting a flag, so that a dialog reporting its end twice for one
// press is noticed too.
class CountingHost : public kaMissionDialogHost {
public:
    void onMissionDialogDone() override { ++done; }
    int done = 0;
};

// The type comes last with a default, so a plain call is a button press and only the release case
// has to name its type.
InputEvent press(int button, int x, int y, int type = kInputButtonDown) {
    InputEvent e;
    e.type = type;
    e.button.button = static_cast<uint8_t>(button);
    e.button.x = static_cast<int16_t>(x);
    e.button.y = static_cast<int16_t>(y);
    return e;
}

// The dialog covers 120,130 to 180,190 on the screen: 20,30 60x60 inside a
// container at 100,100, in front of a frozen page and with a panel shown.
class MissionDialog : public GameDocument {
protected:
    MissionDialog() {
        doc = load(
            "<xui><container id=\"page\" x=\"0\" y=\"0\" w=\"800\" h=\"600\" flags=\"traverse render\"/>"
            "<container id=\"panel\" x=\"100\" y=\"100\" w=\"400\" h=\"300\">"
            "<ka:missiondialog id=\"md\" x=\"20\" y=\"30\" w=\"60\" h=\"60\" underlay=\"page\" overlay=\"panel\"/>"
            "</container>"
            "<group id=\"spare\"/><ka:missiondialog id=\"loose\" underlay=\"spare\" overlay=\"nothing\"/></xui>");
        EXPECT_TRUE(doc) << parser_.lastError();
        // The dialog is looked up by kind because its own class is needed. The page and the panel
        // are taken from the cache as plain nodes, which is enough to read and set their flags.
        dialog = find<kaMissionDialog>(L"md", kKindMissionDialog);
        page = parser_.nodeCache().find(L"page");
        panel = parser_.nodeCache().find(L"panel");
    }
    // Offered through the event pass, as the application does.
    bool offer(const InputEvent& event) {
        // A new pass for each event, so wasConsumed speaks of this event alone.
        xuiEventTraversal pass(event);
        pass.traverse(doc.get());
        return pass.wasConsumed();
    }

    std::unique_ptr<xuiDocument> doc;
    kaMissionDialog* dialog = nullptr;
    xuiNode* page = nullptr;
    xuiNode* panel = nullptr;
};

TEST_F(MissionDialog, ReadsItsNodesOfAnyKind) {
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isKindOf(kNodeControl));
    EXPECT_TRUE(dialog->isKindOf(kKindMissionDialog));
    EXPECT_FALSE(dialog->isKindOf(kNodeButton));
    EXPECT_EQ(dialog->getUnderlay(), page);
    EXPECT_EQ(dialog->getOverlay(), panel);
    auto* loose = find<kaMissionDialog>(L"loose", kKindMissionDialog);
    ASSERT_NE(loose, nullptr);
    // A group serves as underlay just as the container does above. The overlay "nothing" names no
    // node in the document and ends as null without failing the load.
    EXPECT_EQ(loose->getUnderlay(), parser_.nodeCache().find(L"spare"));
    EXPECT_EQ(loose->getOverlay(), nullptr);
}

TEST_F(MissionDialog, OnlyALeftPressInsideIsTakenAndEndsTheDialog) {
    ASSERT_NE(dialog, nullptr);
    struct Case {
        InputEvent event;
        bool taken;
        const char* what;
    };
    // The rectangle includes its left and top edges but not the right and bottom ones: with 60
    // pixels from 120 on, x = 120 and 179 are inside, and y = 190 is already below.
    const Case cases[] = {
        {press(1, 119, 150), false, "left of it"},     {press(1, 150, 190), false, "below it"},
        {press(4, 150, 150), false, "right button"},   {press(1, 150, 150, kInputButtonUp), false, "a release"},
        {press(1, 120, 130), true, "top-left corner"}, {press(1, 179, 189), true, "last pixel inside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new host per case starts the count at 0. It dies at the end of the round, so the
        // dialog gets the next one before any further event, and null after the loop.
        CountingHost host;
        dialog->setHost(&host);
        // A taken press changes both nodes, so they are put back before each case. For a press not
        // taken, the same flags must still be there afterwards.
        page->freeze();
        panel->show();
        EXPECT_EQ(offer(c.event), c.taken);
        EXPECT_EQ(page->getFlags(), c.taken ? kNodeAllFlags : kNodeTraverse | kNodeRender);
        // Hiding leaves only the traverse flag, while the frozen page above keeps its render flag
        // as well.
        EXPECT_EQ(panel->getFlags(), c.taken ? kNodeTraverse : kNodeAllFlags);
        EXPECT_EQ(host.done, c.taken ? 1 : 0);
    }
    dialog->setHost(nullptr);
}

TEST_F(MissionDialog, WithoutHostOrOverlayThePressIsStillTaken) {
    auto* loose = find<kaMissionDialog>(L"loose", kKindMissionDialog);
    ASSERT_NE(loose, nullptr);
    // The document gives this dialog no size, so it needs a rectangle for the press at 5,5 to fall
    // inside.
    loose->setRect(0, 0, 10, 10, false);
    xuiNode* spare = parser_.nodeCache().find(L"spare");
    spare->freeze();
    // Handed straight to the dialog, without the event pass. Its host was never set and its
    // overlay is null, so both have to be skipped while the underlay is still freed.
    EXPECT_TRUE(loose->handleEvent(press(1, 5, 5)));
    EXPECT_EQ(spare->getFlags(), kNodeAllFlags);
}

}  // namespace
}  // namespace lum::shell_test
