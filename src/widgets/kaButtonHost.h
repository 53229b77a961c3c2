#pragma once
// What the game's buttons ask of the application: a navigation button's
// command, pausing and resuming the game, and starting a scene of the map.
// The application implements it and hands itself over at binding.
#include <string>

namespace lum {

class kaButtonHost {
public:
    virtual ~kaButtonHost() = default;

    // The command a navigation button was given ("optionsBtn" and the others).
    virtual void onButton(const std::wstring& command) = 0;
    virtual void pauseGame() = 0;
    virtual void resumeGame() = 0;
    // The scene a map button names.
    virtual void startScene(const std::wstring& scene) = 0;
};

}  // namespace lum
