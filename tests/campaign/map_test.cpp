// The map on a document of its own: nine layouts with their slots, scene
// buttons with icons, backgrounds and arrows. Pagination for every count of
// scenes, paging an unlimited map with its arrows, the campaign's single page,
// the backgrounds, the scenes' progress and the reveal stepped frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "application/kaLevel.h"
#include "application/kaLevels.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "game_document.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "traversal/xuiUpdateTraversal.h"
#include "widgets/kaAllButton.h"
#include "widgets/kaMap.h"
#include "widgets/kaSceneButton.h"

namespace lum::campaign_test {
namespace {

// The buttons are s0 to s11; show() must not be asked for more than this, while paginate() takes a
// bare number and is tested far beyond it.
constexpr int kScenes = 12;
// Must stay below ten, since the ids are built as "0" plus the number, as in mapbgstart03.
constexpr int kBackgrounds = 3;

std::string sceneName(int i) { return "s" + std::to_string(i); }

// A map in the main document's shape: backgrounds, layouts 1 to 9 (slot k of
// layout n at x = 100 k, y = 10 n), twelve scene buttons, two arrows.
std::string mapDocument() {
    std::string xml = "<xui><texture id=\"t_icon\" uri=\"gfx/tile.png\"/>";
    xml += "<ka:map id=\"map\" unlimitedmaparrowleft=\"left\" unlimitedmaparrowright=\"right\" mapclues2=\"two\">";
    xml += "<container id=\"mapbackgrounds\" x=\"0\" y=\"0\">";
    for (int i = 1; i <= kBackgrounds; ++i) {
        // With only the traverse flag each background starts out unrendered, so a test sees one
        // shown only after the map has switched it on.
        for (const char* kind : {"start", "end"})
            xml += "<image id=\"mapbg" + std::string(kind) + "0" + std::to_string(i) + "\" flags=\"traverse\"/>";
    }
    xml += "</container><container id=\"map_icons\" x=\"0\" y=\"0\">";
    for (int n = 1; n <= 9; ++n) {
        xml += "<container id=\"map_" + std::to_string(n) + "icons\" flags=\"traverse\" x=\"0\" y=\"0\">";
        for (int k = 0; k < n; ++k) {
            const std::string at = " x=\"" + std::to_string(100 * k) + "\" y=\"" + std::to_string(10 * n) + "\"";
            xml += "<container x=\"0\" y=\"0\">";
            // The order of the children matters: four images take indices 0 to 3 and three labels
            // 4 to 6, and the tests fetch them by index, with the count in child 4 and the caption
            // in child 5.
            for (int i = 0; i < 4; ++i) xml += "<image" + at + "/>";
            for (int i = 0; i < 3; ++i) xml += "<label" + at + " w=\"64\" h=\"20\"/>";
            xml += "</container>";
        }
        xml += "</container>";
    }
    xml += "</container><container id=\"scenes\" x=\"0\" y=\"0\">";
    for (int i = 0; i < kScenes; ++i) {
        // The id and the name are the same text, so one string serves both the lookup by id in
        // button() and the calls to the map that take a scene name.
        xml += "<ka:scenebutton id=\"" + sceneName(i) + "\" name=\"" + sceneName(i) + "\" caption=\"Scene " +
               std::to_string(i) +
               "\" texiconup=\"t_icon\" texiconover=\"t_icon\" texicondown=\"t_icon\" texicondis=\"t_icon\"/>";
    }
    xml +=
        "</container>"
        "<ka:allbutton id=\"left\" flags=\"traverse\"/><ka:allbutton id=\"right\" flags=\"traverse\"/>"
        "</ka:map></xui>";
    return xml;
}

// The page 0 count the page-size rule itself gives: min(n, page size, r + q).
int partsFirstPage(int n, int size, int pages) {
    // Needs n, size and pages above zero, as it divides by the last two. For n = 17, size 7 and 3
    // pages, 17 % 7 = 3 gives r = 3 and q = 5, so the result is min(17, 7, 8) = 7.
    int r = 0;
    if (n % size != 0 || size < 2) {
        // The first divisor with a remainder below 4 wins. The search cannot come up empty,
        // because n % 4 is below 4 for every n. For 13, 7 leaves 6 and is passed over, then 6
        // leaves 1, so r = 1.
        for (int d : {7, 6, 5, 4}) {
            if (n % d < 4) {
                r = n % d;
                break;
            }
        }
    }
    return std::min({n, size, r + n / pages});
}

class Map : public shell_test::GameDocument {
protected:
    Map() : doc(load(mapDocument())) {
        EXPECT_TRUE(doc) << parser_.lastError();
        map = find<kaMap>(L"map", kKindMap);
        EXPECT_NE(map, nullptr);
        // The map reads the profile through this pointer, so progress a test writes into the
        // member later is seen by the next apply call.
        map->setProfile(&profile);
        map->resetSceneButtons();
    }
    kaSceneButton* button(int i) { return find<kaSceneButton>((L"s" + std::to_wstring(i)).c_str(), kKindSceneButton); }
    kaAllButton* arrow(const wchar_t* id) { return find<kaAllButton>(id, kKindAllButton); }
    xuiNode* layout(int n) { return findNode(L"map_" + std::to_wstring(n) + L"icons", kNodeContainer, map); }
    // Slots count from 0 and layouts from 1, so k must be below n. The layout is cast without a
    // null check, so n must be one of the document's 1 to 9.
    xuiContainer* slot(int n, int k) {
        return dynamic_cast<xuiContainer*>(static_cast<xuiContainer*>(layout(n))->getChild(k));
    }
    xuiImage* background(const std::wstring& id) { return find<xuiImage>(id.c_str(), kNodeImage); }
    // Marks the first count scenes as visible; the tests follow it with collectVisibleScenes,
    // which sorts them into pages.
    void show(int count) {
        for (int i = 0; i < count; ++i) map->showSceneButton(std::wstring(L"s") + std::to_wstring(i));
    }
    std::vector<std::wstring> pageNames() {
        std::vector<std::wstring> names;
        for (kaSceneButton* b : map->getPageButtons()) names.push_back(b->getSceneName());
        return names;
    }
    void frames(int n) {
        // A frame is a fixed 0.04 s, so 25 frames make one second and the fade times in the reveal
        // test can be counted in whole frames.
        for (int i = 0; i < n; ++i) xuiUpdateTraversal(0.04f).traverse(doc.get());
    }

    std::unique_ptr<xuiDocument> doc;
    kaMap* map = nullptr;
    kaPlayerProfile profile;
};

TEST_F(Map, PaginationPutsEverySceneOnExactlyOnePage) {
    for (int n = 0; n <= 60; ++n) {
        SCOPED_TRACE(n);
        map->paginate(n);
        const std::vector<int>& counts = map->getPageCounts();
        ASSERT_EQ(static_cast<int>(counts.size()), map->getPageCount());
        EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), n);
        if (n == 0) {
            EXPECT_EQ(map->getPageCount(), 0);
            continue;
        }
        const int size = map->getPageSize();
        // Rounds up: 17 scenes at size 7 need (17 + 6) / 7 = 3 pages.
        EXPECT_EQ(map->getPageCount(), (n + size - 1) / size);
        const int q = n / map->getPageCount();
        // Starts at page 1 because page 0 takes the remainder. With 17 scenes on 3 pages q is 5,
        // so pages 1 and 2 hold 5 each and page 0 the other 7.
        for (size_t p = 1; p < counts.size(); ++p) EXPECT_EQ(counts[p], q) << p;
        EXPECT_GE(counts[0], q);
        // Wherever the rule's own page 0 covers every scene, it is the one kept.
        const int first = partsFirstPage(n, size, map->getPageCount());
        // Eleven scenes show why this is conditional: size 5 gives 3 pages and q = 3, and the
        // rule's page 0 is min(11, 5, 1 + 3) = 4. But 4 + 3 * 2 is only 10, so one scene would be
        // lost; page 0 holds 5 instead.
        if (first + q * (map->getPageCount() - 1) == n) {
            EXPECT_EQ(counts[0], first);
        }
    }
}

TEST_F(Map, PaginationKeepsTheExamplesOfItsRule) {
    struct Example {
        int n, size;
        std::vector<int> counts;
    };
    const Example examples[] = {
        {9, 3, {3, 3, 3}},  {22, 2, std::vector<int>(11, 2)},
        {17, 7, {7, 5, 5}}, {13, 6, {5, 4, 4}},
        {6, 6, {6}},        {8, 8, {8}},
        {1, 7, {1}},        {11, 5, {5, 3, 3}},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.n);
        map->paginate(e.n);
        EXPECT_EQ(map->getPageSize(), e.size);
        EXPECT_EQ(map->getPageCounts(), e.counts);
    }
}

TEST_F(Map, NineUnlimitedScenesPageInThreesWithTheArrows) {
    show(9);
    // True asks for the unlimited mode, in which the arrows are shown and move between the pages.
    map->collectVisibleScenes(true);
    ASSERT_EQ(map->getPageCount(), 3);
    EXPECT_EQ(map->getVisibleScenes().size(), 9u);
    // Each page in map_3icons, the other layouts hidden, the icons at alpha 0 until revealed.
    EXPECT_EQ(layout(3)->getFlags(), kNodeAllFlags);
    for (int n : {1, 2, 4, 9}) EXPECT_FALSE(layout(n)->hasFlags(kNodeRender)) << n;
    EXPECT_EQ(pageNames(), (std::vector<std::wstring>{L"s0", L"s1", L"s2"}));
    EXPECT_EQ(button(0)->getAlpha(), 0.0f);
    EXPECT_FALSE(button(3)->hasFlags(kNodeRender));
    kaAllButton* left = arrow(L"left");
    kaAllButton* right = arrow(L"right");
    EXPECT_TRUE(left->hasFlags(kNodeShownBits));
    EXPECT_EQ(left->getState(), kButtonDisabled);
    EXPECT_EQ(right->getState(), kButtonNormal);

    // Slot k holds the page's k-th button: its rectangle, pictures and labels.
    const Rect r = button(1)->getRect(false);
    // Slot 1 of layout 3 lies at x = 100 * 1 and y = 10 * 3. The slot's images set no size and its
    // labels are 64 by 20, so the 32 by 32 comes from neither attribute.
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}), (std::vector<int>{100, 30, 32, 32}));
    // Compares pointers: the button uses the slot's own image node, not a copy.
    EXPECT_EQ(button(1)->getImage(kaSceneButton::kNormalImage), slot(3, 1)->getChild(0));
    EXPECT_EQ(static_cast<xuiLabel*>(slot(3, 1)->getChild(5))->getCaption(), L"Scene 1");
    // A scene without recorded progress counts 10 items left.
    EXPECT_EQ(static_cast<xuiLabel*>(slot(3, 1)->getChild(4))->getCaption(), L"10");

    std::set<std::wstring> seen;
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        // insert() reports false for a name already in the set, so a scene laid out on two pages
        // fails here; the size check after the loop catches one that is on no page.
        for (const std::wstring& name : pageNames()) EXPECT_TRUE(seen.insert(name).second) << "twice";
        // Paging lays the page out at full alpha at once.
        if (page > 0) {
            EXPECT_EQ(map->getPageButtons().front()->getAlpha(), 1.0f);
        }
        EXPECT_EQ(left->getState(), page == 0 ? kButtonDisabled : kButtonNormal);
        EXPECT_EQ(right->getState(), page == 2 ? kButtonDisabled : kButtonNormal);
        // Also called on the last page, where it must leave the index at 2.
        map->showNextPage();
    }
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(map->getPageIndex(), 2);  // no page after the last
    map->showPreviousPage();
    EXPECT_EQ(map->getPageIndex(), 1);
    EXPECT_EQ(right->getState(), kButtonNormal);
    EXPECT_EQ(pageNames(), (std::vector<std::wstring>{L"s3", L"s4", L"s5"}));
}

TEST_F(Map, AButtonLeavingItsPageLeavesItsSlotsPartsBehind) {
    show(9);
    map->collectVisibleScenes(true);
    // Zero left means finished: the button is disabled and the played picture of its slot is
    // switched on.
    map->applySceneProgress(L"s0", 0);
    xuiNode* played = slot(3, 0)->getChild(kaSceneButton::kPlayedImage);
    EXPECT_TRUE(played->hasFlags(kNodeRender));
    EXPECT_EQ(button(0)->getState(), kButtonDisabled);
    // Page 1 uses layout 3 again, so its first button, s3, takes over the very nodes s0 had,
    // including the played picture held above.
    map->showNextPage();
    // s3 has the slot now; s0 keeps nothing of it.
    EXPECT_FALSE(played->hasFlags(kNodeRender));
    for (int i = 0; i < kaSceneButton::kImages; ++i) EXPECT_EQ(button(0)->getImage(i), nullptr) << i;
    for (int i = 0; i < kaSceneButton::kLabels; ++i) EXPECT_EQ(button(0)->getLabel(i), nullptr) << i;
    // Progress can still arrive for a button that is on no page. It has no parts now, so the
    // picture that belongs to s3 must stay off.
    map->applySceneProgress(L"s0", 0);
    EXPECT_FALSE(played->hasFlags(kNodeRender));
    EXPECT_EQ(button(3)->getImage(kaSceneButton::kPlayedImage), played);
}

TEST_F(Map, TheCampaignShowsItsLevelOnOnePageWithoutArrows) {
    kaLevel level;
    level.setScenes({L"s4", L"s1", L"s7", L"s2", L"s9"});
    map->showSceneGroup(&level, false);
    // In child order, not the level's.
    EXPECT_EQ(pageNames(), (std::vector<std::wstring>{L"s1", L"s2", L"s4", L"s7", L"s9"}));
    // Five scenes fit one page, and the layout is chosen by the number of buttons on that page.
    EXPECT_EQ(layout(5)->getFlags(), kNodeAllFlags);
    EXPECT_FALSE(arrow(L"left")->hasFlags(kNodeRender));
    EXPECT_FALSE(arrow(L"right")->hasFlags(kNodeRender));
    // More than eight are paged too, but only page 0 is ever shown.
    map->resetSceneButtons();
    show(kScenes);
    map->collectVisibleScenes(false);
    EXPECT_EQ(map->getPageCount(), 2);
    // Twelve scenes split into 6 and 6.
    EXPECT_EQ(map->getPageButtons().size(), 6u);
    EXPECT_FALSE(arrow(L"right")->hasFlags(kNodeRender));
    // None visible: no page, nothing laid out, and paging does nothing.
    map->resetSceneButtons();
    // All twelve were visible before the reset, so the empty result also shows that resetting
    // clears every one.
    map->collectVisibleScenes(true);
    EXPECT_EQ(map->getPageCount(), 0);
    EXPECT_TRUE(map->getPageButtons().empty());
    map->showNextPage();
    map->showPreviousPage();
    EXPECT_EQ(map->getPageIndex(), 0);
}

TEST_F(Map, AnUnknownLevelOrCatalogueShowsNothing) {
    map->showSceneGroup(nullptr, false);
    map->showScenes(nullptr, true);
    EXPECT_TRUE(map->getVisibleScenes().empty());
    kaLevel unknown;
    unknown.setScenes({L"nowhere"});
    map->showSceneGroup(&unknown, false);
    EXPECT_TRUE(map->getVisibleScenes().empty());
    // Scene names match by case: the button is s1.
    EXPECT_EQ(map->findSceneButton(L"S1"), nullptr);
    EXPECT_EQ(map->getSceneCaption(L"s11"), L"Scene 11");
    EXPECT_EQ(map->getSceneCaption(L"nowhere"), L"");
    EXPECT_EQ(map->getText(kaMap::kClues2), L"two");
}

TEST_F(Map, StartAndEndBackgroundsShowAloneAtFullAlpha) {
    struct Case {
        int mapbg;
        bool start;
        const wchar_t* shown;  // null: none
    };
    // The order matters: each case must also hide what the one before it showed. The last number
    // has no picture, so nothing may remain, yet the start flag still has to turn from false to
    // true.
    const Case cases[] = {{3, true, L"mapbgstart03"}, {1, false, L"mapbgend01"}, {7, true, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapbg);
        map->showLevelBackground(c.mapbg, c.start);
        EXPECT_EQ(map->isStartBackground(), c.start);
        for (int i = 1; i <= kBackgrounds; ++i) {
            for (const wchar_t* kind : {L"start", L"end"}) {
                const std::wstring id = L"mapbg" + std::wstring(kind) + L"0" + std::to_wstring(i);
                xuiImage* image = background(id);
                // The null check must come first, because comparing a wstring with a null pointer
                // is undefined.
                const bool shown = c.shown != nullptr && id == c.shown;
                EXPECT_EQ(image->hasFlags(kNodeShownBits), shown) << id;
                if (shown) {
                    EXPECT_EQ(image->getAlpha(), 1.0f);
                }
            }
        }
    }
}

TEST_F(Map, ProgressMarksEachSceneAndDisablesTheFinishedOnes) {
    kaLevel level;
    level.setScenes({L"s0", L"s1", L"gone"});
    map->showSceneGroup(&level, false);
    profile.setSceneItems(L"s1", {L"a:0", L"b:1", L"c:2"}, false);
    // An empty list is a visited scene with nothing left, which counts 0 and disables the button;
    // a scene with no entry at all counts 10.
    profile.setSceneItems(L"s0", {}, false);
    // Not yet visited gives 10; the missing scene's count is still summed.
    EXPECT_EQ(map->applyProfileProgress(&level), 0 + 3 + 10);
    EXPECT_EQ(button(1)->getCount(), 3);
    EXPECT_EQ(button(1)->getState(), kButtonNormal);
    EXPECT_EQ(button(0)->getState(), kButtonDisabled);
    EXPECT_TRUE(button(0)->getImage(kaSceneButton::kPlayedImage)->hasFlags(kNodeRender));
    EXPECT_FALSE(button(1)->getImage(kaSceneButton::kPlayedImage)->hasFlags(kNodeRender));
    // The unlimited sets left, keyed "unlimited_" + location.
    profile.setsInLocations[0] = {{L"unlimited_s1", 2}, {L"s0", 5}};
    // Both forms of key reach their button: "unlimited_s1" sets s1 to 2 and the bare "s0" sets s0
    // to 5, replacing the counts from the profile's items.
    map->applyLevelProgress(0);
    EXPECT_EQ(button(1)->getCount(), 2);
    EXPECT_EQ(button(0)->getCount(), 5);
    map->setProfile(nullptr);
    // Without a profile the sum is 0, not 10 for each unvisited scene.
    EXPECT_EQ(map->applyProfileProgress(&level), 0);
}

TEST_F(Map, TheRevealedIconsTakeClicksOnlyOnceTheLastHasFadedIn) {
    kaLevel level;
    level.setScenes({L"s0", L"s1"});
    map->showSceneGroup(&level, false);
    // Comes after the layout, since it acts on the buttons of the current page; they stay rendered
    // but lose their events flag until the reveal is over.
    map->hidePageIcons();
    map->showLevelBackground(2, true);
    EXPECT_EQ(button(0)->getFlags(), kNodeTraverse | kNodeRender);
    map->revealLevelBackground(2, 0.5f);
    EXPECT_EQ(map->getFadingState(), 1);
    EXPECT_EQ(background(L"mapbgend02")->getAlpha(), 0.0f);
    // Each icon waits 0.35 s and takes 0.5 + 0.75 s: 1.6 s in all.
    frames(39);
    // 39 frames are 1.56 s, just short of the 1.6 s.
    EXPECT_FALSE(button(0)->hasFlags(kNodeEvents));
    EXPECT_LT(button(1)->getAlpha(), 1.0f);
    EXPECT_EQ(map->getFadingState(), 1);
    // 42 frames in all make 1.68 s, past the end of the last fade, so the state falls back to 0
    // and both buttons get their events flag.
    frames(3);
    EXPECT_EQ(button(1)->getAlpha(), 1.0f);
    EXPECT_EQ(map->getFadingState(), 0);
    for (int i : {0, 1}) EXPECT_EQ(button(i)->getFlags(), kNodeAllFlags) << i;
    EXPECT_EQ(background(L"mapbgend02")->getAlpha(), 1.0f);
    // Outside the unlimited modes the arrows take no clicks.
    EXPECT_FALSE(arrow(L"left")->hasFlags(kNodeEvents));
}

}  // namespace
}  // namespace lum::campaign_test
