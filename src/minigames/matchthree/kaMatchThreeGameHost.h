#pragma once
// What the match-three game asks of the application: its two help popups
// shown at a point or closed, and the news that the level is won.
namespace lum {

class kaMatchThreeGameHost {
public:
    enum HelpPanel : int { kFirstHelp = 0, kSecondHelp = 1 };

    virtual ~kaMatchThreeGameHost() = default;

    // Shows (or hides) the popup pointing at (x, y) in the game's coordinates.
    virtual void showMatchThreeHelp(bool show, int panel, int x, int y) = 0;
    // The player closed the popup: the panel's buttons come back, the popup goes.
    virtual void closeMatchThreeHelp(int panel) = 0;
    virtual void onMatchThreeWon() = 0;
};

}  // namespace lum
