#pragma once
// The mini-games that take a level file: the file's extension, the screen and
// page that show the game, and the application's loader and unloader for it.
// A level's mini-game is chosen by the extension of its file name (compared
// exactly, upper case matches nothing); leaving for another page unloads the
// games that page does not show. Each game has one row in kaMiniGameTable.cpp;
// its loader usually keeps a kaLevelContent, which puts the level's content
// in the placeholder's place and takes it out again.
#include <string>

namespace lum {

class kaApplication;

struct kaMiniGameEntry {
    const wchar_t* extension;
    int screen;
    int page;
    // True when the game can be a campaign level's closing mini-game.
    bool levelGame;
    // Loads the level file into the game's page: true when its content stands
    // there. Null for a game whose content arrives another way.
    bool (kaApplication::*load)(const std::wstring& file);
    void (kaApplication::*unload)();
};

struct kaMiniGameTable {
    const kaMiniGameEntry* entries;
    int count;
};

kaMiniGameTable miniGameTable();
// The level game whose extension is exactly ext, or null.
const kaMiniGameEntry* findLevelGame(const std::wstring& ext);

}  // namespace lum
