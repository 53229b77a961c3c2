// The run routine in this process: the start-up order, the boxes of its
// failures, shut-down after each, and the structured-exception stand-in.
#include <unistd.h>

#include <csignal>
#include <optional>
#include <stdexcept>

#include "driver_fixture.h"
#include "base/GlobalCriticalSection.h"
#include "run/Main.h"
#include "recording_host.h"
#include "test_support.h"
#include "vfs/tzvfs.h"

using namespace lum;
using namespace driver_test;

namespace {

int removeTimerCalls = 0;
// A plain function with a global counter, because the driver table holds function pointers and
// they can't carry state. It forwards through sdlDisplayDriver(), since the entry in
// displayDriver() is this very function once SetUp() has run and would call itself without end.
int countingRemoveTimer(int id) {
    ++removeTimerCalls;
    return sdlDisplayDriver().removeTimer(id);
}
bool failingInit(const char*) { return false; }

// Runs the run routine as the entry point does, keeping the current folder
// (start-up moves into the executable's) and what it printed.
class RunRoutine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
        // Selected before the entry is replaced, because selecting the table puts its own
        // functions back; TearDown() relies on that to undo what a test changed.
        ASSERT_TRUE(selectDisplayDriverTable("tzSDL"));
        removeTimerCalls = 0;
        displayDriver().removeTimer = countingRemoveTimer;
    }
    void TearDown() override {
        // Harmless after a test that has already shut down, and needed for one that stopped early
        // at a failed assertion.
        shutdown();
        driverCall(&DisplayDriver::setModeCallback, nullptr, nullptr);
        selectDisplayDriverTable("tzSDL");
        EXPECT_EQ(chdir(folder), 0);
    }
    // Returns with the application still set up: runApplication() doesn't shut down by itself, so
    // tests can look at what it made before they call shutdown(). The error output is captured
    // only while it runs.
    int run() {
        testing::internal::CaptureStderr();
        int status = runApplication(host);
        printed = testing::internal::GetCapturedStderr();
        return status;
    }
    // Lines of the box, without the sound system's own chatter.
    std::vector<std::string> boxes() const {
        std::vector<std::string> lines;
        size_t start = 0;
        // Takes complete lines only; text after the last line break is left out.
        for (size_t end; (end = printed.find('\n', start)) != std::string::npos; start = end + 1) {
            std::string line = printed.substr(start, end - start);
            if (line.rfind("Exception", 0) == 0) lines.push_back(line);
        }
        return lines;
    }

    char folder[4096] = {};
    RecordingHost host;
    std::string printed;
};

TEST_F(RunRoutine, ADriverThatFailsToStartShowsItsBoxAndShutsDownWhatWasMade) {
    displayDriver().init = failingInit;
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(boxes(), std::vector<std::string>{
                           "Exception: Exception : 'unable to initialize display driver' in main line 192"});
    // The list ends before setDisplayMode, so a failed driver stops the start-up there. The
    // archive is mounted by then, which gives shutdown() something to undo.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"loadConfig", "loadOptions"}));
    EXPECT_NE(vfsFindMount(L"archive"), nullptr);
    shutdown();
    EXPECT_EQ(removeTimerCalls, 0);  // no timer was started
    EXPECT_EQ(globalCriticalSection(), nullptr);
    EXPECT_EQ(vfsFindMount(L"archive"), nullptr);
    EXPECT_EQ(vfsFindMount(L"std"), nullptr);
    EXPECT_EQ(host.steps.back(), "release");
    shutdown();  // once only
    EXPECT_EQ(std::count(host.steps.begin(), host.steps.end(), "release"), 1);
}

TEST_F(RunRoutine, AFailedDisplayStartNamesTheRealCause) {
    struct Case {
        // An empty optional leaves the variable unset for the run, which differs from setting it
        // to an empty text.
        std::optional<std::string> display, videoDriver;
        std::string box;
    };
    const std::string prefix = "Exception: Exception : 'unable to initialize display driver: ";
    const Case cases[] = {
        // Not SDL's fallback to text art in the terminal.
        {std::nullopt, std::nullopt,
         prefix + "no X display (DISPLAY is not set) and no video driver named in SDL_VIDEODRIVER' in main line 192"},
        {std::nullopt, "nonesuch", prefix + "No available video device' in main line 192"},  // SDL's own words
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        testing_support::ScopedEnvironment environment({{"DISPLAY", c.display}, {"SDL_VIDEODRIVER", c.videoDriver}});
        host.onStartUp = [] {  // should it start after all, it ends at once
            DriverEvent quit;
            quit.type = kDriverQuit;
            driverCall(&DisplayDriver::pushEvent, &quit);
            return true;
        };
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(boxes(), std::vector<std::string>{c.box});
        // The next case reuses the same host and driver, so what this run set up has to go first.
        shutdown();
    }
}

TEST_F(RunRoutine, NoVideoModeShowsTheDisplayBox) {
    // The driver itself starts normally here; only opening the window fails, so the box is another
    // one than for a failed init.
    displayDriver().setVideoMode = nullptr;
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(boxes(), std::vector<std::string>{
                           "Exception: Exception : 'unable to initialize display' in KAApplication line 578"});
}

TEST_F(RunRoutine, StartsInOrderOpensTheWindowTicksAndEndsOnTheCloseRequest) {
    host.musicVolume = 40;
    // The close request is already queued when the loop begins, so the run ends by itself with
    // status 0.
    host.onStartUp = [] {
        DriverEvent quit;
        quit.type = kDriverQuit;
        driverCall(&DisplayDriver::pushEvent, &quit);  // the loop wakes again with the first tick
        return true;
    };
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(boxes().empty()) << printed;
    // "(0,1)" means windowed, with the choice stored.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"loadConfig", "loadOptions", "setDisplayMode(0,1)", "startUp"}));
    EXPECT_EQ(host.saves, 1);
    EXPECT_FALSE(host.executableFolder.empty());
    EXPECT_EQ(host.versionText.substr(0, 1), L"V");
    EXPECT_EQ(host.optionsVersionComment, host.versionText);
    // The window: 800 x 600 at 32 bits, titled, and the screen texture over it.
    ASSERT_NE(host.screen, nullptr);
    EXPECT_EQ(host.screen->sdlSurface->w, 800);
    EXPECT_EQ(host.screen->sdlSurface->h, 600);
    EXPECT_EQ(host.screen->sdlSurface->format->BitsPerPixel, 32);
    // SDL keeps ownership of the caption, so it isn't freed here.
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    EXPECT_STREQ(title, "Brindlemoor");
    ASSERT_TRUE(host.screenTexture);
    EXPECT_EQ(host.screenTexture->getSurface(), host.screen->surface);
    EXPECT_EQ(host.screen->surface->refCount, 2);  // the screen's and the texture's
    EXPECT_NE(globalCriticalSection(), nullptr);
    shutdown();
    EXPECT_EQ(removeTimerCalls, 1);  // the tick timer
    EXPECT_EQ(globalCriticalSection(), nullptr);
    EXPECT_FALSE(host.screenTexture);
}

TEST_F(RunRoutine, AnApplicationThatDeclinesToStartEndsQuietly) {
    host.onStartUp = [] { return false; };
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(boxes().empty());
    shutdown();
    // With no timer to remove, the tick timer can't have been started before startUp() agreed.
    EXPECT_EQ(removeTimerCalls, 0);
}

TEST(ExceptionCodes, NamesOfTheTable) {
    EXPECT_EQ(exceptionCodeName(0xC0000005), L"EXCEPTION_ACCESS_VIOLATION");
    EXPECT_EQ(exceptionCodeName(0x80000001), L"EXCEPTION_GUARD_PAGE");
    EXPECT_EQ(exceptionCodeName(0xC00000FD), L"EXCEPTION_STACK_OVERFLOW");
    EXPECT_EQ(exceptionCodeName(0xC000013A), L"CONTROL_C_EXIT");
    EXPECT_EQ(exceptionCodeName(0xC0000094), L"EXCEPTION_INT_DIVIDE_BY_ZERO");
    // An unlisted code gives "Unknown" even when it lies close to listed ones such as 0xC0000005.
    EXPECT_EQ(exceptionCodeName(0xC0000007), L"Unknown");
    EXPECT_EQ(exceptionCodeName(0), L"Unknown");
}

// An application whose configuration step fails in the given way.
class FailingHost : public RecordingHost {
public:
    explicit FailingHost(std::function<void()> fail) : fail_(std::move(fail)) {}
    void loadConfig() override { fail_(); }

private:
    std::function<void()> fail_;
};

TEST(StructuredExceptions, ACrashShowsTheTranslatorsBoxThenTheEntrysAndExitsNonZero) {
    // This style starts the test program afresh for the child instead of carrying on from a fork,
    // which matters when earlier tests may have left threads behind.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        int signal;
        const char* text;
    };
    for (Case c : {Case{SIGSEGV, "EXCEPTION_ACCESS_VIOLATION"}, Case{SIGFPE, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
                   Case{SIGILL, "EXCEPTION_ILLEGAL_INSTRUCTION"}, Case{SIGBUS, "EXCEPTION_DATATYPE_MISALIGNMENT"}}) {
        SCOPED_TRACE(c.text);
        // Anchored at both ends, so the child must print these two lines and nothing else. Exit
        // code 1 further shows that the process ended by itself and wasn't killed by the signal.
        std::string twice = std::string("^Exception: ") + c.text + "\nException: " + c.text + "\n$";
        EXPECT_EXIT(
            {
                FailingHost host([&] { raise(c.signal); });
                runProcess(host);
            },
            testing::ExitedWithCode(1), twice);
    }
}

TEST(StructuredExceptions, AnExceptionOutsideTheFamilyEndsInTheEntrysUnknownBox) {
    // This test has no fixture to restore the current folder, which start-up changes to the
    // executable's, so it keeps and restores it itself.
    char folder[4096];
    ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
    FailingHost host([] { throw std::runtime_error("not ours"); });
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProcess(host), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Exception: Unknown\n");
    EXPECT_EQ(host.steps.back(), "release");  // shut down on the way out
    EXPECT_EQ(chdir(folder), 0);
}

}  // namespace
