/*
 * Builds the shared fuzzing environment on demand: the scratch folder, the mounted sample content
 * and the running application are function-local statics, made on first use and destroyed at
 * normal exit in reverse order. A target that needs mounts and a screen calls startSampleContent;
 * one that needs the application calls game, which mounts the content first. Set-up failures
 * checked here go to fault, which aborts.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Audio.h"
#include "Text.h"
#include "Win32.h"
#include "application/kaApplication.h"
#include "base/GlobalCriticalSection.h"
#include "driver/DisplayDriver.h"
#include "run/Main.h"
#include "vfs/tzvfs.h"

namespace fuzzing {

using namespace lum;
namespace fs = std::filesystem;

namespace {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "brindlemoor-fuzz-XXXXXX").string();
        // mkdtemp creates the folder and replaces the six X characters in pattern's own buffer, so
        // path_ is taken from pattern only afterwards.
        if (!mkdtemp(pattern.data())) fault("no scratch folder");
        path_ = pattern;
    }
    ~ScratchFolder() {
        // With an error_code, a failed removal is reported there instead of thrown; an exception
        // leaving this destructor would terminate the process.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The sample content mounted as the run routine mounts it, on SDL's dummy drivers.
class SampleContent {
public:
    SampleContent() {
        // SDL reads these variables when its subsystems start, so they are set before display or
        // audio.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::wstring game = platform::fromUtf8(sampleGameFolder());
        vfsAddMount(vfsCreateDiskMount(L"std"));
        vfsMountArchive(L"archive", game + L"/Brindlemoor.z", game + L"/Brindlemoor.o");
        vfsSetDefaultMount(L"archive");
        if (!selectDisplayDriverTable("tzSDL")) fault("no tzSDL driver");
    }
    ~SampleContent() {
        vfsUnmount(L"archive");
        vfsUnmount(L"std");
    }
};

void openScreen() {
    // A screen already open is kept, so startSampleContent can be called again.
    if (driverCall(&DisplayDriver::getScreen)) return;
    if (!driverCall(&DisplayDriver::init, "")) fault("the display driver did not start");
    driverCall(&DisplayDriver::setDrawFlags, uint32_t(kDrawTextured | kDrawNoScaling));
    if (!driverCall(&DisplayDriver::setVideoMode, 800, 600, 32, 0)) fault("no screen");
}

// The start-up and shut-down of the game harness of the tests, without
// frames: the readers are called directly. The current folder stays: every
// path the game opens is absolute, and libFuzzer reads its corpus folders,
// which may be relative, after the set-up.
class Game {
public:
    Game() {
        setenv("XDG_DATA_HOME", (scratchFolder() + "/data").c_str(), 1);
        app_.executableFolder = platform::fromUtf8(sampleGameFolder());
        app_.versionText = platform::versionText();
        app_.optionsVersionComment = app_.versionText;
        app_.loadConfig();
        const fs::path saves = fs::path(BRINDLEMOOR_SOURCE_DIR) / "tests/fixtures/saves";
        // copy_file without options throws on a name already present; the fixtures go in before
        // the application starts.
        for (const auto& entry : fs::directory_iterator(saves))
            fs::copy_file(entry.path(), fs::path(platform::toUtf8(app_.userFolder())) / entry.path().filename());
        app_.loadOptions();
        initDisplay(app_);
        initAudio(app_);
        if (!app_.startUp()) fault("the game did not start");
        app_.loadResources();
    }
    ~Game() {
        app_.release();
        BASS_Free();
        driverCall(&DisplayDriver::quit);
        deleteGlobalCriticalSection();
    }
    kaApplication& app() { return app_; }

private:
    kaApplication app_;
};

void mountSampleContent() { static SampleContent content; }

}  // namespace

std::string sampleGameFolder() { return std::string(BRINDLEMOOR_BUILD_DIR) + "/game"; }

const std::string& scratchFolder() {
    static ScratchFolder folder;
    return folder.path();
}

void writeInput(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) fault("can't write " + path);
}

// Abort skips static destructors, so a scratch folder already made stays on disk with its files.
void fault(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

void startSampleContent() {
    mountSampleContent();
    openScreen();
}

kaApplication& game() {
    mountSampleContent();
    // Constructed after the mounts and, through its constructor, after the scratch folder, so at
    // exit the application shuts down while both still exist.
    static Game instance;
    return instance.app();
}

std::string dataFile(const std::string& name) { return platform::toUtf8(game().userFolder()) + "/" + name; }

}  // namespace fuzzing
