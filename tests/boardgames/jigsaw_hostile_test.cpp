// Level files that break the content checker's jigsaw rules on purpose: each
// loads, starts and ends with a clear outcome, reading and writing no pixel
// outside a surface.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "jigsaw_page.h"
#include "Text.h"
#include "render/xuiTexture.h"
#include "test_support.h"

namespace lum::jigsaw_test {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// The lighthouse level with one text replaced.
std::string lighthouseWith(const std::string& from, const std::string& to) {
    std::string text = readFile(std::string(BRINDLEMOOR_SOURCE_DIR) + "/content/documents/js_lighthouse.jsw");
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class HostileJigSaw : public JigSawPage {
protected:
    void enterWith(const std::string& text) {
        const std::string path = folder.file("hostile.jsw");
        writeFile(path, text);
        enter(L"lighthouse", platform::fromUtf8(path));
        ASSERT_EQ(game->getState(), kaJigSawGame::kPlaying);
    }
    TempDir folder;
};

struct LeftOut {
    const char* what;
    const char* from;
    const char* to;
};

class PieceLeftOut : public HostileJigSaw, public ::testing::WithParamInterface<LeftOut> {};

// A piece without a usable info is taken out of play; the other eight win.
TEST_P(PieceLeftOut, TheOtherPiecesStillWin) {
    enterWith(lighthouseWith(GetParam().from, GetParam().to));
    kaJigSawGamePiece* left = piece(L"piece1");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getParent(), game->getCompleted());
    EXPECT_FALSE(left->hasFlags(kNodeRender));
    EXPECT_EQ(piecesIn(game->getPieces()).size(), 8u);
    ASSERT_TRUE(bot().placeAll()) << describe();
    ASSERT_TRUE(waitForTheWin(1));
}

INSTANTIATE_TEST_SUITE_P(
    Infos, PieceLeftOut,
    ::testing::Values(LeftOut{"an unknown info", "imageinfo=\"info1\"", "imageinfo=\"nosuchinfo\""},
                      LeftOut{"an info without masks", "id=\"info1\" alpha=\"t_ma1\"", "id=\"info1\""},
                      LeftOut{"an info without emboss", "id=\"info1\" alpha=\"t_ma1\" emboss=\"t_em1\"",
                              "id=\"info1\" alpha=\"t_ma1\""},
                      LeftOut{"a piece as the shadow", "shadow=\"jsh1\"", "shadow=\"piece2\""}),
    [](const ::testing::TestParamInfo<LeftOut>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Offsets far outside the mask and the picture cut pieces with nothing in
// them: no pixel is read or written beyond a surface, and none can be picked.
TEST_F(HostileJigSaw, HugeCutOffsetsCutEmptyPiecesWithinTheirSurfaces) {
    std::string text = lighthouseWith("maskxoff=\"0\" maskyoff=\"0\"", "maskxoff=\"99999999\" maskyoff=\"-99999999\"");
    const std::string home = "x=\"348\" y=\"175\"";
    const size_t info = text.find(home);
    ASSERT_NE(info, std::string::npos);
    text.replace(info, home.size(), "x=\"2147483647\" y=\"-2147483648\"");
    enterWith(text);
    for (kaJigSawGamePiece* p : piecesIn(game->getPieces())) {
        const xuiTexture* cut = p->getTexture();
        ASSERT_NE(cut, nullptr);
        EXPECT_GT(cut->getWidth(), 0);
        for (int y = 0; y < cut->getHeight(); ++y) {
            for (int x = 0; x < cut->getWidth(); ++x) ASSERT_EQ(cut->getPixelAlpha(x, y), 0);
        }
        EXPECT_EQ(testing_support::opaquePointOf(*p).x, -1);
        const Rect r = p->getRect(true);
        InputEvent press;
        press.type = kInputButtonDown;
        press.button.button = 1;
        press.button.x = static_cast<int16_t>(r.x + r.w / 2);
        press.button.y = static_cast<int16_t>(r.y + r.h / 2);
        EXPECT_FALSE(game->handleEvent(press));
        EXPECT_EQ(game->getHeldPiece(), nullptr);
    }
    harness.step(10);
    EXPECT_EQ(game->getState(), kaJigSawGame::kPlaying);
}

// A page without room beside the picture: the scatter stops drawing and lays
// the piece where it covers least of the picture.
TEST_F(HostileJigSaw, APieceTooLargeToScatterClearOfThePictureStillFindsAPlace) {
    enter(L"lighthouse", L"js_lighthouse.jsw");
    xuiImage* picture = game->getPicture();
    ASSERT_NE(picture, nullptr);
    picture->setRect(0, 0, 800, 600, true);
    app().startJigSawGame();
    ASSERT_EQ(game->getState(), kaJigSawGame::kPlaying);
    EXPECT_EQ(piecesIn(game->getPieces()).size(), 9u);
    picture->setRect(kPicture.x, kPicture.y, kPicture.w, kPicture.h, true);
}

}  // namespace
}  // namespace lum::jigsaw_test
