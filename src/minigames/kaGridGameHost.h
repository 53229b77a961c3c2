#pragma once
// What a grid mini-game (tile swap, tile rotation) asks of the application
// that plays it: the heads-up panel's buttons off at its end, and the win
// reported once its closing fade has run. The application implements it and
// hands itself to the game at binding.
namespace lum {

class kaGridGameHost {
public:
    virtual ~kaGridGameHost() = default;

    virtual void setPdaButtonsEnabled(bool enabled) = 0;
    virtual void onMiniGameWon() = 0;
};

}  // namespace lum
