#pragma once
// The document viewer's application object: what the run routine drives in
// place of the game. The run routine mounts the options' archive pair; the
// viewer loads one document with the engine's loader and vocabulary under a
// root document, as the game hangs its documents, and runs it: every tick
// updates, invalidates and redraws the dirty rectangles into the screen,
// every input event goes through the event traversal. Headless, it steps a
// given number of frames of 40 ms instead and ends. Either way it can leave
// the last picture in a BMP.
#include <cstdint>
#include <string>

#include "run/xuiApplicationHost.h"
#include "tree/xuiDocument.h"

namespace lum {

struct ViewerOptions {
    std::wstring archiveDir;  // absolute; holds Brindlemoor.o and Brindlemoor.z
    std::wstring document;    // an archive entry, or a disk path (starting with "/")
    int frames = -1;          // >= 0: headless, that many frames
    std::wstring bmpPath;     // absolute; empty: no picture written
};

class DocumentViewer : public xuiApplicationHost {
public:
    explicit DocumentViewer(ViewerOptions options) : options_(std::move(options)) {
        archiveFolder = options_.archiveDir;
    }

    void loadConfig() override {}
    void loadOptions() override {}
    // The viewer always runs in a window of its own size.
    void setDisplayMode(bool, bool) override {}
    // Loads, draws everything once; headless, also runs the frames,
    // writes the picture and declines to go on.
    bool startUp() override;
    void onInputEvent(const InputEvent& event) override;
    void tick() override;
    void pauseGame() override {}
    void resumeGame() override {}
    void saveProfile() override {}
    // Writes the picture of a windowed run, then frees the document.
    void release() override;

    // One frame with the given time step.
    void step(float seconds);
    // False when the document didn't load or the picture couldn't be written.
    bool succeeded() const { return !failed_; }

private:
    bool loadDocument();
    void writePicture();

    ViewerOptions options_;
    xuiDocument root_;
    bool failed_ = false;
    bool firstFrame_ = true;
    uint32_t previousTicks_ = 0;
};

}  // namespace lum
