// The word jumble in the application: binding, its level in and out of its
// page (read with the texts of the "wordjumble" strings section), the
// starter and the win.
#include <cstdio>
#include <memory>

#include "Text.h"
#include "application/kaApplication.h"
#include "application/kaLevelSwap.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "base/Exception.h"
#include "factory/kaXMLExtension.h"
#include "minigames/wordjumble/kaWordJumbleGame.h"
#include "minigames/wordjumble/kaWordJumbleGameTiles.h"
#include "xml/xmlStringParser.h"
#include "xml/xmlStringTable.h"
#include "xml/xuiXMLParser.h"

namespace lum {

namespace {

constexpr int kWordJumblePage = 11;

// The phrases' texts; false when the section is missing or malformed.
bool loadPhraseTexts(xmlStringTable& texts) {
    xmlStringParser parser(texts);
    try {
        return parser.load(L"wordjumble", L"strings.xml") && !texts.empty();
    } catch (const IOException&) {
        return false;
    }
}

// The level read with the section's texts; null when it doesn't load.
std::unique_ptr<xuiDocument> loadLevelDocument(const std::wstring& file, const xmlStringTable& texts) {
    if (file.empty()) return nullptr;
    xuiXMLParser parser;
    registerGameVocabulary(parser);
    parser.setStringTable(&texts);
    try {
        return parser.load(file);
    } catch (const IOException&) {
        return nullptr;
    }
}

}  // namespace

kaWordJumbleGame* kaApplication::getWordJumbleGame() const { return dynamic_cast<kaWordJumbleGame*>(wordJumbleGame_); }

void kaApplication::bindWordJumbleGame() {
    if (kaWordJumbleGame* game = getWordJumbleGame()) game->setHost(this);
}

bool kaApplication::loadWordJumbleLevel(const std::wstring& file) {
    kaWordJumbleGame* game = getWordJumbleGame();
    if (game == nullptr) return false;
    unloadWordJumbleLevel();
    // Without its texts every phrase would be empty: no level rather than a
    // game with nothing to play.
    xmlStringTable texts;
    if (!loadPhraseTexts(texts)) {
        std::fprintf(stderr, "word jumble %s: section wordjumble of strings.xml is missing or malformed\n",
                     platform::toUtf8(file).c_str());
        return false;
    }
    const bool loaded = swapLevelIn<kaWordJumbleGameTiles>(*game, wordJumbleContent_, loadLevelDocument(file, texts),
                                                           wordJumbleTiles_, kKindWordJumbleTiles);
    root_.invalidateAll();
    return loaded;
}

void kaApplication::unloadWordJumbleLevel() {
    if (kaWordJumbleGame* game = getWordJumbleGame()) takeLevelOut(*game, wordJumbleContent_);
}

void kaApplication::startWordJumbleGame() {
    kaWordJumbleGame* game = getWordJumbleGame();
    if (game == nullptr || !hasCurrentLevel()) return;
    startPictureGameMusic();
    game->start(miniGameScene_);
    // The first-time flag is never cleared: the clock stays held.
    if (pda_ != nullptr) startBarPanel(kWordJumblePage, profile_ != nullptr && profile_->firstTimeWordJumble);
    setPauseTarget(game);
}

}  // namespace lum
