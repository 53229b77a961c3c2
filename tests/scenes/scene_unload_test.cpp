// Loading and unloading the harbour scene a hundred times, with a lock
// picked and an object found each time, leaves the main document's nodes
// and the driver's live surfaces as they were.
#include <gtest/gtest.h>

#include "driver/DisplayDriver.h"
#include "widgets/kaFloatingPoints.h"
#include "harbour_stage.h"

namespace {

using namespace lum;
using scenes_test::HarbourStage;

// Counts the driver's surfaces made and destroyed by wrapping its table.
class SurfaceCount {
public:
    SurfaceCount() : saved_(displayDriver()) {
        active_ = this;
        DisplayDriver& d = displayDriver();
        d.createSurface = [](int w, int h, int bpp, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
            return made(active_->saved_.createSurface(w, h, bpp, r, g, b, a));
        };
        d.createSurfaceFrom = [](void* p, int w, int h, int bpp, int pitch, uint32_t r, uint32_t g, uint32_t b,
                                 uint32_t a) {
            return made(active_->saved_.createSurfaceFrom(p, w, h, bpp, pitch, r, g, b, a));
        };
        d.loadImage = [](const wchar_t* path) { return made(active_->saved_.loadImage(path)); };
        d.rotateSurface = [](DriverSurface* s, float deg, int smooth) {
            return made(active_->saved_.rotateSurface(s, deg, smooth));
        };
        d.zoomSurface = [](DriverSurface* s, float x, float y, int smooth) {
            return made(active_->saved_.zoomSurface(s, x, y, smooth));
        };
        d.rotoZoomSurface = [](DriverSurface* s, float deg, float x, float y, int smooth) {
            return made(active_->saved_.rotoZoomSurface(s, deg, x, y, smooth));
        };
        d.freeSurface = [](DriverSurface* s) {
            if (s != nullptr && s->refCount == 1) --active_->live_;
            active_->saved_.freeSurface(s);
        };
    }
    ~SurfaceCount() {
        DisplayDriver& d = displayDriver();
        d.createSurface = saved_.createSurface;
        d.createSurfaceFrom = saved_.createSurfaceFrom;
        d.loadImage = saved_.loadImage;
        d.rotateSurface = saved_.rotateSurface;
        d.zoomSurface = saved_.zoomSurface;
        d.rotoZoomSurface = saved_.rotoZoomSurface;
        d.freeSurface = saved_.freeSurface;
        active_ = nullptr;
    }
    SurfaceCount(const SurfaceCount&) = delete;
    SurfaceCount& operator=(const SurfaceCount&) = delete;

    // Made minus destroyed since the count began.
    int live() const { return live_; }

private:
    static DriverSurface* made(DriverSurface* s) {
        if (s != nullptr) ++active_->live_;
        return s;
    }

    static inline SurfaceCount* active_ = nullptr;
    DisplayDriver saved_;
    int live_ = 0;
};

// The score's pop-ups come and go on their own time: they are left out.
int nodesOf(xuiNode* root) {
    const auto all = xuiNodeSearchTraversal().findAll(root, kNodeControl).size();
    const auto popups = xuiNodeSearchTraversal().findAll(root, kNodeFloatingPoints).size();
    return static_cast<int>(all - popups);
}

using SceneUnload = HarbourStage;

TEST_F(SceneUnload, AHundredVisitsLeaveNoNodeAndNoSurfaceBehind) {
    // A first visit settles whatever the page makes once; the page stays.
    ASSERT_TRUE(startHarbour());
    app().loadEyeSpyScene(L"");
    game.step(2);
    const int nodes = nodesOf(app().getMainDocument());
    SurfaceCount surfaces;
    for (int visit = 0; visit < 100; ++visit) {
        SCOPED_TRACE(visit);
        app().setSceneName(L"harbour");
        ASSERT_TRUE(app().loadEyeSpyScene(L"harbour"));
        app().setupEyeSpyScene();
        ASSERT_NE(area().getList(), nullptr);
        EXPECT_GT(nodesOf(app().getMainDocument()), nodes);
        EXPECT_GT(surfaces.live(), 0);
        // A lock still flying and an object still animating when it goes.
        std::vector<kaLock*> shown;
        for (kaLock* lock : locks()) {
            if (lock->hasFlags(kNodeRender)) shown.push_back(lock);
        }
        ASSERT_FALSE(shown.empty());
        const Point lockAt = centreOf(shown[0]);
        game.click(lockAt.x, lockAt.y);
        EXPECT_TRUE(shown[0]->isPicked());
        for (kaEyeSpyImage* p : pieces()) {
            if (p->isFound() || !p->hasFlags(kNodeRender)) continue;
            const Point c = centreOf(p);
            game.click(c.x, c.y);
            EXPECT_TRUE(p->isFound());
            break;
        }
        app().loadEyeSpyScene(L"");
        // The area's own bursts play out; they are the page's, not the scene's.
        game.runUntil([this] { return area().countLiveAnimations() == 0; }, 50, "the bursts");
        EXPECT_EQ(nodesOf(app().getMainDocument()), nodes);
        EXPECT_EQ(surfaces.live(), 0);
        // Each visit begins afresh, as a new game would.
        profile.sceneItems[0].clear();
        profile.visitedScenes[0].clear();
        profile.lockSlots[0].clear();
        profile.lockSlots[1].clear();
        area().clearPickedRecords(false);
    }
}

}  // namespace
