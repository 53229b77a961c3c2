// The attributes of each element as the vocabulary reads them into nodes.
#include <cfloat>
#include <climits>

#include "base/Random.h"
#include "vocab_fixture.h"
#include "controls/xuiButton.h"
#include "controls/xuiCheckbox.h"
#include "tree/xuiContainer.h"
#include "render/xuiFont.h"
#include "controls/xuiFrame.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "audio/xuiSFX.h"
#include "controls/xuiSlider.h"
#include "render/xuiTexture.h"

using namespace vocab_test;

namespace {

// Loads small documents through the fixture and checks what each element's attributes leave in its
// node. document puts a test's elements behind these shared resources in one xui root, load reads
// the text, and find fetches a node by id and type so that its getters can be compared. The
// colour, alignment and number tests need no document and call the static parsers directly. In the
// others, nodes are looked up only after the result of load has been asserted, and that result is
// kept in a variable while they are used.
const char kResources[] =
    "<texture id=\"normal\" uri=\"gfx/normal.png\"/><texture id=\"hover\" uri=\"gfx/hover.png\"/>"
    "<texture id=\"frames\" uri=\"gfx/frames.png\"/><texture id=\"strip\" uri=\"gfx/strip.png\"/>"
    "<font id=\"f1\" tex=\"strip\"/><font id=\"f2\" tex=\"strip\"/>"
    "<group><sfx id=\"click\" uri=\"sfx/click.wav\"/><sfx id=\"loop\" uri=\"sfx/click.wav\" loop=\"true\"/></group>";

// The resources come before the body, so its elements can name ids such as normal, f1 or click. A
// test that needs other resources writes its own root instead.
std::string document(const std::string& body) { return std::string("<xui>") + kResources + body + "</xui>"; }

// --- Buttons, check boxes, sliders ---

TEST_F(VocabularyTest, AButtonWithoutASizeTakesTheLargestOfItsStateTextures) {
    auto doc = load(
        document("<container id=\"page\" x=\"0\" y=\"0\">"
                 "<button id=\"auto\" x=\"10\" y=\"20\" texnormal=\"normal\" texhover=\"hover\"/>"
                 "<button id=\"onlyh\" w=\"50\" texnormal=\"normal\" texhover=\"hover\"/>"
                 "<button id=\"fixed\" w=\"50\" h=\"30\" texnormal=\"normal\" texhover=\"hover\"/>"
                 "</container>"));
    ASSERT_TRUE(doc);
    // The normal texture is 120x40, so 130x44 comes from the hover one. The container then has to
    // span 10 + 130 = 140 by 20 + 44 = 64.
    EXPECT_EQ(find<xuiButton>(L"auto", kNodeButton)->getRect(false), (Rect{10, 20, 130, 44}));
    // Each missing part is filled by itself: the given width stays and only the height comes from
    // the textures.
    EXPECT_EQ(find<xuiButton>(L"onlyh", kNodeButton)->getRect(false), (Rect{0, 0, 50, 44}));
    EXPECT_EQ(find<xuiButton>(L"fixed", kNodeButton)->getRect(false), (Rect{0, 0, 50, 30}));
    // The auto-sized container heard of the new size.
    EXPECT_EQ(find<xuiContainer>(L"page", kNodeContainer)->getRect(false), (Rect{0, 0, 140, 64}));
}

TEST_F(VocabularyTest, AButtonReadsItsTexturesFontsSoundsCaptionAndOffsets) {
    auto doc = load(
        document("<button id=\"b\" texnormal=\"normal\" texhover=\"hover\" texpushed=\"frames\" texdisabled=\"strip\""
                 " sfx=\"click\" sfxrollover=\"loop\" caption=\"Go\" font=\"f1\" fonthover=\"f2\" fontdisabled=\"f1\""
                 " captionoffsetx=\"2\" captionoffsety=\"3\" globalcaptionoffsetx=\"-4\" globalcaptionoffsety=\"5\""
                 " alphatext=\"0.25\"/>"));
    ASSERT_TRUE(doc);
    auto* b = find<xuiButton>(L"b", kNodeButton);
    auto* hover = find<xuiTexture>(L"hover", kNodeTexture);
    EXPECT_EQ(b->getTexture(kButtonNormal), find<xuiTexture>(L"normal", kNodeTexture));
    EXPECT_EQ(b->getTexture(kButtonHover), hover);
    // There is no attribute for this state; it shares the hover texture, and further down the
    // hover font.
    EXPECT_EQ(b->getTexture(kButtonPushedOutside), hover);
    EXPECT_EQ(b->getTexture(kButtonPushed), find<xuiTexture>(L"frames", kNodeTexture));
    EXPECT_EQ(b->getTexture(kButtonDisabled), find<xuiTexture>(L"strip", kNodeTexture));
    EXPECT_EQ(b->getPushSound(), find<xuiSFX>(L"click", kNodeSFX));
    EXPECT_EQ(b->getRolloverSound(), find<xuiSFX>(L"loop", kNodeSFX));
    EXPECT_EQ(b->getCaption(), L"Go");
    auto* f1 = find<xuiFont>(L"f1", kNodeFont);
    auto* f2 = find<xuiFont>(L"f2", kNodeFont);
    EXPECT_EQ(b->getDefaultFont(), f1);
    // The font attribute sets only the default. The normal state's own entry stays null and
    // doesn't receive a copy.
    EXPECT_EQ(b->getFont(kButtonNormal), nullptr);
    EXPECT_EQ(b->getFont(kButtonHover), f2);
    EXPECT_EQ(b->getFont(kButtonPushedOutside), f2);
    EXPECT_EQ(b->getFont(kButtonDisabled), f1);
    // The offset is the pushed state's only.
    EXPECT_EQ(b->getCaptionOffset(kButtonPushed).x, 2);
    EXPECT_EQ(b->getCaptionOffset(kButtonPushed).y, 3);
    EXPECT_EQ(b->getCaptionOffset(kButtonHover).x, 0);
    EXPECT_EQ(b->getGlobalCaptionOffset().x, -4);
    EXPECT_EQ(b->getGlobalCaptionOffset().y, 5);
    // alphatext is a transparency: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(b->getCaptionAlpha(), 0.75f);
    EXPECT_EQ(b->getState(), kButtonNormal);
}

TEST_F(VocabularyTest, OnlyDisabledTrueDisablesAButton) {
    // The comparison is exact: other capitals, a leading space, 1 and an empty value all leave the
    // button enabled.
    const struct {
        const char* value;
        int state;
    } kCases[] = {{"true", kButtonDisabled}, {"TRUE", kButtonNormal}, {"True", kButtonNormal},
                  {"1", kButtonNormal},      {"", kButtonNormal},     {" true", kButtonNormal}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.value);
        // An alphatext of 0.5 alone gives a caption alpha of 0.5, so a value of 0.6 can come only
        // from disabling.
        auto doc = load(std::string("<xui><button id=\"b\" alphatext=\"0.5\" disabled=\"") + c.value + "\"/></xui>");
        ASSERT_TRUE(doc);
        auto* b = find<xuiButton>(L"b", kNodeButton);
        EXPECT_EQ(b->getState(), c.state);
        // Disabling comes after the caption's transparency and overrides it.
        EXPECT_FLOAT_EQ(b->getCaptionAlpha(), c.state == kButtonDisabled ? 0.6f : 0.5f);
    }
}

TEST_F(VocabularyTest, ACheckBoxReadsItsFourTexturesSoundsAndOffsetsAndSizesItsHitArea) {
    auto doc = load(
        document("<checkbox id=\"c\" x=\"5\" y=\"6\" texoff=\"normal\" texon=\"hover\" texoffover=\"frames\""
                 " texonover=\"strip\" sfx=\"click\" sfxon=\"loop\" onoffsetx=\"1\" onoffsety=\"2\""
                 " offoffsetx=\"3\" offoffsety=\"4\"/>"));
    ASSERT_TRUE(doc);
    auto* c = find<xuiCheckbox>(L"c", kNodeCheckbox);
    EXPECT_EQ(c->getTexture(kCheckboxOff), find<xuiTexture>(L"normal", kNodeTexture));
    EXPECT_EQ(c->getTexture(kCheckboxOn), find<xuiTexture>(L"hover", kNodeTexture));
    EXPECT_EQ(c->getTexture(kCheckboxOffHover), find<xuiTexture>(L"frames", kNodeTexture));
    EXPECT_EQ(c->getTexture(kCheckboxOnHover), find<xuiTexture>(L"strip", kNodeTexture));
    EXPECT_EQ(c->getToggleSound(), find<xuiSFX>(L"click", kNodeSFX));
    EXPECT_EQ(c->getSwitchOnSound(), find<xuiSFX>(L"loop", kNodeSFX));
    EXPECT_EQ(c->getOffset(kCheckboxOn).x, 1);
    EXPECT_EQ(c->getOffset(kCheckboxOn).y, 2);
    EXPECT_EQ(c->getOffset(kCheckboxOff).x, 3);
    EXPECT_EQ(c->getOffset(kCheckboxOff).y, 4);
    // The largest texture sets the size, here hover with 130x44. The offsets of the on and off
    // states don't enlarge it.
    EXPECT_EQ(c->getRect(false), (Rect{5, 6, 130, 44}));
    // The hit area is relative to the check box, so its position of 5, 6 doesn't appear here.
    EXPECT_EQ(c->getHitRect(), (Rect{0, 0, 130, 44}));
}

TEST_F(VocabularyTest, ASliderReadsItsRangeTexturesAndValueAndSizesItselfFromBackAndKnob) {
    // This test brings its own root and two extra pictures, a back of 200x10 and a knob of 20x16,
    // because the positions below depend on their sizes.
    auto doc = load(
        "<xui><texture id=\"back\" uri=\"gfx/back.png\"/><texture id=\"knob\" uri=\"gfx/knob.png\"/>"
        "<texture id=\"drag\" uri=\"gfx/knob.png\"/><texture id=\"over\" uri=\"gfx/knob.png\"/>"
        "<group><sfx id=\"click\" uri=\"sfx/click.wav\"/></group>"
        "<slider id=\"s\" type=\"discrete\" min=\"0\" max=\"4\" texback=\"back\" texnob=\"knob\""
        " texnobtrack=\"drag\" texnobover=\"over\" value=\"2\" clicknobsfx=\"click\""
        " noboffsetx=\"1\" noboffsety=\"-2\" backoffsetx=\"3\" backoffsety=\"4\"/>"
        "<slider id=\"odd\" type=\"Discrete\" min=\"10\" max=\"20\" value=\"99\" texback=\"back\" texnob=\"knob\""
        " texnobtrack=\"drag\"/></xui>",
        {{"gfx/back.png", solidPng(200, 10, 0xFF808080)}, {"gfx/knob.png", solidPng(20, 16, 0xFFFFFFFF)}});
    ASSERT_TRUE(doc);
    auto* s = find<xuiSlider>(L"s", kNodeSlider);
    EXPECT_EQ(s->getMode(), kSliderDiscrete);
    EXPECT_EQ(s->getMin(), 0);
    EXPECT_EQ(s->getMax(), 4);
    EXPECT_EQ(s->getBackTexture(), find<xuiTexture>(L"back", kNodeTexture));
    EXPECT_EQ(s->getKnobTexture(kKnobNormal), find<xuiTexture>(L"knob", kNodeTexture));
    EXPECT_EQ(s->getKnobTexture(kKnobDragging), find<xuiTexture>(L"drag", kNodeTexture));
    EXPECT_EQ(s->getKnobTexture(kKnobHover), find<xuiTexture>(L"over", kNodeTexture));
    EXPECT_EQ(s->getValue(), 2);
    // The knob can travel 200 - 20 = 180 pixels, and value 2 of 0 to 4 is halfway, at 90.
    EXPECT_EQ(s->getKnobPosition(), 90);  // placed with the textures known
    EXPECT_EQ(s->getKnobSound(), find<xuiSFX>(L"click", kNodeSFX));
    EXPECT_EQ(s->getKnobOffset().x, 1);
    EXPECT_EQ(s->getKnobOffset().y, -2);
    EXPECT_EQ(s->getBackOffset().x, 3);
    EXPECT_EQ(s->getBackOffset().y, 4);
    // Each direction takes the larger texture: the width from the back, the height from the knob.
    EXPECT_EQ(s->getRect(false), (Rect{0, 0, 200, 16}));

    auto* odd = find<xuiSlider>(L"odd", kNodeSlider);
    // Type names are compared exactly, so the capital D falls back to the smooth mode.
    EXPECT_EQ(odd->getMode(), kSliderSmooth);
    // 99 is cut to the maximum of 20, which puts the knob at the end of its 180 pixels.
    EXPECT_EQ(odd->getValue(), 20);
    EXPECT_EQ(odd->getKnobPosition(), 180);
}

// --- Images ---

TEST_F(VocabularyTest, AnImageReadsItsAnimation) {
    // Only the exact word infinite, or no playcount at all, plays forever. Other text is read as a
    // number, so Infinite gives 0, and a number too large for an int stops at INT_MAX. An unknown
    // playtype such as loop counts as repeat.
    const struct {
        const char* attributes;
        int playCount;
        int playType;
    } kCases[] = {
        {"playcount=\"infinite\"", kPlayForever, kPlayRepeat},
        {"playcount=\"3\" playtype=\"bounce\"", 3, kPlayBounce},
        {"playcount=\"Infinite\" playtype=\"singleshot\"", 0, kPlaySingleShot},
        {"playcount=\"99999999999999999999\" playtype=\"repeat\"", INT_MAX, kPlayRepeat},
        {"playtype=\"loop\"", kPlayForever, kPlayRepeat},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.attributes);
        auto doc = load(document(std::string("<image id=\"i\" tex=\"frames\" framew=\"20\" frameh=\"20\""
                                             " framedur=\"0.125\" ") +
                                 c.attributes + "/>"));
        ASSERT_TRUE(doc);
        auto* i = find<xuiImage>(L"i", kNodeImage);
        EXPECT_EQ(i->getPlayCount(), c.playCount);
        EXPECT_EQ(i->getPlayType(), c.playType);
        // The texture is 80x20, so frames of 20x20 give 4.
        EXPECT_EQ(i->getFrameCount(), 4);
        EXPECT_FLOAT_EQ(i->getFrameTime(), 0.125f);
        // Without a size, the whole texture's, not one frame's.
        EXPECT_EQ(i->getRect(false), (Rect{0, 0, 80, 20}));
    }
}

TEST_F(VocabularyTest, AnImageTakesAFrameSizeOnlyWithBothParts) {
    auto doc = load(document(
        "<image id=\"one\" tex=\"frames\" framew=\"20\"/><image id=\"both\" tex=\"frames\" framew=\"20\" frameh=\"10\""
        " w=\"20\" h=\"10\" frame=\"5\"/>"));
    ASSERT_TRUE(doc);
    auto* one = find<xuiImage>(L"one", kNodeImage);
    // A width without a height is dropped.
    EXPECT_EQ(one->getFrameWidth(), 80);  // the recount took the whole texture
    EXPECT_EQ(one->getFrameCount(), 1);
    auto* both = find<xuiImage>(L"both", kNodeImage);
    // Four columns of 20 and two rows of 10 make 8 frames, so the requested frame 5 is in range.
    EXPECT_EQ(both->getFrameCount(), 8);
    EXPECT_EQ(both->getCurrentFrame(), 5);
    EXPECT_EQ(both->getRect(false), (Rect{0, 0, 20, 10}));
}

TEST_F(VocabularyTest, OneScaleAloneReadsTheOtherAsZeroAndAnAngleRotates) {
    auto doc = load(
        document("<image id=\"sx\" tex=\"normal\" scalex=\"2\"/>"
                 "<image id=\"both\" tex=\"normal\" scalex=\"0.5\" scaley=\"0.5\"/>"
                 "<image id=\"turned\" tex=\"normal\" angle=\"90\"/>"
                 "<image id=\"plain\" tex=\"normal\"/>"));
    ASSERT_TRUE(doc);
    auto* sx = find<xuiImage>(L"sx", kNodeImage);
    // A single scale isn't copied to the other direction, and the missing one is 0 rather than 1.
    EXPECT_FLOAT_EQ(sx->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(sx->getScaleY(), 0.0f);
    EXPECT_TRUE(sx->getTransformedCopy());
    auto* both = find<xuiImage>(L"both", kNodeImage);
    ASSERT_TRUE(both->getTransformedCopy());
    // Half of 120x40.
    EXPECT_EQ(both->getImageWidth(), 60);
    EXPECT_EQ(both->getImageHeight(), 20);
    auto* turned = find<xuiImage>(L"turned", kNodeImage);
    EXPECT_FLOAT_EQ(turned->getAngle(), 90.0f);
    ASSERT_TRUE(turned->getTransformedCopy());
    // A quarter turn swaps 120x40 into 40x120; the tolerance allows for the rounding of the
    // rotated edges.
    EXPECT_NEAR(turned->getImageWidth(), 40, 2);
    EXPECT_NEAR(turned->getImageHeight(), 120, 2);
    // Without scale or angle no transformed copy is made.
    EXPECT_FALSE(find<xuiImage>(L"plain", kNodeImage)->getTransformedCopy());
}

// The seed whose first pick is the generator's largest value.
unsigned seedGivingLargestPick() {
    // Tries seeds from 0 upward and returns the first that fits, so the answer is the same on
    // every run. The search leaves the generator one pick further on, so the caller has to seed
    // again before using the result.
    for (unsigned seed = 0;; ++seed) {
        seedGameRandom(seed);
        if (gameRandom() == 32767) return seed;
    }
}

TEST_F(VocabularyTest, ARandomFrameIsAlwaysOneThatExists) {
    // A frame of -1 asks for a random one. The first image has 80 / 20 = 4 frames; the second
    // names a texture that doesn't exist and so has none to choose from.
    const std::string xml = document(
        "<image id=\"i\" tex=\"frames\" framew=\"20\" frameh=\"20\" w=\"20\" h=\"20\" frame=\"-1\"/>"
        "<image id=\"none\" tex=\"missing\" frame=\"-1\"/>");
    // The largest value of the generator is the edge: it must not pick frame 4 of 4.
    seedGameRandom(seedGivingLargestPick());
    auto doc = load(xml);
    ASSERT_TRUE(doc);
    // Valid frames are 0 to 3, and the largest pick has to give 0 instead of running past the end.
    EXPECT_EQ(find<xuiImage>(L"i", kNodeImage)->getCurrentFrame(), 0);
    // Without a texture the frame stays 0, and the document still loads.
    EXPECT_EQ(find<xuiImage>(L"none", kNodeImage)->getCurrentFrame(), 0);
    // Ordinary seeds cover picks away from the edge. The document is loaded again for each one
    // because the frame is chosen during loading.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        seedGameRandom(seed);
        auto again = load(xml);
        ASSERT_TRUE(again);
        int frame = find<xuiImage>(L"i", kNodeImage)->getCurrentFrame();
        EXPECT_TRUE(frame >= 0 && frame < 4) << frame;
    }
}

TEST_F(VocabularyTest, AnImageAlphaGoesToItsTexture) {
    auto doc = load(
        document("<image id=\"i\" tex=\"normal\" alpha=\"0.5\"/><image id=\"j\" tex=\"hover\" alpha=\"7\"/>"));
    ASSERT_TRUE(doc);
    EXPECT_FLOAT_EQ(find<xuiImage>(L"i", kNodeImage)->getAlpha(), 0.5f);
    // The alpha is stored in the texture's surface as a byte: 0.5 * 255 = 127.5, cut to 127.
    EXPECT_EQ(find<xuiTexture>(L"normal", kNodeTexture)->getSurface()->alpha, 127);
    // Values above 1 are cut to 1.
    EXPECT_FLOAT_EQ(find<xuiImage>(L"j", kNodeImage)->getAlpha(), 1.0f);
}

// --- Frames and colours ---

TEST(ParseColor, ReadsEitherFormAndKeepsWhatItDoesNotFind) {
    // parseColor changes only the parts it reads, so the start values show what was kept. The rgb
    // form leaves alpha alone, numbers are limited to 0 to 255 even when they overflow an int, and
    // spaces are allowed around names and numbers. Capitals and the # form match nothing. Reading
    // stops at the first bad number: with 10,x,30,40 only red changes.
    const struct {
        const wchar_t* text;
        FrameColour start;
        FrameColour expected;
    } kCases[] = {
        {L"rgba(255,0,0,128)", {0, 0, 0, 0}, {255, 0, 0, 128}},
        {L"  rgba ( 255 , 0 ,  0 , 128 )  ", {0, 0, 0, 0}, {255, 0, 0, 128}},
        {L"rgb(1,2,3)", {9, 9, 9, 200}, {1, 2, 3, 200}},
        {L" rgb ( 1 , 2 , 3 ) ", {0, 0, 0, 0}, {1, 2, 3, 0}},
        {L"rgba(300,-5,20,999)", {0, 0, 0, 0}, {255, 0, 20, 255}},
        {L"rgba(99999999999999999999,1,2,3)", {0, 0, 0, 0}, {255, 1, 2, 3}},
        // Three numbers of the rgba form stay read; the rgb form then fails.
        {L"rgba(10,20,30)", {1, 1, 1, 1}, {10, 20, 30, 1}},
        {L"rgba(10,x,30,40)", {1, 1, 1, 1}, {10, 1, 1, 1}},
        {L"RGBA(10,20,30,40)", {1, 2, 3, 4}, {1, 2, 3, 4}},
        {L"#ff0000", {1, 2, 3, 4}, {1, 2, 3, 4}},
        {L"", {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        // A fresh copy for each case, because parseColor writes into the colour it is given.
        FrameColour colour = c.start;
        xuicmnXMLExtension::parseColor(c.text, colour);
        EXPECT_EQ(colour.r, c.expected.r);
        EXPECT_EQ(colour.g, c.expected.g);
        EXPECT_EQ(colour.b, c.expected.b);
        EXPECT_EQ(colour.a, c.expected.a);
    }
}

TEST_F(VocabularyTest, AFrameColourStartsFromTransparentBlack) {
    auto doc = load(
        "<xui><frame id=\"rgba\" color=\"rgba( 255 , 0 , 0 , 128 )\"/><frame id=\"rgb\" color=\"rgb(1, 2, 3)\"/>"
        "<frame id=\"none\"/></xui>");
    ASSERT_TRUE(doc);
    // The rgb form sets no alpha, so a frame that uses it keeps the starting alpha of 0, the same
    // as a frame without a colour.
    const struct {
        const wchar_t* id;
        FrameColour expected;
    } kCases[] = {{L"rgba", {255, 0, 0, 128}}, {L"rgb", {1, 2, 3, 0}}, {L"none", {0, 0, 0, 0}}};
    for (const auto& c : kCases) {
        const FrameColour& colour = find<xuiFrame>(c.id, kNodeFrame)->getColour();
        EXPECT_EQ(colour.r, c.expected.r);
        EXPECT_EQ(colour.g, c.expected.g);
        EXPECT_EQ(colour.b, c.expected.b);
        EXPECT_EQ(colour.a, c.expected.a);
    }
}

// --- Fonts, kerning, labels ---

TEST(ParseAlign, KnowsTheExactWordsOnly) {
    EXPECT_EQ(xuicmnXMLExtension::parseHAlign(L"center"), kAlignCentre);
    EXPECT_EQ(xuicmnXMLExtension::parseHAlign(L"right"), kAlignRight);
    // Anything but the exact words center and right means left, including the other spelling, a
    // capital letter and the word used for the vertical direction.
    for (const wchar_t* left : {L"left", L"centre", L"Center", L"", L"middle"})
        EXPECT_EQ(xuicmnXMLExtension::parseHAlign(left), kAlignLeft);
    EXPECT_EQ(xuicmnXMLExtension::parseVAlign(L"middle"), kAlignMiddle);
    EXPECT_EQ(xuicmnXMLExtension::parseVAlign(L"bottom"), kAlignBottom);
    // The vertical direction falls back to top in the same way; its word for the middle is middle,
    // so center isn't known here.
    for (const wchar_t* top : {L"top", L"center", L"Bottom", L""})
        EXPECT_EQ(xuicmnXMLExtension::parseVAlign(top), kAlignTop);
}

TEST_F(VocabularyTest, ALabelReadsCaptionAlignmentAndTransparency) {
    auto doc = load(
        document("<label id=\"plain\" caption=\"Hello\" font=\"f1\"/>"
                 "<label id=\"set\" caption=\"x\" halign=\"right\" valign=\"bottom\" textalpha=\"0.25\"/>"
                 "<label id=\"centre\" halign=\"center\" valign=\"middle\" textalpha=\"2\"/>"));
    ASSERT_TRUE(doc);
    auto* plain = find<xuiLabel>(L"plain", kNodeLabel);
    EXPECT_EQ(plain->getCaption(), L"Hello");
    EXPECT_EQ(plain->getHAlign(), kAlignLeft);
    EXPECT_EQ(plain->getVAlign(), kAlignTop);  // not the class's default: the attribute says top
    // Without a textalpha the text is fully opaque.
    EXPECT_FLOAT_EQ(plain->getTextAlpha(), 1.0f);
    auto* set = find<xuiLabel>(L"set", kNodeLabel);
    EXPECT_EQ(set->getHAlign(), kAlignRight);
    EXPECT_EQ(set->getVAlign(), kAlignBottom);
    // textalpha is a transparency like the button's alphatext: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(set->getTextAlpha(), 0.75f);
    auto* centre = find<xuiLabel>(L"centre", kNodeLabel);
    EXPECT_EQ(centre->getHAlign(), kAlignCentre);
    EXPECT_EQ(centre->getVAlign(), kAlignMiddle);
    // 1 - 2 would be negative, so the result is held at 0.
    EXPECT_FLOAT_EQ(centre->getTextAlpha(), 0.0f);
}

// The fonts share one strip, so the differences between them come from their attributes alone.
TEST_F(VocabularyTest, AFontReadsItsMetricsOverTheScan) {
    auto doc = load(document(
        "<font id=\"set\" tex=\"strip\" baseline=\"9\" spacing=\"1.5\" spacewidth=\"4\" characterset=\"ABCD\"/>"
        "<font id=\"empty\" tex=\"strip\" spacing=\"\" spacewidth=\"\"/>"));
    ASSERT_TRUE(doc);
    auto* set = find<xuiFont>(L"set", kNodeFont);
    EXPECT_EQ(set->getBaseline(), 9);
    EXPECT_FLOAT_EQ(set->getSpacing(), 1.5f);
    EXPECT_EQ(set->getSpaceWidth(), 4);
    // With a characterset, the index is the position in that string: B is 1 in ABCD. A character
    // outside it gives -1, even one that the default set has.
    EXPECT_EQ(set->glyphIndex(L'B'), 1);
    EXPECT_EQ(set->glyphIndex(L'!'), -1);
    auto* f1 = find<xuiFont>(L"f1", kNodeFont);
    EXPECT_FLOAT_EQ(f1->getSpacing(), 1.0f);
    EXPECT_EQ(f1->getSpaceWidth(), 6);  // half the strip's height
    // The default set starts at the exclamation mark.
    EXPECT_EQ(f1->glyphIndex(L'!'), 0);
    auto* empty = find<xuiFont>(L"empty", kNodeFont);
    // An attribute that is present but empty reads as 0. That differs from a missing one, which
    // leaves the defaults checked on f1.
    EXPECT_FLOAT_EQ(empty->getSpacing(), 0.0f);
    EXPECT_EQ(empty->getSpaceWidth(), 0);
}

TEST_F(VocabularyTest, AKernElementAddsItsPairToTheFontItNames) {
    auto doc = load(document(
        "<kern char1=\"AV\" char2=\"V\" spacing=\"-1.5\" font=\"f2\"/><kern char1=\"T\" char2=\"o\" font=\"late\"/>"
        "<kern char1=\"\" char2=\"x\" spacing=\"2\" font=\"f2\"/><kern char1=\"W\" char2=\"a\" font=\"strip\"/>"
        "<font id=\"late\" tex=\"strip\"/>"));
    ASSERT_TRUE(doc);
    const auto& pairs = find<xuiFont>(L"f2", kNodeFont)->getKerningPairs();
    // Of the four elements, two name f2. One names the later font, and the last names strip, which
    // is a texture and not a font; the document still loads.
    ASSERT_EQ(pairs.size(), 2u);
    // Only the first character of AV counts.
    EXPECT_EQ(pairs[0].first, 'A');
    EXPECT_EQ(pairs[0].second, 'V');
    EXPECT_FLOAT_EQ(pairs[0].adjustment, -1.5f);
    // An empty char1 is stored as 0 and the pair is still added.
    EXPECT_EQ(pairs[1].first, 0);
    EXPECT_EQ(pairs[1].second, 'x');
    // Kerning is read in pass 1: a font written later is found.
    EXPECT_EQ(find<xuiFont>(L"late", kNodeFont)->getKerningPairs().size(), 1u);
    // f1 uses the same strip as f2 but has no pairs: kerning belongs to the font, not to its
    // texture.
    EXPECT_TRUE(find<xuiFont>(L"f1", kNodeFont)->getKerningPairs().empty());
}

// --- Sounds and numbers ---

TEST_F(VocabularyTest, ASoundLoopsOnlyForLoopTrue) {
    // The shared resources already hold a sound with loop="true" and one without the attribute;
    // this adds the spelling in capitals, which must not count.
    auto doc = load(document("<group><sfx id=\"caps\" uri=\"sfx/click.wav\" loop=\"TRUE\"/></group>"));
    ASSERT_TRUE(doc);
    EXPECT_TRUE(find<xuiSFX>(L"loop", kNodeSFX)->getLoop());
    EXPECT_FALSE(find<xuiSFX>(L"click", kNodeSFX)->getLoop());
    EXPECT_FALSE(find<xuiSFX>(L"caps", kNodeSFX)->getLoop());
    EXPECT_NE(find<xuiSFX>(L"loop", kNodeSFX)->getSample(), 0u);
}

TEST(DecimalFloat, ReadsAPrefixAndSaturates) {
    // Reading takes the longest prefix that forms a decimal number and ignores the rest: -1.5e1xyz
    // gives -15, and an exponent without digits is dropped, so 2e+ gives 2. Text with no number
    // gives 0, as do nan and inf, and 0x10 stops after its first 0. Results too large for a float
    // stop at FLT_MAX with their sign kept; 1e40 is such a case, though a double could hold it.
    // Results too small become 0.
    const struct {
        const wchar_t* text;
        float value;
    } kCases[] = {
        {L"0.25", 0.25f},
        {L"  -1.5e1xyz", -15.0f},
        {L"+.5", 0.5f},
        {L"3.", 3.0f},
        {L"2e", 2.0f},
        {L"2e+", 2.0f},
        {L"1E2", 100.0f},
        {L"", 0.0f},
        {L"abc", 0.0f},
        {L".", 0.0f},
        {L"-", 0.0f},
        {L"nan", 0.0f},
        {L"inf", 0.0f},
        {L"0x10", 0.0f},
        {L"1e999", FLT_MAX},
        {L"-1e999", -FLT_MAX},
        {L"1e-999", 0.0f},
        {L"1e40", FLT_MAX},
        {L"99999999999999999999999999999999999999999", FLT_MAX},
        {L"0.0000000000000000000000000000000000000000000000000001e-300", 0.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_FLOAT_EQ(xmlAttributeList::readDecimalFloat(c.text), c.value);
    }
}

}  // namespace
