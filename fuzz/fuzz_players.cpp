// players.mse as the game reads it when its main document is bound: each
// entry becomes a player and a row of the select-player list, the default
// player's save file is loaded (the data folder holds the golden ones), and
// the list is written back as the next change would write it and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "application/kaApplication.h"
#include "application/kaNodeKinds.h"
#include "fuzz_support.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaListBox.h"

namespace {

// The game fills the list once per main document; each input starts on an empty one.
void emptyPlayerList(lum::kaApplication& app) {
    auto* list = dynamic_cast<lum::kaListBox*>(lum::findNode(L"playerlist", lum::kKindListBox, &app.getRootDocument()));
    while (list != nullptr && list->itemCount() > 0) list->removeItem(list->itemCount() - 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzzing::dataFile("players.mse");
    lum::kaApplication& app = fuzzing::game();
    fuzzing::writeInput(path, data, size);
    emptyPlayerList(app);
    app.loadPlayers();
    // What the game writes back reads back whole: no player is lost.
    const std::string written = app.writePlayers();
    const size_t players = app.getPlayers().size();
    fuzzing::writeInput(path, reinterpret_cast<const uint8_t*>(written.data()), written.size());
    emptyPlayerList(app);
    app.loadPlayers();
    if (app.getPlayers().size() != players) fuzzing::fault("players.mse as written lost a player");
    return 0;
}
