/*
 * Plays a campaign level through the screen with clicks and moves, and learns what happened by
 * polling the application's state frame by frame. playLevel sets the order: each scene, then the
 * mini-game, then the closing dialogs, where each part starts from the screen the one before left.
 * Most waits go through until, which also closes incidental dialogs, so a help that opens midway
 * does not stall the player. A failed ASSERT leaves only the method it stands in, so callers test
 * HasFatalFailure before they go on.
 */
#include "campaign_player.h"

#include <gtest/gtest.h>

#include "Text.h"
#include "application/kaLevel.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "application/kaWinContainer.h"
#include "jigsaw_bot.h"
#include "match_one_bot.h"
#include "match_three_bot.h"
#include "memory_bot.h"
#include "minigames/jigsaw/kaJigSawGame.h"
#include "minigames/matchtwo/kaMatchTwoGameBoard.h"
#include "scene_places.h"
#include "scenes/kaCluesFoundContainer.h"
#include "scenes/kaEyeSpyArea.h"
#include "scenes/kaEyeSpyImage.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "scenes/kaEyeSpySet.h"
#include "scenes/kaInteractiveStartItem.h"
#include "scenes/kaLock.h"
#include "silhouette_bot.h"
#include "tile_rotation_bot.h"
#include "tile_swap_bot.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaLeaveDialog.h"
#include "widgets/kaMap.h"
#include "widgets/kaSceneButton.h"
#include "word_jumble_bot.h"
#include "word_search_bot.h"

namespace testing_support {

using namespace lum;

namespace {

// The helps and game events a player closes on the way, each by its one button.
struct Incidental {
    const wchar_t* dialog;
    const wchar_t* button;
};
// Searched in table order. Dialogs that the code waits for by name, such as allObjectsPickedDlg or
// clueFoundDlg, must stay out of this table: until would close them while their opening effect
// still runs, and the wait for them would then miss them.
constexpr Incidental kIncidental[] = {
    {L"howToPlayGameDlg", L"howToPlayMapOkBtn"},
    {L"beginLevelDlg", L"beginLevelOkBtn"},
    {L"howToPlayISpyDlg", L"howToPlayISpyOkBtn"},
    {L"howToPlayTileGameDlg", L"howToPlayTileGameOkBtn"},
    {L"howToPlayTileRotGameDlg", L"howToPlayTileRotGameOkBtn"},
    {L"howToPlayJigSawDlg", L"howToPlayJigSawGameOkBtn"},
    {L"howToPlayMatchOneGameDlg", L"howToPlayMatchOneGameOkBtn"},
    {L"howToPlayMatchTwoGameDlg", L"howToPlayMatchTwoGameOkBtn"},
    {L"howToPlayWordSearchGameDlg", L"howToPlayWordSearchGameOkBtn"},
    {L"eyeSpyHintDlg", L"eyeSpyHintOkBtn"},
    {L"findHiddenLocksDlg", L"findHiddenLocksOkBtn"},
    {L"lockFoundDlg", L"foundLockOkBtn"},
    {L"randomClickingDlg", L"randomClickingOkBtn"},
    {L"timeWarningDlg", L"timeWarningOkBtn"},
    {L"unlockedBonusGameDlg", L"unlockedBonusGameOkBtn"},
    {L"firstTimeRestartGameDlg", L"firstTimeRestartGameOkBtn"},
    // The mission's letter goes with a click on the letter.
    {L"startMissionDlg", L"startmissiondlg"},
};

// The size test has to come first: for a text shorter than the tail the unsigned subtraction would
// wrap and compare would throw. For "a.mtg" and ".mtg" the comparison starts at 5 - 4 = 1. Case
// counts.
bool endsWith(const std::wstring& text, const wchar_t* end) {
    const std::wstring tail(end);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Goes through all dialogs of the application, not just the incidental ones, so a single open
// dialog of whatever kind makes this false. Null entries count as closed.
bool CampaignPlayer::ready() {
    if (app().isInputBlocked() || app().hasEffect()) return false;
    for (const auto& entry : app().getDialogs()) {
        if (entry.second != nullptr && entry.second->isOpen()) return false;
    }
    return true;
}

// Handles the first open table entry and returns, so a caller that expects several in a row has to
// call again.
bool CampaignPlayer::closeIncidentalDialog() {
    for (const Incidental& entry : kIncidental) {
        if (!isOpen(entry.dialog)) continue;
        player_.settle();
        player_.press(entry.button);
        return true;
    }
    return false;
}

// A condition that already holds costs no frame. A pass that closes a dialog counts once towards
// maxFrames, however many frames the press itself takes. The cap adds a non-fatal failure, so
// callers that cannot go on without the condition wrap the call in ASSERT_TRUE.
bool CampaignPlayer::until(const std::function<bool()>& done, int maxFrames, const std::string& what) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        if (!closeIncidentalDialog()) game().step();
        // The step or the press may have failed fatally; that is already reported, so the wait
        // ends without a second message.
        if (::testing::Test::HasFatalFailure()) return false;
    }
    // The last pass steps after its test, so what that step brought about is looked at here.
    if (done()) return true;
    ADD_FAILURE() << "not reached after " << maxFrames << " frames: " << what << "\n" << describe();
    return false;
}

// A timeout returns before the press, and the caller sees it through HasFatalFailure.
void CampaignPlayer::closeWhenOpen(const wchar_t* dialog, const wchar_t* button) {
    ASSERT_TRUE(until([&] { return isOpen(dialog) && !app().hasEffect(); }, 600, platform::toUtf8(dialog)));
    player_.press(button);
}

// Called from failures in many states, so it copes with null dialogs and with no current profile.
std::string CampaignPlayer::describe() {
    std::string out = game().describe();
    for (const auto& [id, dialog] : app().getDialogs()) {
        if (dialog != nullptr && dialog->isOpen()) out += "\nopen: " + platform::toUtf8(id);
    }
    if (kaPlayerProfile* p = app().getCurrentProfile()) {
        out += "\nlevels " + std::to_string(p->levels) + " level " + std::to_string(p->level) + " objects " +
               std::to_string(p->pickedobjectslevels);
    }
    return out;
}

void CampaignPlayer::playLevel() {
    kaLevel* level = app().getCurrentLevel();
    ASSERT_NE(level, nullptr) << describe();
    // The scene names and the mini-game's name are copied before play starts, so nothing below
    // depends on the level object once the game has moved on.
    const std::vector<std::wstring> scenes = level->getScenes();
    const std::wstring miniGame = level->minigame;
    for (size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(platform::toUtf8(scenes[i]));
        playScene(scenes[i]);
        if (::testing::Test::HasFatalFailure()) return;
        // The last scene ends with a different dialog. With three scenes, 0 and 1 wait for
        // allObjectsPickedDlg and 2 waits for iSpyCompleteDlg.
        if (i + 1 < scenes.size()) {
            // Back to the map for the next scene.
            closeWhenOpen(L"allObjectsPickedDlg", L"allObjectsPickedOkBtn");
        } else {
            closeWhenOpen(L"iSpyCompleteDlg", L"iSpyCompleteBtn");
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    SCOPED_TRACE(platform::toUtf8(miniGame));
    playMiniGame(miniGame);
    if (::testing::Test::HasFatalFailure()) return;
    finishLevel();
}

void CampaignPlayer::playScene(const std::wstring& scene) {
    const ScenePlaces places(platform::toUtf8(scene));
    // The icon takes clicks once the map has come in and its dialogs are closed.
    kaSceneButton* icon = nullptr;
    ASSERT_TRUE(until(
        [&] {
            // Looked up again on each pass, because the map may not exist yet when the wait
            // begins.
            icon = app().getMap() != nullptr ? app().getMap()->findSceneButton(scene) : nullptr;
            return app().getPage() == 2 && !app().hasEffect() && icon != nullptr && icon->hasFlags(kNodeEvents);
        },
        600, "the map with the icon of " + platform::toUtf8(scene)));
    player_.press(L"scene_" + scene);
    ASSERT_TRUE(until(
        [&] {
            // The pointer is used only after the page test has passed, so a missing area on an
            // earlier page does no harm.
            kaEyeSpyArea* area = app().getEyeSpyArea();
            return app().getPage() == 3 && area->getMode() == kaEyeSpyArea::kModePlaying && !app().hasEffect();
        },
        600, "the lines of " + platform::toUtf8(scene)));
    // Locks go first: the loop below returns as soon as an end dialog opens, which would leave no
    // chance to pick them.
    pickLocks(places);
    if (::testing::Test::HasFatalFailure()) return;
    // Each round does one thing: close a dialog, find one piece, or step a frame when nothing is
    // left to click. The 200 therefore limits rounds and not frames, as findPiece runs frames of
    // its own.
    for (int round = 0; round < 200; ++round) {
        if (isOpen(L"allObjectsPickedDlg") || isOpen(L"iSpyCompleteDlg")) return;
        if (closeIncidentalDialog()) continue;
        if (!findShownLines(places)) game().step();
        if (::testing::Test::HasFatalFailure()) return;
    }
    FAIL() << "the scene did not end\n" << describe();
}

void CampaignPlayer::pickLocks(const ScenePlaces& places) {
    for (xuiNode* node : xuiNodeSearchTraversal().findAll(app().getEyeSpyArea(), kKindLock)) {
        auto* lock = dynamic_cast<kaLock*>(node);
        // Locks already picked and locks not drawn are passed over, since a click could not pick
        // them now.
        if (lock == nullptr || lock->isPicked() || !lock->hasFlags(kNodeRender)) continue;
        const Point p = places.centre(lock->getName());
        game().click(p.x, p.y);
        // An EXPECT, so one missed lock fails the test while the remaining ones are still tried.
        EXPECT_TRUE(lock->isPicked()) << platform::toUtf8(lock->getName()) << " at " << p.x << "," << p.y;
        until([&] { return !app().hasEffect(); }, 200, "the lock's effects");
        // A pick can bring up more than one dialog; all are closed before the next lock is
        // clicked.
        while (closeIncidentalDialog()) {
        }
    }
}

// Takes one piece per call and then returns. The slots are read afresh next time, since a find can
// change them, and playScene gets to look for dialogs between two pieces.
bool CampaignPlayer::findShownLines(const ScenePlaces& places) {
    kaEyeSpyPlaylist* list = app().getEyeSpyArea()->getList();
    if (list == nullptr) return false;
    for (kaEyeSpySet* set : list->getSlots()) {
        // Empty slots are null. A set that is all found may still hold its slot for a while, so it
        // is skipped too.
        if (set == nullptr || set->isCleared() || set->isAllFound()) continue;
        for (int i = 0; i < set->getPieceCount(); ++i) {
            if (set->getPiece(i)->isFound()) continue;
            findPiece(places, *set, i);
            return true;
        }
    }
    return false;
}

void CampaignPlayer::findPiece(const ScenePlaces& places, kaEyeSpySet& set, int index) {
    kaEyeSpyImage* piece = set.getPiece(index);
    const std::wstring id = piece->getName();
    const Point at = places.centre(id);
    // The cast decides the way of finding: a plain piece needs one click, a start item has to be
    // carried to its end item.
    auto* start = dynamic_cast<kaInteractiveStartItem*>(piece);
    if (start == nullptr) {
        game().click(at.x, at.y);
        ASSERT_TRUE(piece->isFound()) << platform::toUtf8(id) << " at " << at.x << "," << at.y << "\n" << describe();
        // Waits until the piece is done, not merely found, so the next click does not fall into
        // its animation.
        until([piece] { return piece->isDone(); }, 200, "the found animation of " + platform::toUtf8(id));
        return;
    }
    // The pair's start item picked up, carried over its end item and put there.
    game().click(at.x, at.y);
    // Checked before the move, so a failed pick-up is reported as such and not as a wrong drop.
    ASSERT_TRUE(start->isCarried()) << platform::toUtf8(id) << "\n" << describe();
    ASSERT_NE(start->getEndItem(), nullptr);
    const Point to = places.centre(start->getEndItem()->getName());
    // Four moves with a frame after each let the game see the item travel. From x 100 to 300 they
    // go to 150, 200, 250 and 300; multiplying before dividing makes the last one land exactly on
    // the target.
    for (int i = 1; i <= 4; ++i) {
        game().move(at.x + (to.x - at.x) * i / 4, at.y + (to.y - at.y) * i / 4);
        game().step();
    }
    game().click(to.x, to.y);
    ASSERT_TRUE(start->isFound()) << platform::toUtf8(id) << " put at " << to.x << "," << to.y << "\n" << describe();
    until([start] { return start->isDone(); }, 200, "the pair's end");
}

// The file's extension picks the bot. Each branch first waits until its game accepts play, because
// the page may still be coming in or a help may lie over it; until closes that help. An unknown
// extension fails, so a new kind of game cannot pass unplayed.
void CampaignPlayer::playMiniGame(const std::wstring& file) {
    if (endsWith(file, L".mtg")) {
        // Made before the wait, because the condition itself asks the bot whether the board is at
        // rest.
        MatchThreeBot bot(game(), app());
        ASSERT_TRUE(until(
            [&] {
                kaMatchThreeGame* m3 = app().getMatchThreeGame();
                return m3 != nullptr && !app().isInputBlocked() && !app().hasEffect() &&
                       (m3->getState() == kaMatchThreeGame::kFirstHelp || bot.atRest());
            },
            600, "the match-three board"));
        // The tutorial's first help goes with a click anywhere.
        if (app().getMatchThreeGame()->getState() == kaMatchThreeGame::kFirstHelp) game().click(20, 300);
        bot.playToWin();
    } else if (endsWith(file, L".mog")) {
        MatchOneBot bot(game());
        ASSERT_TRUE(
            until([&] { return bot.matchOne() != nullptr && bot.matchOne()->getState() == kaMatchOneGame::kPlay; }, 600,
                  "the match-one board"));
        ASSERT_TRUE(bot.playToWin(20000)) << describe();
    } else if (endsWith(file, L".m2g")) {
        MemoryBot bot(game());
        ASSERT_TRUE(until(
            [&] {
                // The board must have something on it, not just exist. The help is tested by name,
                // as the wait could otherwise end with it still open.
                return app().getPage() == 13 && !app().isInputBlocked() && !app().hasEffect() &&
                       bot.board() != nullptr && !bot.onBoard().empty() && !isOpen(L"howToPlayMatchTwoGameDlg");
            },
            600, "the memory board"));
        bot.findEveryPair();
    } else if (endsWith(file, L".jsw")) {
        ASSERT_TRUE(until(
            [&] {
                kaJigSawGame* jigsaw = app().getJigSawGame();
                return jigsaw != nullptr && jigsaw->getState() == kaJigSawGame::kPlaying && !app().hasEffect() &&
                       !isOpen(L"howToPlayJigSawDlg");
            },
            600, "the jigsaw"));
        ASSERT_TRUE(JigSawBot(game(), *app().getJigSawGame()).placeAll()) << app().getJigSawGame()->describe();
    } else if (endsWith(file, L".tgl")) {
        ASSERT_TRUE(until(
            [&] {
                kaTileGame* tiles = app().getTileGame();
                return tiles != nullptr && tiles->getState() == kaTileGame::kChooseFirst && !app().hasEffect() &&
                       !isOpen(L"howToPlayTileGameDlg");
            },
            600, "the tile swap"));
        TileSwapBot(game()).solve();
    } else if (endsWith(file, L".trg")) {
        ASSERT_TRUE(until(
            [&] {
                kaTileRotGame* tiles = app().getTileRotGame();
                // ready() is stricter than naming one help: it holds out for every open dialog and
                // for blocked input.
                return tiles != nullptr && tiles->getState() == kaTileRotGame::kWaiting && ready();
            },
            600, "the tile rotation"));
        TileRotationBot(game(), *app().getTileRotGame()).solve();
    } else if (endsWith(file, L".wsg")) {
        ASSERT_TRUE(until(
            [&] {
                kaWordSearchGame* search = app().getWordSearchGame();
                return search != nullptr && search->getState() == kaWordSearchGame::kPlaying && ready();
            },
            600, "the word search"));
        WordSearchBot(game(), *app().getWordSearchGame()).findAll();
    } else if (endsWith(file, L".wjg")) {
        ASSERT_TRUE(until(
            [&] {
                kaWordJumbleGame* jumble = app().getWordJumbleGame();
                return jumble != nullptr && jumble->getState() == kaWordJumbleGame::kWaitingForFirst && ready();
            },
            600, "the word jumble"));
        WordJumbleBot(game(), *app().getWordJumbleGame()).solve();
    } else if (endsWith(file, L".ssl")) {
        ASSERT_TRUE(until(
            [&] {
                kaSilhouetteGame* sil = app().getSilhouetteGame();
                // The panels have to be filled in as well, since the game object can exist before
                // there is anything to find.
                return sil != nullptr && app().getPage() == 8 && !sil->getPanelList().empty() && ready();
            },
            600, "the silhouettes"));
        SilhouetteBot(game()).findAll();
    } else {
        FAIL() << "no bot for " << platform::toUtf8(file);
    }
}

void CampaignPlayer::finishLevel() {
    ASSERT_TRUE(until([&] { return isOpen(L"clueFoundDlg") && !app().hasEffect(); }, 600, "the clue"));
    auto* clues = dynamic_cast<kaCluesFoundContainer*>(app().getDialog(L"clueFoundDlg")->getOverlay());
    ASSERT_NE(clues, nullptr);
    // Read while the dialog is still up, before OK is pressed. Without a picture the name becomes
    // empty, so a clue from an earlier level is not kept.
    lastClue_ = clues->getCluePicture() != nullptr ? clues->getCluePicture()->getName() : std::wstring();
    auto* ok = dynamic_cast<xuiControl*>(findNode(L"cluefoundokbutton", kKindAllButton, &app().getRootDocument()));
    ASSERT_NE(ok, nullptr);
    // An open dialog does not yet mean a drawn button, so its render flag is awaited before the
    // press.
    ASSERT_TRUE(game().runUntil([&] { return ok->hasFlags(kNodeRender); }, 100, "the clue's OK button"));
    game().step(10);
    player_.press(L"cluefoundokbutton");
    // The summary counts its figures up in two waves before its button goes on.
    ASSERT_TRUE(until([&] { return isOpen(L"levelSummaryDlg") && !app().hasEffect(); }, 600, "the summary"));
    kaWinContainer* win = app().getWinContainer(0);
    ASSERT_NE(win, nullptr);
    // State 1 is awaited first, so that a 0 read before the counting is not taken for its end.
    // Only the return to 0 is asserted.
    game().runUntil([&] { return win->getWaveState() == 1; }, 100, "the summary's first wave");
    ASSERT_TRUE(game().runUntil([&] { return win->getWaveState() == 0; }, 300, "the summary's second wave"));
    player_.press(L"levelSummaryBtnOk");
}

}  // namespace testing_support
