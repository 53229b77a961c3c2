/*
 * Creates game nodes by element name and then fills them from their attributes. Creation searches
 * one table by name; initialisation searches a second by the kind a node answers, where the first
 * match decides. Nodes come back with a pass number, and their row says which passes reach the
 * reader. The one state kept between calls is the last pause button: pass 0 clears it, a button
 * read in pass 1 sets it, and a pause overlay container read after that is attached to it. A new
 * class with attributes of its own needs a row in both tables.
 */
#include "factory/kaXMLExtension.h"

#include "application/kaLevel.h"
#include "application/kaLevels.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerOnList.h"
#include "application/kaPlayerProfile.h"
#include "application/kaScore.h"
#include "application/kaWinContainer.h"
#include "elements/xuicmnXMLExtension.h"
#include "factory/kaAllButtonReader.h"
#include "factory/kaClockReader.h"
#include "factory/kaCluesFoundContainerReader.h"
#include "factory/kaDialogImageReader.h"
#include "factory/kaEditBoxReader.h"
#include "factory/kaEyeSpyAreaReader.h"
#include "factory/kaEyeSpySetReader.h"
#include "factory/kaFinalJigSawGameReader.h"
#include "factory/kaFinalPuzzleObjectReader.h"
#include "factory/kaFinalPuzzleReader.h"
#include "factory/kaFinalPuzzleScrollItemBoxReader.h"
#include "factory/kaFloatingPointsReader.h"
#include "factory/kaHScoreRowReader.h"
#include "factory/kaHScoreTableReader.h"
#include "factory/kaHintReader.h"
#include "factory/kaImageFaderReader.h"
#include "factory/kaImageReader.h"
#include "factory/kaInteractiveSetReader.h"
#include "factory/kaInteractiveStartItemReader.h"
#include "factory/kaJigSawGamePieceReader.h"
#include "factory/kaJigSawGamePuzzleReader.h"
#include "factory/kaJigSawGameReader.h"
#include "factory/kaJigSawImageInfoReader.h"
#include "factory/kaLeaveDialogReader.h"
#include "factory/kaLevelReader.h"
#include "factory/kaListBoxReader.h"
#include "factory/kaMainMenuReader.h"
#include "factory/kaMapReader.h"
#include "factory/kaMatchOneGameBoardReader.h"
#include "factory/kaMatchOneGameItemReader.h"
#include "factory/kaMatchOneGameReader.h"
#include "factory/kaMatchThreeGameBoardReader.h"
#include "factory/kaMatchThreeGameItemTypeReader.h"
#include "factory/kaMatchThreeGameReader.h"
#include "factory/kaMatchTwoGameBoardReader.h"
#include "factory/kaMatchTwoGameReader.h"
#include "factory/kaMatchTwoGameTileReader.h"
#include "factory/kaMissionDialogReader.h"
#include "factory/kaPauseButtonReader.h"
#include "factory/kaPdaReader.h"
#include "factory/kaPictureGameReaders.h"
#include "factory/kaPlayerOnListReader.h"
#include "factory/kaPlayerProfileReader.h"
#include "factory/kaRadioButtonReader.h"
#include "factory/kaSceneButtonReader.h"
#include "factory/kaScoreReader.h"
#include "factory/kaSliderReader.h"
#include "factory/kaTileGameObjectReader.h"
#include "factory/kaTileGameObjectsReader.h"
#include "factory/kaTileGameReader.h"
#include "factory/kaTileRotGameObjectReader.h"
#include "factory/kaTileRotGameObjectsReader.h"
#include "factory/kaTileRotGameReader.h"
#include "factory/kaUnderlayOverlayReader.h"
#include "factory/kaWinContainerReader.h"
#include "factory/kaWordJumbleGamePhraseReader.h"
#include "factory/kaWordJumbleGameReader.h"
#include "factory/kaWordJumbleGameTilesReader.h"
#include "minigames/finalpuzzle/kaFinalPuzzle.h"
#include "minigames/finalpuzzle/kaFinalPuzzleObject.h"
#include "minigames/finalpuzzle/kaFinalPuzzleScrollItemBox.h"
#include "minigames/finalsilhouette/kaFinalSilhouettePuzzle.h"
#include "minigames/finalsilhouette/kaFinalSilhouettePuzzleObject.h"
#include "factory/kaWordSearchGameReader.h"
#include "factory/kaWordSearchGameTilesReader.h"
#include "minigames/jigsaw/kaFinalJigSawGame.h"
#include "minigames/jigsaw/kaJigSawGame.h"
#include "minigames/jigsaw/kaJigSawGamePiece.h"
#include "minigames/jigsaw/kaJigSawGamePuzzle.h"
#include "minigames/jigsaw/kaJigSawImageInfo.h"
#include "minigames/matchone/kaMatchOneGame.h"
#include "minigames/matchone/kaMatchOneGameBoard.h"
#include "minigames/matchone/kaMatchOneGameItem.h"
#include "minigames/matchone/kaMatchOneGameTile.h"
#include "minigames/matchthree/kaMatchThreeGame.h"
#include "minigames/matchthree/kaMatchThreeGameBoard.h"
#include "minigames/matchthree/kaMatchThreeGameItem.h"
#include "minigames/matchthree/kaMatchThreeGameItemType.h"
#include "minigames/matchthree/kaMatchThreeGameTile.h"
#include "minigames/matchtwo/kaMatchTwoGame.h"
#include "minigames/matchtwo/kaMatchTwoGameBoard.h"
#include "minigames/matchtwo/kaMatchTwoGameTile.h"
#include "minigames/place/kaPlaceGame.h"
#include "minigames/place/kaPlaceGameObject.h"
#include "minigames/place/kaPlaceGameObjects.h"
#include "minigames/silhouette/kaSilhouetteGame.h"
#include "minigames/silhouette/kaSilhouetteGameObject.h"
#include "minigames/silhouette/kaSilhouetteGameObjects.h"
#include "minigames/spotdiff/kaSpotDiffGame.h"
#include "minigames/spotdiff/kaSpotDiffObject.h"
#include "minigames/spotdiff/kaSpotDiffObjects.h"
#include "minigames/tilerot/kaTileRotGame.h"
#include "minigames/tilerot/kaTileRotGameObject.h"
#include "minigames/tilerot/kaTileRotGameObjects.h"
#include "minigames/tileswap/kaTileGame.h"
#include "minigames/tileswap/kaTileGameObject.h"
#include "minigames/tileswap/kaTileGameObjects.h"
#include "minigames/wordjumble/kaWordJumbleGame.h"
#include "minigames/wordjumble/kaWordJumbleGamePhrase.h"
#include "minigames/wordjumble/kaWordJumbleGameTile.h"
#include "minigames/wordjumble/kaWordJumbleGameTiles.h"
#include "minigames/wordsearch/kaWordSearchGame.h"
#include "minigames/wordsearch/kaWordSearchGameTile.h"
#include "minigames/wordsearch/kaWordSearchGameTiles.h"
#include "scenes/kaCluesFoundContainer.h"
#include "scenes/kaEyeSpyAnimation.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpyObjects.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "scenes/kaEyeSpySet.h"
#include "scenes/kaInteractiveSet.h"
#include "scenes/kaInteractiveStartItem.h"
#include "scenes/kaKey.h"
#include "scenes/kaLock.h"
#include "tree/xuiContainer.h"
#include "widgets/kaAllButton.h"
#include "widgets/kaClock.h"
#include "widgets/kaDialogImage.h"
#include "widgets/kaEditBox.h"
#include "widgets/kaFloatingPoints.h"
#include "widgets/kaHScoreRow.h"
#include "widgets/kaHScoreTable.h"
#include "widgets/kaHint.h"
#include "widgets/kaImage.h"
#include "widgets/kaImageFader.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaListBox.h"
#include "widgets/kaMainMenu.h"
#include "widgets/kaMap.h"
#include "widgets/kaMissionDialog.h"
#include "widgets/kaPauseButton.h"
#include "widgets/kaPda.h"
#include "widgets/kaQuitButton.h"
#include "widgets/kaRadioButton.h"
#include "widgets/kaSceneButton.h"
#include "widgets/kaSlider.h"
#include "widgets/kaUnpauseHotSpot.h"
#include "xml/xmlAttributeList.h"
#include "xml/xuiXMLParser.h"

namespace lum {
namespace {

using Create = std::unique_ptr<xuiNode> (*)();

// Gives every class the same function signature, so that the creation table can hold plain
// function pointers. T must derive from xuiNode and be constructible without arguments; a class
// that needs arguments gets a function of its own, like the one below.
template <class T>
std::unique_ptr<xuiNode> make() {
    // The pointer to T converts to one to xuiNode on return, and the caller becomes the owner.
    return std::make_unique<T>();
}

// The match-three item's constructor is given three pointers, so make cannot be used for it. An
// item created from an element starts with all three null, and its dispatch row reads no game
// attributes into it afterwards.
std::unique_ptr<xuiNode> makeMatchThreeItem() {
    return std::make_unique<kaMatchThreeGameItem>(nullptr, nullptr, nullptr);
}

// One row of the creation table: an element name and the function that builds its node. Names have
// to be unique, because the search stops at the first match and a second row with the same name
// would never be reached.
struct Creation {
    // The local name without its prefix, so ka:clock is listed as "clock". The rows point at
    // string literals, which live as long as the program.
    const wchar_t* name;
    // Called once for each element, so two elements of the same name get two separate nodes.
    Create create;
};

// The elements whose classes exist; each later game class adds its row here.
const Creation kCreations[] = {
    {L"allbutton", make<kaAllButton>},
    {L"clock", make<kaClock>},
    {L"container", make<xuiContainer>},
    {L"dialogimg", make<kaDialogImage>},
    {L"editbox", make<kaEditBox>},
    {L"eyespyanimation", make<kaEyeSpyAnimation>},
    {L"eyespyarea", make<kaEyeSpyArea>},
    {L"eyespyimage", make<kaEyeSpyImage>},
    {L"eyespyset", make<kaEyeSpySet>},
    {L"eyespyobjects", make<kaEyeSpyObjects>},
    {L"eyespyplaylist", make<kaEyeSpyPlaylist>},
    // Match-one and memory pairs.
    {L"matchonegame", make<kaMatchOneGame>},
    {L"matchonegameboard", make<kaMatchOneGameBoard>},
    {L"matchonegametile", make<kaMatchOneGameTile>},
    {L"matchonegameitem", make<kaMatchOneGameItem>},
    {L"matchtwogame", make<kaMatchTwoGame>},
    {L"matchtwogameboard", make<kaMatchTwoGameBoard>},
    {L"matchtwogametile", make<kaMatchTwoGameTile>},
    {L"matchthreegame", make<kaMatchThreeGame>},
    {L"matchthreegameboard", make<kaMatchThreeGameBoard>},
    {L"matchthreegametile", make<kaMatchThreeGameTile>},
    {L"matchthreegameitem", makeMatchThreeItem},
    {L"matchthreegameitemtype", make<kaMatchThreeGameItemType>},
    {L"floatingpoints", make<kaFloatingPoints>},
    {L"hscorerow", make<kaHScoreRow>},
    {L"hscoretable", make<kaHScoreTable>},
    {L"imagefader", make<kaImageFader>},
    {L"leavedialog", make<kaLeaveDialog>},
    {L"listbox", make<kaListBox>},
    {L"mainmenu", make<kaMainMenu>},
    {L"missiondialog", make<kaMissionDialog>},
    {L"pausebutton", make<kaPauseButton>},
    {L"pda", make<kaPda>},
    // Players.
    {L"playeronlist", make<kaPlayerOnList>},
    {L"playerprofile", make<kaPlayerProfile>},
    {L"quitbutton", make<kaQuitButton>},
    {L"radiobutton", make<kaRadioButton>},
    {L"score", make<kaScore>},
    {L"slider", make<kaSlider>},
    {L"scenebutton", make<kaSceneButton>},
    {L"unpausehotspot", make<kaUnpauseHotSpot>},
    {L"roimage", make<kaImage>},
    // Word jumble
    {L"wordjumblegame", make<kaWordJumbleGame>},
    {L"wordjumblegametile", make<kaWordJumbleGameTile>},
    {L"wordjumblegametiles", make<kaWordJumbleGameTiles>},
    {L"wordjumblegamephrase", make<kaWordJumbleGamePhrase>},
    // Word search
    {L"wordsearchgame", make<kaWordSearchGame>},
    {L"wordsearchgametile", make<kaWordSearchGameTile>},
    {L"wordsearchgametiles", make<kaWordSearchGameTiles>},
    // The jigsaw games.
    {L"finaljswgame", make<kaFinalJigSawGame>},
    {L"jswgame", make<kaJigSawGame>},
    {L"jswgamepiece", make<kaJigSawGamePiece>},
    {L"jswgamepuzzle", make<kaJigSawGamePuzzle>},
    {L"jswimageinfo", make<kaJigSawImageInfo>},
    // The tile games.
    {L"tilegame", make<kaTileGame>},
    {L"tilegameobjects", make<kaTileGameObjects>},
    {L"tilegameobject", make<kaTileGameObject>},
    {L"tilerotgame", make<kaTileRotGame>},
    {L"tilerotgameobjects", make<kaTileRotGameObjects>},
    {L"tilerotgameobject", make<kaTileRotGameObject>},
    // The level's end.
    {L"wincontainer", make<kaWinContainer>},
    {L"cluesfoundcontainer", make<kaCluesFoundContainer>},
    // Keys, locks and interactive pairs.
    {L"key", make<kaKey>},
    {L"lock", make<kaLock>},
    {L"interactiveset", make<kaInteractiveSet>},
    {L"interactivestart", make<kaInteractiveStartItem>},
    {L"interactiveend", make<kaInteractiveEndItem>},
    // The hint button.
    {L"rohint", make<kaHint>},
    // The level catalogue and the map.
    {L"level", make<kaLevel>},
    {L"levels", make<kaLevels>},
    {L"map", make<kaMap>},
    // The final puzzles.
    {L"finalpuzzle", make<kaFinalPuzzle>},
    {L"finalpuzzleobject", make<kaFinalPuzzleObject>},
    {L"finalpuzzlescrollitembox", make<kaFinalPuzzleScrollItemBox>},
    {L"finalsilhouettepuzzle", make<kaFinalSilhouettePuzzle>},
    {L"finalsilhouettepuzzleobject", make<kaFinalSilhouettePuzzleObject>},
    // The picture games.
    {L"placegame", make<kaPlaceGame>},
    {L"placegameobjects", make<kaPlaceGameObjects>},
    {L"placegameobject", make<kaPlaceGameObject>},
    {L"silhouettegame", make<kaSilhouetteGame>},
    {L"silhouettegameobjects", make<kaSilhouetteGameObjects>},
    {L"silhouettegameobject", make<kaSilhouetteGameObject>},
    {L"spotdiffgame", make<kaSpotDiffGame>},
    {L"spotdiffobjects", make<kaSpotDiffObjects>},
    {L"spotdiffobject", make<kaSpotDiffObject>},
};

// none: the kind stops the dispatch unread; passOne: its reader runs in pass 1
// only; every: its reader gets each pass and picks its own.
enum class Passes { none, passOne, every };

using Reader = void (*)(xuiNode& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

// Adapts a reader for one class to the common Reader signature. The typed function is a template
// argument, so each row gets its own plain function and needs no stored state. With T = kaClock
// and Read = readClock, for example, it takes any xuiNode and calls readClock on the clock inside
// it.
template <class T, void (*Read)(T&, const xmlAttributeList&, xuiXMLNodeCache&, int)>
void reader(xuiNode& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    // The kind number and the C++ class are separate facts, so the cast is checked. If a node
    // answers the kind but is not a T, nothing is read, and initNode still stops at that row
    // instead of trying later ones.
    if (T* typed = dynamic_cast<T*>(&node)) Read(*typed, attributes, cache, pass);
}

// One row of the dispatch table. A null reader goes with Passes::none, or with the plain
// container, which has a branch of its own in initNode; in another row it would make initNode skip
// the node silently.
struct Dispatch {
    // Compared through isKindOf, so a node can match the kind of a base class as well as its own.
    // This is why the position of a row matters.
    int kind;
    // Tested before the reader is called. A passOne reader may still test the pass itself, as
    // readWinContainer does, and a reader marked every has to do so if its work belongs to one
    // pass.
    Passes passes;
    Reader read;  // null for the classes still to come: no node answers their kind yet
};

// Every game class answers its own kind and its engine bases' kinds only, so
// each game node matches one row; the plain container (5) comes last.
constexpr Passes kNone = Passes::none;
constexpr Passes kOne = Passes::passOne;
constexpr Passes kEvery = Passes::every;
// Searched from the top, so a row for a base kind must stand below the rows of the classes that
// answer it too. Rows marked none are needed although they read nothing: they keep such nodes from
// reaching the container row. The final silhouette kinds use the final puzzle readers, which works
// only while their classes derive from kaFinalPuzzle and kaFinalPuzzleObject, since the cast in
// reader would otherwise skip them.
const Dispatch kDispatch[] = {
    {kKindAllButton, kOne, reader<kaAllButton, readAllButton>},
    {kKindClock, kOne, reader<kaClock, readClock>},
    {kKindDialogImage, kOne, reader<kaDialogImage, readDialogImage>},
    {kKindEditBox, kOne, reader<kaEditBox, readEditBox>},
    {kKindEyeSpyAnimation, kNone, nullptr},
    {kKindEyeSpyArea, kOne, reader<kaEyeSpyArea, readEyeSpyArea>},
    {kKindEyeSpyImage, kNone, nullptr},
    {kKindEyeSpySet, kEvery, reader<kaEyeSpySet, readEyeSpySet>},
    {kKindInteractiveSet, kEvery, reader<kaInteractiveSet, readInteractiveSet>},
    {kKindEyeSpyObjects, kNone, nullptr},
    {kKindItemList, kNone, nullptr},
    {kKindFinalJigSawGame, kEvery, reader<kaFinalJigSawGame, readFinalJigSawGame>},
    {kKindFinalPuzzle, kOne, reader<kaFinalPuzzle, readFinalPuzzle>},
    {kKindFinalPuzzleObject, kEvery, reader<kaFinalPuzzleObject, readFinalPuzzleObject>},
    {kKindFinalPuzzleScrollItemBox, kOne, reader<kaFinalPuzzleScrollItemBox, readFinalPuzzleScrollItemBox>},
    {kKindFinalSilhouettePuzzle, kOne, reader<kaFinalPuzzle, readFinalPuzzle>},
    {kKindFinalSilhouetteObject, kEvery, reader<kaFinalPuzzleObject, readFinalPuzzleObject>},
    {kNodeFloatingPoints, kOne, reader<kaFloatingPoints, readFloatingPoints>},
    {kKindHighScoreRow, kOne, reader<kaHScoreRow, readHScoreRow>},
    {kKindHighScoreTable, kOne, reader<kaHScoreTable, readHScoreTable>},
    {kKindImageFader, kEvery, reader<kaImageFader, readImageFader>},
    {kKindJigSawGame, kOne, reader<kaJigSawGame, readJigSawGame>},
    {kKindJigSawPiece, kOne, reader<kaJigSawGamePiece, readJigSawGamePiece>},
    {kKindJigSawPuzzle, kEvery, reader<kaJigSawGamePuzzle, readJigSawGamePuzzle>},
    {kKindJigSawImageInfo, kEvery, reader<kaJigSawImageInfo, readJigSawImageInfo>},
    {kKindKey, kNone, nullptr},
    {kKindLock, kNone, nullptr},
    {kKindInteractiveStartItem, kEvery, reader<kaInteractiveStartItem, readInteractiveStartItem>},
    {kKindInteractiveEndItem, kNone, nullptr},
    {kKindLevel, kEvery, reader<kaLevel, readLevel>},
    {kKindLevels, kEvery, reader<kaLevels, readLevels>},
    {kKindListBox, kEvery, reader<kaListBox, readListBox>},
    {kKindLeaveDialog, kEvery, reader<kaLeaveDialog, readLeaveDialog>},
    {kKindMainMenu, kEvery, reader<kaMainMenu, readMainMenu>},
    {kKindMap, kEvery, reader<kaMap, readMap>},
    {kKindMissionDialog, kEvery, reader<kaMissionDialog, readMissionDialog>},
    // The pause button is also remembered for the overlay container.
    {kKindPauseButton, kEvery, reader<kaPauseButton, readPauseButton>},
    {kKindPda, kEvery, reader<kaPda, readPda>},
    {kKindPlayerProfile, kOne, reader<kaPlayerProfile, readPlayerProfile>},
    {kKindPlayerOnList, kOne, reader<kaPlayerOnList, readPlayerOnList>},
    {kKindQuitButton, kNone, nullptr},
    {kKindRadioButton, kEvery, reader<kaRadioButton, readRadioButton>},
    {kNodeScore, kEvery, reader<kaScore, readScore>},
    {kKindSlider, kOne, reader<kaSlider, readSlider>},
    {kKindSceneButton, kEvery, reader<kaSceneButton, readSceneButton>},
    {kKindUnpauseHotSpot, kEvery, reader<kaUnpauseHotSpot, readUnderlayOverlay>},
    {kKindGameImage, kEvery, reader<kaImage, readImage>},
    {kKindHintButton, kOne, reader<kaHint, readHint>},
    {kKindSpotDiffGame, kEvery, reader<kaSpotDiffGame, readSpotDiffGame>},
    {kKindSpotDiffObjects, kNone, nullptr},
    {kKindSpotDiffObject, kEvery, reader<kaSpotDiffObject, readSpotDiffObject>},
    {kKindTileGame, kEvery, reader<kaTileGame, readTileGame>},
    {kKindTileGameObjects, kEvery, reader<kaTileGameObjects, readTileGameObjects>},
    // The tiles take their home index (tile swap) or cell (rotation) from the id.
    {kKindTileGameObject, kOne, reader<kaTileGameObject, readTileGameObject>},
    {kKindTileRotGame, kEvery, reader<kaTileRotGame, readTileRotGame>},
    {kKindTileRotGameObjects, kEvery, reader<kaTileRotGameObjects, readTileRotGameObjects>},
    {kKindTileRotGameObject, kOne, reader<kaTileRotGameObject, readTileRotGameObject>},
    {kKindWordSearchGame, kEvery, reader<kaWordSearchGame, readWordSearchGame>},
    {kKindWordSearchTiles, kEvery, reader<kaWordSearchGameTiles, readWordSearchGameTiles>},
    {kKindWordSearchTile, kNone, nullptr},
    {kKindWordJumbleGame, kOne, reader<kaWordJumbleGame, readWordJumbleGame>},
    {kKindWordJumbleTiles, kOne, reader<kaWordJumbleGameTiles, readWordJumbleGameTiles>},
    {kKindWordJumbleTile, kNone, nullptr},
    {kKindWordJumblePhrase, kOne, reader<kaWordJumbleGamePhrase, readWordJumbleGamePhrase>},
    {kKindMatchOneGame, kEvery, reader<kaMatchOneGame, readMatchOneGame>},
    {kKindMatchOneBoard, kEvery, reader<kaMatchOneGameBoard, readMatchOneGameBoard>},
    {kKindMatchOneTile, kNone, nullptr},
    {kKindMatchOneItem, kEvery, reader<kaMatchOneGameItem, readMatchOneGameItem>},
    {kKindMatchTwoGame, kEvery, reader<kaMatchTwoGame, readMatchTwoGame>},
    {kKindMatchTwoBoard, kEvery, reader<kaMatchTwoGameBoard, readMatchTwoGameBoard>},
    {kKindMatchTwoTile, kEvery, reader<kaMatchTwoGameTile, readMatchTwoGameTile>},
    {kKindMatchThreeGame, kOne, reader<kaMatchThreeGame, readMatchThreeGame>},
    {kKindMatchThreeBoard, kEvery, reader<kaMatchThreeGameBoard, readMatchThreeGameBoard>},
    {kKindMatchThreeTile, kNone, nullptr},
    {kKindMatchThreeItem, kNone, nullptr},
    {kKindMatchThreeItemType, kEvery, reader<kaMatchThreeGameItemType, readMatchThreeGameItemType>},
    {kKindPlaceGame, kEvery, reader<kaPlaceGame, readPlaceGame>},
    {kKindPlaceObjects, kNone, nullptr},
    {kKindPlaceObject, kEvery, reader<kaPlaceGameObject, readPlaceGameObject>},
    {kKindWinContainer, kOne, reader<kaWinContainer, readWinContainer>},
    {kKindCluesFoundContainer, kOne, reader<kaCluesFoundContainer, readCluesFoundContainer>},
    // The silhouette game reads its sounds like the others.
    {kKindSilhouetteGame, kOne, reader<kaSilhouetteGame, readSilhouetteGame>},
    {kKindSilhouetteObjects, kNone, nullptr},
    {kKindSilhouetteObject, kNone, nullptr},
    {kNodeContainer, kEvery, nullptr},  // plain containers: readOverlayContainer
};

}  // namespace

// Builds an empty node; its attributes come later through initNode. The caller owns the result.
std::unique_ptr<xuiNode> kaXMLExtension::createNode(const std::wstring& localName) {
    // A linear search from the top, so the order of the rows affects only the time taken as long
    // as no name is repeated.
    for (const Creation& creation : kCreations) {
        // The comparison is exact and case matters: "clock" gives a kaClock, while "Clock" matches
        // no row.
        if (localName == creation.name) return creation.create();
    }
    return nullptr;
}

// The prefix plays no part; the local name alone decides.
int kaXMLExtension::getTypeId(const std::wstring&, const std::wstring& localName) {
    // Zero also covers names that createNode does know: "clock" gives 0 here although it has a
    // creation row. Dispatch does not depend on this number, as initNode asks the node itself for
    // its kind.
    return localName == L"imagefader" ? kKindImageFader : 0;
}

// Finds the first row whose kind the node answers and lets that row alone decide. The node must
// not be null, and the parent is not used. A word jumble game, for example, matches its passOne
// row in pass 0 and returns unread; in pass 1 the same row calls readWordJumbleGame.
void kaXMLExtension::initNode(xuiNode*, xuiNode* node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                              int pass) {
    // Every pass 0 of a load comes before its pass 1: a button of an earlier
    // document (perhaps deleted by now) is no longer the one read last.
    if (pass == 0) lastPauseButton_ = nullptr;
    // A node that answers none of the kinds leaves the loop with nothing read, and no error is
    // raised.
    for (const Dispatch& entry : kDispatch) {
        if (!node->isKindOf(entry.kind)) continue;
        // An unwanted pass ends the whole search, not just this row. Moving on instead could let a
        // game node that is also a container match the last row and be taken for a pause overlay.
        if (entry.passes == Passes::none || (entry.passes == Passes::passOne && pass != 1)) return;
        // Past the pass test, a null reader is left only in the plain container's row, because the
        // other null rows are marked none.
        if (entry.read) {
            // In a row marked every the pass goes on unchecked. readTileRotGame, for instance,
            // returns by itself unless it is 1; without that test its references would be looked
            // up again in each pass.
            entry.read(*node, attributes, cache, pass);
            // Only pass 1 counts, because each element in pass 0 clears the pointer again. A later
            // button replaces an earlier one. The pointer does not own the button, and a failed
            // cast would store null, which later containers treat as no button.
            if (entry.kind == kKindPauseButton && pass == 1) rememberPauseButton(dynamic_cast<kaPauseButton*>(node));
        } else if (entry.kind == kNodeContainer) {
            // The kind only says that the node answers as a container; the cast supplies the type
            // that readOverlayContainer needs. A node that fails it is left as it is.
            if (auto* container = dynamic_cast<xuiContainer*>(node)) readOverlayContainer(*container, attributes, pass);
        }
        // One node is handled by one row. Without this return a game container would be read by
        // its own reader and then again as a plain container.
        return;
    }
}

// Attaches a pause overlay to the button read before it. With elements in the order button A,
// overlay, button B, overlay, the first overlay goes to A and the second to B, since the
// remembered button changes in between.
void kaXMLExtension::readOverlayContainer(xuiContainer& node, const xmlAttributeList& attributes, int pass) {
    // The container row is marked every, so the pass is tested here. A null button means none has
    // been read so far in this load: an overlay placed before its button is passed over and is not
    // linked when the button follows, so element order matters.
    if (pass != 1 || lastPauseButton_ == nullptr) return;
    const std::wstring id = attributes.get(L"id");
    // The match is exact, so a container with another id, or with different capitals, stays an
    // ordinary container.
    if (id != L"pauseoverlay" && id != L"eyespypauseoverlay") return;
    // Both ids lead to the same button. If both containers follow one button, setOverlay is called
    // twice, with the one read later coming last. Only an address is handed over here, not
    // ownership of the container.
    lastPauseButton_->setOverlay(&node);
}

// Prepares a parser for game documents; call it before parsing, as the ka elements are handled by
// the extension added here.
void registerGameVocabulary(xuiXMLParser& parser) {
    registerEngineVocabulary(parser);
    // The parser takes ownership. Each call creates a new extension, so the remembered pause
    // button belongs to one parser and is not shared with others. Successive loads through that
    // parser do share it, which is why initNode clears it in pass 0.
    parser.registerExtension(std::make_unique<kaXMLExtension>());
}

}  // namespace lum
