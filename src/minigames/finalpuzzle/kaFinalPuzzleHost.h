#pragma once
// What the final puzzles ask of the application: the stage dialogs, the
// mission end, and whether the last stage's toast is still up.
namespace lum {

class kaFinalPuzzleHost {
public:
    virtual ~kaFinalPuzzleHost() = default;

    virtual void showFinalPuzzleStage1Complete() = 0;
    virtual void showFinalPuzzleStage2Complete() = 0;
    virtual void showFinalPuzzleStage3Complete() = 0;
    virtual void showEndMission() = 0;
    virtual bool isFinalPuzzleStage3DialogOpen() = 0;
};

}  // namespace lum
