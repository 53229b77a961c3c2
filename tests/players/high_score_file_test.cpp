// highscore.mse in the data folder: taken from the archive on the first
// start, read back when the main document is bound, rewritten atomically
// after a game, and never trusted further than its rows.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "../commands/file_size_limit.h"
#include "Text.h"
#include "application/kaApplication.h"
#include "application/kaPlayerProfile.h"
#include "game_harness.h"
#include "test_support.h"
#include "widgets/kaHScoreRow.h"
#include "widgets/kaHScoreTable.h"

namespace lum {
namespace {

using testing_support::GameHarness;
using testing_support::readFile;
using testing_support::writeFile;

// The table as it lies in the source tree, read to compare the user's copy with it byte for byte.
const std::string kArchiveTable = std::string(BRINDLEMOOR_SOURCE_DIR) + "/content/documents/highscore.mse";
// Written the way order() builds its text, with a space after every row, the last one included.
const char kArchiveOrder[] = "Tamsin:42000 Edwin:31000 Marigold:24000 Alder:16500 Pip:9000 ";

// True for whatever stat can reach at the path, directories included.
bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Every test starts with a running game whose main document has not been bound by the test yet. A
// test may therefore put its own highscore.mse in place first, then call bind() to have it read.
class HighScoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.started());
        game.stopSplashSequence();
    }

    kaApplication& app() { return game.app(); }
    std::string path() { return platform::toUtf8(app().userFolder()) + "/highscore.mse"; }
    // Binds the main document, which reads the high scores.
    kaHScoreTable* bind() {
        // Calling this again reads the file again, which is how the tests stand in for a restart.
        // After a second bind they ask the application for the table anew instead of keeping the
        // old pointer.
        app().loadResources();
        return app().getHighScoreTable();
    }
    // Gives "name:score " for each row from the top down, and an empty string when there is no
    // table.
    std::string order() {
        kaHScoreTable* table = app().getHighScoreTable();
        std::string text;
        for (int i = 0; table != nullptr && i < table->getChildCount(); ++i)
            text += platform::toUtf8(table->getRow(i)->getName()) + ":" + std::to_string(table->getRow(i)->getScore()) +
                    " ";
        return text;
    }
    // Adds a finished game and writes the file at once. The half second in the time is there on
    // purpose, to show that whole seconds are saved.
    void enter(const std::wstring& name, int score) {
        kaPlayerProfile profile;
        profile.username = name;
        profile.score = score;
        profile.time = 1234.5f;
        profile.locks = 9;
        profile.gender = 1;
        app().getHighScoreTable()->addScore(profile);
        ASSERT_TRUE(app().writeHighScoresFile());
    }

    GameHarness game;
};

TEST_F(HighScoreFile, TheFirstStartCopiesTheArchivesTableByteForByte) {
    // Makes sure that the file compared below was created by bind() and was not there before.
    ASSERT_FALSE(exists(path()));
    kaHScoreTable* table = bind();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(order(), kArchiveOrder);
    EXPECT_EQ(readFile(path()), readFile(kArchiveTable));
    // The rows came through the reader with the dialog's table around them.
    const kaHScoreRow* tamsin = table->getRow(0);
    EXPECT_EQ(tamsin->getTime(), 7200.0f);
    EXPECT_EQ(tamsin->getLocks(), 18);
    EXPECT_EQ(tamsin->getGender(), 2);
    // The count 18 is put into the text that the row's string attribute refers to.
    EXPECT_EQ(tamsin->locksText(), L"18 of 50");
    EXPECT_NE(table->getFont(), nullptr);
    for (int column = 0; column < kaHScoreTable::kColumnCount; ++column) EXPECT_NE(table->getColumn(column), nullptr);
    for (int icon = 0; icon < kaHScoreTable::kIconCount; ++icon) EXPECT_NE(table->getIcon(icon), nullptr);
}

TEST_F(HighScoreFile, SaveReloadSaveKeepsOneRowPerPlayerAndTheSameBytes) {
    bind();
    enter(L"Fern", 20000);
    enter(L"Fern", 10000);  // lower: the old row stays
    const std::string saved = readFile(path());
    // Checks the exact line: 1234.5 seconds are saved as 1234, gender 1 is written as "male", and
    // the text reference is saved as the reference and not as the text it stands for.
    EXPECT_NE(saved.find("\t<ka:hscorerow x=\"0\" y=\"0\" w=\"800\" h=\"50\" name=\"Fern\" score=\"20000\" "
                         "time=\"1234.000000\" locks=\"9\" string=\"@ID_HSCORE_DATA\" gender=\"male\" />\n"),
              std::string::npos)
        << saved;
    bind();
    EXPECT_EQ(order(), "Tamsin:42000 Edwin:31000 Marigold:24000 Fern:20000 Alder:16500 Pip:9000 ");
    ASSERT_TRUE(app().writeHighScoresFile());
    // Reading and writing again without a new score must give the same bytes, so nothing drifts
    // from one session to the next.
    EXPECT_EQ(readFile(path()), saved);
    enter(L"Fern", 50000);
    bind();
    EXPECT_EQ(order(), "Fern:50000 Tamsin:42000 Edwin:31000 Marigold:24000 Alder:16500 Pip:9000 ");
    EXPECT_EQ(app().getHighScoreTable()->getRow(0)->locksText(), L"9 of 50");
}

TEST_F(HighScoreFile, NamesSurviveReloadsAsTyped) {
    // Each name would break if it were written raw or read too eagerly: markup characters, both
    // kinds of quotes, a text reference that must stay a plain name, and a name that already
    // contains "&amp;".
    const std::wstring names[] = {L"A&B", L"<tag>", L"say \"hi\"", L"it's", L"@ID_HSCORE_DATA", L"Zo\u00eb &amp;"};
    bind();
    int score = 1000;
    // The scores run from 1000 down to 995, all below Pip's 9000, so the names keep this order in
    // rows 5 to 10.
    for (const std::wstring& name : names) enter(name, score--);
    EXPECT_NE(readFile(path()).find("name=\"A&amp;B\""), std::string::npos);
    // The second round catches escaping that is applied once more with each save, which a single
    // reload could miss.
    for (int reload = 0; reload < 2; ++reload) {
        bind();
        ASSERT_TRUE(app().writeHighScoresFile());
        kaHScoreTable* table = app().getHighScoreTable();
        ASSERT_EQ(table->getChildCount(), 11) << reload;
        for (int i = 0; i < 6; ++i) EXPECT_EQ(table->getRow(5 + i)->getName(), names[i]) << reload;
    }
}

TEST_F(HighScoreFile, AFailedSaveKeepsThePreviousFileAndTheGameGoesOn) {
    bind();
    const std::string before = readFile(path());
    kaPlayerProfile profile;
    profile.username = L"Fern";
    profile.score = 99999;
    // enter() cannot be used here, because it asserts that the write succeeds.
    app().getHighScoreTable()->addScore(profile);
    {
        // The limit has a block of its own, so it is gone before the file is read back and the
        // game steps on.
        FileSizeLimit limit(16);
        EXPECT_FALSE(app().writeHighScoresFile());
    }
    EXPECT_EQ(readFile(path()), before);
    // The failed write does not undo the score in memory; Fern still leads the table.
    EXPECT_EQ(order(), "Fern:99999 Tamsin:42000 Edwin:31000 Marigold:24000 Alder:16500 Pip:9000 ");
    game.step(3);
}

TEST_F(HighScoreFile, AMalformedOrTamperedFileGivesTheArchivesTable) {
    const std::string row =
        "<ka:hscorerow name=\"Fern\" score=\"1\" time=\"1.0\" locks=\"1\" string=\"@ID_HSCORE_DATA\"/>";
    // The "cut short" text ends after 30 characters of the row, in the middle of the attribute
    // name "score". The "no rows" text is well-formed XML, so it is turned down for having no row
    // and not for its syntax.
    const struct {
        const char* what;
        std::string text;
    } files[] = {
        {"not XML", "this is not a table"},
        {"cut short", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xui>\n\t" + row.substr(0, 30)},
        {"no rows", "<xui><label id=\"x\" caption=\"y\"/></xui>\n"},
        {"empty", ""},
        // A disk document never follows an external entity, even to the archive.
        {"external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE xui [<!ENTITY rows SYSTEM \"highscore.mse\">]>\n<xui>&rows;</xui>\n"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        writeFile(path(), file.text);
        ASSERT_NE(bind(), nullptr);
        EXPECT_EQ(order(), kArchiveOrder);
        // The bad file is also replaced on disk, so the next start reads a good one.
        EXPECT_EQ(readFile(path()), readFile(kArchiveTable));
    }
    game.step(3);
}

TEST_F(HighScoreFile, OnlyTheRowsOfAFileAreTaken) {
    writeFile(path(),
              "<xui><label id=\"x\" caption=\"y\"/>"
              "<ka:hscorerow name=\"Fern\" score=\"2147483647999\" time=\"nan\" locks=\"3\" gender=\"x\"/>"
              "<container><ka:hscorerow name=\"Nested\" score=\"5\"/></container></xui>\n");
    kaHScoreTable* table = bind();
    ASSERT_NE(table, nullptr);
    // The label and the row nested in a container are left out. The score is too large for an int
    // and is cut to 2147483647.
    EXPECT_EQ(order(), "Fern:2147483647 ");
    // "nan" gives a time of 0 and the unknown gender gives 0. Without a string attribute the locks
    // text is empty, although locks is 3.
    EXPECT_EQ(table->getRow(0)->getTime(), 0.0f);
    EXPECT_EQ(table->getRow(0)->getGender(), 0);
    EXPECT_EQ(table->getRow(0)->locksText(), L"");
}

TEST_F(HighScoreFile, NoProfileSavesNothing) {
    bind();
    const std::string before = readFile(path());
    // With no profile the save reports failure and must leave the file as it was.
    EXPECT_FALSE(app().saveHighScores());
    EXPECT_EQ(readFile(path()), before);
}

}  // namespace
}  // namespace lum
