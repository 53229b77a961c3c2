// The main document and its binding, the splash document, and the node
// searches the level loaders use.
#include <iterator>

#include "application/kaApplication.h"
#include "application/kaNodeKinds.h"
#include "application/kaScore.h"
#include "application/kaWinContainer.h"
#include "audio/xuiMusicPlayer.h"
#include "base/Exception.h"
#include "controls/xuiCursor.h"
#include "controls/xuiImage.h"
#include "factory/kaXMLExtension.h"
#include "minigames/place/kaPlaceGame.h"
#include "minigames/silhouette/kaSilhouetteGame.h"
#include "minigames/spotdiff/kaSpotDiffGame.h"
#include "minigames/matchthree/kaMatchThreeGame.h"
#include "minigames/matchthree/kaMatchThreeGameBoard.h"
#include "render/xuiFont.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"
#include "widgets/kaAllButton.h"
#include "widgets/kaClock.h"
#include "widgets/kaEditBox.h"
#include "widgets/kaHScoreTable.h"
#include "widgets/kaHint.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaListBox.h"
#include "widgets/kaMainMenu.h"
#include "widgets/kaMap.h"
#include "widgets/kaMissionDialog.h"
#include "widgets/kaPda.h"
#include "widgets/kaPauseButton.h"
#include "widgets/kaSceneButton.h"
#include "widgets/kaUnpauseHotSpot.h"
#include "xml/xuiXMLParser.h"

namespace lum {
namespace {

// The dialogs in binding order; false: its overlay keeps its place.
struct DialogEntry {
    // Serves both as the node id to search for and as the name getDialog matches.
    const wchar_t* id;
    bool centred;
};

// bindDialogs walks this table, so a dialog missing here is unknown to getDialog even if the
// document holds it.
constexpr DialogEntry kDialogs[] = {
    {L"mainOverlayDlg1", true},
    {L"mainOverlayDlg2", true},
    {L"mainOverlayDlg3", true},
    {L"mainOverlayDlg4", true},
    {L"helpDlg1", true},
    {L"helpDlg2", true},
    {L"helpDlg4", true},
    {L"helpDlg5", true},
    {L"helpDlg6", true},
    {L"helpDlg6a", true},
    {L"helpDlg7", true},
    {L"helpDlg8", true},
    {L"helpDlg9", true},
    {L"helpDlg10", true},
    {L"helpDlg10a", true},
    {L"helpDlg11", true},
    {L"helpDlg13", true},
    {L"helpDlg14", true},
    {L"helpDlg15", true},
    {L"helpDlg16", true},
    {L"helpDlg17", true},
    {L"howToPlayGameDlg", true},
    {L"continueMissionDlg", true},
    {L"beginLevelDlg", true},
    {L"howToPlayISpyDlg", true},
    {L"howToPlayTileGameDlg", true},
    {L"howToPlayTileRotGameDlg", true},
    {L"howToPlaySTDGameDlg", true},
    {L"howToPlayPlaceGameDlg", true},
    {L"howToPlayFinalSTDGameDlg", true},
    {L"howToPlayJigSawDlg", true},
    {L"howToPlayMatchOneGameDlg", true},
    {L"howToPlayMatchTwoGameDlg", true},
    {L"howToPlayWordSearchGameDlg", true},
    {L"howToPlayFinalPuzzleDlg1", true},
    {L"howToPlayFinalPuzzleDlg2", true},
    {L"howToPlayFinalPuzzleDlg3", true},
    {L"mainOptionsDlg", true},
    {L"inGameOptionsDlg", true},
    {L"newPlayerDlg", true},
    {L"selectPlayerDlg", false},
    {L"deleteDlg", true},
    {L"spotDiffGameDoneDlg", true},
    {L"tileGameWonDlg", true},
    {L"leaveGameDlg", true},
    {L"firstTimeRestartGameDlg", true},
    {L"restartGameDlg", true},
    {L"restartUnlimitedDlg", true},
    {L"restartUnlimitedBonusGameDlg", true},
    {L"eyeSpyHintDlg", true},
    {L"allObjectsPickedDlg", true},
    {L"allObjectsPickedUnlimitedDlg", true},
    {L"allObjectsFoundUnlimitedDlg", true},
    {L"findHiddenLocksDlg", true},
    {L"unlockedBonusGameDlg", true},
    {L"lockFoundDlg", true},
    {L"nextBonusGameLevelDlg", true},
    {L"allLocksFoundDlg", true},
    {L"iSpyCompleteDlg", true},
    {L"randomClickingDlg", true},
    {L"gameLostDlg", true},
    {L"finalPuzzleLostDlg", true},
    {L"timeWarningDlg", true},
    {L"menuDialog", true},
    {L"nextLocationDlg", false},
    {L"perfectSearchBonusDlg", true},
    {L"finalJigSawGameCompleteDlg", true},
    {L"finalPuzzleCompleteStage1Dlg", true},
    {L"finalPuzzleCompleteStage2Dlg", true},
    {L"finalPuzzleCompleteStage3Dlg", true},
    {L"finalPuzzleTryAgainDlg", true},
    {L"finalPuzzleOutOfTimeTryAgainDlg", true},
    {L"finalPuzzleCorrectDlg", true},
    {L"rankUpDlg", true},
    {L"finishUnlimitedDlg", true},
    {L"finishBonusGameDlg", true},
    {L"levelSummaryDlg", true},
    {L"clueFoundDlg", false},
    {L"highScoreDlg", false},
    {L"startMissionDlg", false},
    {L"endMissionDlg", false},
};

// Two checks in one: the search goes by kind number and the cast by class. A node of the right
// kind but another class gives null, just like a missing one, so callers test a single pointer.
template <class T>
T* firstOf(int kind, xuiNode* root) {
    return dynamic_cast<T*>(kaApplication::findFirstByType(kind, root));
}

// As firstOf, but for nodes that need their id to be told apart from others of the same kind.
template <class T>
T* byId(const wchar_t* id, int kind, xuiNode* root) {
    return dynamic_cast<T*>(findNode(id, kind, root));
}

xuiNode* detach(xuiNode* node) {
    // The caller owns it from now on.
    return detachNode(node).release();
}

}  // namespace

// Returns null for an empty name or an IOException, so a caller can treat a missing document as an
// ordinary result. Other exceptions pass through. Without a string table from the caller, the
// application's own is used.
std::unique_ptr<xuiDocument> kaApplication::loadDocument(const std::wstring& name, const xmlStringTable* strings) {
    if (name.empty()) return nullptr;
    xuiXMLParser parser;
    // The game's node types and the strings have to be known to the parser before load, which
    // builds the nodes as it reads.
    registerGameVocabulary(parser);
    parser.setStringTable(strings != nullptr ? strings : &strings_);
    // A document, or a picture it names, that isn't there is a document that
    // didn't load, like one that doesn't parse.
    try {
        return parser.load(name);
    } catch (const IOException&) {
        return nullptr;
    }
}

// --- The splash document ---

void kaApplication::loadSplashScreens() {
    // A second load replaces the first whole, title animation included.
    releaseSplashScreens();
    splashDocument_ = loadDocument(L"splashscreens.xui");
    // The splash document is required, so its absence is thrown, whereas bindMainDocument just
    // goes on without a main document.
    if (!splashDocument_) throw ArgumentNullException("missing or bad splash screens file!");
    xuiDocument* splash = splashDocument_.get();
    // A picture the document lacks becomes null and is not an error; the steps below and
    // centreSplashPicture test for it.
    auto image = [splash](const wchar_t* id) { return byId<xuiImage>(id, kNodeImage, splash); };
    distributorSplash_ = image(L"distributor");
    publisherSplash_ = image(L"publisher");
    velmoraSplash_ = image(L"velmorasplash");
    titleBack_ = image(L"titleback");
    title_ = byId<xuiContainer>(L"title", kNodeContainer, splash);
    titleAnimation_ = image(L"titleanim");
    // The title animation stands still on the root document until the title
    // shows. It leaves the title for good, so the title's fades never hold it.
    if (titleAnimation_ != nullptr) {
        // Without the update flag it does not advance while it waits on the root document.
        titleAnimation_->setFlagBits(kNodeUpdate, false);
        moveNode(titleAnimation_, &root_);
    }
    // Just these two are centred here. The other splash nodes keep the position the document gave
    // them.
    centreSplashPicture(distributorSplash_);
    centreSplashPicture(publisherSplash_);
}

// Does nothing when no splash document is loaded, so the first load can call it too. What may
// still point into the document is let go first, then the document is destroyed, then the plain
// pointers are cleared.
void kaApplication::releaseSplashScreens() {
    if (!splashDocument_) return;
    // An effect holding a splash node would go on using it after the reset below, so it is dropped
    // before the nodes go.
    if (runningEffectHoldsNodeOf(splashDocument_.get())) abandonRunningEffect();
    // It belongs to the splash document, whose resources it draws.
    if (titleAnimation_ != nullptr && titleAnimation_->getParent() == &root_) root_.removeChild(titleAnimation_);
    splashDocument_.reset();
    distributorSplash_ = publisherSplash_ = velmoraSplash_ = titleBack_ = titleAnimation_ = nullptr;
    title_ = nullptr;
}

// Needs a loaded surface for the size. A picture 600 wide in a window 800 wide starts at x 100;
// one wider than the window gets a negative start and is cut equally at both sides.
void kaApplication::centreSplashPicture(xuiImage* image) const {
    if (image == nullptr || image->getTexture() == nullptr || image->getTexture()->getSurface() == nullptr) return;
    const xuiTexture* texture = image->getTexture();
    image->setPositionXY((windowWidth - texture->getWidth()) / 2, (windowHeight - texture->getHeight()) / 2);
}

void kaApplication::centerOnScreen(xuiControl* control) const {
    if (control == nullptr) return;
    const Rect r = control->getRect(false);
    // The size is kept and the position alone changes. Each half is rounded down separately: a
    // control 301 wide in a window 800 wide starts at 400 - 150 = 250, one pixel right of what
    // centreSplashPicture would compute.
    control->setRect(windowWidth / 2 - r.w / 2, windowHeight / 2 - r.h / 2, r.w, r.h, true);
}

// --- The main document ---

void kaApplication::loadMainDocument() {
    // The conditional yields a copy of the name, and that matters: bindMainDocument takes a
    // reference, and unbindMainDocument clears mainDocumentName_ before the name is used to load.
    bindMainDocument(mainDocumentName_.empty() ? std::wstring(L"envs.mse") : mainDocumentName_);
}

// The old document is gone before the new one is read. If loading fails there is no main document
// and the stored name is empty, so the next loadMainDocument falls back to the default. Do not
// pass mainDocumentName_ itself, as unbinding empties it.
void kaApplication::bindMainDocument(const std::wstring& name) {
    unbindMainDocument();
    std::unique_ptr<xuiDocument> document = loadDocument(name);
    if (document) {
        setMainDocument(std::move(document));
        // Stored after setMainDocument, which may itself unbind a document and clear the name.
        mainDocumentName_ = name;
        loadHighScores();
        loadPlayers();
    }
    root_.invalidateAll();
}

// Takes ownership and hands it to the root document; mainDocument_ is just a pointer to the child.
// A null document unbinds the current one and leaves none.
void kaApplication::setMainDocument(std::unique_ptr<xuiDocument> document) {
    if (mainDocument_ != nullptr) unbindMainDocument();
    if (!document) return;
    // Drawn first: beneath the title animation and whatever comes later.
    mainDocument_ = root_.addChild(std::move(document));
    // The new child was added at the end; the swap brings it to index 0 and sends the former first
    // child to the end. With just the title animation there, animation and document become
    // document and animation.
    root_.swapChildren(0, root_.getChildCount() - 1);
    // The order counts: bindHandOvers uses the pause button, the unpause hot spot and the hint
    // button found in this first step.
    bindFirstOfKinds();
    bindDialogs();
    bindHandOvers();
    root_.invalidateAll();
}

// Classes still to be built are kept as nodes; each hands itself the
// application pointer here once it exists.
void kaApplication::bindFirstOfKinds() {
    // The pointers gathered here do not own their nodes, apart from the cursor. A kind the
    // document lacks leaves a null, so users must test before use. A pointer added here also needs
    // its line in clearBoundReferences.
    xuiDocument* main = mainDocument_;
    minimize_ = byId<xuiImage>(L"minimize", kNodeImage, main);
    // Set once, at binding: the picture shows if the game is full screen at this moment.
    if (minimize_ != nullptr) minimize_->setFlagBits(kNodeRender, isFullScreenOpen());
    musicPlayer_ = firstOf<xuiMusicPlayer>(kNodeMusicPlayer, main);
    // Out of the tree: the hardware cursor is all the player sees of it.
    if (auto* cursor = firstOf<xuiCursor>(kNodeCursor, main)) cursor_ = takeFromParent(cursor);
    mainMenu_ = firstOf<kaMainMenu>(kKindMainMenu, main);
    if (mainMenu_ != nullptr) {
        // The images are bound before the logo is asked for; keep the two calls in this order.
        mainMenu_->bindImages();
        distributorLogo_ = mainMenu_->getDistributorLogo();
    }
    map_ = firstOf<kaMap>(kKindMap, main);
    if (map_ != nullptr) map_->setHost(this);
    eyeSpyArea_ = firstOf<kaEyeSpyArea>(kKindEyeSpyArea, main);
    if (eyeSpyArea_ != nullptr) {
        eyeSpyArea_->bindAnimations();
        eyeSpyArea_->setHost(this);
    }
    // Kept as a plain node and cast to its class at the point of use, as bindHandOvers does.
    pauseButton_ = findFirstByType(kKindPauseButton, main);
    unpauseHotSpot_ = findFirstByType(kKindUnpauseHotSpot, main);
    eyeSpyObjects_ = findFirstByType(kKindEyeSpyObjects, main);
    eyeSpyPlaylist_ = firstOf<kaEyeSpyPlaylist>(kKindItemList, main);
    spotDiffObjects_ = findFirstByType(kKindSpotDiffObjects, main);
    spotDiffGame_ = findFirstByType(kKindSpotDiffGame, main);
    tileGameObjects_ = findFirstByType(kKindTileGameObjects, main);
    tileGame_ = findFirstByType(kKindTileGame, main);
    tileRotGameObjects_ = findFirstByType(kKindTileRotGameObjects, main);
    tileRotGame_ = findFirstByType(kKindTileRotGame, main);
    wordSearchTiles_ = findFirstByType(kKindWordSearchTiles, main);
    wordSearchGame_ = findFirstByType(kKindWordSearchGame, main);
    wordJumbleTiles_ = findFirstByType(kKindWordJumbleTiles, main);
    wordJumbleGame_ = findFirstByType(kKindWordJumbleGame, main);
    matchOneBoard_ = findFirstByType(kKindMatchOneBoard, main);
    matchOneGame_ = findFirstByType(kKindMatchOneGame, main);
    matchTwoBoard_ = findFirstByType(kKindMatchTwoBoard, main);
    matchTwoGame_ = findFirstByType(kKindMatchTwoGame, main);
    bindBoardGames();
    matchThreeBoard_ = firstOf<kaMatchThreeGameBoard>(kKindMatchThreeBoard, main);
    matchThreeGame_ = findFirstByType(kKindMatchThreeGame, main);
    if (kaMatchThreeGame* game = getMatchThreeGame()) game->setHost(this);
    placeObjects_ = findFirstByType(kKindPlaceObjects, main);
    placeGame_ = findFirstByType(kKindPlaceGame, main);
    silhouetteObjects_ = findFirstByType(kKindSilhouetteObjects, main);
    silhouetteGame_ = findFirstByType(kKindSilhouetteGame, main);
    // Picture games.
    if (kaPlaceGame* game = getPlaceGame()) {
        game->setHost(this);
        game->bindAnimations();
    }
    if (kaSilhouetteGame* game = getSilhouetteGame()) {
        game->setHost(this);
        game->bindAnimations();
    }
    if (kaSpotDiffGame* game = getSpotDiffGame()) {
        game->setHost(this);
        game->bindAnimations();
    }
    // Both jigsaw puzzles have the same kind, so a search by kind could return either; the id
    // tells them apart.
    jigSawPuzzle_ = findNode(L"jswgamepuzzle", kKindJigSawPuzzle, main);
    jigSawGame_ = findFirstByType(kKindJigSawGame, main);
    finalJigSawPuzzle_ = findNode(L"finaljswgamepuzzle", kKindJigSawPuzzle, main);
    finalJigSawGame_ = findFirstByType(kKindFinalJigSawGame, main);
    finalSilhouettePuzzle_ = findFirstByType(kKindFinalSilhouettePuzzle, main);
    finalPuzzle_ = findFirstByType(kKindFinalPuzzle, main);
    // The scene area is given the hint button once the button's class exists.
    hintButton_ = findNode(L"hintbutton", kKindHintButton, main);
    if (auto* clock = firstOf<kaClock>(kKindClock, main)) clock->setHost(this);
    // The list box and edit box are kept as plain nodes too. If the cast fails the node stays
    // bound but is given no host.
    listBox_ = findFirstByType(kKindListBox, main);
    if (auto* list = dynamic_cast<kaListBox*>(listBox_)) list->setHost(this);
    editBox_ = findFirstByType(kKindEditBox, main);
    if (auto* edit = dynamic_cast<kaEditBox*>(editBox_)) edit->setHost(this);
    // The quit button (kind 181) takes the application once its class exists.
}

void kaApplication::bindDialogs() {
    // Room for the whole table, though fewer entries are stored when the document lacks some
    // dialogs. The list starts empty because unbinding clears it.
    dialogs_.reserve(std::size(kDialogs));
    for (const DialogEntry& entry : kDialogs) {
        auto* dialog = byId<kaLeaveDialog>(entry.id, kKindLeaveDialog, mainDocument_);
        if (dialog == nullptr) continue;  // getDialog answers null for it
        // Stored in table order, the order in which getDialog searches.
        dialogs_.emplace_back(entry.id, dialog);
        // An overlay that is no control has no place to move.
        if (entry.centred) centerOnScreen(dynamic_cast<xuiControl*>(dialog->getOverlay()));
    }
}

void kaApplication::bindHandOvers() {
    xuiDocument* main = mainDocument_;
    // These are mission dialogs, a different kind from the leave dialogs startMissionDlg and
    // endMissionDlg in the table; the ids differ just in their capitals.
    for (const wchar_t* id : {L"startmissiondlg", L"endmissiondlg"}) {
        if (auto* dialog = byId<kaMissionDialog>(id, kKindMissionDialog, main)) dialog->setHost(this);
    }
    // The navigation buttons and the scene buttons, every one of them.
    for (xuiNode* node : findAllByType(kKindAllButton, main)) {
        if (auto* button = dynamic_cast<kaAllButton*>(node)) button->setHost(this);
    }
    for (xuiNode* node : findAllByType(kKindSceneButton, main)) {
        if (auto* button = dynamic_cast<kaSceneButton*>(node)) button->setHost(this);
    }
    // The node may be null or of another class; the cast gives null in both cases and the host is
    // not set.
    if (auto* button = dynamic_cast<kaPauseButton*>(pauseButton_)) button->setHost(this);
    if (auto* hotSpot = dynamic_cast<kaUnpauseHotSpot*>(unpauseHotSpot_)) hotSpot->setHost(this);
    if (auto* hint = dynamic_cast<kaHint*>(hintButton_)) hint->setHost(this);
    pda_ = firstOf<kaPda>(kKindPda, main);
    if (pda_ != nullptr) {
        pda_->setHost(this);
        // The option is copied to the panel at binding, so the panel starts with the setting in
        // force now.
        pda_->setRelaxedMode(options_.isRelaxedMode());
        // The score belongs to the panel, so without a panel it stays null.
        score_ = pda_->getScore();
        if (score_ != nullptr) score_->setHost(this);
    }
    winContainers_[0] = findNode(L"wincontainer", kKindWinContainer, main);
    winContainers_[1] = findNode(L"wincontainer2", kKindWinContainer, main);
    for (int i = 0; i < 2; ++i) {
        if (kaWinContainer* win = getWinContainer(i)) {
            // The panel has to be looked up before this loop. Both the panel and the profile may
            // be null here, and they are passed on as they are.
            win->setPanel(pda_);
            win->setProfile(profile_);
        }
    }
    missionSummary_ = byId<xuiContainer>(L"missionsummary", kNodeContainer, main);
    highScoreTable_ = firstOf<kaHScoreTable>(kKindHighScoreTable, main);
    versionFont_ = byId<xuiFont>(L"fnt_debug", kNodeFont, main);
    bindJigSawGames();
    bindTileGames();
    bindWordSearchGame();
    bindWordJumbleGame();
}

// What borrows nodes from the document lets go first, while those nodes still exist; then the
// document leaves the tree, and the bound pointers are cleared last. Unloading after the removal
// would reach into nodes already gone.
void kaApplication::unbindMainDocument() {
    // The placeholders the level contents hold belong to its pages.
    unloadAllMiniGames();
    // The scene's nodes stand in the main document's page.
    unloadEyeSpyLevel();
    // The profile may be a child of the map, which goes with the document.
    detachProfile();
    // There may be no document yet, as on the first load; the unloading above and the clearing
    // below run all the same.
    if (mainDocument_ != nullptr) {
        // A fade or dialog effect may hold one of its nodes.
        if (runningEffectHoldsNodeOf(mainDocument_)) abandonRunningEffect();
        root_.removeChild(mainDocument_);
    }
    clearBoundReferences();
    // The cursor was taken out of the tree at binding, so removing the document does not free it;
    // it is released here.
    cursor_.reset();
    mainDocumentName_.clear();
    root_.invalidateAll();
}

// Forgets the pointers without deleting a node, since the document owned them. A pointer left out
// here would dangle after the next unbinding.
void kaApplication::clearBoundReferences() {
    mainDocument_ = nullptr;
    minimize_ = nullptr;
    musicPlayer_ = nullptr;
    mainMenu_ = nullptr;
    distributorLogo_ = nullptr;
    map_ = nullptr;
    eyeSpyArea_ = nullptr;
    pauseButton_ = unpauseHotSpot_ = nullptr;
    eyeSpyObjects_ = nullptr;
    eyeSpyPlaylist_ = nullptr;
    spotDiffObjects_ = spotDiffGame_ = nullptr;
    tileGameObjects_ = tileGame_ = nullptr;
    tileRotGameObjects_ = tileRotGame_ = nullptr;
    wordSearchTiles_ = wordSearchGame_ = nullptr;
    wordJumbleTiles_ = wordJumbleGame_ = nullptr;
    matchOneBoard_ = matchOneGame_ = nullptr;
    matchTwoBoard_ = matchTwoGame_ = nullptr;
    matchThreeBoard_ = nullptr;
    matchThreeGame_ = nullptr;
    placeObjects_ = placeGame_ = nullptr;
    silhouetteObjects_ = silhouetteGame_ = nullptr;
    jigSawPuzzle_ = jigSawGame_ = nullptr;
    finalJigSawPuzzle_ = finalJigSawGame_ = nullptr;
    finalSilhouettePuzzle_ = finalPuzzle_ = nullptr;
    hintButton_ = listBox_ = editBox_ = nullptr;
    // These entries hold plain pointers to dialogs of the document, so the list is emptied with
    // it, and getDialog answers null until the next binding.
    dialogs_.clear();
    pda_ = nullptr;
    score_ = nullptr;
    winContainers_[0] = winContainers_[1] = nullptr;
    missionSummary_ = nullptr;
    highScoreTable_ = nullptr;
    versionFont_ = nullptr;
    // Reset along with the panel pointer, so that a flag set for one document's panel is not
    // carried over to the next.
    pdaFormatsStored_ = false;
}

// --- Node searches ---

std::vector<xuiNode*> kaApplication::findAllByType(int kind, xuiNode* root) {
    // A null root gives an empty list, so callers can loop over the result without a test.
    return root == nullptr ? std::vector<xuiNode*>() : xuiNodeSearchTraversal().findAll(root, kind);
}

xuiNode* kaApplication::findFirstByType(int kind, xuiNode* root) {
    // Null stands for both a missing root and no match.
    return root == nullptr ? nullptr : xuiNodeSearchTraversal().findFirst(root, kind);
}

// Returns a bare pointer that nothing owns any longer; the caller must delete it or put it into
// another tree.
xuiNode* kaApplication::detachFirstOfType(xuiNode* root, int kind) { return detach(findFirstByType(kind, root)); }

// Goes by id, because the final jigsaw puzzle has the same kind. Ownership passes to the caller as
// in detachFirstOfType.
xuiNode* kaApplication::detachJigSawPuzzle(xuiNode* root) {
    return detach(findNode(L"jswgamepuzzle", kKindJigSawPuzzle, root));
}

// A linear search with exact, case-sensitive comparison. Null means the id is not in the table or
// the document had no such dialog; showDialog and hideDialog accept that null.
kaLeaveDialog* kaApplication::getDialog(const std::wstring& id) const {
    for (const auto& [name, dialog] : dialogs_) {
        if (name == id) return dialog;
    }
    return nullptr;
}

// --- What the bound nodes call back. What belongs to a part of the game
// still to be built does nothing yet; each names its part. ---

void kaApplication::resetHintRecharge() {
    // The cast of a null pointer is null, so this is harmless before a document is bound.
    if (auto* hint = dynamic_cast<kaHint*>(hintButton_)) hint->resetRechargeTime();
}

bool kaApplication::hasUnlimitedHints() { return options_.hasUnlimitedHints(); }

}  // namespace lum
