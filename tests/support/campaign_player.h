#pragma once
// A player of the campaign on the real game: from the map it enters each of
// the level's scenes by its icon and finds every line by clicks at the places
// the scene file gives (the interactive pair carried from its start item to
// its end item, the locks picked on the way), wins the level's mini-game with
// its bot, and goes through the clue and the level summary. The helps and
// the game's event dialogs that open on the way are closed by their buttons,
// as a player closes them.
#include <functional>
#include <string>

#include "player_game.h"

namespace lum {
class kaEyeSpySet;
}

namespace testing_support {

class CampaignPlayer {
public:
    explicit CampaignPlayer(lum::players_test::PlayerGame& player) : player_(player) {}

    // Frames until done() holds, the incidental dialogs closed on the way;
    // at the cap the test fails with what.
    bool until(const std::function<bool()>& done, int maxFrames, const std::string& what);
    // The dialog's button once its opening effect has ended.
    void closeWhenOpen(const wchar_t* dialog, const wchar_t* button);
    // Closes one open help or event dialog by its button; false when none is open.
    bool closeIncidentalDialog();

    // On the map of a level: every scene of the level played, its mini-game
    // won, the clue and the summary closed. Afterwards the map of the next
    // level is up, or the finale's first page.
    void playLevel();
    // The scene entered from the map by its icon, every line found.
    void playScene(const std::wstring& scene);
    // The level's mini-game, already on its page, won by its bot.
    void playMiniGame(const std::wstring& file);
    // The clue dialog and the level summary, each closed by its button.
    void finishLevel();

    // The clue picture the last clue dialog showed ("clue01" ...).
    const std::wstring& lastClue() const { return lastClue_; }
    // Input open, no effect running and no dialog open.
    bool ready();
    // What is up, for failure messages.
    std::string describe();

private:
    lum::kaApplication& app() { return player_.app(); }
    GameHarness& game() { return player_.game(); }
    bool isOpen(const wchar_t* dialog) { return player_.isOpen(dialog); }
    // Clicks the pieces of the shown lines that are still to find; false when none was.
    bool findShownLines(const class ScenePlaces& places);
    void findPiece(const ScenePlaces& places, lum::kaEyeSpySet& set, int index);
    void pickLocks(const ScenePlaces& places);

    lum::players_test::PlayerGame& player_;
    std::wstring lastClue_;
};

}  // namespace testing_support
