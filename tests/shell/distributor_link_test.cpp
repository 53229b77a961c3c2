// The distributor's link: only http and https links reach the system's
// opener, as one argument and through no shell; a click on the main menu's
// logo opens it from a window; an opener that can't run is no error. A stand-in
// xdg-open on the PATH writes down what it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "application/kaApplication.h"
#include "controls/xuiControl.h"
#include "controls/xuiCursor.h"
#include "game_harness.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum::shell_test {
namespace {

using namespace std::chrono_literals;
using testing_support::GameHarness;
using testing_support::TempDir;

// xdg-open on the PATH: one line per call, "<argument count>|<first argument>".
class FakeOpener {
public:
    FakeOpener() : path_({{"PATH", bin_.path() + ":" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "")}}) {
        const std::string script = bin_.file("xdg-open");
        testing_support::writeFile(script,
                                   "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" + log_.file("calls") + "'\n");
        chmod(script.c_str(), 0755);
    }
    std::vector<std::string> calls() const {
        std::vector<std::string> lines;
        const std::string text = testing_support::readFile(log_.file("calls"));
        size_t at = 0;
        for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(text.substr(at, end - at));
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    // The opener runs on its own: wait until it has been called count times,
    // then a moment more for any call that should not have come.
    std::vector<std::string> waitForCalls(size_t count) const {
        for (int i = 0; i < 100 && calls().size() < count; ++i) std::this_thread::sleep_for(50ms);
        std::this_thread::sleep_for(200ms);
        return calls();
    }

private:
    TempDir bin_;
    TempDir log_;
    testing_support::ScopedEnvironment path_;
};

class DistributorLink : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started());
        game.stopSplashSequence();
    }
    kaApplication& app() { return game.app(); }

    FakeOpener opener;
    GameHarness game;
};

TEST_F(DistributorLink, OnlyHttpAndHttpsLinksReachTheOpenerWhole) {
    for (const wchar_t* link :
         {L"", L"ftp://example.org/", L"file:///etc/passwd", L"javascript:alert(1)", L" http://example.org/",
          L"-http://example.org/", L"mailto:someone@example.org", L"http:/example.org/", L"example.org"}) {
        app().setDistributorLink(link);
        app().openDistributorLink();
    }
    app().setDistributorLink(L"https://example.org/a b;touch x&y=$(id)");
    app().openDistributorLink();
    app().setDistributorLink(L"HTTP://EXAMPLE.ORG/");
    app().openDistributorLink();
    EXPECT_EQ(opener.waitForCalls(2),
              (std::vector<std::string>{"1|HTTP://EXAMPLE.ORG/", "1|https://example.org/a b;touch x&y=$(id)"}));
}

TEST_F(DistributorLink, AnOpenerThatCannotRunIsNoError) {
    TempDir empty;
    testing_support::ScopedEnvironment noOpener({{"PATH", empty.path()}});
    app().setDistributorLink(L"https://example.org/");
    app().openDistributorLink();
    game.step();
    EXPECT_TRUE(opener.calls().empty());
}

TEST_F(DistributorLink, AClickOnTheLogoOpensTheLinkFromAWindowWithoutStoringTheWindow) {
    app().loadResources();
    app().switchPage(1);
    auto* logo = static_cast<xuiControl*>(findNode(L"mmlink", kNodeImage, app().getMainDocument()));
    ASSERT_NE(logo, nullptr);
    const Rect r = logo->getRect(true);
    const Point centre{r.x + r.w / 2, r.y + r.h / 2};
    game.step(2);

    // Without a link the logo is a picture like any other.
    game.move(centre.x, centre.y);
    game.step();
    EXPECT_EQ(app().getCursor()->getShapeName(), L"arrow");
    game.click(centre.x, centre.y);
    EXPECT_TRUE(opener.waitForCalls(0).empty());

    app().setDistributorLink(L"https://example.org/");
    app().setDisplayMode(true, true);
    ASSERT_TRUE(app().isFullScreenOpen());
    game.move(centre.x, centre.y);
    game.step();
    EXPECT_EQ(app().getCursor()->getShapeName(), L"hand");
    game.click(centre.x, centre.y);
    EXPECT_FALSE(app().isFullScreenOpen());
    EXPECT_TRUE(app().fullScreen);  // the option still says full screen
    EXPECT_EQ(opener.waitForCalls(1), (std::vector<std::string>{"1|https://example.org/"}));
    // A right click does not open it.
    game.press(centre.x, centre.y, 3);
    game.release(centre.x, centre.y, 3);
    EXPECT_EQ(opener.waitForCalls(1).size(), 1u);
}

}  // namespace
}  // namespace lum::shell_test
