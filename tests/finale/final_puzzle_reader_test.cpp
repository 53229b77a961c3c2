// The final puzzles' elements read by the real loader from a document in a
// real archive pair, with the game's vocabulary: the puzzle's sounds and
// scorekeeper, the box's arrows, every attribute of an object, and the
// picking over an object's hit rectangle.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "factory/kaXMLExtension.h"
#include "final_puzzle_stage.h"
#include "minigames/finalsilhouette/kaFinalSilhouettePuzzle.h"
#include "minigames/finalsilhouette/kaFinalSilhouettePuzzleObject.h"
#include "test_pictures.h"
#include "test_support.h"
#include "widgets/kaAllButton.h"
#include "widgets/kaPickingTraversal.h"
#include "xml/xuiXMLParser.h"

namespace lum::finale_test {
namespace {

// Loads kDocument through a real archive and hands out its nodes by id. A test keeps the document
// returned by load() until its end, since node() gives raw pointers that the test does not own.
class LoadedFinalPuzzle : public PuzzleStage {
protected:
    // The pictures and the document are written before the archive is mounted from the same
    // directory, and the vocabulary is registered before parsing, because the document uses ka:
    // elements.
    std::unique_ptr<xuiDocument> load(const std::string& xml) {
        // The two pictures differ in width, 140 against 60, so a test can tell from an object's
        // rectangle which of them it took.
        testing_support::writeFile(source_.file("gfx/item.png"), testing_support::solidPng(140, 100, 0xFFC03020));
        testing_support::writeFile(source_.file("gfx/drag.png"), testing_support::solidPng(60, 40, 0xFF20C030));
        testing_support::writeFile(source_.file("doc.xui"), xml);
        archive_ = std::make_unique<testing_support::MountedArchive>(source_.path());
        registerGameVocabulary(parser_);
        return parser_.load(L"doc.xui");
    }
    template <class T>
    T* node(const wchar_t* id) {
        // Null stands for an unknown id as well as for a node of another type, so a non-null
        // result proves both that the element was read and that it became the right class.
        return dynamic_cast<T*>(parser_.nodeCache().find(id));
    }

    testing_support::TempDir source_;
    // Declared after source_, so it is destroyed first and the archive is gone before its
    // directory.
    std::unique_ptr<testing_support::MountedArchive> archive_;
    xuiXMLParser parser_;
};

// Some references are wrong on purpose: arrowright names the puzzle, plain's placed names a
// container and its itemtex a sound. Others point forward, such as arrowleft to the button l and
// placed to wingplace, so they can only be resolved once later elements exist.
const char* const kDocument =
    "<xui><group id=\"res\"><texture id=\"t_item\" uri=\"gfx/item.png\"/><texture id=\"t_drag\" uri=\"gfx/drag.png\"/>"
    "<sfx id=\"s_pick\"/><sfx id=\"s_miss\"/><sfx id=\"s_done\"/><sfx id=\"s_placed\"/></group>"
    "<ka:score id=\"score\"/>"
    "<ka:finalpuzzle id=\"fp\" objectpickedsfx=\"s_pick\" objectmissplacedsfx=\"s_miss\" completedsfx=\"s_done\""
    " scorekeeper=\"score\">"
    "<ka:finalpuzzlescrollitembox id=\"box\" x=\"0\" y=\"473\" w=\"800\" h=\"90\" arrowleft=\"l\" arrowright=\"fp\"/>"
    "<container id=\"objects\">"
    "<ka:finalpuzzleobject id=\"wing\" isitem=\"true\" itemtex=\"t_item\" dragtex=\"t_drag\" selectedtex=\"t_drag\""
    " placed=\"wingplace\" onplacedsfx=\"s_placed\" disabled=\"false\" value=\"2.5\" x=\"30\" y=\"40\""
    " dx=\"1\" dy=\"2\" dw=\"3\" dh=\"4\" hx=\"10\" hy=\"20\" hw=\"30\" hh=\"40\"/>"
    "<ka:finalpuzzleobject id=\"plain\" dragtex=\"t_drag\" placed=\"objects\" itemtex=\"s_pick\"/>"
    "</container>"
    "<image id=\"wingplace\" tex=\"t_drag\" x=\"500\" y=\"100\"/>"
    "<ka:allbutton id=\"l\"/>"
    "</ka:finalpuzzle>"
    "<ka:finalsilhouettepuzzle id=\"fs\" completedsfx=\"s_done\">"
    "<ka:finalsilhouettepuzzleobject id=\"cargo\" isitem=\"true\" itemtex=\"t_item\" disabled=\"true\"/>"
    "</ka:finalsilhouettepuzzle></xui>";

// References are checked by identity: the getter has to return the very node that the cache holds
// under the id in the attribute.
TEST_F(LoadedFinalPuzzle, EveryAttributeIsReadWithReferencesByKind) {
    auto doc = load(kDocument);
    ASSERT_TRUE(doc) << parser_.lastError();
    auto* puzzle = node<kaFinalPuzzle>(L"fp");
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->getSound(kaFinalPuzzle::kPickedSound), node<xuiSFX>(L"s_pick"));
    EXPECT_EQ(puzzle->getSound(kaFinalPuzzle::kMissPlacedSound), node<xuiSFX>(L"s_miss"));
    EXPECT_EQ(puzzle->getSound(kaFinalPuzzle::kCompletedSound), node<xuiSFX>(L"s_done"));
    EXPECT_EQ(puzzle->getScorekeeper(), node<kaScore>(L"score"));
    // The right arrow names no button.
    auto* box = node<kaFinalPuzzleScrollItemBox>(L"box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLeftArrow(), node<kaAllButton>(L"l"));
    EXPECT_EQ(box->getRightArrow(), nullptr);

    auto* wing = node<kaFinalPuzzleObject>(L"wing");
    ASSERT_NE(wing, nullptr);
    EXPECT_TRUE(wing->isItem());
    EXPECT_EQ(wing->getTextureIndex(), kaFinalPuzzleObject::kItemTexture);
    EXPECT_EQ(wing->getTexture(), node<xuiTexture>(L"t_item"));
    // The element gives no w or h, so the width comes from the selected texture: 140 from t_item,
    // where t_drag would have given 60.
    EXPECT_EQ(wing->getRect(false).w, 140);
    EXPECT_EQ(wing->getTextureSlot(kaFinalPuzzleObject::kDragTexture), node<xuiTexture>(L"t_drag"));
    EXPECT_EQ(wing->getPlacedImage(), node<xuiImage>(L"wingplace"));
    EXPECT_EQ(wing->getPlacedSound(), node<xuiSFX>(L"s_placed"));
    EXPECT_EQ(wing->getState(), kaFinalPuzzleObject::kAvailable);
    EXPECT_FLOAT_EQ(wing->getValue(), 2.5f);
    // The fly start is the x and y written in the element, (30, 40).
    EXPECT_EQ(wing->getFlyStart().x, 30);
    EXPECT_EQ(wing->getFlyStart().y, 40);
    EXPECT_EQ(wing->getDelta().h, 4);
    EXPECT_TRUE(wing->hasHitRect());
    EXPECT_EQ(wing->getHitRect().x, 10);
    EXPECT_EQ(wing->getHitRect().h, 40);

    // Not an item: the drag picture; references of the wrong kind are none.
    auto* plain = node<kaFinalPuzzleObject>(L"plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isItem());
    EXPECT_EQ(plain->getTextureIndex(), kaFinalPuzzleObject::kDragTexture);
    EXPECT_EQ(plain->getPlacedImage(), nullptr);
    EXPECT_EQ(plain->getTextureSlot(kaFinalPuzzleObject::kItemTexture), nullptr);
    // No disabled attribute is written here, so an object is disabled unless the document says
    // disabled="false", as wing does.
    EXPECT_EQ(plain->getState(), kaFinalPuzzleObject::kDisabled);
    EXPECT_FALSE(plain->hasHitRect());

    auto* silhouette = node<kaFinalSilhouettePuzzle>(L"fs");
    ASSERT_NE(silhouette, nullptr);
    // The silhouette puzzle keeps its completed sound under the same index constant as
    // kaFinalPuzzle.
    EXPECT_EQ(silhouette->getSound(kaFinalPuzzle::kCompletedSound), node<xuiSFX>(L"s_done"));
    auto* cargo = node<kaFinalSilhouettePuzzleObject>(L"cargo");
    ASSERT_NE(cargo, nullptr);
    EXPECT_TRUE(cargo->isItem());
    EXPECT_EQ(cargo->getState(), kaFinalPuzzleObject::kDisabled);
}

TEST_F(LoadedFinalPuzzle, PickingTestsTheHitRectangleWhenItHasOne) {
    auto doc = load(kDocument);
    ASSERT_TRUE(doc) << parser_.lastError();
    auto* wing = node<kaFinalPuzzleObject>(L"wing");
    ASSERT_NE(wing, nullptr);
    auto* objects = dynamic_cast<xuiContainer*>(wing->getParent());
    ASSERT_NE(objects, nullptr);
    // Moved from (30, 40) to the origin, so that the points picked below can be read directly as
    // positions within the picture.
    wing->setPositionXY(0, 0);
    kaPickingTraversal picking;
    // Inside the picture but outside (10, 20, 30, 40): not over it.
    EXPECT_EQ(picking.pick(wing, 100, 80, -1), nullptr);
    // The hit rectangle spans 10 to 40 across and 20 to 60 down, and (15, 25) lies within it.
    EXPECT_EQ(picking.pick(wing, 15, 25, -1), wing);
    // An empty rectangle counts as having none, so the whole 140 by 100 picture answers again and
    // the point refused above, (100, 80), now hits.
    wing->setHitRect(Rect{});
    EXPECT_EQ(picking.pick(wing, 100, 80, -1), wing);
    (void)objects;
}

}  // namespace
}  // namespace lum::finale_test
