// Saves interrupted by a crash: a child process rewrites players.mse and a
// profile in a loop, two versions in turn, and is killed at random moments.
// After every kill each file is whole: the version before or the one after,
// and it parses into its players or its profile.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <string>

#include "Text.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "factory/kaXMLExtension.h"
#include "test_support.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiDocument.h"
#include "vfs/AtomicFile.h"
#include "xml/xuiXMLParser.h"

namespace lum {
namespace {

using testing_support::readFile;
using testing_support::TempDir;

constexpr int kKills = 200;
const std::string kGolden = std::string(BRINDLEMOOR_SOURCE_DIR) + "/tests/fixtures/saves/";

// The nodes of that kind in the file, as the game's loader reads it; -1 when it doesn't parse.
int countParsed(const std::string& path, int kind) {
    xuiXMLParser parser;
    registerGameVocabulary(parser);
    std::unique_ptr<xuiDocument> document = parser.load(platform::fromUtf8(path));
    if (!document) return -1;
    return static_cast<int>(xuiNodeSearchTraversal().findAll(document.get(), kind).size());
}

// Never returns: the parent ends it.
[[noreturn]] void saveForever(const std::string& folder, const std::string (&players)[2],
                              const std::string (&profile)[2]) {
    for (unsigned i = 0;; ++i) {
        writeFileAtomically(platform::fromUtf8(folder + "/players.mse"), players[i % 2]);
        writeFileAtomically(platform::fromUtf8(folder + "/save1.mse"), profile[i % 2]);
    }
}

TEST(CrashedSaves, EveryKillLeavesTheOldOrTheNewFileWholeAndParsing) {
    TempDir folder;
    const std::string players[2] = {
        readFile(kGolden + "players.mse"),
        readFile(std::string(BRINDLEMOOR_SOURCE_DIR) + "/tests/fixtures/players/players8.mse")};
    std::string longProfile = readFile(kGolden + "save1.mse");
    const std::string line = "<label caption=\"Gull Feather:1\"/>\n";
    for (int i = 0; i < 2000; ++i) longProfile.insert(longProfile.rfind("</ka:container>"), line);
    const std::string profile[2] = {readFile(kGolden + "save1.mse"), longProfile};
    ASSERT_TRUE(writeFileAtomically(platform::fromUtf8(folder.file("players.mse")), players[0]).ok());
    ASSERT_TRUE(writeFileAtomically(platform::fromUtf8(folder.file("save1.mse")), profile[0]).ok());

    std::mt19937 random(20261219);
    // Up to 30 ms: a save takes a few milliseconds (it waits for the disk).
    std::uniform_int_distribution<int> pause(0, 30000);
    int seen[2] = {};
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(folder.path(), players, profile);
        usleep(static_cast<useconds_t>(pause(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string list = readFile(folder.file("players.mse"));
        ASSERT_TRUE(list == players[0] || list == players[1]) << "kill " << kill << ": a torn players.mse";
        ASSERT_EQ(countParsed(folder.file("players.mse"), kKindPlayerOnList), list == players[0] ? 2 : 8);
        const std::string save = readFile(folder.file("save1.mse"));
        ASSERT_TRUE(save == profile[0] || save == profile[1]) << "kill " << kill << ": a torn save1.mse";
        ASSERT_EQ(countParsed(folder.file("save1.mse"), kKindPlayerProfile), 1);
        ++seen[list == players[1]];
        ++seen[save == profile[1]];
    }
    // The saves did go on between the kills.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

}  // namespace
}  // namespace lum
