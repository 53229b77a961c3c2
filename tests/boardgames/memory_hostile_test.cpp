// Memory levels that break the content checker's rules on purpose, in an
// edited copy of the sample archive: each is rejected by the checker, and
// the game still ends once no pair is left on its board, whatever its size,
// with every tile kept on the board by the shuffle.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "memory_page.h"
#include "test_support.h"

namespace lum::memory_test {
namespace {

using testing_support::SampleArchiveCopy;
using testing_support::TempDir;

struct Board {
    const char* name;
    int pairs;
    int singles;  // tiles whose value is on no other tile
    const char* checkerSays;
};

std::string level(const Board& b) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xui>\n<group id=\"res\">\n"
        "<texture id=\"t_sel\" uri=\"gfx/memory/card_back.png\"/>\n"
        "<texture id=\"t_img\" uri=\"gfx/memory/lib01.png\"/>\n</group>\n"
        "<ka:matchtwogameboard type=\"identical\" select=\"t_sel\" highlight=\"t_sel\">\n";
    for (int round = 0; round < 2; ++round) {
        for (int v = 1; v <= b.pairs; ++v) {
            xml += "<ka:matchtwogametile value=\"" + std::to_string(v) + "\" image=\"t_img\" w=\"74\" h=\"74\"/>\n";
        }
    }
    for (int s = 0; s < b.singles; ++s) {
        xml += "<ka:matchtwogametile value=\"" + std::to_string(100 + s) + "\" image=\"t_img\" w=\"74\" h=\"74\"/>\n";
    }
    return xml + "</ka:matchtwogameboard>\n</xui>\n";
}

const Board kBoards[] = {
    {"ATinyBoard", 2, 0, "exactly 36 tiles (it has 4)"},
    {"ALargeBoard", 21, 0, "exactly 36 tiles (it has 42)"},
    {"AnOddTileLeft", 17, 2, "is on 1 tiles"},
};

class MemoryHostile : public MemoryPage, public ::testing::WithParamInterface<Board> {
protected:
    void SetUp() override {
        copy_ = std::make_unique<SampleArchiveCopy>([this](const TempDir& content) {
            testing_support::writeFile(content.file("m2_library.m2g"), level(GetParam()));
            checked_ = testing_support::runCommand(
                {std::string(BRINDLEMOOR_BUILD_DIR) + "/tools/contentcheck", content.path()});
        });
        open(copy_->pairDir());
        enter(L"m2_library.m2g", L"library");
    }
    std::unique_ptr<SampleArchiveCopy> copy_;
    testing_support::CommandResult checked_;
};

TEST_P(MemoryHostile, TheCheckerRejectsTheBoardAndTheGameEndsWhenNoPairIsLeft) {
    EXPECT_NE(checked_.status, 0);
    EXPECT_NE(checked_.err.find(GetParam().checkerSays), std::string::npos) << checked_.err;
    const int count = 2 * GetParam().pairs + GetParam().singles;
    // Shuffled and laid out without losing or doubling a tile.
    const std::vector<kaMatchTwoGameTile*> all = tiles();
    ASSERT_EQ(static_cast<int>(all.size()), count);
    std::set<kaMatchTwoGameTile*> distinct(all.begin(), all.end());
    EXPECT_EQ(static_cast<int>(distinct.size()), count);
    for (int k = 0; k < count; ++k) {
        const Rect r = all[static_cast<size_t>(k)]->getRect(false);
        EXPECT_EQ(r.x, 78 * (k % 6));
        EXPECT_EQ(r.y, 78 * (k / 6));
    }
    for (int found = 0; found < GetParam().pairs; ++found) {
        EXPECT_FALSE(board()->isWon()) << state();
        auto [a, b] = twoTiles(true);
        ASSERT_NE(a, nullptr) << state();
        turn(a);
        turn(b);
        ASSERT_TRUE(settle());
    }
    EXPECT_TRUE(board()->isWon()) << state();
    EXPECT_TRUE(game().runUntil([&] { return wonAndHandedOver(); }, 100, "the win"));
}

INSTANTIATE_TEST_SUITE_P(BrokenRules, MemoryHostile, ::testing::ValuesIn(kBoards),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lum::memory_test
