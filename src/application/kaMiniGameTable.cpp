/*
 * Ties a level file's extension to the screen, page, loader and unloader of its mini-game. The
 * rows are constant and last for the whole run, so the pointers handed out stay valid and are not
 * to be freed.
 */
#include "application/kaMiniGameTable.h"

#include <iterator>

#include "application/kaApplication.h"

namespace lum {
namespace {

using App = kaApplication;

// One row per game, in the order the extensions are tried.
const kaMiniGameEntry kEntries[] = {
    {L"tgl", 10, 5, true, &App::loadTileLevel, &App::unloadTileLevel},
    {L"trg", 11, 6, true, &App::loadTileRotLevel, &App::unloadTileRotLevel},
    {L"jsw", 14, 9, true, &App::loadJigSawLevel, &App::unloadJigSawLevel},
    {L"wsg", 15, 10, true, &App::loadWordSearchLevel, &App::unloadWordSearchLevel},
    {L"mog", 17, 12, true, &App::loadMatchOneLevel, &App::unloadMatchOneLevel},
    {L"m2g", 18, 13, true, &App::loadMatchTwoLevel, &App::unloadMatchTwoLevel},
    {L"mtg", 19, 14, true, &App::loadMatchThreeLevel, &App::unloadMatchThreeLevel},
    {L"pog", 12, 7, true, &App::loadPlaceLevel, &App::unloadPlaceLevel},
    {L"wjg", 16, 11, true, &App::loadWordJumbleLevel, &App::unloadWordJumbleLevel},
    {L"ssl", 13, 8, true, &App::loadSilhouetteLevel, &App::unloadSilhouetteLevel},
    // A scene mode: its file comes with the scene's name.
    {L"std", 9, 4, false, nullptr, &App::unloadSpotDiffLevel},
};

}  // namespace

// The view includes the "std" row, so whoever walks it has to test load for null before calling
// it.
kaMiniGameTable miniGameTable() { return {kEntries, static_cast<int>(std::size(kEntries))}; }

const kaMiniGameEntry* findLevelGame(const std::wstring& ext) {
    for (const kaMiniGameEntry& entry : kEntries) {
        // "tgl" gives the first row, while "std" is passed over and gives null. Each row marked as
        // a level game has a loader, so load can be called on the result.
        if (entry.levelGame && ext == entry.extension) return &entry;
    }
    return nullptr;
}

}  // namespace lum
