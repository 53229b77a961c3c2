// Which node each element builds, and which pass reads it: what a
// reference finds depends on where it is written.
#include "vocab_fixture.h"

#include <cstring>

#include "base/Exception.h"
#include "Text.h"
#include "elements/xuiVocabulary.h"
#include "audio/xuiAudioStream.h"
#include "controls/xuiCursorShape.h"
#include "controls/xuiUse.h"
#include "controls/xuiButton.h"
#include "tree/xuiContainer.h"
#include "controls/xuiCursor.h"
#include "render/xuiFont.h"
#include "tree/xuiGroup.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "audio/xuiMusicPlayer.h"
#include "audio/xuiMusicTrack.h"
#include "audio/xuiSFX.h"
#include "render/xuiTexture.h"

using namespace vocab_test;

namespace {

// The table is checked against the extension directly, with no document parsed: each row's name
// must map to its kind, and the node built from that name must report the same kind and the same
// ancestry as the table.
TEST_F(VocabularyTest, TheElementTableIsWhatTheExtensionBuilds) {
    for (const ElementInfo& element : engineElements()) {
        SCOPED_TRACE(element.name);
        std::wstring name = platform::fromUtf8(element.name);
        EXPECT_EQ(vocabulary().getTypeId(L"", name), element.kind);
        std::unique_ptr<xuiNode> node = vocabulary().createNode(name);
        // Such an element still has a type id, checked just above, but createNode gives null for
        // it. The continue keeps the loop from dereferencing that null.
        if (createsNoNode(element)) {
            EXPECT_EQ(node, nullptr);
            continue;
        }
        ASSERT_TRUE(node);
        EXPECT_EQ(node->getTypeId(), element.kind);
        // The range starts at 0, the id an unknown name gets, and runs one past kNodeTexture, so
        // isKindOf must agree with the table on its refusals as well as its matches.
        for (int kind = 0; kind <= kNodeTexture + 1; ++kind) {
            EXPECT_EQ(node->isKindOf(kind), engineIsKindOf(element.kind, kind)) << kind;
        }
    }
    EXPECT_EQ(vocabulary().createNode(L"Button"), nullptr);
}

TEST_F(VocabularyTest, EveryElementBuildsItsNode) {
    const struct {
        const char* element;
        int type;
    } kCases[] = {
        {"audiostream", kNodeAudioStream},
        {"container", kNodeContainer},
        {"cursor", kNodeCursor},
        {"cursorshape", kNodeCursorShape},
        {"group", kNodeGroup},
        {"button", kNodeButton},
        {"checkbox", kNodeCheckbox},
        {"frame", kNodeFrame},
        {"image", kNodeImage},
        {"kern", kNodeKern},
        {"label", kNodeLabel},
        {"slider", kNodeSlider},
        {"font", kNodeFont},
        {"musicplayer", kNodeMusicPlayer},
        {"musictrack", kNodeMusicTrack},
        {"sfx", kNodeSFX},
        {"texture", kNodeTexture},
        {"use", kNodeUse},
    };
    std::string xml = "<xui id=\"doc\">";
    // Each element's id is its own tag name, as in <kern id="kern"/>, so the loop below can look
    // up the node with the string that created it. A new row in kCases needs no other change here.
    for (const auto& c : kCases) xml += std::string("<") + c.element + " id=\"" + c.element + "\"/>";
    // Neither name is known to the vocabulary, yet the load must still succeed: unknown elements
    // are passed over, not reported as errors.
    xml += "<Button id=\"capital\"/><image:x id=\"prefixed\"/></xui>";
    auto doc = load(xml);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->getTypeId(), kNodeDocument);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.element);
        // The name is widened one char at a time, which is right only while the element names stay
        // plain ASCII.
        xuiNode* node = parser_.nodeCache().find(std::wstring(c.element, c.element + strlen(c.element)));
        ASSERT_TRUE(node);
        EXPECT_EQ(node->getTypeId(), c.type);
        EXPECT_EQ(vocabulary().getTypeId(L"", std::wstring(c.element, c.element + strlen(c.element))), c.type);
    }
    // Names compare exactly, and other prefixes aren't the engine's.
    EXPECT_EQ(parser_.nodeCache().find(L"capital"), nullptr);
    EXPECT_EQ(parser_.nodeCache().find(L"prefixed"), nullptr);
    EXPECT_EQ(vocabulary().getTypeId(L"", L"xui"), kNodeDocument);
    EXPECT_EQ(vocabulary().getTypeId(L"", L"Button"), 0);
}

TEST_F(VocabularyTest, AClockElementIsSkippedAndItsChildrenJoinTheContainerAroundIt) {
    auto doc = load(
        "<xui><container id=\"page\"><clock id=\"clock\" x=\"5\"><frame id=\"inside\"/></clock>"
        "<frame id=\"after\"/></container></xui>");
    ASSERT_TRUE(doc);
    EXPECT_EQ(parser_.nodeCache().find(L"clock"), nullptr);
    // The name is known and has a kind even though no node was built, so a type id alone doesn't
    // promise a node.
    EXPECT_EQ(vocabulary().getTypeId(L"", L"clock"), kNodeClock);
    auto* page = find<xuiContainer>(L"page", kNodeContainer);
    // The clock takes no slot of its own. The count must stop the test when it is wrong, because
    // both children are dereferenced next; their order is document order, with the clock's child
    // first.
    ASSERT_EQ(page->getChildCount(), 2);
    EXPECT_EQ(page->getChild(0)->getName(), L"inside");
    EXPECT_EQ(page->getChild(1)->getName(), L"after");
}

TEST_F(VocabularyTest, ALabelFindsOnlyAFontWrittenBeforeIt) {
    // Both fonts name the same strip, written before either of them, so the only difference
    // between the two labels is whether their font comes earlier or later.
    auto doc = load(
        "<xui><texture id=\"strip\" uri=\"gfx/strip.png\"/>"
        "<font id=\"early\" tex=\"strip\"/>"
        "<label id=\"first\" font=\"early\"/><label id=\"second\" font=\"late\"/>"
        "<font id=\"late\" tex=\"strip\"/></xui>");
    ASSERT_TRUE(doc);
    EXPECT_EQ(find<xuiLabel>(L"first", kNodeLabel)->getFont(), find<xuiFont>(L"early", kNodeFont));
    // A reference that finds nothing leaves a null font and doesn't fail the load.
    EXPECT_EQ(find<xuiLabel>(L"second", kNodeLabel)->getFont(), nullptr);
}

TEST_F(VocabularyTest, AFontFindsOnlyATextureWrittenBeforeIt) {
    auto doc = load(
        "<xui><texture id=\"early\" uri=\"gfx/strip.png\"/><font id=\"good\" tex=\"early\"/>"
        "<font id=\"bad\" tex=\"late\"/><texture id=\"late\" uri=\"gfx/strip.png\"/></xui>");
    ASSERT_TRUE(doc);
    auto* good = find<xuiFont>(L"good", kNodeFont);
    EXPECT_EQ(good->getStrip(), find<xuiTexture>(L"early", kNodeTexture));
    // Glyphs count from 0, so 3 is "$", the fourth pair {25, 8} of the fixture's strip, and its
    // width is 8.
    EXPECT_EQ(good->glyphWidth(3), 8);  // the strip was scanned
    EXPECT_EQ(good->getSpaceWidth(), 6);
    EXPECT_EQ(find<xuiFont>(L"bad", kNodeFont)->getStrip(), nullptr);
}

TEST_F(VocabularyTest, PassOneReadersFindReferencesWrittenLaterAndOnlyOfTheRightKind) {
    // Every reference here points forward, so a null result can't be blamed on order: it comes
    // from the kind of the node that has the id.
    auto doc = load(
        "<xui><button id=\"b\" texnormal=\"tn\" texhover=\"strip\" font=\"tn\"/>"
        "<image id=\"i\" tex=\"tn\"/><use id=\"u\" control=\"i\"/><use id=\"notcontrol\" control=\"tn\"/>"
        "<texture id=\"tn\" uri=\"gfx/normal.png\"/><font id=\"strip\"/></xui>");
    ASSERT_TRUE(doc);
    auto* texture = find<xuiTexture>(L"tn", kNodeTexture);
    auto* button = find<xuiButton>(L"b", kNodeButton);
    EXPECT_EQ(button->getTexture(kButtonNormal), texture);
    EXPECT_EQ(button->getTexture(kButtonHover), nullptr);  // "strip" is a font
    EXPECT_EQ(button->getDefaultFont(), nullptr);          // "tn" is a texture
    EXPECT_EQ(find<xuiImage>(L"i", kNodeImage)->getTexture(), texture);
    EXPECT_EQ(find<xuiUse>(L"u", kNodeUse)->getTarget(), find<xuiImage>(L"i", kNodeImage));
    // The id exists, but a texture isn't a control, so the use element is left without a target.
    EXPECT_EQ(find<xuiUse>(L"notcontrol", kNodeUse)->getTarget(), nullptr);
}

TEST_F(VocabularyTest, ASoundInsideAContainerGetsNoPassOneAndStaysSilent) {
    // Both elements name the same file, so the parent is the only difference: a group passes the
    // later pass on to its children, a container doesn't.
    auto doc = load(
        "<xui><group><sfx id=\"linked\" uri=\"sfx/click.wav\"/></group>"
        "<container><sfx id=\"unlinked\" uri=\"sfx/click.wav\"/></container></xui>");
    ASSERT_TRUE(doc);
    EXPECT_NE(find<xuiSFX>(L"linked", kNodeSFX)->getSample(), 0u);
    EXPECT_EQ(find<xuiSFX>(L"unlinked", kNodeSFX)->getSample(), 0u);
}

TEST_F(VocabularyTest, AMissingEntryIsTheFileSystemsErrorAndAnUndecodableOneIsNot) {
    // The sound sits in a group because in a container it would never try to load, and a sample of
    // 0 would then prove nothing about the junk bytes.
    auto doc = load(
        "<xui><texture id=\"t\" uri=\"gfx/junk.png\"/><texture id=\"none\"/>"
        "<group><sfx id=\"s\" uri=\"sfx/junk.wav\"/></group></xui>",
        {{"gfx/junk.png", "not a picture"}, {"sfx/junk.wav", "not a sound"}});
    ASSERT_TRUE(doc);
    EXPECT_EQ(find<xuiTexture>(L"t", kNodeTexture)->getSurface(), nullptr);
    EXPECT_EQ(find<xuiTexture>(L"none", kNodeTexture)->getSurface(), nullptr);
    EXPECT_EQ(find<xuiSFX>(L"s", kNodeSFX)->getSample(), 0u);

    // The exception leaves the parser and passes through load() to here, so callers must expect a
    // throw as well as a null document.
    EXPECT_THROW(load("<xui><texture uri=\"gfx/missing.png\"/></xui>"), IOException);
    EXPECT_THROW(load("<xui><group><sfx uri=\"sfx/missing.wav\"/></group></xui>"), IOException);
}

TEST_F(VocabularyTest, CursorShapesJoinTheCursorBeforeThemAndNoneBeforeAnyCursor) {
    auto doc = load(
        "<xui><texture id=\"t\" uri=\"gfx/normal.png\"/>"
        "<cursorshape id=\"orphan\" name=\"lost\" tex=\"t\"/>"
        "<cursor id=\"c1\" shape=\"hand\"/>"
        "<cursorshape name=\"pointer\" tex=\"t\" hotspotx=\"5\" hotspoty=\"7\"/>"
        "<cursor id=\"c2\"/><cursorshape name=\"second\" tex=\"t\"/></xui>");
    ASSERT_TRUE(doc);
    auto* c1 = find<xuiCursor>(L"c1", kNodeCursor);
    // Only "pointer" counts: "orphan" came before any cursor and isn't added afterwards, "second"
    // belongs to c2, and the shape attribute adds no entry.
    ASSERT_EQ(c1->getShapes().size(), 1u);
    EXPECT_EQ(c1->getShapes()[0].name, L"pointer");
    EXPECT_EQ(c1->getShapes()[0].texture, find<xuiTexture>(L"t", kNodeTexture));
    EXPECT_EQ(c1->getShapes()[0].hotSpot.x, 5);
    EXPECT_EQ(c1->getShapes()[0].hotSpot.y, 7);
    auto* c2 = find<xuiCursor>(L"c2", kNodeCursor);
    ASSERT_EQ(c2->getShapes().size(), 1u);
    EXPECT_EQ(c2->getShapes()[0].name, L"second");
    // Each cursor element replaces the current one, and the last stays current after the load has
    // ended.
    EXPECT_EQ(vocabulary().getCurrentCursor(), c2);
    // The orphan is still built and can be found by id; it is only missing from the cursors'
    // lists.
    EXPECT_EQ(find<xuiCursorShape>(L"orphan", kNodeCursorShape)->getShapeName(), L"lost");
}

TEST_F(VocabularyTest, MusicTracksJoinThePlayerBeforeThem) {
    auto doc = load(
        "<xui><audiostream id=\"s\" uri=\"sfx/click.wav\"/>"
        "<musictrack id=\"early\" name=\"early\" audiostream=\"s\"/>"
        "<musicplayer id=\"p\" crossfadeinterval=\"1.5\" fadeininterval=\"0.25\" fadeoutinterval=\"0.8\"/>"
        "<musictrack id=\"one\" name=\"one\" audiostream=\"s\"/>"
        "<musictrack id=\"two\" name=\"two\" audiostream=\"missing\"/></xui>");
    ASSERT_TRUE(doc);
    auto* player = find<xuiMusicPlayer>(L"p", kNodeMusicPlayer);
    EXPECT_FLOAT_EQ(player->getCrossfadeInterval(), 1.5f);
    EXPECT_FLOAT_EQ(player->getFadeInInterval(), 0.25f);
    EXPECT_FLOAT_EQ(player->getFadeOutInterval(), 0.8f);
    // "early" precedes the player and is left out. The other two are held in document order, which
    // the indexes below rely on.
    ASSERT_EQ(player->getTracks().size(), 2u);
    EXPECT_EQ(player->getTracks()[0]->getTrackName(), L"one");
    EXPECT_EQ(player->getTracks()[0]->getStream(), find<xuiAudioStream>(L"s", kNodeAudioStream));
    EXPECT_TRUE(player->getTracks()[0]->hasSound());
    // A stream that can't be found doesn't keep the track out of the list, so code walking the
    // tracks must allow for a null stream.
    EXPECT_EQ(player->getTracks()[1]->getStream(), nullptr);
    EXPECT_EQ(vocabulary().getCurrentMusicPlayer(), player);
}

TEST_F(VocabularyTest, TheCurrentCursorAndPlayerDoNotCarryIntoTheNextDocument) {
    auto first = load("<xui><cursor id=\"c\"/><musicplayer id=\"p\"/></xui>");
    // Both must be set first, or the nulls at the end would pass without showing that anything was
    // cleared.
    ASSERT_TRUE(first && vocabulary().getCurrentCursor() && vocabulary().getCurrentMusicPlayer());
    first.reset();  // the cursor and the player are gone
    // This document has a shape and a track but no cursor or player to take them. With pointers
    // left over from the first load, they would be added to destroyed nodes.
    auto second = load(
        "<xui><texture id=\"t\" uri=\"gfx/normal.png\"/><cursorshape name=\"x\" tex=\"t\"/>"
        "<musictrack name=\"y\"/></xui>");
    ASSERT_TRUE(second);
    EXPECT_EQ(vocabulary().getCurrentCursor(), nullptr);
    EXPECT_EQ(vocabulary().getCurrentMusicPlayer(), nullptr);
}

// A tool may load a document before any window exists: the cursor then has
// no hardware cursors, and nothing crashes. In a process of its own, where
// the display driver never started.
TEST(VocabularyWithoutDriver, ACursorElementLoadsBeforeTheDisplayDriverStarts) {
    // In this style the child process runs the test binary afresh instead of continuing from a
    // fork, so it doesn't inherit a driver that an earlier test started. For the same reason this
    // is a plain TEST: the fixture's constructor would open the screen.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the result out of the child: 0 when the document loaded and its cursor
    // is in the cache, 1 otherwise. A crash ends the child by a signal, which doesn't count as
    // exit code 0 either.
    EXPECT_EXIT(
        {
            testing_support::TempDir source;
            testing_support::writeFile(source.file("doc.xui"), "<xui><cursor id=\"c\" shape=\"hand\"/></xui>");
            testing_support::MountedArchive archive(source.path());
            xuiXMLParser parser;
            registerEngineVocabulary(parser);
            auto doc = parser.load(L"doc.xui");
            std::exit(doc && parser.nodeCache().find(L"c") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
