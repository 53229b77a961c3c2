#pragma once
// What the match-three board asks of the game that plays it: the board area
// (for clipping the blast animations), which tiles the player just swapped
// and whether the tutorial's second help takes over when the board settles.
// The game implements it and hands itself to the board at start.
namespace lum {

class kaMatchThreeGameTile;
class xuiImage;

class kaMatchThreeBoardHost {
public:
    virtual ~kaMatchThreeBoardHost() = default;

    // The image whose rectangle is the board area, or null.
    virtual xuiImage* getBoardOverlay() = 0;
    // True for either tile of the current (or last) swap.
    virtual bool isSwappedTile(const kaMatchThreeGameTile* tile) const = 0;
    // Called when the board comes to rest after a step; true when the game
    // holds the board (the tutorial's second help), so no cascade runs now.
    virtual bool showSecondHelp() = 0;
};

}  // namespace lum
