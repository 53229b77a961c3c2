#pragma once
// What the match-one and memory pairs games ask of the application that
// runs them: the end of a won game, and the heads-up panel's buttons, which
// the memory game turns off once its last pair is found. The application
// implements it and hands itself to the games when it binds them.
namespace lum {

class kaBoardGameHost {
public:
    virtual ~kaBoardGameHost() = default;

    virtual void onBoardGameWon() = 0;
    virtual void setBoardGamePanelEnabled(bool enabled) = 0;
};

}  // namespace lum
