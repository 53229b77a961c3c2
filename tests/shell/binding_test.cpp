// Binding the main document: the sample's envs.mse and small documents in an
// edited copy of the sample archive, loaded by the real application. What is
// found, what is handed the application, what is centred, what a missing or
// odd node does, what unbinding clears, and the node searches of the level
// loaders.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "application/kaApplication.h"
#include "application/kaScore.h"
#include "audio/xuiMusicPlayer.h"
#include "controls/xuiCursor.h"
#include "controls/xuiImage.h"
#include "render/xuiTexture.h"
#include "game_harness.h"
#include "stand_in_node.h"
#include "scenes/kaEyeSpyArea.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"
#include "widgets/kaClock.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaMainMenu.h"
#include "widgets/kaMissionDialog.h"
#include "widgets/kaPda.h"

namespace lum::shell_test {
namespace {

using testing_support::GameHarness;
using testing_support::SampleArchiveCopy;
using testing_support::StandIn;
using testing_support::TempDir;

// The dialogs whose overlays keep the place the document gives them.
const wchar_t* const kNotCentred[] = {L"selectPlayerDlg", L"nextLocationDlg", L"clueFoundDlg",
                                      L"highScoreDlg",    L"startMissionDlg", L"endMissionDlg"};

bool isNotCentred(const std::wstring& id) {
    for (const wchar_t* name : kNotCentred)
        if (id == name) return true;
    return false;
}

class Binding : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started());
        game.stopSplashSequence();
    }
    kaApplication& app() { return game.app(); }
    xuiDocument* main() { return app().getMainDocument(); }

    GameHarness game;
};

TEST_F(Binding, TheSampleMainDocumentIsDrawnFirstAndEveryReferenceIsFound) {
    app().getOptions().setRelaxedMode(true);
    app().loadResources();
    ASSERT_NE(main(), nullptr);
    EXPECT_EQ(app().getMainDocumentName(), L"envs.mse");
    // First on the root document, the waiting title animation after it.
    xuiDocument& root = app().getRootDocument();
    ASSERT_EQ(root.getChildCount(), 2);
    EXPECT_EQ(root.getChild(0), main());
    EXPECT_EQ(root.getChild(1)->getName(), L"titleanim");

    // The cursor is out of the tree and the application's own.
    ASSERT_NE(app().getCursor(), nullptr);
    EXPECT_EQ(app().getCursor()->getParent(), nullptr);
    EXPECT_EQ(kaApplication::findFirstByType(kNodeCursor, main()), nullptr);
    EXPECT_EQ(app().getMinimizeImage(), findNode(L"minimize", kNodeImage, main()));
    EXPECT_EQ(app().getMusicPlayer(), kaApplication::findFirstByType(kNodeMusicPlayer, main()));
    ASSERT_NE(app().getMainMenu(), nullptr);
    EXPECT_NE(app().getMainMenu()->getFog(0), nullptr);  // its images bound
    ASSERT_NE(app().getEyeSpyArea(), nullptr);
    EXPECT_EQ(app().getEyeSpyArea()->getHost(), &app());

    // The heads-up display, its scorekeeper and the clock call the application back.
    kaPda* pda = app().getPda();
    ASSERT_NE(pda, nullptr);
    EXPECT_EQ(pda->getHost(), &app());
    EXPECT_TRUE(pda->isRelaxed());  // as the options say
    ASSERT_NE(app().getScore(), nullptr);
    EXPECT_EQ(app().getScore(), pda->getScore());
    EXPECT_EQ(app().getScore()->getHost(), &app());
    auto* clock = static_cast<kaClock*>(kaApplication::findFirstByType(102, main()));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->getHost(), &app());
    for (const wchar_t* id : {L"startmissiondlg", L"endmissiondlg"}) {
        auto* mission = static_cast<kaMissionDialog*>(findNode(id, 176, main()));
        ASSERT_NE(mission, nullptr);
        EXPECT_EQ(mission->getHost(), &app());
    }

    // The distributor's logo is the main menu's, and only a link makes it one.
    xuiControl* logo = static_cast<xuiControl*>(findNode(L"mmlink", kNodeImage, main()));
    ASSERT_NE(logo, nullptr);
    const Rect r = logo->getRect(true);
    app().switchPage(1);
    EXPECT_FALSE(app().hitDistributorLogo(r.x, r.y));
    app().setDistributorLink(L"https://example.org/");
    EXPECT_TRUE(app().hitDistributorLogo(r.x, r.y));
    EXPECT_TRUE(app().hitDistributorLogo(r.x + r.w - 1, r.y + r.h - 1));
    EXPECT_FALSE(app().hitDistributorLogo(r.x + r.w, r.y));
    EXPECT_FALSE(app().hitDistributorLogo(r.x, r.y - 1));
}

TEST_F(Binding, TheEightyOneDialogsBindInOrderWithTheirOverlaysCentredButSix) {
    app().loadResources();
    ASSERT_NE(main(), nullptr);
    // The same document as loaded, for the overlays' own places.
    std::unique_ptr<xuiDocument> unbound = game.loadDocument(L"envs.mse");
    ASSERT_TRUE(unbound);
    const auto& dialogs = app().getDialogs();
    ASSERT_EQ(dialogs.size(), 81u);
    EXPECT_EQ(dialogs.front().first, L"mainOverlayDlg1");
    EXPECT_EQ(dialogs.back().first, L"endMissionDlg");
    int notCentred = 0;
    for (const auto& [id, dialog] : dialogs) {
        SCOPED_TRACE(std::string(id.begin(), id.end()));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(app().getDialog(id), dialog);
        auto* overlay = dynamic_cast<xuiControl*>(dialog->getOverlay());
        ASSERT_NE(overlay, nullptr);
        const Rect r = overlay->getRect(false);
        auto* original = dynamic_cast<xuiControl*>(findNode(overlay->getName(), kNodeControl, unbound.get()));
        ASSERT_NE(original, nullptr);
        const Rect before = original->getRect(false);
        EXPECT_EQ(r.w, before.w);
        EXPECT_EQ(r.h, before.h);
        if (isNotCentred(id)) {
            ++notCentred;
            EXPECT_EQ(r.x, before.x);
            EXPECT_EQ(r.y, before.y);
        } else {
            EXPECT_EQ(r.x, 400 - r.w / 2);
            EXPECT_EQ(r.y, 300 - r.h / 2);
        }
    }
    EXPECT_EQ(notCentred, 6);
    EXPECT_EQ(app().getDialog(L"noSuchDlg"), nullptr);
}

// A document that lacks most of the main document's nodes and has odd ones.
constexpr char kOddDocument[] = R"(<?xml version="1.0" encoding="utf-8"?>
<xui>
  <group id="res">
    <texture id="t_link" uri="gfx/menu/link.png"/>
  </group>
  <ka:pda id="pda1"/>
  <ka:pda id="pda2"/>
  <ka:leavedialog id="helpDlg1" overlay="t_link"/>
  <group id="grp"/>
  <ka:leavedialog id="helpDlg4" overlay="grp"/>
  <container id="ov2" x="10" y="20" w="201" h="101"/>
  <ka:leavedialog id="helpDlg2" overlay="ov2"/>
  <container id="ov3" x="10" y="20" w="100" h="100"/>
  <ka:leavedialog id="selectPlayerDlg" overlay="ov3"/>
  <ka:leavedialog id="notInTheListDlg" overlay="ov3"/>
</xui>
)";

TEST(BindingOddDocuments, MissingNodesStayNullAndOddOverlaysAreLeftAlone) {
    SampleArchiveCopy archive(
        [](const TempDir& content) { testing_support::writeFile(content.file("odd.xui"), kOddDocument); });
    GameHarness game(archive.pairDir());
    ASSERT_TRUE(game.started());
    game.stopSplashSequence();
    kaApplication& app = game.app();
    app.bindMainDocument(L"odd.xui");
    ASSERT_NE(app.getMainDocument(), nullptr);
    // Of two of a kind the first in the document is bound.
    ASSERT_NE(app.getPda(), nullptr);
    EXPECT_EQ(app.getPda()->getName(), L"pda1");
    auto* second = static_cast<kaPda*>(findNode(L"pda2", 178, app.getMainDocument()));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getHost(), nullptr);
    // The listed dialogs there are, in the list's order; a texture as overlay
    // has no place to be centred in.
    const auto& dialogs = app.getDialogs();
    ASSERT_EQ(dialogs.size(), 4u);
    EXPECT_EQ(dialogs[0].first, L"helpDlg1");
    EXPECT_EQ(dialogs[1].first, L"helpDlg2");
    EXPECT_EQ(dialogs[2].first, L"helpDlg4");
    EXPECT_EQ(dialogs[3].first, L"selectPlayerDlg");
    EXPECT_EQ(app.getDialog(L"mainOverlayDlg1"), nullptr);
    auto* texture = static_cast<xuiTexture*>(findNode(L"t_link", kNodeTexture, app.getMainDocument()));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(app.getDialog(L"helpDlg1")->getOverlay(), texture);
    EXPECT_EQ(app.getDialog(L"helpDlg4")->getOverlay(), findNode(L"grp", kNodeGroup, app.getMainDocument()));
    std::unique_ptr<xuiDocument> unbound = app.loadDocument(L"odd.xui");
    ASSERT_TRUE(unbound);
    const auto* original = static_cast<xuiTexture*>(findNode(L"t_link", kNodeTexture, unbound.get()));
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(texture->getWidth(), original->getWidth());
    EXPECT_EQ(texture->getHeight(), original->getHeight());
    EXPECT_EQ(texture->getName(), L"t_link");
    const Rect centred =
        static_cast<xuiControl*>(findNode(L"ov2", kNodeContainer, app.getMainDocument()))->getRect(false);
    EXPECT_EQ(centred.x, 400 - 201 / 2);  // halves truncated
    EXPECT_EQ(centred.y, 300 - 101 / 2);
    const Rect kept = static_cast<xuiControl*>(findNode(L"ov3", kNodeContainer, app.getMainDocument()))->getRect(false);
    EXPECT_EQ(kept.x, 10);
    EXPECT_EQ(kept.y, 20);
    // No cursor: its shape is nobody's business, and frames run on.
    EXPECT_EQ(app.getCursor(), nullptr);
    EXPECT_EQ(app.getMainMenu(), nullptr);
    EXPECT_EQ(app.getScore(), nullptr);
    game.move(400, 300);
    game.step(3);
    app.centerOnScreen(nullptr);

    // A main document that is not there binds nothing and is no error.
    app.bindMainDocument(L"nosuch.xui");
    EXPECT_EQ(app.getMainDocument(), nullptr);
    EXPECT_TRUE(app.getMainDocumentName().empty());
    EXPECT_EQ(app.loadDocument(L""), nullptr);
}

// The heads-up display's pause button and the pause overlay's hot spot are
// handed the application, so a click pauses the game and one on the overlay
// resumes it.
TEST_F(Binding, ThePauseButtonAndItsHotSpotPauseAndResumeTheGame) {
    app().loadResources();
    app().switchPage(2);
    app().setPageInteractive(true);
    game.step(2);
    xuiNode* overlay = findNode(L"pauseoverlay", kNodeContainer, main());
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(game.click(L"pausebutton"));
    EXPECT_TRUE(app().isPaused());
    EXPECT_TRUE(overlay->hasFlags(kNodeRender));
    ASSERT_TRUE(game.click(L"unpausehotspot"));
    EXPECT_FALSE(app().isPaused());
    EXPECT_FALSE(overlay->hasFlags(kNodeRender));
}

TEST_F(Binding, UnbindingClearsEveryReferenceAndDeletesTheDocumentAndCursor) {
    app().loadResources();
    ASSERT_NE(main(), nullptr);
    app().switchPage(1);
    app().setDistributorLink(L"https://example.org/");
    const Rect logo = static_cast<xuiControl*>(findNode(L"mmlink", kNodeImage, main()))->getRect(true);
    ASSERT_TRUE(app().hitDistributorLogo(logo.x, logo.y));
    app().unbindMainDocument();
    EXPECT_EQ(main(), nullptr);
    EXPECT_TRUE(app().getMainDocumentName().empty());
    EXPECT_EQ(app().getCursor(), nullptr);
    EXPECT_EQ(app().getMinimizeImage(), nullptr);
    EXPECT_EQ(app().getMusicPlayer(), nullptr);
    EXPECT_EQ(app().getMainMenu(), nullptr);
    EXPECT_EQ(app().getEyeSpyArea(), nullptr);
    EXPECT_EQ(app().getPda(), nullptr);
    EXPECT_EQ(app().getScore(), nullptr);
    EXPECT_TRUE(app().getDialogs().empty());
    EXPECT_FALSE(app().hitDistributorLogo(logo.x, logo.y));
    for (int screen = 6; screen <= 23; ++screen) EXPECT_EQ(app().getScreenNode(screen), nullptr) << screen;
    ASSERT_EQ(app().getRootDocument().getChildCount(), 1);
    EXPECT_EQ(app().getRootDocument().getChild(0)->getName(), L"titleanim");
    // Frames run on without it.
    game.step(3);
}

constexpr int kPuzzleKind = 159;

TEST(NodeSearches, FindAndDetachByKindInPreOrderAndThePuzzleById) {
    xuiDocument document;
    auto* outer = document.addChild(std::make_unique<xuiContainer>());
    auto* other = outer->addChild(std::make_unique<StandIn>(kPuzzleKind));
    other->setName(L"finaljswgamepuzzle");
    auto* puzzle = outer->addChild(std::make_unique<StandIn>(kPuzzleKind));
    puzzle->setName(L"jswgamepuzzle");
    auto* late = document.addChild(std::make_unique<StandIn>(kPuzzleKind));

    const std::vector<xuiNode*> all = kaApplication::findAllByType(kPuzzleKind, &document);
    EXPECT_EQ(all, (std::vector<xuiNode*>{other, puzzle, late}));
    EXPECT_TRUE(kaApplication::findAllByType(kPuzzleKind, nullptr).empty());
    EXPECT_EQ(kaApplication::findFirstByType(kPuzzleKind, &document), other);
    EXPECT_EQ(kaApplication::findFirstByType(kPuzzleKind, nullptr), nullptr);

    // Detached, each is the caller's.
    std::unique_ptr<xuiNode> byId(kaApplication::detachJigSawPuzzle(&document));
    EXPECT_EQ(byId.get(), puzzle);
    EXPECT_EQ(byId->getParent(), nullptr);
    std::unique_ptr<xuiNode> first(kaApplication::detachFirstOfType(&document, kPuzzleKind));
    EXPECT_EQ(first.get(), other);
    EXPECT_EQ(outer->getChildCount(), 0);
    EXPECT_EQ(kaApplication::detachJigSawPuzzle(&document), nullptr);
    EXPECT_EQ(kaApplication::detachFirstOfType(&document, 999), nullptr);
    EXPECT_EQ(kaApplication::detachFirstOfType(nullptr, kPuzzleKind), nullptr);
    EXPECT_EQ(kaApplication::findAllByType(kPuzzleKind, &document), (std::vector<xuiNode*>{late}));
}

}  // namespace
}  // namespace lum::shell_test
