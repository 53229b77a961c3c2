#include "run/Main.h"

#include <atomic>
#include <cstdlib>
#include <memory>

#include "Audio.h"
#include "Clipboard.h"
#include "base/Exception.h"
#include "base/GlobalCriticalSection.h"
#include "driver/InputEvent.h"
#include "Text.h"
#include "Win32.h"
#include "vfs/tzvfs.h"
#include "base/vynPath.h"

namespace lum {
namespace {

constexpr const char* kWindowCaption = "Brindlemoor";
constexpr int kIconResource = 102;
constexpr int kTickInterval = 33;  // the timer rounds it up to 40 ms: 25 frames a second

struct RunState {
    xuiApplicationHost* app = nullptr;  // null once shut down
    int tickTimer = 0;
    bool criticalSectionCreated = false;
};

DriverEvent makeTickEvent() {
    DriverEvent e;
    e.type = kDriverUserEvent;
    e.user = {kTickEventCode, nullptr, nullptr};
    return e;
}

RunState state;
const DriverEvent tickEvent = makeTickEvent();  // the timer pushes this same record every period
std::atomic<bool> tickPending{false};           // a tick waits in the driver's queue

void iconCallback(void*, DriverIconInfo* info) {
    info->iconId = kIconResource;
    info->window = 0;
}

void modeCallback(void* param, DriverModeInfo* info) {
    const auto* app = static_cast<const xuiApplicationHost*>(param);
    info->w = app->windowWidth;
    info->h = app->windowHeight;
    info->bitsPerPixel = 32;
    info->mode = kVideoWindowed;
    info->red = info->green = info->blue = 0;
    info->caption = kWindowCaption;
    info->centred = 0;
}

// The message of a failed display start, with the display layer's reason.
std::string withDisplayError(const std::string& message) {
    const std::string reason = displayError();
    return reason.empty() ? message : message + ": " + reason;
}

void entryHandler(unsigned code) { platform::showMessageBoxFromSignal("Exception", exceptionCodeText(code)); }

// Removes every queued tick; true when there was one.
bool dropPiledUpTicks() {
    bool dropped = false;
    DriverEvent buffer[10];
    while (driverCall(&DisplayDriver::peepEvents, buffer, 10, kPeepGet, kPeepUserEventMask) > 0) dropped = true;
    if (dropped) tickPending = false;
    return dropped;
}

// Focus comes from SDL's activation event: input focus or application
// activity, not mouse focus.
void onActivation(xuiApplicationHost& app, const DriverActiveEvent& active) {
    constexpr uint8_t kInputFocus = 0x02, kAppActive = 0x04;
    if (!(active.state & (kInputFocus | kAppActive))) return;
    if (active.gain)
        app.resumeGame();
    else
        app.pauseGame();
}

}  // namespace

// --- Start-up ---

int runProcess(xuiApplicationHost& app) {
    platform::setStructuredExceptionEntryHandler(entryHandler);
    int status = 1;
    try {
        status = runApplication(app);
    } catch (...) {
        platform::showMessageBox(L"Exception", L"Unknown");
    }
    // Shut down while every module is still alive; the exit handler then
    // finds nothing left to do (it is there for an exit from anywhere else).
    shutdown();
    return status;
}

int runApplication(xuiApplicationHost& app) {
    // 1. Shut-down runs at exit, whatever happens below.
    static bool registered = false;
    if (!registered) {
        vfsFindMount(L"");  // the mount table is built first, so it outlives the exit handler
        std::atexit(shutdown);
        registered = true;
    }
    state.app = &app;
    try {
        platform::setStructuredExceptionTranslator(translateStructuredException);
        if (!setUpPathsAndArchives(app)) return 1;
        app.loadConfig();
        app.loadOptions();
        if (!initDisplay(app)) return 0;
        if (!initAudio(app)) return 0;
        if (!app.startUp()) return 0;
        state.tickTimer = driverCall(&DisplayDriver::addTimer, kTickInterval, tickTimerCallback, nullptr,
                                     kTimerPeriodic);
        runMainLoop(app);
    } catch (const Exception& e) {
        platform::showMessageBox(L"Exception", platform::fromUtf8(e.getDescription()));
        return 1;  // an error is never reported as success
    }
    return 0;
}

bool setUpPathsAndArchives(xuiApplicationHost& app) {
    std::wstring executable = platform::executablePath();
    if (executable.empty()) return false;
    app.executableFolder = vynPath::directoryOf(executable);
    vynPath::changeDirectory(app.executableFolder);
    vfsAddMount(vfsCreateDiskMount(L"std"));
    auto inArchiveFolder = [&app](const wchar_t* name) {
        return app.archiveFolder.empty() ? std::wstring(name) : vynPath::combine(app.archiveFolder, name);
    };
    vfsMountArchive(L"archive", inArchiveFolder(L"Brindlemoor.z"), inArchiveFolder(L"Brindlemoor.o"));
    vfsSetDefaultMount(L"archive");
    app.versionText = platform::versionText();
    app.optionsVersionComment = app.versionText;
    return true;
}

bool selectDisplayDriver() {
    const std::string requested = "BESTPERF";
    if (requested != "BESTPERF" && requested != "BESTCOMP" && requested != displayDriver().name) return false;
    return driverCall(&DisplayDriver::init, "");
}

bool initDisplay(xuiApplicationHost& app) {
    driverCall(&DisplayDriver::setIconCallback, iconCallback, nullptr);
    clearDisplayError();
    if (!selectDisplayDriver()) throw Exception("main", 192, withDisplayError("unable to initialize display driver"));
    driverCall(&DisplayDriver::setDrawFlags, kDrawTextured | kDrawNoScaling);
    driverCall(&DisplayDriver::showCursor, 1);
    driverCall(&DisplayDriver::setModeCallback, modeCallback, static_cast<void*>(&app));
    app.screenTexture = std::make_unique<xuiTexture>();
    // The mode callback supplies the real size, depth and caption.
    clearDisplayError();
    DriverScreen* screen = driverCall(&DisplayDriver::setVideoMode, 0, 0, 32, 0);
    if (!screen) throw Exception("KAApplication", 578, withDisplayError("unable to initialize display"));
    app.screen = screen;
    app.screenTexture->shareSurface(driverCall(&DisplayDriver::getTarget));
    driverSetTarget(nullptr);
    driverCall(&DisplayDriver::showWindow, screen, 1);
    driverSetTarget(nullptr);
    // Under X the text fields copy and paste through the display's clipboard.
    if (driverCall(&DisplayDriver::getWindowHandle, screen) != 0) platform::processClipboard().shareThroughDisplay();
    app.setDisplayMode(app.fullScreen, true);
    return true;
}

bool initAudio(xuiApplicationHost& app) {
    // 1. The window, for the audio layer.
    void* window = reinterpret_cast<void*>(
        driverCall(&DisplayDriver::getWindowHandle, driverCall(&DisplayDriver::getScreen)));
    // 2. The default device, else silence.
    if (!BASS_Init(kAudioDefaultDevice, 44100, kAudioInitLatency, window, nullptr))
        BASS_Init(kAudioNoSoundDevice, 44100, 0, window, nullptr);
    // 3. The lock of the music player.
    createGlobalCriticalSection();
    state.criticalSectionCreated = true;
    // 4. The volumes, as the options give them.
    BASS_SetConfig(kAudioConfigStreamVolume, static_cast<uint32_t>(app.musicVolume));
    BASS_SetConfig(kAudioConfigSampleVolume, static_cast<uint32_t>(app.soundVolume));
    return true;
}

int tickTimerCallback(void*, int interval) {
    platform::prepareThreadForStructuredExceptions();
    auto push = displayDriver().pushEvent;
    if (push && !tickPending.exchange(true)) {
        if (push(&tickEvent) != 0) tickPending = false;  // the queue refused it; try next period
    }
    return interval;
}

// --- The main loop ---

void runMainLoop(xuiApplicationHost& app) {
    for (;;) {
        // 1. Wait; leave when waiting fails or the quit flag is set.
        DriverEvent event;
        if (driverCall(&DisplayDriver::waitEvent, &event) == 0 || app.quit) return;
        // 2. Input goes to the application.
        if (event.type == kDriverUserEvent) {
            tickPending = false;
        } else {
            InputEvent input = inputEventFrom(event);
            if (input.type != kInputNone) app.onInputEvent(input);
        }
        // 3. Piled-up ticks make one frame, never a burst of catch-up frames.
        bool frame = dropPiledUpTicks() || event.type == kDriverUserEvent;
        // 4. By type.
        switch (event.type) {
        case kDriverQuit:
            app.quit = true;
            app.saveProfile();
            frame = false;
            break;
        case kDriverActive: onActivation(app, event.active); break;
        default: break;
        }
        if (frame) app.tick();
    }
}

// --- Shut-down ---

void shutdown() {
    if (!state.app) return;
    xuiApplicationHost& app = *state.app;
    state.app = nullptr;
    if (state.tickTimer) {
        driverCall(&DisplayDriver::removeTimer, state.tickTimer);
        state.tickTimer = 0;
    }
    app.release();
    BASS_Free();
    driverCall(&DisplayDriver::showCursor, 0);
    driverCall(&DisplayDriver::quit);
    if (state.criticalSectionCreated) {
        deleteGlobalCriticalSection();
        state.criticalSectionCreated = false;
    }
    vfsUnmount(L"res");
    vfsUnmount(L"std");
    vfsUnmount(L"archive");
}

// --- Structured exceptions ---

void translateStructuredException(unsigned code) {
    platform::showMessageBoxFromSignal("Exception", exceptionCodeText(code));
    platform::debugBreak();
}

const char* exceptionCodeText(unsigned code) {
    struct Name {
        unsigned code;
        const char* text;
    };
    static const Name names[] = {
        {0x80000001, "EXCEPTION_GUARD_PAGE"},
        {0x80000002, "EXCEPTION_DATATYPE_MISALIGNMENT"},
        {0x80000003, "EXCEPTION_BREAKPOINT"},
        {0x80000004, "EXCEPTION_SINGLE_STEP"},
        {0xC0000005, "EXCEPTION_ACCESS_VIOLATION"},
        {0xC0000006, "EXCEPTION_IN_PAGE_ERROR"},
        {0xC0000008, "EXCEPTION_INVALID_HANDLE"},
        {0xC000001D, "EXCEPTION_ILLEGAL_INSTRUCTION"},
        {0xC0000025, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
        {0xC0000026, "EXCEPTION_INVALID_DISPOSITION"},
        {0xC000008C, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
        {0xC000008D, "EXCEPTION_FLT_DENORMAL_OPERAND"},
        {0xC000008E, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
        {0xC000008F, "EXCEPTION_FLT_INEXACT_RESULT"},
        {0xC0000090, "EXCEPTION_FLT_INVALID_OPERATION"},
        {0xC0000091, "EXCEPTION_FLT_OVERFLOW"},
        {0xC0000092, "EXCEPTION_FLT_STACK_CHECK"},
        {0xC0000093, "EXCEPTION_FLT_UNDERFLOW"},
        {0xC0000094, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
        {0xC0000095, "EXCEPTION_INT_OVERFLOW"},
        {0xC0000096, "EXCEPTION_PRIV_INSTRUCTION"},
        {0xC00000FD, "EXCEPTION_STACK_OVERFLOW"},
        {0xC000013A, "CONTROL_C_EXIT"},
    };
    for (const Name& n : names)
        if (n.code == code) return n.text;
    return "Unknown";
}

std::wstring exceptionCodeName(unsigned code) { return platform::fromNarrow(exceptionCodeText(code)); }

}  // namespace lum
