#pragma once
// What the run routine (Main.h) needs of the game's application object: the
// operations it calls at fixed points and the fields it reads and writes. The
// engine never includes the game; the game's application implements this.
#include <memory>
#include <string>

#include "driver/DisplayDriver.h"
#include "driver/InputEvent.h"
#include "render/xuiTexture.h"

namespace lum {

class xuiApplicationHost {
public:
    virtual ~xuiApplicationHost() = default;

    // Reads config.txt; never fails start-up.
    virtual void loadConfig() = 0;
    // Reads the saved options over the values of config.txt.
    virtual void loadOptions() = 0;
    // Switches between windowed and full screen; store keeps the choice in the options.
    virtual void setDisplayMode(bool fullScreen, bool store) = 0;
    // False ends the program without a message.
    virtual bool startUp() = 0;
    virtual void onInputEvent(const InputEvent& event) = 0;
    // Runs one whole frame.
    virtual void tick() = 0;
    virtual void pauseGame() = 0;
    virtual void resumeGame() = 0;
    // Writes the current player's save file (on the window's close request).
    virtual void saveProfile() = 0;
    // Shut-down: frees documents, players and textures. Tolerates a start-up
    // that stopped anywhere.
    virtual void release() = 0;

    std::wstring executableFolder;
    // Holds Brindlemoor.o and Brindlemoor.z; empty: the executable's folder.
    std::wstring archiveFolder;
    std::wstring versionText;
    int windowWidth = 800;
    int windowHeight = 600;

    // Option values the run routine reads (volumes go to the audio layer as
    // they are) and the version comment it writes for the save files.
    std::wstring optionsVersionComment;
    int musicVolume = 0;
    int soundVolume = 0;
    bool fullScreen = false;

    DriverScreen* screen = nullptr;
    // Every frame renders into it. Made by initDisplay over the screen's
    // surface, re-pointed by setDisplayMode, deleted by release.
    std::unique_ptr<xuiTexture> screenTexture;
    // Set on a quit event (and by the game's quit button); the main loop ends
    // at its next wake-up.
    bool quit = false;
};

}  // namespace lum
