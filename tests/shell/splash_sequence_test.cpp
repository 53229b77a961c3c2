// The splash sequence of the real application on the real sample archive, and
// on edited copies of it: the frames at which each screen comes, the
// resources loaded once on the way, the title animation and the version
// text, and the main menu at the end.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "application/kaApplication.h"
#include "controls/xuiImage.h"
#include "game_harness.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"
#include "widgets/kaMainMenu.h"

namespace lum::shell_test {
namespace {

using testing_support::GameHarness;
using testing_support::SampleArchiveCopy;
using testing_support::TempDir;

// At 40 ms a frame (the first frame takes no time):
// - a 1.25 s veil fade needs 32 frames (progress 0.8 t is within 0.002 of
//   its end only at t = 1.28), the first one 33 with its frame of no time;
// - the 0.5 s hold before a fade-out waits 13 frames (0.5 - 12 x 0.04 is
//   still above 0), the 2.5 s title hold 63;
// - the title's 1.75 s cross-fade needs 44 frames (t >= 1.7465).
constexpr int kFirstFade = 33;
constexpr int kFade = 32;
constexpr int kHold = 13;
constexpr int kTitleCrossFade = 44;
constexpr int kTitleHold = 63;

// What happened at which frame (0: during start-up).
struct Timeline {
    std::map<int, int> screenAt;  // screen -> the frame its fade began
    int resourcesAt = -1;
    int titleAnimatesAt = -1;
    int versionHiddenAt = -1;
    int splashReleasedAt = -1;
    int pageOneAt = -1;
};

// The splash document's images named take no picture; erased, an element
// goes altogether.
void editSplashDocument(const TempDir& content, const std::vector<std::string>& withoutPicture,
                        const std::string& erased = std::string()) {
    const std::string path = content.file("splashscreens.xui");
    std::string xml = testing_support::readFile(path);
    for (const std::string& id : withoutPicture) {
        const size_t image = xml.find("<image id=\"" + id + "\"");
        ASSERT_NE(image, std::string::npos) << id;
        const size_t tex = xml.find(" tex=\"", image);
        ASSERT_NE(tex, std::string::npos) << id;
        xml.erase(tex, xml.find('"', tex + 6) + 1 - tex);
    }
    if (!erased.empty()) {
        const size_t at = xml.find("<image id=\"" + erased + "\"");
        ASSERT_NE(at, std::string::npos) << erased;
        xml.erase(at, xml.find("/>", at) + 2 - at);
    }
    testing_support::writeFile(path, xml);
}

void withoutPicturesOf(const TempDir& content, const std::vector<std::string>& ids) {
    editSplashDocument(content, ids);
}

Timeline runSequence(GameHarness& game, int maxFrames = 600) {
    kaApplication& app = game.app();
    Timeline t;
    xuiNode* titleAnimation = findNode(L"titleanim", kNodeImage, &app.getRootDocument());
    auto note = [&](int frame) {
        if (app.getCurrentScreen() != 0) t.screenAt.emplace(app.getCurrentScreen(), frame);
        if (t.resourcesAt < 0 && app.areResourcesLoaded()) t.resourcesAt = frame;
        if (t.titleAnimatesAt < 0 && titleAnimation != nullptr && app.getSplashDocument() != nullptr &&
            titleAnimation->hasFlags(kNodeUpdate))
            t.titleAnimatesAt = frame;
        if (t.versionHiddenAt < 0 && !app.isShowingVersionText()) t.versionHiddenAt = frame;
        if (t.splashReleasedAt < 0 && app.getSplashDocument() == nullptr) t.splashReleasedAt = frame;
        if (t.pageOneAt < 0 && app.getPage() == 1) t.pageOneAt = frame;
    };
    note(0);
    for (int frame = 1; frame <= maxFrames && t.pageOneAt < 0; ++frame) {
        game.step();
        note(frame);
    }
    return t;
}

TEST(SplashSequence, RunsFromTheDistributorToTheMainMenuInTheFramesItsFadesTake) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    kaApplication& app = game.app();
    // The title animation left the title before it joined the root document.
    auto* title = static_cast<xuiContainer*>(findNode(L"title", kNodeContainer, app.getSplashDocument()));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(findNode(L"titleanim", kNodeImage, title), nullptr);

    const Timeline t = runSequence(game);
    const int publisher = kFirstFade + kHold + kFade;  // 78
    const int second = publisher + kFade + kHold + kFade;
    const int titleBack = second + kFade + kFade;
    const int titleScreen = titleBack + kFade;
    const int menu = titleScreen + kTitleCrossFade + kTitleHold + kFade;
    const std::map<int, int> expected = {{1, 0},         {2, publisher},   {3, second},
                                         {4, titleBack}, {5, titleScreen}, {6, menu}};
    EXPECT_EQ(t.screenAt, expected);
    // While the second publisher splash is fully shown.
    EXPECT_EQ(t.resourcesAt, second + kFade);
    EXPECT_EQ(t.titleAnimatesAt, titleScreen + kTitleCrossFade);
    EXPECT_EQ(t.versionHiddenAt, menu);
    EXPECT_EQ(t.splashReleasedAt, menu);
    EXPECT_EQ(t.pageOneAt, menu + kFade);

    // The main menu shows, on the main document loaded then, with the input open.
    ASSERT_NE(app.getMainMenu(), nullptr);
    EXPECT_TRUE(app.getMainMenu()->hasFlags(kNodeTraverse | kNodeRender | kNodeUpdate | kNodeEvents));
    EXPECT_EQ(app.getMainMenu()->getParent(), app.getMainDocument());
    EXPECT_EQ(app.getCurrentScreen(), 6);
    EXPECT_FALSE(app.hasEffect());
    EXPECT_FALSE(app.isInputBlocked());
    EXPECT_EQ(app.getMusicTheme(), 1);
    // Nothing of the splash document is left on the root document.
    ASSERT_EQ(app.getRootDocument().getChildCount(), 1);
    EXPECT_EQ(app.getRootDocument().getChild(0), app.getMainDocument());
    EXPECT_EQ(app.getScreenFade().document->getChildCount(), 0);
}

TEST(SplashSequence, WithoutTheDistributorPictureItBeginsWithThePublisher) {
    SampleArchiveCopy archive([](const TempDir& content) { withoutPicturesOf(content, {"distributor"}); });
    GameHarness game(archive.pairDir());
    ASSERT_TRUE(game.started());
    // The image is there, without its picture: it keeps its place in the document.
    auto* distributor = static_cast<xuiImage*>(findNode(L"distributor", kNodeImage, game.app().getSplashDocument()));
    ASSERT_NE(distributor, nullptr);
    EXPECT_EQ(distributor->getRect(false).x, 0);

    const Timeline t = runSequence(game);
    const int second = kFirstFade + kHold + kFade;
    const int titleBack = second + kFade + kFade;
    const int titleScreen = titleBack + kFade;
    const int menu = titleScreen + kTitleCrossFade + kTitleHold + kFade;
    const std::map<int, int> expected = {{2, 0}, {3, second}, {4, titleBack}, {5, titleScreen}, {6, menu}};
    EXPECT_EQ(t.screenAt, expected);
    EXPECT_EQ(t.pageOneAt, menu + kFade);
}

// Whatever splash screens there are, the resources load once, before the
// title: the game's pages need the main document, the title its theme.
TEST(SplashSequence, TheResourcesLoadOnceWhicheverSplashPicturesThereAre) {
    struct Case {
        const char* what;
        std::vector<std::string> withoutPicture;  // splash images
        std::string erased;                       // a splash image taken out
        int firstScreen;
    };
    const std::vector<std::string> splashes = {"distributor", "publisher", "velmorasplash"};
    const Case cases[] = {
        {"every picture", {}, "", 1},
        {"no splash pictures but the title's", splashes, "", 4},
        {"no second publisher splash at all", {}, "velmorasplash", 1},
        {"no splash pictures and no title background", splashes, "titleback", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SampleArchiveCopy archive(
            [&c](const TempDir& content) { editSplashDocument(content, c.withoutPicture, c.erased); });
        GameHarness game(archive.pairDir());
        ASSERT_TRUE(game.started());
        kaApplication& app = game.app();
        EXPECT_EQ(app.getCurrentScreen(), c.firstScreen);
        // Without the splashes before it, the title loads them as it starts.
        EXPECT_EQ(app.areResourcesLoaded(), c.firstScreen >= 4);
        // A mark on the first main document: a second load would replace it.
        xuiDocument* main = nullptr;
        ASSERT_TRUE(game.runUntil([&] { return app.getMainDocument() != nullptr; }, 400, "the main document loaded"));
        main = app.getMainDocument();
        main->setName(L"loaded once");
        EXPECT_LE(app.getCurrentScreen(), 5);
        EXPECT_NE(app.getStringTable().lookup(L"mm_welcome"), nullptr);
        EXPECT_EQ(app.getMusicTheme(), app.getCurrentScreen() <= 3 ? 0 : 1);
        ASSERT_TRUE(game.runUntil([&] { return app.getPage() == 1; }, 600, "the main menu"));
        EXPECT_EQ(app.getMainDocument(), main);
        EXPECT_EQ(main->getName(), L"loaded once");
        EXPECT_EQ(app.getMusicTheme(), 1);
        EXPECT_NE(app.getMainMenu(), nullptr);
    }
}

// The main document is bound while the splash screens still show; nothing of
// it may be drawn over the title as it holds, nor take its clicks.
TEST(SplashSequence, TheTitleHoldsUntouchedByTheMainDocument) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    kaApplication& app = game.app();
    // The hold: the title has cross-faded in and its fade-out waits.
    ASSERT_TRUE(game.runUntil([&] { return app.getCurrentScreen() == 5 && app.getTransitionDelay() > 0.0f; }, 400,
                              "the title's hold"));
    // Away from the top left corner, where SDL draws its own pointer into the
    // dummy display's screen.
    const int points[][2] = {{120, 10}, {300, 14}, {760, 14}, {400, 540}, {100, 580}};
    std::vector<uint32_t> title;
    for (const auto& p : points) title.push_back(game.pixel(p[0], p[1]));
    game.click(18, 14);  // where the heads-up display's menu button lies
    game.step(20);
    ASSERT_GT(app.getTransitionDelay(), 0.0f) << "still holding";
    for (size_t i = 0; i < title.size(); ++i)
        EXPECT_EQ(game.pixel(points[i][0], points[i][1]), title[i]) << points[i][0] << "," << points[i][1];
    EXPECT_EQ(app.getDialogEffectState(), 0);
    // The first page brings the main document back.
    ASSERT_TRUE(game.runUntil([&] { return app.getPage() == 1; }, 200, "the main menu"));
    EXPECT_TRUE(app.getMainDocument()->hasFlags(kNodeUpdate | kNodeRender | kNodeEvents));
}

TEST(SplashSequence, LoadingTheSplashScreensAgainReplacesTheFirstWhole) {
    GameHarness game;
    ASSERT_TRUE(game.started());
    kaApplication& app = game.app();
    game.step(5);
    app.loadSplashScreens();
    int titleAnimations = 0;
    xuiDocument& root = app.getRootDocument();
    for (int i = 0; i < root.getChildCount(); ++i) titleAnimations += root.getChild(i)->getName() == L"titleanim";
    EXPECT_EQ(titleAnimations, 1);
    game.step(5);  // the animation drawn is the new document's
}

}  // namespace
}  // namespace lum::shell_test
