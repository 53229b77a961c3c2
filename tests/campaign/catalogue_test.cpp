// The level catalogue read from a document: the campaign and unlimited field
// sets by the catalogue's mode, the comma list of scenes, missing fields, and
// moving through and searching a catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/kaLevel.h"
#include "application/kaLevels.h"
#include "application/kaNodeKinds.h"
#include "game_document.h"

namespace lum::campaign_test {
namespace {

constexpr const char* kCatalogues =
    "<xui>"
    "<ka:levels id=\"camp\" mode=\"seekfind\">"
    "<ka:level id=\"a\" scenes=\",harbour,,bakery,\" mapbg=\"3\" clue=\"2\" time=\"1500\" minigame=\"mt_harbour.mtg\""
    " minigamescene=\"harbour\" location=\"x\" sets=\"4\" stdobjects=\"6\"/>"
    "<ka:level id=\"b\"/>"
    "<ka:level id=\"c\" scenes=\" a , b\" mapbg=\"x\" time=\"-5\"/>"
    "</ka:levels>"
    "<ka:levels id=\"unl\" mode=\"unlimited\">"
    "<ka:level id=\"u1\" location=\"harbour\" sets=\"3\" stdobjects=\"6\" scenes=\"x,y\" mapbg=\"4\" clue=\"9\"/>"
    "<ka:level id=\"u2\" location=\"Harbour\"/>"
    "</ka:levels>"
    "<ka:levels id=\"cap\" mode=\"Unlimited\"><ka:level id=\"k\" location=\"z\" scenes=\"q\"/></ka:levels>"
    "<ka:levels id=\"none\"><ka:level id=\"n\" scenes=\"m\"/></ka:levels>"
    "<container><ka:level id=\"outside\" scenes=\"p,q\" location=\"r\" sets=\"2\"/></container>"
    "</xui>";

struct LevelCase {
    const wchar_t* id;
    std::vector<std::wstring> scenes;
    const wchar_t* location;
    int objects, stdobjects, sets, mapbg, clue, time;
    const wchar_t* minigame;
    const wchar_t* minigamescene;
};

// Campaign levels read no location, sets or differences; unlimited ones no
// scenes, background, clue or game; a missing number reads 0, not the default.
const LevelCase kLevels[] = {
    {L"a", {L"harbour", L"bakery"}, L"", 20, 10, 0, 3, 2, 1500, L"mt_harbour.mtg", L"harbour"},
    {L"b", {}, L"", 0, 10, 0, 0, 0, 0, L"", L""},
    {L"c", {L" a ", L" b"}, L"", 20, 10, 0, 0, 0, -5, L"", L""},
    {L"u1", {}, L"harbour", 10, 6, 3, 1, 0, 0, L"", L""},
    {L"u2", {}, L"Harbour", 10, 0, 0, 1, 0, 0, L"", L""},
    {L"k", {L"q"}, L"", 10, 10, 0, 0, 0, 0, L"", L""},              // "Unlimited" is no mode name
    {L"n", {L"m"}, L"", 10, 10, 0, 0, 0, 0, L"", L""},              // no mode: the campaign's
    {L"outside", {L"p", L"q"}, L"", 20, 10, 0, 0, 0, 0, L"", L""},  // no catalogue: a campaign level
};

class Catalogue : public shell_test::GameDocument {
protected:
    Catalogue() : doc(load(kCatalogues)) { EXPECT_TRUE(doc) << parser_.lastError(); }
    kaLevels* levels(const wchar_t* id) { return find<kaLevels>(id, kKindLevels); }
    kaLevel* level(const wchar_t* id) { return find<kaLevel>(id, kKindLevel); }

    std::unique_ptr<xuiDocument> doc;
};

TEST_F(Catalogue, EachLevelReadsTheFieldsOfItsCataloguesMode) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(testing::Message() << c.id);
        const kaLevel* l = level(c.id);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getScenes(), c.scenes);
        EXPECT_EQ(l->location, c.location);
        EXPECT_EQ(l->objects, c.objects);
        EXPECT_EQ(l->stdobjects, c.stdobjects);
        EXPECT_EQ(l->sets, c.sets);
        EXPECT_EQ(l->mapbg, c.mapbg);
        EXPECT_EQ(l->clue, c.clue);
        EXPECT_EQ(l->time, c.time);
        EXPECT_EQ(l->minigame, c.minigame);
        EXPECT_EQ(l->minigamescene, c.minigamescene);
        EXPECT_EQ(l->placeObjects, 10);
    }
}

TEST_F(Catalogue, ModesAreExactNamesAndLevelsHangUnderTheirCatalogue) {
    const std::pair<const wchar_t*, int> modes[] = {{L"camp", 0}, {L"unl", 1}, {L"cap", 0}, {L"none", 0}};
    for (const auto& [id, mode] : modes) {
        SCOPED_TRACE(testing::Message() << id);
        ASSERT_NE(levels(id), nullptr);
        EXPECT_EQ(levels(id)->getMode(), mode);
        EXPECT_EQ(levels(id)->getParent(), doc.get());
    }
    EXPECT_EQ(levels(L"camp")->getChildCount(), 3);
    EXPECT_EQ(level(L"b")->getParent(), levels(L"camp"));
    // A container that is no control; a level is a control only.
    EXPECT_TRUE(levels(L"camp")->isKindOf(kKindLevels));
    EXPECT_TRUE(levels(L"camp")->isKindOf(kNodeContainer));
    EXPECT_FALSE(levels(L"camp")->isKindOf(kNodeControl));
    EXPECT_TRUE(level(L"a")->isKindOf(kNodeControl));
    EXPECT_FALSE(level(L"a")->isKindOf(kNodeContainer));
    EXPECT_FALSE(level(L"a")->isKindOf(kKindLevels));
}

TEST_F(Catalogue, NextLevelRunsToTheLastAndThenStartsAgainWithNone) {
    kaLevels* camp = levels(L"camp");
    ASSERT_NE(camp, nullptr);
    EXPECT_EQ(camp->currentLevel(), level(L"a"));
    EXPECT_EQ(camp->nextLevel(), level(L"b"));
    EXPECT_EQ(camp->nextLevel(), level(L"c"));
    // Past the last: none, and the first is current again.
    EXPECT_EQ(camp->nextLevel(), nullptr);
    EXPECT_EQ(camp->getCurrentIndex(), 0);
    EXPECT_EQ(camp->currentLevel(), level(L"a"));
    // One level: never a next one.
    kaLevels* one = levels(L"cap");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(one->nextLevel(), nullptr);
        EXPECT_EQ(one->currentLevel(), level(L"k"));
    }
    // An index outside the levels (a profile's level beyond the catalogue) gives none.
    for (int index : {-1, 3, 99}) {
        camp->setCurrentIndex(index);
        EXPECT_EQ(camp->currentLevel(), nullptr) << index;
    }
    kaLevels empty;
    EXPECT_EQ(empty.currentLevel(), nullptr);
    EXPECT_EQ(empty.nextLevel(), nullptr);
    EXPECT_EQ(empty.getCurrentIndex(), 0);
}

TEST_F(Catalogue, FindByLocationMatchesTheWholeNameInItsCase) {
    kaLevels* unl = levels(L"unl");
    ASSERT_NE(unl, nullptr);
    EXPECT_EQ(unl->findByLocation(L"harbour"), level(L"u1"));
    EXPECT_EQ(unl->findByLocation(L"Harbour"), level(L"u2"));
    for (const wchar_t* name : {L"HARBOUR", L"harbou", L"harbour ", L"bakery"})
        EXPECT_EQ(unl->findByLocation(name), nullptr) << name;
}

}  // namespace
}  // namespace lum::campaign_test
