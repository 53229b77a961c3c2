// The element readers of the panel, the clock, the game image, the fader and
// the dialog frame, fed attribute lists over a node cache: each reference is
// kept only when the named node answers the kind it is used as.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "controls/xuiButton.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "controls/xuiUse.h"
#include "factory/kaClockReader.h"
#include "factory/kaDialogImageReader.h"
#include "factory/kaImageFaderReader.h"
#include "factory/kaImageReader.h"
#include "factory/kaPdaReader.h"
#include "render/xuiFont.h"
#include "render/xuiTexture.h"
#include "tree/xuiContainer.h"
#include "widgets/kaClock.h"
#include "widgets/kaDialogImage.h"
#include "widgets/kaImage.h"
#include "widgets/kaImageFader.h"
#include "widgets/kaPda.h"
#include "xml/xmlAttributeList.h"
#include "xml/xuiXMLNodeCache.h"

namespace {

using namespace lum;
using Pairs = std::vector<xmlAttributeList::Pair>;

// Nodes kept for one test, each also in the cache under its id.
class Nodes {
public:
    // T must derive from xuiNode and have a default constructor. The returned pointer is borrowed
    // and lives as long as this object, so tests declare their Nodes before the object that a
    // reader fills. Adding a second node under an id makes lookups find the newer one, while the
    // older one stays alive.
    template <class T>
    T* add(const std::wstring& id) {
        auto node = std::make_unique<T>();
        T* raw = node.get();
        // The cache gets a plain pointer; ownership goes to owned_ on the next line.
        cache.add(id, raw);
        owned_.push_back(std::move(node));
        return raw;
    }
    xuiXMLNodeCache cache;

private:
    std::vector<std::unique_ptr<xuiNode>> owned_;
};

// Lets a test write its attributes as a braced list of name and value pairs.
xmlAttributeList list(const Pairs& pairs) { return xmlAttributeList(pairs, nullptr); }

TEST(PdaReader, EveryReferenceOfItsKind) {
    Nodes n;
    auto* level = n.add<xuiLabel>(L"lvl");
    auto* score = n.add<xuiLabel>(L"sc");
    auto* hint = n.add<xuiButton>(L"hint");
    auto* keeper = n.add<kaScore>(L"keeper");
    auto* clock = n.add<kaClock>(L"clk");
    auto* slot = n.add<xuiUse>(L"slot");
    auto* map = n.add<xuiContainer>(L"map");
    auto* jigsaw = n.add<xuiContainer>(L"jig");
    auto* sound = n.add<xuiSFX>(L"snd");
    auto* lock = n.add<xuiImage>(L"lk");
    auto* bar = n.add<kaImage>(L"bar");
    // The ids differ from the attribute names, so a reader that looked up the attribute name
    // instead of its value would find nothing.
    const auto attributes = list({{L"levellabel", L"lvl"},
                                  {L"totalscorelabel", L"sc"},
                                  {L"hintbutton", L"hint"},
                                  {L"score", L"keeper"},
                                  {L"clock", L"clk"},
                                  {L"usetext", L"slot"},
                                  {L"maptext", L"map"},
                                  {L"jigsawgametext", L"jig"},
                                  {L"lockfoundsfx", L"snd"},
                                  {L"lock2", L"lk"},
                                  {L"slidebar", L"bar"}});
    kaPda pda;
    // Pass 2 comes first, while the panel is still empty. After a pass 1 call the check couldn't
    // tell whether pass 2 had read anything.
    readPda(pda, attributes, n.cache, 2);
    EXPECT_EQ(pda.getLabel(kaPda::kLevelLabel), nullptr) << "read in pass 1 only";
    readPda(pda, attributes, n.cache, 1);
    EXPECT_EQ(pda.getLabel(kaPda::kLevelLabel), level);
    EXPECT_EQ(pda.getLabel(kaPda::kTotalScoreLabel), score);
    // No attribute in the list leads to this label, so it must stay null.
    EXPECT_EQ(pda.getLabel(kaPda::kUnusedLabel), nullptr);
    EXPECT_EQ(pda.getButton(kaPda::kHintButton), hint);
    EXPECT_EQ(pda.getScore(), keeper);
    EXPECT_EQ(pda.getClock(), clock);
    EXPECT_EQ(pda.getTextSlot(), slot);
    // The text attributes map to fixed indices: maptext is text 0 and jigsawgametext is text 15.
    EXPECT_EQ(pda.getText(0), map);
    EXPECT_EQ(pda.getText(15), jigsaw);
    EXPECT_EQ(pda.getLockSound(), sound);
    // Attribute numbers count from 1 and indices from 0, so lock2 fills icon 1. The same node must
    // also answer as text 18.
    EXPECT_EQ(pda.getLockIcon(1), lock);
    EXPECT_EQ(pda.getText(18), lock);
    EXPECT_EQ(pda.getSlideBar(0), bar);
    // Only slidebar was given, which is bar 0; slidebar2 would fill this one.
    EXPECT_EQ(pda.getSlideBar(1), nullptr);
}

TEST(PdaReader, NodesOfAnotherKindOrUnknownIdsStayEmpty) {
    Nodes n;
    n.add<xuiButton>(L"button");
    n.add<xuiLabel>(L"label");
    n.add<xuiContainer>(L"box");
    n.add<xuiImage>(L"plainimage");
    n.add<xuiTexture>(L"tex");
    kaPda pda;
    // Each attribute but the last names a node that exists but has the wrong kind, such as a
    // button for a label or a texture for a sound. The last names an id that isn't in the cache.
    // Both must leave the reference null, with no failure.
    readPda(pda,
            list({{L"levellabel", L"button"},
                  {L"menubutton", L"label"},
                  {L"clock", L"label"},
                  {L"score", L"label"},
                  {L"usetext", L"box"},
                  {L"eyespytext", L"label"},
                  {L"lockfoundsfx", L"tex"},
                  {L"lock1", L"box"},
                  {L"slidebar", L"plainimage"},
                  {L"slidebar2", L"label"},
                  {L"itemsdata", L"nobody"}}),
            n.cache, 1);
    EXPECT_EQ(pda.getLabel(kaPda::kLevelLabel), nullptr);
    EXPECT_EQ(pda.getButton(kaPda::kMenuButton), nullptr);
    EXPECT_EQ(pda.getClock(), nullptr);
    EXPECT_EQ(pda.getScore(), nullptr);
    // The slot must be an xuiUse; an ordinary container isn't accepted in its place.
    EXPECT_EQ(pda.getTextSlot(), nullptr);
    EXPECT_EQ(pda.getText(8), nullptr);
    EXPECT_EQ(pda.getLockSound(), nullptr);
    EXPECT_EQ(pda.getLockIcon(0), nullptr);
    // A slide bar glides: an image that can't is no slide bar.
    EXPECT_EQ(pda.getSlideBar(0), nullptr);
    EXPECT_EQ(pda.getSlideBar(1), nullptr);
    EXPECT_EQ(pda.getLabel(kaPda::kItemsData), nullptr);
    // Bar 0 was refused, so this runs on a null bar. There is nothing to assert: the test passes
    // if the call returns.
    pda.slideBarUp(0, 0.5f);
}

TEST(ClockReader, FontAndAlignments) {
    Nodes n;
    auto* font = n.add<xuiFont>(L"fnt");
    n.add<xuiLabel>(L"notfont");
    struct Case {
        const wchar_t* halign;
        const wchar_t* valign;
        int h, v;
    };
    // The values must match exactly, in lower case. The last row gives a capitalised word and an
    // unknown one, and both fall back to left and top.
    const Case cases[] = {{L"center", L"middle", kAlignCentre, kAlignMiddle},
                          {L"right", L"bottom", kAlignRight, kAlignBottom},
                          {L"left", L"top", kAlignLeft, kAlignTop},
                          {L"Center", L"sideways", kAlignLeft, kAlignTop}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "halign index " << c.h << " valign index " << c.v);
        // A new clock for each row, so an alignment left by the row before can't pass for the
        // result.
        kaClock clock;
        readClock(clock, list({{L"font", L"fnt"}, {L"halign", c.halign}, {L"valign", c.valign}}), n.cache, 1);
        EXPECT_EQ(clock.label().getFont(), font);
        EXPECT_EQ(clock.label().getHAlign(), c.h);
        EXPECT_EQ(clock.label().getVAlign(), c.v);
    }
    // The id is found, but its node is a label, so the font stays null.
    kaClock clock;
    readClock(clock, list({{L"font", L"notfont"}}), n.cache, 1);
    EXPECT_EQ(clock.label().getFont(), nullptr);
    EXPECT_EQ(clock.label().getVAlign(), kAlignTop) << "a missing valign reads as top";
    // In pass 2 neither the font nor the right alignment may be taken, though both values are
    // valid.
    kaClock later;
    readClock(later, list({{L"font", L"fnt"}, {L"halign", L"right"}}), n.cache, 2);
    EXPECT_EQ(later.label().getFont(), nullptr);
    EXPECT_EQ(later.label().getHAlign(), kAlignLeft);
}

TEST(ImageReader, OffsetsAndTheOffsetState) {
    xuiXMLNodeCache cache;
    struct Case {
        Pairs pairs;
        int x, y, mode;
    };
    // Row 1 reads a negative offset. Row 2 leaves out oy, which gives 0. In row 3 the text x9
    // isn't a number and reads as 0, while the state still selects part mode. Row 4 shows that the
    // state is compared with case: Offset leaves the image plain.
    const std::vector<Case> cases = {
        {{{L"ox", L"12"}, {L"oy", L"-3"}}, 12, -3, kaImage::kModePlain},
        {{{L"ox", L"7"}}, 7, 0, kaImage::kModePlain},
        {{{L"oy", L"x9"}, {L"state", L"offset"}}, 0, 0, kaImage::kModePart},
        {{{L"state", L"Offset"}}, 0, 0, kaImage::kModePlain},
    };
    for (const Case& c : cases) {
        kaImage image;
        readImage(image, list(c.pairs), cache, 1);
        EXPECT_EQ(image.getPartX(), c.x);
        EXPECT_EQ(image.getPartY(), c.y);
        EXPECT_EQ(image.getMode(), c.mode);
    }
    // The same kind of attributes in pass 2 must leave the image at its defaults.
    kaImage image;
    readImage(image, list({{L"ox", L"5"}, {L"state", L"offset"}}), cache, 2);
    EXPECT_EQ(image.getPartX(), 0);
    EXPECT_EQ(image.getMode(), kaImage::kModePlain);
}

TEST(ImageFaderReader, HotSpotAlphasSpeedAndReferences) {
    Nodes n;
    auto* image = n.add<kaImage>(L"img");
    auto* label = n.add<xuiLabel>(L"lbl");
    kaImageFader fader;
    // Gives values for both shapes at once. The reader stores the rectangle and the radius
    // whichever shape is chosen, so the getters below can check them together.
    readImageFader(fader,
                   list({{L"image", L"img"},
                         {L"hotspot", L"rect"},
                         {L"hotspotx", L"10"},
                         {L"hotspoty", L"20"},
                         {L"hotspotw", L"30"},
                         {L"hotspoth", L"40"},
                         {L"radius", L"15"},
                         {L"hotspotalpha", L"1"},
                         {L"outeralpha", L"0.8"},
                         {L"speed", L"0.125"},
                         {L"label", L"lbl"}}),
                   n.cache, 1);
    EXPECT_EQ(fader.getImage(), image);
    // The attribute named label without a number fills index 0.
    EXPECT_EQ(fader.getLabel(0), label);
    EXPECT_EQ(fader.getLabel(1), nullptr);
    EXPECT_EQ(fader.getShape(), kaImageFader::kRectangle);
    const Rect r = fader.getHotSpotRect();
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}), (std::vector<int>{10, 20, 30, 40}));
    // hotspotx and hotspoty serve twice: they are the corner of the rectangle and also the centre
    // of the circle.
    EXPECT_EQ(fader.getHotSpotCentre().x, 10);
    EXPECT_EQ(fader.getHotSpotCentre().y, 20);
    EXPECT_FLOAT_EQ(fader.getRadius(), 15.0f);
    EXPECT_FLOAT_EQ(fader.getHotSpotAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(fader.getOuterAlpha(), 0.0f) << "alphas are whole numbers";
    // Unlike the alphas, the speed keeps its fraction. 0.125 has an exact binary form, so no
    // rounding gets in the way.
    EXPECT_FLOAT_EQ(fader.getSpeed(), 0.125f);
    // Only the exact word rect selects the rectangle; radial and the capitalised Rect both give
    // the circle.
    for (const wchar_t* shape : {L"radial", L"Rect", L""}) {
        kaImageFader other;
        // The two ids are swapped on purpose: the image attribute names a label and the label
        // attribute names an image, so both references must be refused.
        readImageFader(other, list({{L"hotspot", shape}, {L"image", L"lbl"}, {L"label", L"img"}}), n.cache, 1);
        EXPECT_EQ(other.getShape(), kaImageFader::kCircle);
        EXPECT_EQ(other.getImage(), nullptr);
        EXPECT_EQ(other.getLabel(0), nullptr);
    }
}

TEST(DialogImageReader, TexturesByTheirFixedIds) {
    Nodes n;
    std::vector<xuiTexture*> textures;
    // The pointers are stored in piece order, so textures[i] is what getPiece(i) must return after
    // reading.
    for (int i = 0; i < kaDialogImage::kPieces; ++i) textures.push_back(n.add<xuiTexture>(kaDialogImage::pieceId(i)));
    kaDialogImage frame;
    // The attribute list is empty because this reader takes its ids from pieceId() and not from
    // the element.
    readDialogImage(frame, list({}), n.cache, 1);
    for (int i = 0; i < kaDialogImage::kPieces; ++i) EXPECT_EQ(frame.getPiece(i), textures[i]) << i;
    EXPECT_TRUE(frame.hasAllPieces());
    // A node of another kind under one of the ids is no texture.
    n.add<xuiLabel>(kaDialogImage::pieceId(kaDialogImage::kMiddle));
    // Reads into the same frame again. The middle piece already holds a texture, so this also
    // shows that a refused node clears the old reference instead of leaving it in place.
    readDialogImage(frame, list({}), n.cache, 1);
    EXPECT_EQ(frame.getPiece(kaDialogImage::kMiddle), nullptr);
    EXPECT_FALSE(frame.hasAllPieces());
}

}  // namespace
