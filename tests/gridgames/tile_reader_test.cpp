// The tile games' element readers through the game's element factory, on a
// small document: the grid within its bounds, the mask, the references of
// both games (a missing or wrong-kind id gives none) and the tiles' ids.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "application/kaNodeKinds.h"
#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "factory/kaXMLExtension.h"
#include "minigames/tilerot/kaTileRotGame.h"
#include "minigames/tilerot/kaTileRotGameObject.h"
#include "minigames/tilerot/kaTileRotGameObjects.h"
#include "minigames/tileswap/kaTileGame.h"
#include "minigames/tileswap/kaTileGameObject.h"
#include "minigames/tileswap/kaTileGameObjects.h"
#include "render/xuiTexture.h"
#include "test_pictures.h"
#include "test_support.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiDocument.h"
#include "widgets/kaClock.h"
#include "xml/xuiXMLParser.h"

namespace lum::gridgames_test {
namespace {

// Each load() writes a small source folder, mounts it and parses the document from it. The archive
// is kept as a member because it has to stay mounted while the test uses the nodes.
class TileReaders : public ::testing::Test {
protected:
    // Teaches the parser the game's own elements; the ka: elements in the documents below depend
    // on it.
    TileReaders() { registerGameVocabulary(parser_); }
    std::unique_ptr<xuiDocument> load(const std::string& body) {
        testing_support::writeFile(source_.file("gfx/mask.png"), testing_support::solidPng(8, 8, 0xFFFFFFFF));
        // The bytes are no audio. The tests only ask whether a reference finds the sound's node
        // and never play it.
        testing_support::writeFile(source_.file("sfx/quiet.wav"), "not a sound");
        testing_support::writeFile(source_.file("doc.xui"),
                                   "<xui><group id=\"res\"><texture id=\"t_mask\" uri=\"gfx/mask.png\"/>"
                                   "<sfx id=\"s1\" uri=\"sfx/quiet.wav\"/></group>" +
                                       body + "</xui>");
        // Unmounts the previous archive first. Assigning straight away would build the new mount
        // while the old one was still there.
        archive_.reset();
        archive_ = std::make_unique<testing_support::MountedArchive>(source_.path());
        return parser_.load(L"doc.xui");
    }
    // The document must hold at least one element of the kind, as front() is taken without a
    // check. A node of another class gives null through the cast.
    template <class T>
    T* first(int kind, xuiDocument& document) {
        return dynamic_cast<T*>(xuiNodeSearchTraversal().findAll(&document, kind).front());
    }

    testing_support::TempDir source_;
    std::unique_ptr<testing_support::MountedArchive> archive_;
    xuiXMLParser parser_;
};

TEST_F(TileReaders, GridsAreReadWithinTheirBoundsAndTheMaskByItsId) {
    struct Case {
        const char* rows;
        const char* columns;
        int wantRows;
        int wantColumns;
    };
    // The first grid passes unchanged, the second is raised to 0 and the third cut to 16.
    // 2147483648 is one more than a 32-bit int holds, so a reader that let it wrap to a negative
    // number would give 0 columns instead of 16.
    for (const Case& c : {Case{"3", "4", 3, 4}, Case{"0", "-2", 0, 0}, Case{"99", "2147483648", 16, 16}}) {
        SCOPED_TRACE(c.rows);
        const std::string grid = std::string("rows=\"") + c.rows + "\" columns=\"" + c.columns + "\"";
        auto document = load("<ka:tilegameobjects " + grid + "/><ka:tilerotgameobjects " + grid + " mask=\"t_mask\"/>");
        ASSERT_NE(document, nullptr);
        auto* swap = first<kaTileGameObjects>(kKindTileGameObjects, *document);
        auto* rotation = first<kaTileRotGameObjects>(kKindTileRotGameObjects, *document);
        ASSERT_NE(swap, nullptr);
        ASSERT_NE(rotation, nullptr);
        EXPECT_EQ(swap->getRows(), c.wantRows);
        EXPECT_EQ(swap->getColumns(), c.wantColumns);
        EXPECT_EQ(rotation->getRows(), c.wantRows);
        EXPECT_EQ(rotation->getColumns(), c.wantColumns);
        ASSERT_NE(rotation->getMask(), nullptr);
        // The 8 px width is that of the picture load() writes, which shows that the id led to the
        // loaded texture and not just to some node.
        EXPECT_EQ(rotation->getMask()->getWidth(), 8);
    }
}

TEST_F(TileReaders, TheGamesReadTheirOriginSoundsClockAndScorekeeper) {
    // Between them the two games have references that fit, one to an id that does not exist
    // (nosuch) and two to nodes of the wrong kind: a clock given as a sound and a score given as a
    // clock.
    auto document = load(
        "<ka:clock id=\"clock\"/><ka:score id=\"score\"/>"
        "<ka:tilegame originx=\"220\" originy=\"-70\" foundsfx=\"s1\" clickedsfx=\"clock\" clock=\"clock\" "
        "scorekeeper=\"score\"/>"
        "<ka:tilerotgame foundsfx=\"nosuch\" clickedsfx=\"s1\" clock=\"score\" scorekeeper=\"score\"/>"
        "<ka:tilegameobject id=\"4\"/><ka:tilerotgameobject id=\"-9\"/>");
    ASSERT_NE(document, nullptr);
    auto* swap = first<kaTileGame>(kKindTileGame, *document);
    auto* rotation = first<kaTileRotGame>(kKindTileRotGame, *document);
    ASSERT_NE(swap, nullptr);
    ASSERT_NE(rotation, nullptr);
    EXPECT_EQ(swap->getOriginX(), 220);
    // Unlike the grid's sides, a negative origin is kept as it is.
    EXPECT_EQ(swap->getOriginY(), -70);
    EXPECT_NE(swap->getSound(kaTileGame::kFoundSound), nullptr);
    EXPECT_EQ(swap->getSound(kaTileGame::kClickedSound), nullptr);  // a clock is no sound
    EXPECT_NE(swap->getClock(), nullptr);
    EXPECT_NE(swap->getScorekeeper(), nullptr);
    EXPECT_EQ(rotation->getSound(kaTileRotGame::kFoundSound), nullptr);
    EXPECT_NE(rotation->getSound(kaTileRotGame::kClickedSound), nullptr);
    EXPECT_EQ(rotation->getClock(), nullptr);
    // Both elements name the same id and must end up with the same node, not with a scorekeeper
    // each.
    EXPECT_EQ(rotation->getScorekeeper(), swap->getScorekeeper());
    // Ids in the file count from 1 and indices from 0, so id 4 is index 3.
    EXPECT_EQ(first<kaTileGameObject>(kKindTileGameObject, *document)->getHomeIndex(), 3);
    // An id below 1 gives -1 for no index; plain subtraction would make -10 of -9.
    EXPECT_EQ(first<kaTileRotGameObject>(kKindTileRotGameObject, *document)->getIndex(), -1);
}

}  // namespace
}  // namespace lum::gridgames_test
