// The map's scene buttons loaded from a document through the game's element
// factory, with the parts a map layout gives them, run through the real
// passes: the pictures and labels of each state, hover given up as soon as
// the pointer has left the button (no mouse event needed), the labels
// centred, the fade of every part with a played-out scene dimmed, the cursor
// and the scene the click asks the host to start.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../controls/font_image_canvas.h"
#include "application/kaNodeKinds.h"
#include "button_stage.h"
#include "controls/xuiCursor.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "render/xuiFont.h"
#include "render/xuiTexture.h"
#include "widgets/kaSceneButton.h"

namespace lum::commands_test {
namespace {

// Both are compared against a node's whole flag word, so a part counts as shown only with every
// bit set. A hidden part keeps the traverse bit, and one left with a few bits, such as traverse
// and events, also reads as not shown.
constexpr int kShown = kNodeAllFlags;
constexpr int kHidden = kNodeTraverse;

// A slot's parts in the order of kaSceneButton's images and labels, and the
// buttons of the map's "scenes" container.
constexpr const char* kMap =
    "<xui><group><texture id=\"up\" uri=\"gfx/tile.png\"/><texture id=\"over\" uri=\"gfx/still.png\"/>"
    "<texture id=\"down\" uri=\"gfx/tile.png\"/><texture id=\"dis\" uri=\"gfx/still.png\"/></group>"
    "<container id=\"slot\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">"
    "<image id=\"normal\" x=\"100\" y=\"100\" w=\"128\" h=\"96\"/>"
    "<image id=\"hover\" x=\"100\" y=\"100\" w=\"128\" h=\"96\"/>"
    "<image id=\"pushed\" x=\"100\" y=\"100\" w=\"128\" h=\"96\"/>"
    "<image id=\"played\" x=\"100\" y=\"100\" w=\"128\" h=\"96\"/>"
    "<label id=\"count\" x=\"0\" y=\"200\" w=\"40\" h=\"20\"/>"
    "<label id=\"name\" x=\"100\" y=\"200\" w=\"128\" h=\"20\" halign=\"left\"/>"
    "<label id=\"highlight\" x=\"100\" y=\"220\" w=\"128\" h=\"20\" halign=\"left\"/></container>"
    "<container id=\"scenes\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">"
    "<ka:scenebutton id=\"harbour\" name=\"Harbour\" x=\"100\" y=\"100\" w=\"128\" h=\"96\" texiconup=\"up\""
    " texiconover=\"over\" texicondown=\"down\" texicondis=\"dis\" caption=\"Harbour\"/>"
    "<ka:scenebutton id=\"odd\" x=\"300\" y=\"100\" w=\"128\" h=\"96\" texiconup=\"slot\" texiconover=\"nobody\"/>"
    "</container></xui>";

// The position in these two arrays is the index handed to setImage and setLabel and the place of
// the digit in shownParts(). Swapping two entries gives both parts the wrong role.
const wchar_t* const kImageIds[kaSceneButton::kImages] = {L"normal", L"hover", L"pushed", L"played"};
const wchar_t* const kLabelIds[kaSceneButton::kLabels] = {L"count", L"name", L"highlight"};
// The harbour button covers x 100 to 228 and y 100 to 196, so this point is well inside it. The
// next one lies outside both buttons of the map.
const Point kOnButton{150, 150};
const Point kOffButton{500, 400};

class SceneButton : public ButtonStage {
protected:
    // Hooks the slot's parts to the button the way a map does, then gives the labels a font of
    // known glyph widths so that the centring can be checked to the pixel. If the button isn't
    // found the rest is skipped and the pointer stays null, which the first test asserts on.
    SceneButton() {
        open(kMap);
        button = find<kaSceneButton>(L"harbour", kKindSceneButton);
        if (button == nullptr) return;
        button->setHost(&host);
        for (int i = 0; i < kaSceneButton::kImages; ++i) button->setImage(i, image(i));
        for (int i = 0; i < kaSceneButton::kLabels; ++i) button->setLabel(i, label(i));
        // Glyphs "a" 5, "b" 7, "1" 3 and "0" 4 pixels wide; the space 5 (half the strip's height).
        strip_ = canvas::makeStrip(40, 10, {{0, 5}, {6, 7}, {14, 3}, {18, 4}});
        font_ = canvas::makeFont(strip_.get());
        // Characters take the strip's glyphs from left to right: "a" starts at 0, "b" at 6, "1" at
        // 14 and "0" at 18, each one empty column after the glyph before. The order here must
        // match the strip.
        font_->setCharacterSet(L"ab10");
        for (int i = 0; i < kaSceneButton::kLabels; ++i) label(i)->setFont(font_.get());
        label(kaSceneButton::kNameLabel)->setCaption(L"ab");
    }
    xuiImage* image(int i) const { return find<xuiImage>(kImageIds[i], kNodeImage); }
    xuiLabel* label(int i) const { return find<xuiLabel>(kLabelIds[i], kNodeLabel); }
    // Which parts are shown: images normal, hover, pushed, played; then
    // labels count, name, highlight; "1" shown, "0" hidden.
    std::string shownParts() const {
        // "0100 101", for example, means the hover picture with the count and highlight labels.
        std::string parts;
        for (int i = 0; i < kaSceneButton::kImages; ++i) parts += image(i)->getFlags() == kShown ? '1' : '0';
        parts += ' ';
        for (int i = 0; i < kaSceneButton::kLabels; ++i) parts += label(i)->getFlags() == kShown ? '1' : '0';
        return parts;
    }

    kaSceneButton* button = nullptr;

private:
    // The font gets a bare pointer to the strip, so the strip is declared first: members are
    // destroyed in reverse order and the font goes before it.
    std::unique_ptr<xuiTexture> strip_;
    std::unique_ptr<xuiFont> font_;
};

TEST_F(SceneButton, ReadsItsSceneAndItsIconTexturesOnly) {
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getSceneName(), L"Harbour");
    EXPECT_TRUE(button->isScene(L"Harbour"));
    // The comparison is exact: a different case or a trailing space makes it another scene.
    EXPECT_FALSE(button->isScene(L"harbour"));
    EXPECT_FALSE(button->isScene(L"Harbour "));
    const wchar_t* const icons[] = {L"up", L"over", L"down", L"dis"};
    for (int i = 0; i < kaSceneButton::kIcons; ++i) EXPECT_EQ(button->getIcon(i), node(icons[i])) << i;
    // Neither the document nor the fixture sets a count, so this is the value a loaded button
    // starts with.
    EXPECT_EQ(button->getCount(), 10);

    auto* odd = find<kaSceneButton>(L"odd", kKindSceneButton);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getSceneName(), L"");
    EXPECT_EQ(odd->getIcon(kaSceneButton::kIconUp), nullptr) << "a container is no texture";
    // No node has this id, so a dangling reference ends in null just like one to a node of the
    // wrong kind.
    EXPECT_EQ(odd->getIcon(kaSceneButton::kIconOver), nullptr);
    // The map runs scene buttons without parts; they must skip what is missing.
    odd->setActive(true);
    odd->setPartsAlpha(0.5f);
    odd->reset(true);
    odd->setState(kButtonHover);
    frame();
}

TEST_F(SceneButton, ActivatingShowsTheRestingPartsAndCentresTheLabels) {
    button->setPositionOffset(Point{3, 0});
    button->setCount(10);
    EXPECT_EQ(label(kaSceneButton::kCountLabel)->getCaption(), L"10");
    // A fade left part-way, so that the zero expected below can only come from setActive.
    button->fade().elapsed = 0.3f;
    button->setActive(true);
    EXPECT_EQ(shownParts(), "1000 110");
    EXPECT_EQ(button->fade().elapsed, 0.0f);
    // Name "ab" 5 + 7 + a space of 5; count "10" 3 + 4 + 5: x = (128 - 12 - 17) / 2 + 3.
    EXPECT_EQ(label(kaSceneButton::kNameLabel)->getRect(false).x, 52);
    // Centring moves labels along x only; y stays as the document gives it.
    EXPECT_EQ(label(kaSceneButton::kNameLabel)->getRect(false).y, 200);
    EXPECT_EQ(label(kaSceneButton::kHighlightLabel)->getRect(false).x, 52);
    EXPECT_EQ(label(kaSceneButton::kHighlightLabel)->getRect(false).y, 220);
    // The count follows the name and its trailing space, 17 pixels further on. The free width 99
    // halves to 49 in whole pixels, the offset of 3 makes 52, and the count lands at 69.
    EXPECT_EQ(label(kaSceneButton::kCountLabel)->getRect(false).x, 52 + 17);

    // The played picture is added to the normal one rather than replacing it, hence two ones among
    // the images.
    button->setState(kButtonDisabled);
    button->setActive(true);
    EXPECT_EQ(shownParts(), "1001 110") << "a played scene shows its played picture";
    button->setActive(false);
    EXPECT_EQ(shownParts(), "0000 000");
}

TEST_F(SceneButton, EachStateShowsItsPicturesInTheNextUpdateAndHoverEndsWithoutAnEvent) {
    // The update looks at the pointer's position apart from the mouse events. It has to be on the
    // button from the start, or the first update after the motion would drop the hover again.
    PointerAt pointer(kOnButton);
    button->setActive(true);
    frame();
    EXPECT_EQ(shownParts(), "1000 110");
    EXPECT_EQ(button->getLastShownState(), kButtonNormal);

    EXPECT_TRUE(move(kOnButton.x, kOnButton.y));
    EXPECT_EQ(button->getState(), kButtonHover);
    EXPECT_EQ(shownParts(), "1000 110") << "pictures change in the update";
    frame();
    EXPECT_EQ(shownParts(), "0100 101");

    EXPECT_TRUE(press(kOnButton.x, kOnButton.y));
    frame();
    EXPECT_EQ(shownParts(), "0010 101");

    // The pointer leaves the map's page with no motion reaching the button.
    pointer.moveTo(kOffButton);
    frame();
    // A single frame both gives up the pushed state and swaps the pictures, so the pointer must be
    // checked before the pictures are chosen.
    EXPECT_EQ(button->getState(), kButtonNormal);
    EXPECT_EQ(shownParts(), "1000 110");

    // Disabled: the pictures stay as they are.
    button->setState(kButtonDisabled);
    frame();
    EXPECT_EQ(shownParts(), "1000 110");
    // The state is recorded as shown even though no part changed.
    EXPECT_EQ(button->getLastShownState(), kButtonDisabled);
}

TEST_F(SceneButton, AfterAResetTheFirstUpdateRedrawsThePicturesOfItsState) {
    PointerAt pointer(kOnButton);
    button->setActive(true);
    move(kOnButton.x, kOnButton.y);
    frame();
    EXPECT_EQ(shownParts(), "0100 101");
    // Hidden without the button knowing. The state stays hover, so the next update brings the
    // picture back only because the reset makes the last shown state match none.
    image(kaSceneButton::kHoverImage)->hide();
    button->reset(false);
    EXPECT_EQ(button->getLastShownState(), kaSceneButton::kNoStateShown);
    EXPECT_EQ(label(kaSceneButton::kCountLabel)->getFlags(), kNodeTraverse | kNodeEvents);
    EXPECT_EQ(label(kaSceneButton::kHighlightLabel)->getFlags(), kHidden);
    frame();
    EXPECT_EQ(image(kaSceneButton::kHoverImage)->getFlags(), kShown);
    // The argument decides whether the count label is drawn: false left it with traverse and
    // events only, true gives it every flag. The name label gets no events bit, so shownParts()
    // would read it as hidden here.
    button->reset(true);
    EXPECT_EQ(label(kaSceneButton::kCountLabel)->getFlags(), kShown);
    EXPECT_EQ(label(kaSceneButton::kNameLabel)->getFlags(), kNodeTraverse | kNodeUpdate | kNodeRender);
}

TEST_F(SceneButton, TheFadeCarriesEveryPartAndAPlayedOutSceneIsDimmed) {
    struct Case {
        int state;
        int count;
        float played, labels, highlight;  // at page alpha 1
    };
    // Dimming takes a disabled button and a count of zero or less together. Disabled with 3 left
    // stays at full alpha, and so does a normal button with none left.
    const Case cases[] = {
        {kButtonNormal, 0, 1.0f, 1.0f, 1.0f},
        {kButtonDisabled, 3, 1.0f, 1.0f, 1.0f},
        {kButtonDisabled, 0, 0.7f, 0.35f, 0.0f},
        {kButtonDisabled, -1, 0.7f, 0.35f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " count " << c.count);
        button->setState(c.state);
        button->setCount(c.count);
        // Runs from 0 to 1 over 0.2, so one frame of 0.1 reaches 0.5 and the second one ends it.
        button->fade() = ButtonFade{0.0f, 0.0f, 1.0f, 0.2f, 0.0f};
        frame(0.1f);
        EXPECT_NEAR(button->getAlpha(), 0.5f, 1e-5f);
        EXPECT_NEAR(image(kaSceneButton::kNormalImage)->getAlpha(), 0.5f, 1e-5f);
        // The dimming multiplies the running fade: a played-out scene is at 0.5 x 0.7 = 0.35
        // half-way through.
        EXPECT_NEAR(image(kaSceneButton::kPlayedImage)->getAlpha(), 0.5f * c.played, 1e-5f);
        frame(0.1f);
        // Compared without tolerance: the last step must set the target itself, since a sum of
        // steps could stop just short of 1. The zero duration then marks the fade as over.
        EXPECT_EQ(button->getAlpha(), 1.0f) << "exactly";
        EXPECT_EQ(button->fade().duration, 0.0f);
        for (int i : {kaSceneButton::kNormalImage, kaSceneButton::kHoverImage, kaSceneButton::kPushedImage})
            EXPECT_EQ(image(i)->getAlpha(), 1.0f) << i;
        EXPECT_NEAR(image(kaSceneButton::kPlayedImage)->getAlpha(), c.played, 1e-5f);
        EXPECT_NEAR(label(kaSceneButton::kCountLabel)->getTextAlpha(), c.labels, 1e-5f);
        EXPECT_NEAR(label(kaSceneButton::kNameLabel)->getTextAlpha(), c.labels, 1e-5f);
        EXPECT_NEAR(label(kaSceneButton::kHighlightLabel)->getTextAlpha(), c.highlight, 1e-5f);
    }
}

TEST_F(SceneButton, TheHandOnlyOverAVisibleEnabledButton) {
    xuiCursor cursor;
    EXPECT_TRUE(button->applyCursor(&cursor));
    EXPECT_EQ(cursor.getShapeName(), L"hand");
    // Another shape is set first so that the last check can tell whether a refusing button leaves
    // the cursor alone.
    cursor.setShape(L"arrow");
    button->setPartsAlpha(0.0f);
    EXPECT_FALSE(button->applyCursor(&cursor)) << "faded out";
    // The alpha goes back above zero so that the next refusal comes from the disabled state and
    // not from the fade.
    button->setPartsAlpha(0.2f);
    button->setState(kButtonDisabled);
    button->setCount(0);
    EXPECT_FALSE(button->applyCursor(&cursor)) << "disabled";
    EXPECT_EQ(cursor.getShapeName(), L"arrow");
}

TEST_F(SceneButton, AClickStartsItsSceneByNameAndADisabledButtonStartsNothing) {
    PointerAt pointer(kOnButton);
    button->setState(kButtonDisabled);
    click(kOnButton.x, kOnButton.y);
    deliverClick();
    EXPECT_TRUE(host.calls.empty());

    button->setState(kButtonNormal);
    click(kOnButton.x, kOnButton.y);
    // The first frame only draws the released button. The click reaches the host in the update of
    // the second, so a call after one frame would be too early.
    frame();
    EXPECT_TRUE(host.calls.empty());
    frame();
    EXPECT_EQ(host.calls, std::vector<std::wstring>{L"scene Harbour"});
}

}  // namespace
}  // namespace lum::commands_test
