#pragma once
// The game's node kinds that the application and the picking look for before
// every game class exists. A game class answers isKindOf for its own kind.
namespace lum {

enum GameNodeKind : int {
    kKindAllButton = 101,
    kKindClock = 102,
    kKindDialogImage = 103,
    kKindEditBox = 104,
    kKindEyeSpyAnimation = 105,
    kKindEyeSpyArea = 106,
    kKindEyeSpyImage = 107,
    kKindEyeSpyObjects = 108,
    kKindItemList = 109,
    kKindEyeSpySet = 110,
    kKindMatchThreeTile = 139,
    kKindMatchThreeItem = 140,
    kKindMatchThreeItemType = 141,
    kKindMatchThreeBoard = 142,
    kKindFinalPuzzleObject = 147,
    kKindFinalSilhouetteObject = 150,
    kKindImageFader = 154,
    kKindJigSawPiece = 158,
    kKindLock = 164,
    kKindInteractiveSet = 165,
    kKindInteractiveStartItem = 167,
    kKindKey = 169,
    kKindLeaveDialog = 170,
    kKindMainMenu = 174,
    kKindMap = 175,
    kKindMissionDialog = 176,
    kKindPauseButton = 177,
    kKindPda = 178,
    kKindQuitButton = 181,
    kKindRadioButton = 182,
    kKindSceneButton = 183,
    kKindSlider = 186,
    kKindUnpauseHotSpot = 188,
    kKindGameImage = 191,
};

}  // namespace lum
