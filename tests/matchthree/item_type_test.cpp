// Match-three item types: the kind they answer, the key of their id, and
// their reader, fed an attribute list and run by the real loader over a
// document in a real archive pair, whose pictures then make a real item.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "factory/kaMatchThreeGameItemTypeReader.h"
#include "factory/kaXMLExtension.h"
#include "matchthree_stage.h"
#include "minigames/matchthree/kaMatchThreeGameItemType.h"
#include "test_pictures.h"
#include "test_support.h"
#include "xml/xmlAttributeList.h"
#include "xml/xuiXMLNodeCache.h"
#include "xml/xuiXMLParser.h"

namespace lum::matchthree_test {
namespace {

using ItemType = kaMatchThreeGameItemType;

// The two numbers differ on purpose of the check: 140 is also the kind a board item answers, so a
// search by kind must not take an item type for an item. The whole range is scanned to show that
// no further kind is answered.
TEST(MatchThreeItemType, IsBuiltAsKind140ButAnswers141AndControl) {
    ItemType type;
    EXPECT_EQ(type.getTypeId(), 140);
    for (int kind = 0; kind <= 192; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(type.isKindOf(kind), kind == 141 || kind == kNodeControl);
    }
}

// The key is the digit plus one, which leaves 0 free to mean "no key". The whole id is compared,
// case included, so a trailing space, a second digit or a prefix gives 0.
TEST(MatchThreeItemType, KeyComesFromTheExactIdItem0ToItem7) {
    const std::pair<const wchar_t*, int> cases[] = {
        {L"item0", 1}, {L"item3", 4},  {L"item7", 8},  {L"item8", 0}, {L"Item0", 0},
        {L"item", 0},  {L"item00", 0}, {L"item1 ", 0}, {L"", 0},      {L"xitem1", 0},
    };
    for (const auto& [id, key] : cases) EXPECT_EQ(ItemType::keyFromId(id), key) << "id '" << id << "'";
}

// A node cache with three textures and a node that is not one.
class ReaderTest : public testing::Test {
protected:
    // The cache hands back these very addresses, which is what the tests compare. The nodes are
    // declared before the cache and so are destroyed after it.
    ReaderTest() {
        cache_.add(L"still", &still_);
        cache_.add(L"anim", &animated_);
        cache_.add(L"bomb", &bomb_);
        cache_.add(L"notatexture", &control_);
    }
    // Reads into the one type_ of the fixture. Pass 1 is the default because it is the pass in
    // which the reader does its work.
    void read(const std::vector<xmlAttributeList::Pair>& pairs, int pass = 1) {
        readMatchThreeGameItemType(type_, xmlAttributeList(pairs, nullptr), cache_, pass);
    }

    xuiTexture still_, animated_, bomb_;
    xuiControl control_;
    xuiXMLNodeCache cache_;
    ItemType type_;
};

// The two offsets have different signs, to show that a negative offset is kept. The key is not an
// attribute of its own: it follows from the id, item4 giving 5.
TEST_F(ReaderTest, ReadsEveryAttributeInPassOne) {
    read({{L"id", L"item4"},
          {L"statictex", L"still"},
          {L"animatedtex", L"anim"},
          {L"bombtex", L"bomb"},
          {L"framew", L"64"},
          {L"frameh", L"48"},
          {L"framedur", L"0.08"},
          {L"ox", L"4"},
          {L"oy", L"-3"}});
    EXPECT_EQ(type_.getStaticTexture(), &still_);
    EXPECT_EQ(type_.getAnimatedTexture(), &animated_);
    EXPECT_EQ(type_.getBombTexture(), &bomb_);
    EXPECT_EQ(type_.getFrameWidth(), 64);
    EXPECT_EQ(type_.getFrameHeight(), 48);
    EXPECT_FLOAT_EQ(type_.getFrameDuration(), 0.08f);
    EXPECT_EQ(type_.getOffsetX(), 4);
    EXPECT_EQ(type_.getOffsetY(), -3);
    EXPECT_EQ(type_.getKey(), 5);
}

// The same names and values would be taken in pass 1, so the defaults left here are due to the
// pass alone.
TEST_F(ReaderTest, PassTwoReadsNothing) {
    read({{L"id", L"item4"}, {L"statictex", L"still"}, {L"framew", L"64"}}, 2);
    EXPECT_EQ(type_.getStaticTexture(), nullptr);
    EXPECT_EQ(type_.getFrameWidth(), 0);
    EXPECT_EQ(type_.getKey(), 0);
}

// Each way to fail has its attribute: a node of the wrong kind, a name not in the cache, a missing
// attribute, a word for a number, a negative size and an empty duration. All end in null or 0.
// Unlike an offset, a size below zero is not kept.
TEST_F(ReaderTest, MissingMalformedAndWrongKindGiveDefaults) {
    read({{L"id", L"bonus"},
          {L"statictex", L"notatexture"},
          {L"animatedtex", L"unknown"},
          {L"framew", L"wide"},
          {L"frameh", L"-5"},
          {L"framedur", L""}});
    EXPECT_EQ(type_.getStaticTexture(), nullptr);
    EXPECT_EQ(type_.getAnimatedTexture(), nullptr);
    EXPECT_EQ(type_.getBombTexture(), nullptr);
    EXPECT_EQ(type_.getFrameWidth(), 0);
    EXPECT_EQ(type_.getFrameHeight(), 0);
    EXPECT_FLOAT_EQ(type_.getFrameDuration(), 0.0f);
    EXPECT_EQ(type_.getOffsetX(), 0);
    EXPECT_EQ(type_.getKey(), 0);
}

class LoadedItemTypes : public Stage {
protected:
    // Writes the pictures and the document to a directory, mounts an archive made from it, teaches
    // the parser the game's elements and loads. The files must be there before the archive is
    // made, and the elements registered before the parse. A failed load gives a null document.
    std::unique_ptr<xuiDocument> load(const std::string& xml) {
        testing_support::writeFile(source_.file("gfx/still.png"), testing_support::solidPng(64, 64, 0xFFC03020));
        testing_support::writeFile(source_.file("gfx/anim.png"), testing_support::solidPng(512, 64, 0xFF20C030));
        testing_support::writeFile(source_.file("gfx/bomb.png"), testing_support::solidPng(64, 64, 0xFF2030C0));
        testing_support::writeFile(source_.file("doc.xui"), xml);
        archive_ = std::make_unique<testing_support::MountedArchive>(source_.path());
        registerGameVocabulary(parser_);
        return parser_.load(L"doc.xui");
    }
    // The kind is checked before the cast, so an unknown id or a node of another kind gives null.
    ItemType* type(const wchar_t* id) {
        xuiNode* node = parser_.nodeCache().find(id);
        return node != nullptr && node->isKindOf(kKindMatchThreeItemType) ? static_cast<ItemType*>(node) : nullptr;
    }

    // Declared before the archive, so the directory is destroyed after it.
    testing_support::TempDir source_;
    std::unique_ptr<testing_support::MountedArchive> archive_;
    xuiXMLParser parser_;
};

TEST_F(LoadedItemTypes, ReadFromADocumentTheyMakeItemsOverTheDocumentsPictures) {
    // The bomb picture comes after the type: references resolve in pass 1.
    auto doc = load(
        "<xui><group id=\"res\"><texture id=\"t_st0\" uri=\"gfx/still.png\"/>"
        "<texture id=\"t_an0\" uri=\"gfx/anim.png\"/></group>"
        "<container id=\"itemtypes\">"
        "<ka:matchthreegameitemtype id=\"item0\" statictex=\"t_st0\" animatedtex=\"t_an0\" bombtex=\"t_bo0\""
        " framew=\"64\" frameh=\"64\" framedur=\"0.08\" ox=\"4\" oy=\"4\"/>"
        "<ka:matchthreegameitemtype id=\"extra\" statictex=\"itemtypes\"/>"
        "</container>"
        "<group><texture id=\"t_bo0\" uri=\"gfx/bomb.png\"/></group></xui>");
    ASSERT_TRUE(doc) << parser_.lastError();
    ItemType* first = type(L"item0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getKey(), 1);
    EXPECT_EQ(first->getFrameWidth(), 64);
    EXPECT_FLOAT_EQ(first->getFrameDuration(), 0.08f);
    EXPECT_EQ(first->getOffsetX(), 4);
    ASSERT_NE(first->getStaticTexture(), nullptr);
    // Not null although the texture stands later in the document than the type that names it.
    ASSERT_NE(first->getBombTexture(), nullptr);
    EXPECT_EQ(first->getBombTexture()->getWidth(), 64);
    ItemType* extra = type(L"extra");
    ASSERT_NE(extra, nullptr);
    // An id outside item0 to item7 still loads as a type; it just has no key.
    EXPECT_EQ(extra->getKey(), 0);
    EXPECT_EQ(extra->getStaticTexture(), nullptr);  // a container, not a texture

    // An item made as the board makes one draws the loaded still picture,
    // also after the document (and its pictures) is gone.
    auto* item = items_->addChild(std::make_unique<kaMatchThreeGameItem>(
        first->getStaticTexture(), first->getAnimatedTexture(), first->getBombTexture()));
    // Everything needed from the type is read before the document is dropped. The type belongs to
    // the document, so first must not be used after the reset.
    item->setFrameSize(first->getFrameWidth(), first->getFrameHeight());
    item->setRect(100, 100, 64, 64, false);
    doc.reset();
    draw();
    // The colour of still.png, drawn from pixels that the item's copy keeps alive.
    EXPECT_EQ(canvas_.rgb(130, 130), 0xC03020u);
    // The bomb copy was made with the item too, so arming works without the document's picture.
    item->arm();
    draw();
    EXPECT_EQ(canvas_.rgb(130, 130), 0x2030C0u);
}

}  // namespace
}  // namespace lum::matchthree_test
