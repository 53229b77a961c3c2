// The campaign's final jigsaw on its page of the real application: started
// directly with the image infos of a fixture document (nothing in the game
// supplies them) and played by the bot to its end; started as the game
// starts it, with none, it says so and waits.
#include <gtest/gtest.h>

#include <memory>

#include "Text.h"
#include "application/kaApplication.h"
#include "application/kaNodeKinds.h"
#include "controls/xuiImage.h"
#include "game_harness.h"
#include "jigsaw_bot.h"
#include "minigames/jigsaw/kaJigSawImageInfo.h"
#include "minigames/jigsaw/kaFinalJigSawGame.h"
#include "minigames/jigsaw/kaJigSawGamePiece.h"
#include "minigames/jigsaw/kaJigSawGamePuzzle.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"
#include "widgets/kaLeaveDialog.h"

namespace lum {
namespace {

constexpr int kFinalJigSawScreen = 21;
constexpr int kFinalJigSawPage = 16;

class FinalJigSaw : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.started());
        ASSERT_TRUE(harness.runUntil([this] { return app().getPage() == 1 && !app().hasEffect(); }, 1500,
                                     "the main menu after the splash screens"));
        game = app().getFinalJigSawGame();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->getPuzzle(), nullptr);
        game->setHost(&host);
        testing::internal::CaptureStderr();
        app().changeScreen(kFinalJigSawScreen);
        ASSERT_TRUE(harness.runUntil([this] { return app().getPage() == kFinalJigSawPage && !app().hasEffect(); }, 200,
                                     "the final jigsaw"));
        startMessage = testing::internal::GetCapturedStderr();
        // The screen opens the final puzzle's how-to-play over the page; its OK closes it.
        kaLeaveDialog* help = app().getDialog(L"howToPlayFinalPuzzleDlg2");
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(harness.runUntil([&] { return help->isOpen() && !app().isInputBlocked(); }, 100, "the help"));
        ASSERT_TRUE(harness.click(L"howToPlayFinalPuzzle2OkBtn"));
        ASSERT_TRUE(
            harness.runUntil([&] { return !help->isOpen() && !app().isInputBlocked(); }, 100, "the help closed"));
    }
    void TearDown() override {
        game->setHost(&app());
        if (placeholder_ == nullptr) return;
        // The page's own puzzle back in place of the fixture's.
        game->clear();
        auto* holder = static_cast<xuiContainer*>(fixturePuzzle_->getParent());
        kaJigSawGamePuzzle* pagePuzzle = static_cast<kaJigSawGamePuzzle*>(placeholder_.get());
        std::unique_ptr<xuiControl> fixture = holder->replaceChild(fixturePuzzle_, std::move(placeholder_));
        game->setPuzzle(pagePuzzle);
    }

    kaApplication& app() { return harness.app(); }
    // The fixture's puzzle stands in the page in place of the page's own.
    void useFixture() {
        document = app().loadDocument(platform::fromUtf8(std::string(BRINDLEMOOR_TEST_DATA) + "/final_jigsaw.xui"));
        ASSERT_NE(document, nullptr);
        auto* puzzle = static_cast<kaJigSawGamePuzzle*>(findNode(L"fixturepuzzle", kKindJigSawPuzzle, document.get()));
        ASSERT_NE(puzzle, nullptr);
        std::unique_ptr<xuiControl> owned = takeFromParent<xuiControl>(puzzle);
        kaJigSawGamePuzzle* pagePuzzle = game->getPuzzle();
        auto* holder = static_cast<xuiContainer*>(pagePuzzle->getParent());
        placeholder_ = holder->replaceChild(pagePuzzle, std::move(owned));
        fixturePuzzle_ = puzzle;
        game->setPuzzle(puzzle);
    }

    testing_support::GameHarness harness;
    kaFinalJigSawGame* game = nullptr;
    std::unique_ptr<xuiDocument> document;
    std::string startMessage;
    testing_support::RecordingJigSawHost host{harness.app()};

private:
    std::unique_ptr<xuiControl> placeholder_;
    kaJigSawGamePuzzle* fixturePuzzle_ = nullptr;
};

TEST_F(FinalJigSaw, StartedAsTheGameStartsItItHasNoInfosAndSaysSo) {
    EXPECT_NE(startMessage.find("no image infos"), std::string::npos) << startMessage;
    EXPECT_EQ(game->getState(), kaJigSawGame::kIdle);
    EXPECT_TRUE(game->getImageInfos().empty());
    harness.click(400, 300);
    harness.step(5);
    EXPECT_EQ(host.finalWins, 0);
}

TEST_F(FinalJigSaw, StartedWithAFixturesInfosItIsPlayedToItsEnd) {
    useFixture();
    game->start(document.get());
    ASSERT_EQ(game->getState(), kaJigSawGame::kPlaying);
    EXPECT_EQ(game->getImageInfos().size(), 9u);
    ASSERT_NE(game->getPicture(), nullptr);
    EXPECT_EQ(game->getPicture()->getName(), L"puzzleback");
    auto* pieces = game->getPieces();
    ASSERT_NE(pieces, nullptr);
    for (int i = 0; i < pieces->getChildCount(); ++i) {
        if (!pieces->getChild(i)->isKindOf(kKindJigSawPiece)) continue;
        auto* piece = static_cast<kaJigSawGamePiece*>(pieces->getChild(i));
        SCOPED_TRACE(platform::toUtf8(piece->getName()));
        // Its home is its info's own position; it takes the info's shadow and no emboss.
        const auto* info = game->getImageInfos().at(piece->getImageInfoName());
        EXPECT_EQ(piece->getHome(), (Point{info->getX(), info->getY()}));
        EXPECT_EQ(piece->getShadow(), info->getShadow());
        EXPECT_EQ(piece->getEmboss(), nullptr);
    }
    xuiImage* marker = static_cast<xuiImage*>(findNode(L"marker", kNodeImage, game->getPuzzle()));
    ASSERT_NE(marker, nullptr);

    ASSERT_TRUE(testing_support::JigSawBot(harness, *game).placeAll()) << game->describe();
    // The marker shows through the longer ending, three seconds after the fade.
    ASSERT_TRUE(harness.runUntil([&] { return marker->hasFlags(kNodeRender); }, 30, "the marker"));
    int frames = 0;
    while (host.finalWins == 0 && frames < 150) {
        harness.step();
        ++frames;
    }
    EXPECT_EQ(host.finalWins, 1) << game->describe();
    EXPECT_GE(frames, 74);
    EXPECT_FALSE(marker->hasFlags(kNodeRender));
    // The game's end opens its dialog.
    kaLeaveDialog* done = app().getDialog(L"finalJigSawGameCompleteDlg");
    ASSERT_NE(done, nullptr);
    ASSERT_TRUE(
        harness.runUntil([&] { return done->isOpen() && !app().hasEffect(); }, 30, "the final jigsaw's dialog"));
}

}  // namespace
}  // namespace lum
