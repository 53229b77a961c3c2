// A typical frame of the sample content against one full-screen blit, on
// SDL's dummy video: the engine gallery from the built archive (build/game),
// stepped past its one-shot animation, then frames as the application runs
// them (update, invalidate, the dirty rectangles redrawn and presented) while
// its gulls keep flying. Argument 1 also rewrites a label every frame, as a
// clock or a score does. "vs_blit" is the frame's time over the blit's, both
// timed in the same loop; the frame should stay under a third of the blit.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "controls/xuiLabel.h"
#include "driver/DisplayDriver.h"
#include "elements/xuicmnXMLExtension.h"
#include "render/RenderContext.h"
#include "render/xuiTexture.h"
#include "run/DrawFrame.h"
#include "traversal/xuiInvalidateTraversal.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "traversal/xuiUpdateTraversal.h"
#include "tree/xuiDocument.h"
#include "vfs/tzvfs.h"
#include "xml/xuiXMLParser.h"
#include "Text.h"

namespace {

using namespace lum;

constexpr float kTick = 0.04f;

struct Gallery {
    // First in, last out: every surface goes back before the driver quits.
    struct Driver {
        Driver() {
            setenv("SDL_VIDEODRIVER", "dummy", 0);
            selectDisplayDriverTable("tzSDL");
            driverCall(&DisplayDriver::init, "");
            screen = driverCall(&DisplayDriver::setVideoMode, 800, 600, 32, kVideoWindowed);
            driverCall(&DisplayDriver::setDrawFlags, kDrawTextured | kDrawNoScaling);
            const std::string game = std::string(BRINDLEMOOR_BUILD_DIR) + "/game";
            vfsMountArchive(L"archive", platform::fromUtf8(game + "/Brindlemoor.z"),
                            platform::fromUtf8(game + "/Brindlemoor.o"));
            vfsSetDefaultMount(L"archive");
        }
        ~Driver() {
            vfsUnmount(L"archive");
            driverCall(&DisplayDriver::quit);
        }
        DriverScreen* screen = nullptr;
    } driver;
    xuiTexture screen;
    xuiDocument root;
    SDL_Surface* picture = nullptr;  // a full-screen picture in the screen's own format
    xuiLabel* label = nullptr;

    Gallery() {
        screen.shareSurface(driver.screen->surface);
        xuiXMLParser parser;
        registerEngineVocabulary(parser);
        if (auto document = parser.load(L"gallery.xui")) root.addChild(std::move(document));
        label = static_cast<xuiLabel*>(findNode(L"galdigits", kNodeLabel, &root));
        SDL_Surface* video = driver.screen->sdlSurface;
        picture = SDL_CreateRGBSurface(0, 800, 600, video->format->BitsPerPixel, video->format->Rmask,
                                       video->format->Gmask, video->format->Bmask, 0);
        // The whole gallery once, then past the lantern's single shot.
        root.invalidateAll();
        for (int i = 0; i < 40; ++i) frame();
    }
    ~Gallery() { SDL_FreeSurface(picture); }

    bool loaded() const { return root.getChildCount() == 1 && label != nullptr && picture != nullptr; }

    void frame() {
        xuiUpdateTraversal(kTick).traverse(&root);
        xuiInvalidateTraversal().traverse(&root);
        drawAndPresent(root, &screen, driver.screen);
    }
    void blit() {
        SDL_Surface* video = driver.screen->sdlSurface;
        SDL_SetClipRect(video, nullptr);
        SDL_Rect to = {0, 0, 0, 0};
        SDL_BlitSurface(picture, nullptr, video, &to);
        SDL_UpdateRect(video, 0, 0, 0, 0);
    }
};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Argument 0: the animations alone; 1: a label's text changes every frame too.
void BM_TypicalFrame(benchmark::State& state) {
    Gallery gallery;
    if (!gallery.loaded()) {
        state.SkipWithError("no gallery: build the content first (build/game)");
        return;
    }
    const bool changingLabel = state.range(0) != 0;
    double blit = 0, frame = 0;
    int count = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        gallery.blit();
        auto t1 = std::chrono::steady_clock::now();
        if (changingLabel) gallery.label->setCaption(std::to_wstring(12000 + count++ % 1000).c_str());
        gallery.frame();
        auto t2 = std::chrono::steady_clock::now();
        blit += seconds(t1 - t0);
        frame += seconds(t2 - t1);
        state.SetIterationTime(seconds(t2 - t1));
    }
    if (blit > 0) state.counters["vs_blit"] = frame / blit;
}

void BM_FullScreenBlit(benchmark::State& state) {
    Gallery gallery;
    for (auto _ : state) {
        gallery.blit();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_FullScreenBlit);
BENCHMARK(BM_TypicalFrame)->Arg(0)->Arg(1)->UseManualTime();

}  // namespace
