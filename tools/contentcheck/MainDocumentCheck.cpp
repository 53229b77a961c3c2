/*
 * Checks that the main document holds the nodes the game binds by kind or looks up by id, and that
 * they start in the state the game relies on. A run first walks the elements once to index the
 * first one of each kind; the page, pause overlay and empty-container rules then read that index,
 * while id lookups go through the id index handed to the constructor. The names the game expects
 * stand in constant tables that are compared with the document. Faults go to the shared report and
 * do not stop the run, and the music track names found are left in the shared content.
 */
#include "MainDocumentCheck.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "Vocabulary.h"

namespace contentcheck {

namespace {

constexpr int kImage = lum::kNodeImage;
constexpr int kLabel = lum::kNodeLabel;
constexpr int kFont = lum::kNodeFont;
// Leave dialogs share this one kind, so it is absent from the unique kinds and each dialog is told
// apart by its id.
constexpr int kLeaveDialog = 170;

// The binding takes the first node of each of these kinds in pre-order.
const std::set<int> kUniqueKinds = {
    // engine
    lum::kNodeCursor, lum::kNodeMusicPlayer,
    // front end
    174, 175, 178, 185, 102, 173, 104, 181, 153, 177, 188,
    // hidden-object scene
    106, 108, 109,
    // mini-games and finals
    113, 114, 117, 115, 120, 118, 130, 128, 126, 124, 134, 131, 137, 135, 142, 138, 144, 145, 123, 121, 156, 155, 149,
    146};

// An id together with the kind its node must answer. The kind is tested with answers(), so an
// element that answers several kinds satisfies an entry for any one of them.
struct Lookup {
    const char* id;
    int kind;
};

// Found by id (and kind) while binding or later.
const Lookup kLookups[] = {
    {"minimize", kImage},
    {"hintbutton", 111},
    {"wincontainer", 189},
    {"wincontainer2", 189},
    {"missionsummary", lum::kNodeContainer},
    {"fnt_debug", kFont},
    {"startmissiondlg", 176},
    {"endmissiondlg", 176},
    {"jswgamepuzzle", 159},
    {"finaljswgamepuzzle", 159},
    {"missionplayername", kLabel},
    {"endmissionplayername", kLabel},
};

// Every dialog the binding looks up, all leave dialogs.
const char* const kDialogs =
    "mainOverlayDlg1 mainOverlayDlg2 mainOverlayDlg3 mainOverlayDlg4 helpDlg1 helpDlg2 helpDlg4 helpDlg5 helpDlg6 "
    "helpDlg6a helpDlg7 helpDlg8 helpDlg9 helpDlg10 helpDlg10a helpDlg11 helpDlg13 helpDlg14 helpDlg15 helpDlg16 "
    "helpDlg17 howToPlayGameDlg continueMissionDlg beginLevelDlg howToPlayISpyDlg howToPlayTileGameDlg "
    "howToPlayTileRotGameDlg howToPlaySTDGameDlg howToPlayPlaceGameDlg howToPlayFinalSTDGameDlg howToPlayJigSawDlg "
    "howToPlayMatchOneGameDlg howToPlayMatchTwoGameDlg howToPlayWordSearchGameDlg howToPlayFinalPuzzleDlg1 "
    "howToPlayFinalPuzzleDlg2 howToPlayFinalPuzzleDlg3 mainOptionsDlg inGameOptionsDlg newPlayerDlg selectPlayerDlg "
    "deleteDlg spotDiffGameDoneDlg tileGameWonDlg leaveGameDlg firstTimeRestartGameDlg restartGameDlg "
    "restartUnlimitedDlg restartUnlimitedBonusGameDlg eyeSpyHintDlg allObjectsPickedDlg allObjectsPickedUnlimitedDlg "
    "allObjectsFoundUnlimitedDlg findHiddenLocksDlg unlockedBonusGameDlg lockFoundDlg nextBonusGameLevelDlg "
    "allLocksFoundDlg iSpyCompleteDlg randomClickingDlg gameLostDlg finalPuzzleLostDlg timeWarningDlg menuDialog "
    "nextLocationDlg perfectSearchBonusDlg finalJigSawGameCompleteDlg finalPuzzleCompleteStage1Dlg "
    "finalPuzzleCompleteStage2Dlg finalPuzzleCompleteStage3Dlg finalPuzzleTryAgainDlg finalPuzzleOutOfTimeTryAgainDlg "
    "finalPuzzleCorrectDlg rankUpDlg finishUnlimitedDlg finishBonusGameDlg levelSummaryDlg clueFoundDlg highScoreDlg "
    "startMissionDlg endMissionDlg";

// The dispatcher's commands 1 to 87, then the names of the instruction and help pages.
const char* const kCommands =
    "newPlayerOkBtn selectPlayerDeleteBtn selectPlayerOkBtn selectPlayerCancelBtn deletePlayerYesBtn selectPlayerBtn "
    "deletePlayerNoBtn newPlayerCancelBtn adventureBtn unlimitedBtn unlimitedBonusBtn viewHighScoresBtn "
    "firstTimeRestartGameOkBtn restartGameYesBtn restartGameNoBtn restartUnlimitedYesBtn restartUnlimitedNoBtn "
    "restartBonusGameYesBtn restartBonusGameNoBtn nextBonusGameYesBtn nextBonusGameNoBtn pdaMenuBtn optionsBtn "
    "optionsOkBtn optionsCancelBtn pdaMapBtn pdaShuffleBtn spotDiffGameDoneOkBtn gameLostOkBtn finalPuzzleLostOkBtn "
    "timeWarningOkBtn tileGameWonOkBtn nextLocationOkBtn jigSawGameWonOkBtn eyeSpyHintOkBtn findHiddenLocksOkBtn "
    "foundLockOkBtn unlockedBonusGameOkBtn allLocksFoundOkBtn randomClickingOkBtn allObjectsPickedOkBtn "
    "iSpyCompleteBtn allObjectsPickedUnlimitedOkBtn pdaSolveBtn placeObjectsFoundOkBtn leaveGameYesBtn leaveGameNoBtn "
    "menuMainMenuBtn menuOptionsBtn inGameOptionsOkBtn inGameOptionsCancelBtn menuIntructionsBtn menuNormalModeBtn "
    "menuPlaceModeBtn menuSpotDifferenceModeBtn menuResumeGameBtn howToPlayMapOkBtn howToPlayISpyOkBtn "
    "howToPlayTileGameOkBtn howToPlayTileRotGameOkBtn howToPlaySTDGameOkBtn howToPlayPogGameOkBtn "
    "howToPlayJigSawGameOkBtn howToPlayMatchOneGameOkBtn howToPlayMatchTwoGameOkBtn howToPlayWordSearchGameOkBtn "
    "howToPlayFinalPuzzle1OkBtn howToPlayFinalPuzzle2OkBtn howToPlayFinalPuzzle3OkBtn listBoxUpArrow listBoxDownArrow "
    "levelSummaryBtnOk clueFoundBtnOk endMissionMainMenuBtn beginLevelOkBtn highScoreCloseBtn highScoreArrowUpBtn "
    "highScoreArrowDownBtn finishUnlimitedMainMenuBtn finishBonusGameMainMenuBtn unlimitedMapArrowLeft "
    "unlimitedMapArrowRight finalPuzzleCompleteStage1Btn finalPuzzleCompleteStage2Btn match3Help2OkBtn "
    "finalSilhouettePuzzleArrowLeft finalSilhouettePuzzleArrowRight instructionsBtn1 nextInstructionsBtn1 "
    "nextInstructionsBtn2 nextInstructionsBtn3 prevInstructionsBtn1 prevInstructionsBtn2 prevInstructionsBtn3 "
    "mainOverlayDoneBtn1 mainOverlayDoneBtn2 mainOverlayDoneBtn3 mainOverlayDoneBtn4 helpDoneBtn1 helpDoneBtn2 "
    "helpDoneBtn4 helpDoneBtn5 helpDoneBtn6 helpDoneBtn6a helpDoneBtn7 helpDoneBtn8 helpDoneBtn9 helpDoneBtn10 "
    "helpDoneBtn10a helpDoneBtn11 helpDoneBtn13 helpDoneBtn14 helpDoneBtn15 helpDoneBtn16 helpDoneBtn17 nextHelpBtn1 "
    "nextHelpBtn2 nextHelpBtn4 nextHelpBtn6 nextHelpBtn6a prevHelpBtn2 prevHelpBtn4 prevHelpBtn6a prevHelpBtn11";

// The page controllers, in their order in the document, as the pages switch them.
const char* const kPages =
    "ka:map ka:eyespyarea ka:spotdiffgame ka:tilegame ka:tilerotgame ka:placegame ka:silhouettegame ka:jswgame "
    "ka:wordsearchgame ka:wordjumblegame ka:matchonegame ka:matchtwogame ka:matchthreegame ka:finaljswgame "
    "ka:finalpuzzle ka:finalsilhouettepuzzle ka:mainmenu";

// Containers the final puzzles fill with a level's content.
const char* const kEmptyContainers[] = {"finalpuzzlestages", "finalsilhouettepuzzlelevel"};

// The words of a text, as blanks separate them.
std::vector<std::string> words(const std::string& text) {
    // Extraction skips runs of blanks, so an empty or all-blank text gives no words and there are
    // no empty ones. The tables above rely on the blank that ends each string piece: the compiler
    // joins adjacent literals directly, and without that blank the last name of one piece and the
    // first of the next would become a single word.
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// The element that makes a node of the kind, for messages.
std::string kindElement(int kind) { return (kind > 100 ? "ka:" : "") + std::string(kindName(kind)); }

}  // namespace

const std::set<std::string>& gameTracks() {
    // Built at the first call and kept for the rest of the program, so the reference returned
    // stays valid for callers.
    static const std::set<std::string> tracks = {"mainmenu", "eyespy1", "eyespy2", "minigametheme", "bonusgame"};
    return tracks;
}

// Checks nothing yet: the index of first elements by kind is filled during run(), and lookups by
// kind find nothing before that.
MainDocumentCheck::MainDocumentCheck(Content& content, const std::string& name, const XmlDocument& document,
                                     const IdIndex& ids)
    : content_(content), name_(name), document_(document), ids_(ids) {}

void MainDocumentCheck::run() {
    // Has to come first, because it fills the index firstOfKind() reads. Run later, the page check
    // would report each page as missing, and the board and high-score rules would be skipped in
    // silence.
    checkUniqueKinds();
    checkLookups();
    checkDialogs();
    checkPages();
    checkPauseOverlay();
    checkCommands();
    checkNewPlayerDialog();
    checkStartEmpty();
    checkMusicTracks();
    checkMatchOnePage();
    // The file is needed only when the document has an element of kind 153; without one, its
    // absence is not reported.
    if (firstOfKind(153) && !content_.source.has("highscore.mse")) {
        problem("the game fills its high-score table from highscore.mse at the first start: missing (IOException)");
    }
}

// Callers pass an empty attribute when the fault lies with the element as a whole, such as a wrong
// element name or a missing child.
void MainDocumentCheck::problem(const Element& e, const std::string& attribute, const std::string& message) {
    content_.report.problem(name_, e, attribute, message);
}

// For faults with no element to point at, mostly something that is absent from the document.
void MainDocumentCheck::problem(const std::string& message) { content_.report.problem(name_, message); }

// Null when no element answers the kind. Callers decide whether that is a fault: a page must
// exist, the board may be absent.
const Element* MainDocumentCheck::firstOfKind(int kind) const {
    auto found = firstOfKind_.find(kind);
    return found == firstOfKind_.end() ? nullptr : found->second;
}

// Ignores the kind, so it also finds an element that has the right id but is the wrong element;
// the lookup messages use this to point at it. Taking front() requires that each id in the index
// has at least one element.
const Element* MainDocumentCheck::firstById(const std::string& id) const {
    auto found = ids_.find(id);
    return found == ids_.end() ? nullptr : found->second.front();
}

// Elements with the id but another kind are passed over. If a label and then an image both carry
// "minimize", asking for an image returns the second element, where firstById() returns the label.
const Element* MainDocumentCheck::byId(const std::string& id, int kind) const {
    auto found = ids_.find(id);
    if (found == ids_.end()) return nullptr;
    for (const Element* e : found->second) {
        if (answers(e->name, kind)) return e;
    }
    return nullptr;
}

// Unique kinds -----------------------------------------------------------------------------------

// Also indexes the first node of every kind, in the same pass.
void MainDocumentCheck::checkUniqueKinds() {
    for (const Element* e : document_.elements) {
        // An element can answer several kinds and is indexed under each, so one repeated element
        // may be reported once for each unique kind it repeats.
        for (int kind : answeredKinds(e->name)) {
            // emplace leaves an existing entry alone, which keeps the earliest element. When it
            // inserts nothing, the iterator points at that earlier entry, and the message takes
            // its name and line from there.
            auto [first, isFirst] = firstOfKind_.emplace(kind, e);
            if (isFirst || !kUniqueKinds.count(kind)) continue;
            problem(*e, "",
                    "the game binds only the first <" + kindElement(kind) + "> (<" + first->second->name +
                        "> at line " + std::to_string(first->second->line) + "): this one is never bound");
        }
    }
}

// Lookups ----------------------------------------------------------------------------------------

void MainDocumentCheck::checkLookups() {
    // Tells two faults apart. If the id exists on an element of another kind, the problem is
    // placed on that element; if the id is nowhere, the problem is reported for the document.
    auto lookUp = [&](const std::string& id, int kind) {
        if (byId(id, kind)) return;
        const Element* named = firstById(id);
        std::string wanted = "<" + kindElement(kind) + " id=\"" + id + "\">";
        if (named) {
            problem(*named, "id", "the code looks this id up as " + wanted);
        } else {
            problem("the code looks up " + wanted + ": missing");
        }
    };
    for (const Lookup& lookup : kLookups) lookUp(lookup.id, lookup.kind);
    for (const std::string& dialog : words(kDialogs)) lookUp(dialog, kLeaveDialog);
}

// Every leave dialog names its own frame and its overlay; what they name is
// checked with the references.
void MainDocumentCheck::checkDialogs() {
    // Goes by element name, so leave dialogs missing from the table of looked-up dialogs must have
    // a frame and an overlay too.
    for (const Element* e : document_.elements) {
        if (e->name != "ka:leavedialog") continue;
        if (e->get("frame").empty()) problem(*e, "frame", "a dialog needs its frame: open and close show and hide it");
        if (e->get("overlay").empty())
            problem(*e, "overlay", "a dialog needs its overlay: it is what the dialog shows");
    }
}

// Pages ------------------------------------------------------------------------------------------

void MainDocumentCheck::checkPages() {
    // A page without a flags attribute counts as visible, just like one whose flags include
    // "render". So "traverse" passes and "render traverse" is reported. The comparison is by whole
    // word, which is why the flags are split first.
    auto hidden = [&](const Element& page) {
        std::vector<std::string> flags = words(page.get("flags"));
        if (!page.has("flags") || std::find(flags.begin(), flags.end(), "render") != flags.end()) {
            problem(page, page.has("flags") ? "flags" : "",
                    "a page starts hidden (flags=\"traverse\"): only switching pages shows it, and a visible page "
                    "paints over the title");
        }
    };
    for (const std::string& name : words(kPages)) {
        // Each name in the page table must be one gameElement() knows, since the result is used
        // without a test.
        const GameElement* page = gameElement(name);
        // The last kind an element answers is taken as the page's own. The vocabulary has to keep
        // it last: with a kind shared by other elements in that place, the search could return an
        // unrelated earlier element.
        const Element* e = firstOfKind(page->answers.back());
        if (!e) {
            problem(std::string("the game switches to a <") + name + "> page: there is none");
        } else {
            hidden(*e);
        }
    }
    // Absence is already reported by the lookups, so only its flags are tested here.
    if (const Element* summary = byId("missionsummary", lum::kNodeContainer)) hidden(*summary);
}

// Pause overlay ----------------------------------------------------------------------------------

void MainDocumentCheck::checkPauseOverlay() {
    // Searched by id alone, so that an overlay written as another element gets the message about
    // its element name and not the one about a missing overlay.
    const Element* overlay = firstById("pauseoverlay");
    if (!overlay) {
        problem("the pause button's overlay <ka:container id=\"pauseoverlay\"> is missing");
        return;
    }
    if (overlay->name != "ka:container") {
        problem(*overlay, "",
                "the pause overlay is a <ka:container>: only the game's reader makes it the pause button's overlay");
        return;
    }
    const Element* button = firstOfKind(177);
    // A missing button and a late one get the same message. With the button at order 40 and the
    // overlay at 55 the rule holds; with the two swapped it is reported.
    if (!button || button->order > overlay->order) {
        problem(*overlay, "",
                "the pause overlay follows the pause button: the overlay joins the pause button read before it");
    }
}

// Commands ---------------------------------------------------------------------------------------

void MainDocumentCheck::checkCommands() {
    // The list is kept beside the set so that missing commands are reported in table order, while
    // the set answers whether a name is known.
    std::vector<std::string> commands = words(kCommands);
    std::set<std::string> known(commands.begin(), commands.end());
    std::set<std::string> given;
    for (const Element* e : document_.elements) {
        if (e->name != "ka:allbutton" || !e->has("value") || e->get("value").empty()) continue;
        std::string value = e->get("value");
        // A misspelt name usually shows up twice. "optionsOKBtn" is reported here as unknown, and
        // "optionsOkBtn" is reported below as never given unless another button carries it.
        if (!known.count(value)) {
            problem(*e, "value", "no command has this name (names are exact, case included): the button does nothing");
        }
        // Unknown names go in as well; this does no harm, as the loop below asks only for names
        // from the table.
        given.insert(value);
    }
    for (const std::string& command : commands) {
        if (!given.count(command)) {
            problem(std::string("no <ka:allbutton value=\"") + command + "\">: the command can never be given");
        }
    }
}

// Structure --------------------------------------------------------------------------------------

// The dialog switches only the render flag of its overlay's children 6 and 7,
// the two warnings, and reads them as labels.
void MainDocumentCheck::checkNewPlayerDialog() {
    const Element* dialog = byId("newPlayerDlg", kLeaveDialog);
    const Element* overlay = dialog ? firstById(dialog->get("overlay")) : nullptr;
    if (!overlay) return;  // reported with the dialogs
    std::vector<const Element*> children;
    // Indexes count only children that answer as a control or a container. With one other element
    // in front of them, the ninth child in the document is number 7 here, so counting raw children
    // would test the wrong nodes.
    for (const auto& child : overlay->children) {
        if (answers(child->name, kControl) || answers(child->name, kContainer)) children.push_back(child.get());
    }
    for (size_t i : {6, 7}) {
        // Indexes start at 0, so these are the seventh and eighth counted children. The size is
        // tested before the element is read: with seven children, number 6 is examined and number
        // 7 is reported.
        if (i >= children.size() || children[i]->name != "label") {
            problem(*overlay, "",
                    "child " + std::to_string(i) +
                        " of the new-player dialog's overlay must be a label: the dialog shows its name warnings "
                        "by index");
        }
    }
}

void MainDocumentCheck::checkStartEmpty() {
    auto empty = [&](const Element& e, const std::string& why) {
        // Any child element counts, whatever its kind.
        if (!e.children.empty()) problem(e, "", "starts empty: " + why);
    };
    // A document without a board passes here; only a board with content is a fault.
    if (const Element* board = firstOfKind(137)) empty(*board, "leaving a level deletes every child of the board");
    for (const char* id : kEmptyContainers) {
        const Element* e = byId(id, lum::kNodeContainer);
        if (!e) {
            problem(std::string("the final puzzle fills <container id=\"") + id + "\">: missing");
        } else {
            empty(*e, "the final puzzle puts its level's content here");
        }
    }
}

// Match-one page -------------------------------------------------------------------------------

void MainDocumentCheck::checkMatchOnePage() {
    const Element* page = nullptr;
    for (const Element* e : document_.elements) {
        if (e->name == "ka:matchonegame") {
            page = e;
            break;
        }
    }
    if (page == nullptr) return;  // reported with the pages
    // Null for a page without children; both searches below then fail and both problems are
    // reported.
    const Element* first = page->children.empty() ? nullptr : page->children.front().get();
    // Searches the first child and everything beneath it, using a list of pending elements in
    // place of recursion. Id and element name must match on the same element. A match under the
    // page's second child does not count.
    auto holds = [first](const std::string& id, const std::string& name) {
        std::vector<const Element*> pending;
        if (first != nullptr) pending.push_back(first);
        while (!pending.empty()) {
            const Element* e = pending.back();
            pending.pop_back();
            if (e->get("id") == id && e->name == name) return true;
            for (const auto& child : e->children) pending.push_back(child.get());
        }
        return false;
    };
    if (!holds("matchtiles", "container")) {
        problem(*page, "", "the page's first child holds <container id=\"matchtiles\">, the wanted tiles");
    }
    if (!holds("tileanim", "ka:eyespyanimation")) {
        problem(*page, "",
                "the page's first child holds <ka:eyespyanimation id=\"tileanim\">, played over a matched tile");
    }
}

// Music ------------------------------------------------------------------------------------------

void MainDocumentCheck::checkMusicTracks() {
    std::set<std::string> tracks;
    for (const Element* e : document_.elements) {
        // Gathers every track name in the document, including those the game's own list lacks,
        // because the whole set is handed on below.
        if (e->name == "musictrack") tracks.insert(e->get("name"));
    }
    for (const std::string& track : gameTracks()) {
        if (!tracks.count(track)) problem("the game plays the music track \"" + track + "\": there is none");
    }
    // Must follow the loop above, since the move leaves the local set without dependable contents.
    // The set is handed over even when tracks were reported missing.
    content_.mainDocumentTracks = std::move(tracks);
}

}  // namespace contentcheck
