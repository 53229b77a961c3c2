// highscore.mse as the game reads it when its main document is bound: its
// rows fill the high-score table (a file without rows gives the archive's
// table), and the table is written back as the next score would write it and
// read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "application/kaApplication.h"
#include "application/kaNodeKinds.h"
#include "fuzz_support.h"
#include "widgets/kaHScoreTable.h"

namespace {

// The game fills the table once per main document; each input starts on an empty one.
void emptyTable(lum::kaHScoreTable& table) {
    for (int i = table.getChildCount() - 1; i >= 0; --i) {
        if (table.getChild(i)->isKindOf(lum::kKindHighScoreRow)) table.removeChildAt(i);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzzing::dataFile("highscore.mse");
    lum::kaApplication& app = fuzzing::game();
    fuzzing::writeInput(path, data, size);
    lum::kaHScoreTable* table = app.getHighScoreTable();
    if (table == nullptr) return 0;
    emptyTable(*table);
    app.loadHighScores();
    // What the game writes back reads back whole: no row is lost.
    const int rows = table->getChildCount();
    const std::string written = app.writeHighScores();
    fuzzing::writeInput(path, reinterpret_cast<const uint8_t*>(written.data()), written.size());
    emptyTable(*table);
    app.loadHighScores();
    if (table->getChildCount() != rows) fuzzing::fault("highscore.mse as written lost a row");
    return 0;
}
