/*
 * Runs the whole application inside a test, with the test deciding when time passes and when input
 * arrives. The constructor sets up folder, mounts, clock and driver hooks before start-up, and the
 * destructor takes them down again. In between, the input helpers hand events straight to the
 * application, and step() moves now_, the value the application's clock reads, before each tick.
 * The present counter and the saved driver entries are globals of this file, because the driver's
 * hooks are plain functions with no harness argument.
 */
#include "game_harness.h"

#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>

#include "Audio.h"
#include "Text.h"
#include "Win32.h"
#include "base/Exception.h"
#include "base/GlobalCriticalSection.h"
#include "controls/xuiControl.h"
#include "run/Main.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "vfs/tzvfs.h"

namespace testing_support {

using namespace lum;

// --- Watchdog ---

struct Watchdog::State {
    std::mutex mutex;
    std::condition_variable disarmed;
    // Guarded by mutex. The wait tests this flag and not the wake-up itself, so a spurious
    // wake-up, or a disarm that comes before the thread starts waiting, is handled correctly.
    bool done = false;
    std::thread thread;
};

Watchdog::Watchdog(std::chrono::seconds limit, std::string what) : state_(std::make_unique<State>()) {
    // The thread keeps a raw pointer to the state. That holds because the destructor joins the
    // thread before state_ is freed.
    State* s = state_.get();
    s->thread = std::thread([s, limit, what = std::move(what)] {
        std::unique_lock<std::mutex> lock(s->mutex);
        // wait_for returns the predicate's value: true once disarmed, false when the limit passes
        // first.
        if (s->disarmed.wait_for(lock, limit, [s] { return s->done; })) return;
        std::fprintf(stderr, "watchdog: %s still running after %lld s, ending the test\n", what.c_str(),
                     static_cast<long long>(limit.count()));
        std::fflush(stderr);
        // _Exit runs no destructors or exit handlers, which could block on whatever is hanging. It
        // need not flush streams either, hence the fflush before it.
        std::_Exit(3);
    });
}

Watchdog::~Watchdog() {
    {
        // The inner block releases the mutex before the join. The waiting thread needs it to leave
        // wait_for, so joining with it held would deadlock.
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->done = true;
    }
    state_->disarmed.notify_all();
    state_->thread.join();
}

// --- The harness ---

namespace {

GameHarness* active = nullptr;  // the driver's present hooks count for it
int presentCount = 0;
void (*realFlip)(DriverScreen*) = nullptr;
void (*realUpdateRects)(DriverScreen*, const Rect*, int) = nullptr;

// Stands in for the driver's own entry: counts the present, then passes it on, so the screen is
// still updated.
void countingFlip(DriverScreen* screen) {
    ++presentCount;
    if (realFlip) realFlip(screen);
}

void countingUpdateRects(DriverScreen* screen, const Rect* rects, int count) {
    ++presentCount;
    if (realUpdateRects) realUpdateRects(screen, rects, count);
}

std::string testName() {
    // Null when no test is running, for example when a harness is built outside a test body.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("game harness");
}

std::string currentFolder() {
    char buffer[4096];
    // A failed getcwd gives an empty string, which the destructor takes as having no folder to
    // return to.
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

InputEvent buttonEvent(int type, int x, int y, int button) {
    InputEvent e;
    e.type = type;
    e.button.button = static_cast<uint8_t>(button);
    e.button.state = type == kInputButtonDown ? 1 : 0;
    e.button.x = static_cast<int16_t>(x);
    e.button.y = static_cast<int16_t>(y);
    return e;
}

}  // namespace

std::string sampleContentFolder() { return std::string(BRINDLEMOOR_BUILD_DIR) + "/content/stage"; }

SampleArchiveCopy::SampleArchiveCopy(const std::function<void(const TempDir& content)>& edit) {
    // This folder lives only as long as the constructor. The edit has to come between copy and
    // pack, and only the packed pair in pair_ remains afterwards.
    TempDir content;
    std::filesystem::copy(sampleContentFolder(), content.path(), std::filesystem::copy_options::recursive);
    edit(content);
    packArchive(content.path(), pair_.path());
}

std::string GameHarness::sampleArchive() { return std::string(BRINDLEMOOR_BUILD_DIR) + "/game"; }

GameHarness::GameHarness(std::chrono::seconds watchdog) : GameHarness(sampleArchive(), watchdog) {}

GameHarness::GameHarness(const std::string& pairDir, std::chrono::seconds watchdog)
    : GameHarness(pairDir, std::string(), watchdog) {}

// watchdog_ is the first member, so it is armed before anything else happens and disarmed after
// everything else is destroyed; a hang during shutdown is caught too. data_ is declared before
// environment_, which reads its path when dataHome is empty.
GameHarness::GameHarness(const std::string& pairDir, const std::string& dataHome, std::chrono::seconds watchdog)
    : watchdog_(watchdog, testName()),
      environment_({{"XDG_DATA_HOME", dataHome.empty() ? data_.path() : dataHome}}),
      previousFolder_(currentFolder()) {
    EXPECT_EQ(active, nullptr) << "one game harness at a time";
    active = this;
    // The executable's folder, as the run routine makes it current.
    const std::string game = std::string(BRINDLEMOOR_BUILD_DIR) + "/game";
    EXPECT_EQ(chdir(game.c_str()), 0) << game;
    app_.executableFolder = platform::fromUtf8(game);
    app_.versionText = platform::versionText();
    app_.optionsVersionComment = app_.versionText;
    vfsAddMount(vfsCreateDiskMount(L"std"));
    vfsMountArchive(L"archive", platform::fromUtf8(pairDir + "/Brindlemoor.z"),
                    platform::fromUtf8(pairDir + "/Brindlemoor.o"));
    vfsSetDefaultMount(L"archive");
    // Time stands still unless step() or advance() changes now_, so tests do not depend on the
    // machine's speed.
    app_.setClock([this] { return now_; });

    EXPECT_TRUE(selectDisplayDriverTable("tzSDL"));
    // Copied after the driver table is selected and before its entries are replaced, so it holds
    // the real functions. The hooks go in before initDisplay, so presents made during start-up
    // count as well.
    savedDriver_ = displayDriver();
    realFlip = savedDriver_.flip;
    realUpdateRects = savedDriver_.updateRects;
    displayDriver().flip = countingFlip;
    displayDriver().updateRects = countingUpdateRects;
    presentCount = 0;

    app_.loadConfig();
    app_.loadOptions();
    initDisplay(app_);
    initAudio(app_);
    // A start-up that throws fails the test; the harness still shuts down.
    try {
        started_ = app_.startUp();
    } catch (const Exception& e) {
        // started_ keeps its initial false here, so started() reports a throwing start-up as a
        // failed one.
        ADD_FAILURE() << "start-up: " << e.getDescription();
    }
}

GameHarness::~GameHarness() {
    // The application lets go of its resources while the driver and the archive are still there.
    // app_ itself is destroyed only after this body, when both are gone.
    app_.release();
    BASS_Free();
    driverCall(&DisplayDriver::quit);
    deleteGlobalCriticalSection();
    // Restored after quit, so the next harness does not save the counting hooks as the real
    // functions and have them call themselves.
    displayDriver() = savedDriver_;
    realFlip = nullptr;
    vfsUnmount(L"archive");
    vfsUnmount(L"std");
    if (!previousFolder_.empty()) {
        EXPECT_EQ(chdir(previousFolder_.c_str()), 0);
    }
    active = nullptr;
}

int GameHarness::presents() const { return presentCount; }

void GameHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the tick: from 1000, step(2) ticks at 1040 and 1080.
        now_ += kFrameMs;
        app_.tick();
    }
}

bool GameHarness::runUntil(const std::function<bool()>& done, int maxFrames, const std::string& what) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        // Tested before each frame, so a condition that already holds costs no frame. The test
        // after the loop covers the last frame's result.
        if (done()) return true;
        step();
    }
    if (done()) return true;
    ADD_FAILURE() << "not reached after " << maxFrames << " frames: " << what << "\n" << describe();
    return false;
}

std::string GameHarness::describe() {
    std::ostringstream out;
    out << "screen " << app_.getCurrentScreen() << " (requested " << app_.getRequestedScreen() << "), page "
        << app_.getPage() << ", effect " << (app_.hasEffect() ? "running" : "none") << ", dialog effect state "
        << app_.getDialogEffectState() << ", input " << (app_.isInputBlocked() ? "blocked" : "open") << ", frame time "
        << app_.getFrameTime() << " s, clock " << now_ << " ms";
    return out.str();
}

// Warping the pointer queues a motion event in the driver; the harness hands
// input in itself, so the queue is emptied before it can fill.
void GameHarness::drainDriverEvents() {
    DriverEvent buffer[16];
    // Removes up to 16 events per call until none are left; a negative error result ends the loop
    // too.
    while (driverCall(&DisplayDriver::peepEvents, buffer, 16, kPeepGet, 0xFFFFFFFFu) > 0) {
    }
}

void GameHarness::move(int x, int y) {
    driverCall(&DisplayDriver::warpMouse, x, y);
    drainDriverEvents();
    InputEvent e;
    e.type = kInputMouseMotion;
    e.motion.x = static_cast<int16_t>(x);
    e.motion.y = static_cast<int16_t>(y);
    app_.onInputEvent(e);
}

void GameHarness::drag(int x, int y) {
    driverCall(&DisplayDriver::warpMouse, x, y);
    drainDriverEvents();
    InputEvent e;
    e.type = kInputMouseMotion;
    // The motion state is a mask of held buttons, and its lowest bit is the left one.
    e.motion.state = 1;
    e.motion.x = static_cast<int16_t>(x);
    e.motion.y = static_cast<int16_t>(y);
    app_.onInputEvent(e);
}

void GameHarness::press(int x, int y, int button) { app_.onInputEvent(buttonEvent(kInputButtonDown, x, y, button)); }

void GameHarness::release(int x, int y, int button) { app_.onInputEvent(buttonEvent(kInputButtonUp, x, y, button)); }

void GameHarness::click(int x, int y) {
    move(x, y);
    press(x, y);
    release(x, y);
    step(kClickFrames);
}

bool GameHarness::click(const std::wstring& id) {
    // The cast passes null through, so an unknown id and a node that is not a control end in the
    // same failure.
    auto* control = dynamic_cast<xuiControl*>(findNode(id, kNodeControl, &app_.getRootDocument()));
    if (control == nullptr) {
        ADD_FAILURE() << "no control \"" << platform::toUtf8(id) << "\" to click\n" << describe();
        return false;
    }
    const Rect r = control->getRect(true);
    click(r.x + r.w / 2, r.y + r.h / 2);
    return true;
}

uint32_t GameHarness::pixel(int x, int y) {
    DriverScreen* screen = app_.screen;
    return screen == nullptr ? 0 : pixelOf(screen->surface, x, y);
}

uint32_t GameHarness::pixelOf(DriverSurface* s, int x, int y) {
    if (s == nullptr) return 0;
    driverCall(&DisplayDriver::lockSurface, s);
    uint32_t value = 0;
    // Any other depth leaves value at 0 and reads as black. pitch counts bytes, so the row is
    // found on a byte pointer before x indexes whole pixels. The caller keeps x and y inside the
    // surface.
    if (s->pixels != nullptr && s->bitsPerPixel == 32)
        value = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch)[x];
    driverCall(&DisplayDriver::unlockSurface, s);
    // Goes by the surface's own masks, so the channel order does not matter: with mask 0xFF00 and
    // shift 8, 0x123456 gives 0x34. loss scales narrower channels up to 8 bits.
    auto channel = [value](uint32_t mask, uint8_t shift, uint8_t loss) { return (value & mask) >> shift << loss; };
    return channel(s->rMask, s->rShift, s->rLoss) << 16 | channel(s->gMask, s->gShift, s->gLoss) << 8 |
           channel(s->bMask, s->bShift, s->bLoss);
}

}  // namespace testing_support
