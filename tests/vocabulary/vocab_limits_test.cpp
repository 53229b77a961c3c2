// Documents whose every numeric attribute holds an int or float limit load,
// update, draw and take clicks without one overflowing calculation (the
// sanitizer build reports signed overflow and float-to-int overflow). The
// documents come from the vocabulary's own table, so a new attribute is
// covered as soon as the engine declares it.
#include <string>
#include <vector>

#include "vocab_fixture.h"
#include "controls/xuiButton.h"
#include "driver/InputEvent.h"
#include "elements/xuiVocabulary.h"
#include "render/RenderContext.h"
#include "render/xuiTexture.h"
#include "traversal/xuiEventTraversal.h"
#include "traversal/xuiInvalidateTraversal.h"
#include "traversal/xuiRenderingTraversal.h"
#include "traversal/xuiUpdateTraversal.h"
#include "tree/xuiContainer.h"

using namespace vocab_test;

namespace {

using T = AttributeType;

bool isNumeric(T type) {
    return type == T::kInt || type == T::kPosition || type == T::kSize || type == T::kFloat || type == T::kFrame ||
           type == T::kPlayCount;
}

// A valid value for each attribute that isn't a number, so the element works.
std::string ordinaryValue(const ElementInfo& element, const AttributeInfo& a) {
    switch (a.type) {
    case T::kText: return std::string(element.name) == "font" ? "" : "!!#$";
    case T::kBool: return "false";
    case T::kHAlign: return "center";
    case T::kVAlign: return "middle";
    case T::kPlayType: return "bounce";
    case T::kSliderType: return "discrete";
    case T::kColour: return "rgba(1, 2, 3, 4)";
    case T::kChar: return "!";
    case T::kUri: return std::string(element.name) == "texture" ? "gfx/strip.png" : "sfx/click.wav";
    case T::kRef: return kindName(a.refKind);  // each element's id is its name
    default: return "";
    }
}

// Where a control sits: at the limit, or on the screen with its size at the
// limit or from its textures.
enum class Placement { atTheLimit, sizedAtTheLimit, sizedByContent };

std::string elementText(const ElementInfo& element, const std::string& limit, Placement placement) {
    std::string xml = std::string("<") + element.name + " id=\"" + element.name + "\"";
    if (engineIsKindOf(element.kind, kNodeControl)) {
        if (placement == Placement::atTheLimit) xml += " x=\"" + limit + "\" y=\"" + limit + "\"";
        if (placement != Placement::sizedByContent) xml += " w=\"" + limit + "\" h=\"" + limit + "\"";
    }
    for (const AttributeInfo& a : element.attributes) {
        std::string value = isNumeric(a.type) ? limit : ordinaryValue(element, a);
        // A frame grid wider than its texture is a content fault that ends the game when drawn.
        bool grid = std::string(a.name) == "framew" || std::string(a.name) == "frameh";
        if (grid && placement != Placement::atTheLimit) value = "10";
        xml += std::string(" ") + a.name + "=\"" + value + "\"";
    }
    return xml + "/>";
}

// The texture and the font first (others read them while loading), the
// controls in a container at the limit and in one on the screen, the rest
// at the top.
std::string limitDocument(const std::string& limit) {
    std::string resources, atLimit, onScreen;
    for (const char* first : {"texture", "font"}) {
        resources += elementText(*findEngineElement(std::string_view(first)), limit, Placement::atTheLimit);
    }
    for (const ElementInfo& element : engineElements()) {
        std::string name = element.name;
        if (element.attributes.empty() || name == "texture" || name == "font") continue;
        if (!engineIsKindOf(element.kind, kNodeControl)) {
            resources += elementText(element, limit, Placement::atTheLimit);
            continue;
        }
        atLimit += elementText(element, limit, Placement::atTheLimit);
        onScreen += elementText(element, limit, Placement::sizedAtTheLimit);
        onScreen += elementText(element, limit, Placement::sizedByContent);
    }
    return "<xui>" + resources + "<container id=\"page\" x=\"" + limit + "\" y=\"" + limit + "\">" + atLimit +
           "</container><container x=\"0\" y=\"0\">" + onScreen + "</container></xui>";
}

InputEvent buttonEvent(int type, int x, int y) {
    InputEvent event;
    event.type = type;
    event.button.which = 0;
    event.button.button = 1;
    event.button.state = type == kInputButtonDown ? 1 : 0;
    event.button.x = static_cast<int16_t>(x);
    event.button.y = static_cast<int16_t>(y);
    return event;
}

void playFrames(xuiDocument& document, xuiTexture& target) {
    const int points[][2] = {{0, 0}, {1, 1}, {20, 6}, {799, 599}, {-32768, -32768}, {32767, 32767}};
    for (int frame = 0; frame < 4; ++frame) {
        xuiUpdateTraversal(frame == 0 ? 0.0f : 0.04f).traverse(&document);
        xuiInvalidateTraversal().traverse(&document);
        RenderContext ctx(&target);
        xuiRenderingTraversal(ctx).traverse(&document);
        for (const auto& p : points) {
            for (int type : {kInputMouseMotion, kInputButtonDown, kInputButtonUp}) {
                InputEvent event = buttonEvent(type, p[0], p[1]);
                if (type == kInputMouseMotion) event.motion = InputMotion{0, 0, event.button.x, event.button.y, 0, 0};
                xuiEventTraversal(event).traverse(&document);
            }
        }
    }
}

TEST_F(VocabularyTest, EveryNumericAttributeAtTheLimitsLoadsDrawsAndTakesClicks) {
    xuiTexture target;
    target.create(800, 600);
    ASSERT_NE(target.getSurface(), nullptr);
    const char* limits[] = {"2147483647",    "-2147483648", "2147483648", "-99999999999", "3.4028235e38",
                            "-3.4028235e38", "1e39",        "-1e39",      "32768",        "-32768"};
    for (const char* limit : limits) {
        SCOPED_TRACE(limit);
        auto document = load(limitDocument(limit));
        ASSERT_TRUE(document);
        playFrames(*document, target);
    }
}

TEST_F(VocabularyTest, PositionsAndSizesAreBoundedWhenRead) {
    auto document = load(
        "<xui><container id=\"c\" x=\"2147483647\" y=\"-2147483648\" w=\"99999\" h=\"-5\">"
        "<button id=\"b\" x=\"-40000\" y=\"40000\" w=\"2147483647\" h=\"-2147483648\""
        " captionoffsetx=\"2147483647\" globalcaptionoffsety=\"-2147483648\"/></container></xui>");
    ASSERT_TRUE(document);
    auto* container = find<xuiContainer>(L"c", kNodeContainer);
    EXPECT_EQ(container->getRect(false), (Rect{32767, -32767, 32767, 0}));
    auto* button = find<xuiButton>(L"b", kNodeButton);
    EXPECT_EQ(button->getRect(false), (Rect{-32767, 32767, 32767, 0}));
    EXPECT_EQ(button->getCaptionOffset(kButtonPushed).x, 32767);
    EXPECT_EQ(button->getGlobalCaptionOffset().y, -32767);
}

}  // namespace
