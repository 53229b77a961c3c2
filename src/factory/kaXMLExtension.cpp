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
#include "factory/kaFloatingPointsReader.h"
#include "factory/kaHScoreRowReader.h"
#include "factory/kaHScoreTableReader.h"
#include "factory/kaImageFaderReader.h"
#include "factory/kaImageReader.h"
#include "factory/kaFinalJigSawGameReader.h"
#include "factory/kaJigSawGamePieceReader.h"
#include "factory/kaJigSawGamePuzzleReader.h"
#include "factory/kaJigSawGameReader.h"
#include "factory/kaJigSawImageInfoReader.h"
#include "factory/kaLeaveDialogReader.h"
#include "factory/kaLevelReader.h"
#include "factory/kaListBoxReader.h"
#include "factory/kaMainMenuReader.h"
#include "factory/kaMapReader.h"
#include "factory/kaMatchThreeGameBoardReader.h"
#include "factory/kaMatchThreeGameReader.h"
#include "factory/kaMatchThreeGameItemTypeReader.h"
#include "factory/kaMissionDialogReader.h"
#include "factory/kaPauseButtonReader.h"
#include "factory/kaPlayerOnListReader.h"
#include "factory/kaPlayerProfileReader.h"
#include "factory/kaPdaReader.h"
#include "factory/kaRadioButtonReader.h"
#include "factory/kaSceneButtonReader.h"
#include "factory/kaScoreReader.h"
#include "factory/kaSliderReader.h"
#include "factory/kaUnderlayOverlayReader.h"
// Word jumble
#include "factory/kaWordJumbleGamePhraseReader.h"
#include "factory/kaWordJumbleGameReader.h"
#include "factory/kaWordJumbleGameTilesReader.h"
#include "factory/kaWordSearchGameReader.h"
#include "factory/kaWordSearchGameTilesReader.h"
#include "minigames/jigsaw/kaFinalJigSawGame.h"
#include "minigames/jigsaw/kaJigSawGame.h"
#include "minigames/jigsaw/kaJigSawGamePiece.h"
#include "minigames/jigsaw/kaJigSawGamePuzzle.h"
#include "minigames/jigsaw/kaJigSawImageInfo.h"
#include "factory/kaWinContainerReader.h"
#include "minigames/matchthree/kaMatchThreeGame.h"
#include "minigames/matchthree/kaMatchThreeGameBoard.h"
#include "minigames/matchthree/kaMatchThreeGameItem.h"
#include "minigames/matchthree/kaMatchThreeGameItemType.h"
#include "minigames/matchthree/kaMatchThreeGameTile.h"
// Word jumble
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
#include "tree/xuiContainer.h"
#include "widgets/kaAllButton.h"
#include "widgets/kaClock.h"
#include "widgets/kaDialogImage.h"
#include "widgets/kaEditBox.h"
#include "widgets/kaFloatingPoints.h"
#include "widgets/kaHScoreRow.h"
#include "widgets/kaHScoreTable.h"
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

template <class T>
std::unique_ptr<xuiNode> make() {
    return std::make_unique<T>();
}

std::unique_ptr<xuiNode> makeMatchThreeItem() {
    return std::make_unique<kaMatchThreeGameItem>(nullptr, nullptr, nullptr);
}

struct Creation {
    const wchar_t* name;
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
    // The level's end.
    {L"wincontainer", make<kaWinContainer>},
    {L"cluesfoundcontainer", make<kaCluesFoundContainer>},
    // The level catalogue and the map.
    {L"level", make<kaLevel>},
    {L"levels", make<kaLevels>},
    {L"map", make<kaMap>},
};

// none: the kind stops the dispatch unread; passOne: its reader runs in pass 1
// only; every: its reader gets each pass and picks its own.
enum class Passes { none, passOne, every };

using Reader = void (*)(xuiNode& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass);

template <class T, void (*Read)(T&, const xmlAttributeList&, xuiXMLNodeCache&, int)>
void reader(xuiNode& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    if (T* typed = dynamic_cast<T*>(&node)) Read(*typed, attributes, cache, pass);
}

struct Dispatch {
    int kind;
    Passes passes;
    Reader read;  // null for the classes still to come: no node answers their kind yet
};

// Every game class answers its own kind and its engine bases' kinds only, so
// each game node matches one row; the plain container (5) comes last. The
// silhouette game's kinds (121-123) are deliberately absent: those elements
// get the engine's attributes only.
constexpr Passes kNone = Passes::none;
constexpr Passes kOne = Passes::passOne;
constexpr Passes kEvery = Passes::every;
const Dispatch kDispatch[] = {
    {kKindAllButton, kOne, reader<kaAllButton, readAllButton>},
    {kKindClock, kOne, reader<kaClock, readClock>},
    {kKindDialogImage, kOne, reader<kaDialogImage, readDialogImage>},
    {kKindEditBox, kOne, reader<kaEditBox, readEditBox>},
    {kKindEyeSpyAnimation, kNone, nullptr},
    {kKindEyeSpyArea, kOne, reader<kaEyeSpyArea, readEyeSpyArea>},
    {kKindEyeSpyImage, kNone, nullptr},
    {kKindEyeSpySet, kEvery, reader<kaEyeSpySet, readEyeSpySet>},
    {kKindInteractiveSet, kEvery, nullptr},
    {kKindEyeSpyObjects, kNone, nullptr},
    {kKindItemList, kNone, nullptr},
    {kKindFinalJigSawGame, kEvery, reader<kaFinalJigSawGame, readFinalJigSawGame>},
    {146, kOne, nullptr},  // finalpuzzle
    {kKindFinalPuzzleObject, kEvery, nullptr},
    {148, kOne, nullptr},  // finalpuzzlescrollitembox
    {149, kOne, nullptr},  // finalsilhouettepuzzle
    {kKindFinalSilhouetteObject, kEvery, nullptr},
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
    {kKindInteractiveStartItem, kEvery, nullptr},
    {168, kNone, nullptr},  // interactiveend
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
    {111, kEvery, nullptr},  // rohint
    {114, kEvery, nullptr},  // spotdiffgame
    {113, kNone, nullptr},   // spotdiffobjects
    {112, kEvery, nullptr},  // spotdiffobject
    {115, kEvery, nullptr},  // tilegame
    {117, kEvery, nullptr},  // tilegameobjects
    {116, kOne, nullptr},    // tilegameobject: its home index from the id
    {118, kEvery, nullptr},  // tilerotgame
    {120, kEvery, nullptr},  // tilerotgameobjects
    {119, kOne, nullptr},    // tilerotgameobject: its home index from the id
    {kKindWordSearchGame, kEvery, reader<kaWordSearchGame, readWordSearchGame>},
    {kKindWordSearchTiles, kEvery, reader<kaWordSearchGameTiles, readWordSearchGameTiles>},
    {kKindWordSearchTile, kNone, nullptr},
    {kKindWordJumbleGame, kOne, reader<kaWordJumbleGame, readWordJumbleGame>},
    {kKindWordJumbleTiles, kOne, reader<kaWordJumbleGameTiles, readWordJumbleGameTiles>},
    {kKindWordJumbleTile, kNone, nullptr},
    {kKindWordJumblePhrase, kOne, reader<kaWordJumbleGamePhrase, readWordJumbleGamePhrase>},
    {131, kEvery, nullptr},  // matchonegame
    {134, kEvery, nullptr},  // matchonegameboard
    {132, kNone, nullptr},   // matchonegametile
    {133, kEvery, nullptr},  // matchonegameitem
    {135, kEvery, nullptr},  // matchtwogame
    {137, kEvery, nullptr},  // matchtwogameboard
    {136, kEvery, nullptr},  // matchtwogametile
    {kKindMatchThreeGame, kOne, reader<kaMatchThreeGame, readMatchThreeGame>},
    {kKindMatchThreeBoard, kEvery, reader<kaMatchThreeGameBoard, readMatchThreeGameBoard>},
    {kKindMatchThreeTile, kNone, nullptr},
    {kKindMatchThreeItem, kNone, nullptr},
    {kKindMatchThreeItemType, kEvery, reader<kaMatchThreeGameItemType, readMatchThreeGameItemType>},
    {145, kEvery, nullptr},  // placegame
    {144, kNone, nullptr},   // placegameobjects
    {143, kEvery, nullptr},  // placegameobject
    {kKindWinContainer, kOne, reader<kaWinContainer, readWinContainer>},
    {kKindCluesFoundContainer, kOne, reader<kaCluesFoundContainer, readCluesFoundContainer>},
    {kNodeContainer, kEvery, nullptr},  // plain containers: readOverlayContainer
};

}  // namespace

std::unique_ptr<xuiNode> kaXMLExtension::createNode(const std::wstring& localName) {
    for (const Creation& creation : kCreations) {
        if (localName == creation.name) return creation.create();
    }
    return nullptr;
}

int kaXMLExtension::getTypeId(const std::wstring&, const std::wstring& localName) {
    return localName == L"imagefader" ? kKindImageFader : 0;
}

void kaXMLExtension::initNode(xuiNode*, xuiNode* node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                              int pass) {
    // Every pass 0 of a load comes before its pass 1: a button of an earlier
    // document (perhaps deleted by now) is no longer the one read last.
    if (pass == 0) lastPauseButton_ = nullptr;
    for (const Dispatch& entry : kDispatch) {
        if (!node->isKindOf(entry.kind)) continue;
        if (entry.passes == Passes::none || (entry.passes == Passes::passOne && pass != 1)) return;
        if (entry.read) {
            entry.read(*node, attributes, cache, pass);
            if (entry.kind == kKindPauseButton && pass == 1) rememberPauseButton(dynamic_cast<kaPauseButton*>(node));
        } else if (entry.kind == kNodeContainer) {
            if (auto* container = dynamic_cast<xuiContainer*>(node)) readOverlayContainer(*container, attributes, pass);
        }
        return;
    }
}

void kaXMLExtension::readOverlayContainer(xuiContainer& node, const xmlAttributeList& attributes, int pass) {
    if (pass != 1 || lastPauseButton_ == nullptr) return;
    const std::wstring id = attributes.get(L"id");
    if (id != L"pauseoverlay" && id != L"eyespypauseoverlay") return;
    lastPauseButton_->setOverlay(&node);
}

void registerGameVocabulary(xuiXMLParser& parser) {
    registerEngineVocabulary(parser);
    parser.registerExtension(std::make_unique<kaXMLExtension>());
}

}  // namespace lum
