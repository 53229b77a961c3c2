#pragma once
// The game's node kinds that the application and the picking look for before
// every game class exists. A game class answers isKindOf for its own kind.
namespace lum {

enum GameNodeKind : int {
    kKindEditBox = 104,
    kKindItemList = 109,
    kKindMatchThreeTile = 139,
    kKindMatchThreeItem = 140,
    kKindMatchThreeItemType = 141,
    kKindMatchThreeBoard = 142,
    kKindFinalPuzzleObject = 147,
    kKindFinalSilhouetteObject = 150,
    kKindJigSawPiece = 158,
    kKindInteractiveStartItem = 167,
    kKindMap = 175,
    kKindSceneButton = 183,
};

}  // namespace lum
