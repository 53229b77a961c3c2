// The sample content as the build leaves it next to the executable: the archive
// pair passes the checker, holds the first documents, and every picture in it
// decodes through the virtual file system the way the game loads it.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "content_tools.h"
#include "test_support.h"
#include "Text.h"
#include "vfs/tzvfs.h"

using testing_support::runCommand;

namespace {

// The mount is found by the name "archive" and lives outside the fixture, so each test mounts the
// pair anew and TearDown removes it. GoogleTest calls TearDown even when SetUp stops at an
// assertion.
class BuiltArchive : public ::testing::Test {
protected:
    void SetUp() override {
        std::string game = content_tests::gameFolder();
        lum::vfsMountArchive(L"archive", platform::fromUtf8(game + "/Brindlemoor.z"),
                             platform::fromUtf8(game + "/Brindlemoor.o"));
        lum::vfsSetDefaultMount(L"archive");
        // This check must precede the next line, which reads through the pointer. A fatal failure
        // in SetUp also skips the test body, so the tests use the mount without checking it again.
        ASSERT_NE(lum::vfsFindMount(L"archive"), nullptr);
        ASSERT_FALSE(lum::vfsFindMount(L"archive")->entries.empty()) << "no archive pair in " << game;
    }
    void TearDown() override { lum::vfsUnmount(L"archive"); }

    // Decoded with SDL_image through the file system's SDL stream, as the driver loads textures.
    SDL_Surface* load(const std::wstring& name) {
        // A null stream ends here as a null surface. The argument 1 makes IMG_Load_RW close the
        // stream, whether or not decoding works; the surface is the caller's to free.
        SDL_RWops* rw = lum::vfsRwFromStream(lum::vfsOpen(name));
        return rw ? IMG_Load_RW(rw, 1) : nullptr;
    }
};

TEST_F(BuiltArchive, PassesTheContentChecker) {
    auto r = runCommand(
        {content_tests::tool("contentcheck"), "--loose", content_tests::gameFolder(), content_tests::gameFolder()});
    EXPECT_EQ(r.status, 0) << r.err;
    // The colon and blank matter: "10 problems" contains "0 problems", but ": 10 problems" does
    // not contain ": 0 problems".
    EXPECT_NE(r.err.find(": 0 problems"), std::string::npos) << r.err;
}

TEST_F(BuiltArchive, HoldsTheFirstDocumentsAndTheirMedia) {
    const auto& entries = lum::vfsFindMount(L"archive")->entries;
    for (const wchar_t* name :
         {L"splashscreens.xui", L"gallery.xui", L"strings.xml", L"envs.mse", L"highscore.mse", L"gfx/fonts/title.png",
          L"gfx/fonts/digits.png", L"sfx/ui_click.wav", L"sfx/knob.wav", L"sfx/tick_loop.wav", L"music/mainmenu.ogg",
          L"music/eyespy1.ogg", L"music/eyespy2.ogg", L"music/bonusgame.ogg", L"music/minigametheme.wav"}) {
        EXPECT_EQ(entries.count(name), 1u) << platform::toUtf8(name);
    }
}

TEST_F(BuiltArchive, EveryPictureDecodesAtItsSize) {
    struct Expected {
        const wchar_t* name;
        int w, h;
        bool alpha;
    };
    const Expected splash[] = {
        {L"gfx/splash/distributor.png", 360, 200, true},  {L"gfx/splash/publisher.png", 420, 220, true},
        {L"gfx/splash/velmora.jpg", 800, 600, false},     {L"gfx/splash/titleback.jpg", 800, 600, false},
        {L"gfx/splash/titlelogo.png", 560, 180, true},    {L"gfx/splash/titleanim.png", 384, 288, true},
        {L"gfx/ui/btn_dialog_normal.png", 150, 42, true}, {L"gfx/ui/diag_mid.png", 64, 64, true},
        {L"gfx/hud/hudtop.jpg", 800, 28, false},          {L"gfx/hud/slidebar2.png", 800, 127, true},
        {L"gfx/menu/backdrop.jpg", 800, 600, false},      {L"gfx/menu/fog1.png", 800, 220, true},
        {L"gfx/ui/icon_female.png", 22, 23, true},        {L"gfx/dialogs/logbook.png", 520, 380, true},
    };
    for (const Expected& e : splash) {
        SCOPED_TRACE(platform::toUtf8(e.name));
        SDL_Surface* s = load(e.name);
        // Fatal, because the next lines read through the pointer; a wrong size or alpha is only
        // noted and the loop goes on.
        ASSERT_NE(s, nullptr) << IMG_GetError();
        EXPECT_EQ(s->w, e.w);
        EXPECT_EQ(s->h, e.h);
        // A zero alpha mask means that the decoded surface has no alpha channel, as expected of
        // the JPEG entries.
        EXPECT_EQ(s->format->Amask != 0, e.alpha);
        SDL_FreeSurface(s);
    }
    int pictures = 0;
    for (const auto& [name, entry] : lum::vfsFindMount(L"archive")->entries) {
        // The length test comes first because size() - 4 is unsigned: for a 3-letter name it would
        // wrap round and substr would throw.
        bool picture = name.size() > 4 &&
                       (name.substr(name.size() - 4) == L".png" || name.substr(name.size() - 4) == L".jpg");
        if (!picture) continue;
        ++pictures;
        SDL_Surface* s = load(name);
        EXPECT_NE(s, nullptr) << platform::toUtf8(name) << ": " << IMG_GetError();
        if (s) SDL_FreeSurface(s);
    }
    // Without a lower bound, an archive with hardly any pictures would pass the loop above
    // unnoticed.
    EXPECT_GT(pictures, 40);
}

TEST_F(BuiltArchive, LooseFilesEndEveryLineWithALineFeed) {
    for (const char* name : {"config.txt", "music.txt"}) {
        std::string text = testing_support::readFile(content_tests::gameFolder() + "/" + name);
        // Must be fatal: back() on an empty string is undefined.
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(text.back(), '\n') << name;
        EXPECT_EQ(text.find('\r'), std::string::npos) << name;
    }
}

}  // namespace
