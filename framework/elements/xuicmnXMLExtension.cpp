/*
 * Turns the vocabulary into live nodes. createNode looks an element up by name and builds the
 * object for its kind; initNode later hands the node to the reader for that kind, but only in the
 * pass the vocabulary gives. A reader sees its node, attributes and the id cache through a
 * short-lived Element and sets the node's properties from them. Pass 0 fills textures, fonts and
 * labels, and pass 1 the other kinds that have readers. The cursor and music player read last are
 * remembered between calls, so the shapes and tracks read after them can join them.
 */
#include "elements/xuicmnXMLExtension.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <initializer_list>

#include "base/Numbers.h"
#include "elements/xuiVocabulary.h"
#include "xml/xmlAttributeList.h"
#include "audio/xuiAudioStream.h"
#include "controls/xuiButton.h"
#include "controls/xuiCheckbox.h"
#include "tree/xuiContainer.h"
#include "controls/xuiCursor.h"
#include "controls/xuiCursorShape.h"
#include "tree/xuiDocument.h"
#include "render/xuiFont.h"
#include "controls/xuiFrame.h"
#include "tree/xuiGroup.h"
#include "controls/xuiImage.h"
#include "render/xuiKern.h"
#include "controls/xuiLabel.h"
#include "audio/xuiMusicPlayer.h"
#include "audio/xuiMusicTrack.h"
#include "audio/xuiSFX.h"
#include "controls/xuiSlider.h"
#include "render/xuiTexture.h"
#include "controls/xuiUse.h"
#include "xml/xuiXMLNodeCache.h"
#include "xml/xuiXMLParser.h"

namespace lum {

namespace {

// --- Elements ---

template <class T>
std::unique_ptr<xuiNode> make() {
    return std::make_unique<T>();
}

// The node of each kind the vocabulary creates.
std::unique_ptr<xuiNode> createOfKind(int kind) {
    // A kind added to the vocabulary needs a case here too, or its element would be treated like
    // the clock and get no node.
    switch (kind) {
    case kNodeDocument: return make<xuiDocument>();
    case kNodeAudioStream: return make<xuiAudioStream>();
    case kNodeContainer: return make<xuiContainer>();
    case kNodeCursor: return make<xuiCursor>();
    case kNodeCursorShape: return make<xuiCursorShape>();
    case kNodeGroup: return make<xuiGroup>();
    case kNodeButton: return make<xuiButton>();
    case kNodeCheckbox: return make<xuiCheckbox>();
    case kNodeFrame: return make<xuiFrame>();
    case kNodeImage: return make<xuiImage>();
    case kNodeKern: return make<xuiKern>();
    case kNodeLabel: return make<xuiLabel>();
    case kNodeSlider: return make<xuiSlider>();
    case kNodeFont: return make<xuiFont>();
    case kNodeMusicPlayer: return make<xuiMusicPlayer>();
    case kNodeMusicTrack: return make<xuiMusicTrack>();
    case kNodeSFX: return make<xuiSFX>();
    case kNodeTexture: return make<xuiTexture>();
    case kNodeUse: return make<xuiUse>();
    default: return nullptr;  // the skipped clock
    }
}

// The pass an engine kind's attributes are read in, -1 for none.
int passOfKind(int kind) {
    // Asks the vocabulary each time, so moving an element to another pass there needs no change to
    // the reader table. Where several elements shared a kind, the first would decide.
    for (const ElementInfo& element : engineElements()) {
        if (element.kind == kind) return element.pass;
    }
    return -1;
}

// --- Colour patterns ---

// One step of a scanf-like pattern: blanks (any number, none included), a
// literal word, or a decimal number stored into the next colour part.
void skipBlanks(const std::wstring& text, size_t& at) {
    while (at < text.size() && std::iswspace(static_cast<wint_t>(text[at]))) ++at;
}

// Moves at only on a match. There is no word boundary: "rgb" also matches the start of "rgba", and
// it is the "(" expected next that then fails on the "a". A text shorter than the literal compares
// unequal, and at never passes the end, which compare would answer with an exception.
bool matchLiteral(const std::wstring& text, size_t& at, const wchar_t* literal) {
    size_t length = std::wcslen(literal);
    if (text.compare(at, length, literal) != 0) return false;
    at += length;
    return true;
}

// Blanks, a sign and at least one digit; out of range saturates.
bool matchNumber(const std::wstring& text, size_t& at, int& out) {
    const wchar_t* start = text.c_str() + at;
    wchar_t* end = nullptr;
    long value = std::wcstol(start, &end, 10);
    // wcstol leaves end at start when it finds no digits, which tells a missing number from a
    // written 0.
    if (end == start) return false;
    // Where long is wider than int the clamp does the saturating, elsewhere wcstol has done it
    // already: 5000000000 gives 2147483647 either way.
    out = static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
    at += static_cast<size_t>(end - start);
    return true;
}

// "<word> ( n , n , ... )": the count of numbers stored before the text
// stopped matching.
int scanColour(const std::wstring& text, const wchar_t* word, std::initializer_list<int*> parts) {
    size_t at = 0;
    skipBlanks(text, at);
    if (!matchLiteral(text, at, word)) return 0;
    skipBlanks(text, at);
    if (!matchLiteral(text, at, L"(")) return 0;
    int stored = 0;
    // A comma is expected before every number but the first. For "rgba(10, 20, 30)" three numbers
    // are stored, then ")" is found where a comma should be and the result is 3. Numbers stored
    // before the stop stay in their parts, and the closing bracket is not checked.
    for (int* part : parts) {
        if (stored > 0) {
            skipBlanks(text, at);
            if (!matchLiteral(text, at, L",")) break;
        }
        // Needs no skipBlanks of its own, since wcstol passes over leading blanks.
        if (!matchNumber(text, at, *part)) break;
        ++stored;
    }
    return stored;
}

// --- Attribute helpers ---

bool flagOf(const xmlAttributeList& a, const wchar_t* name) { return a.get(name) == L"true"; }

// A missing or empty size attribute leaves the size to the element's textures.
bool sizeMissing(const xmlAttributeList& a, const wchar_t* name) { return a.get(name).empty(); }

// A null texture counts as 0, so the readers can take the largest of several textures without
// testing each.
int widthOf(const xuiTexture* t) { return t ? t->getWidth() : 0; }
int heightOf(const xuiTexture* t) { return t ? t->getHeight() : 0; }

// A missing "w" or "h" takes the given size; the change is announced to the
// parent container and to the control, as any notified setRect does.
void sizeFromContent(xuiControl& control, const xmlAttributeList& a, int w, int h) {
    const bool missingW = sizeMissing(a, L"w"), missingH = sizeMissing(a, L"h");
    // With both sizes written there is nothing to fill in and no change is announced. With only
    // "h" missing and content of 120 by 30, the width stays as it is and the height becomes 30.
    if (!missingW && !missingH) return;
    Rect r = control.getRect(false);
    control.setRect(r.x, r.y, missingW ? w : r.w, missingH ? h : r.h, true);
}

Point pointOf(const xmlAttributeList& a, const wchar_t* x, const wchar_t* y) {
    return Point{a.getPosition(x), a.getPosition(y)};
}

}  // namespace

// What one reader works on.
struct xuicmnXMLExtension::Element {
    // Built as a temporary in initNode for a single reader call. It holds references to the
    // caller's attributes and cache, so a reader must not keep it.
    xuiNode* node;
    const xmlAttributeList& attributes;
    const xuiXMLNodeCache& cache;

    template <class T>
    T& as() const {
        // An unchecked cast. It is valid because initNode has asked the node for the reader's
        // kind, so each reader must cast to the class that belongs to its entry in kReaders.
        return *static_cast<T*>(node);
    }
    // The node an attribute names, when it is of the kind asked for.
    template <class T>
    T* reference(const wchar_t* name, int kind) const {
        // An id that names nothing and one that names a node of another kind both end as null, so
        // the setters get a null pointer in either case. The kind test is also what makes the
        // static_cast valid, so kind and T must agree.
        xuiNode* found = cache.find(attributes.get(name));
        return found && found->isKindOf(kind) ? static_cast<T*>(found) : nullptr;
    }
    xuiTexture* texture(const wchar_t* name) const { return reference<xuiTexture>(name, kNodeTexture); }
    xuiFont* font(const wchar_t* name) const { return reference<xuiFont>(name, kNodeFont); }
    xuiSFX* sound(const wchar_t* name) const { return reference<xuiSFX>(name, kNodeSFX); }
    std::wstring text(const wchar_t* name) const { return attributes.get(name); }
    int integer(const wchar_t* name) const { return attributes.getInt(name); }
    int position(const wchar_t* name) const { return attributes.getPosition(name); }
    int size(const wchar_t* name) const { return attributes.getSize(name); }
    // The second argument is the value for a missing attribute. Readers pass one only where 0
    // would be wrong, as for a font's spacing.
    float number(const wchar_t* name, float missing = 0.0f) const { return attributes.getFloat(name, missing); }
    bool has(const wchar_t* name) const { return attributes.has(name); }
};

// Tried in this order; the first kind the node answers decides its reader.
// The pass of each is the vocabulary's.
const xuicmnXMLExtension::ReaderEntry xuicmnXMLExtension::kReaders[] = {
    {kNodeClock, nullptr},
    {kNodeAudioStream, &xuicmnXMLExtension::readAudioStream},
    {kNodeButton, &xuicmnXMLExtension::readButton},
    {kNodeCheckbox, &xuicmnXMLExtension::readCheckbox},
    {kNodeCursor, &xuicmnXMLExtension::readCursor},
    {kNodeCursorShape, &xuicmnXMLExtension::readCursorShape},
    {kNodeFrame, &xuicmnXMLExtension::readFrame},
    {kNodeImage, &xuicmnXMLExtension::readImage},
    {kNodeKern, &xuicmnXMLExtension::readKern},
    {kNodeLabel, &xuicmnXMLExtension::readLabel},
    {kNodeSlider, &xuicmnXMLExtension::readSlider},
    {kNodeFont, &xuicmnXMLExtension::readFont},
    {kNodeMusicPlayer, &xuicmnXMLExtension::readMusicPlayer},
    {kNodeMusicTrack, &xuicmnXMLExtension::readMusicTrack},
    {kNodeSFX, &xuicmnXMLExtension::readSFX},
    {kNodeTexture, &xuicmnXMLExtension::readTexture},
    {kNodeUse, &xuicmnXMLExtension::readUse},
};

// Null has two meanings here: an unknown name, and the clock, which is known but creates nothing.
// getTypeId tells them apart.
std::unique_ptr<xuiNode> xuicmnXMLExtension::createNode(const std::wstring& localName) {
    const ElementInfo* element = findEngineElement(std::wstring_view(localName));
    return element ? createOfKind(element->kind) : nullptr;
}

// Ignores its first argument and looks up the local name only. An unknown name gives 0, while the
// clock gives its own kind although createNode makes no node for it.
int xuicmnXMLExtension::getTypeId(const std::wstring&, const std::wstring& localName) {
    const ElementInfo* element = findEngineElement(std::wstring_view(localName));
    return element ? element->kind : 0;
}

void xuicmnXMLExtension::initNode(xuiNode* parent, xuiNode* node, const xmlAttributeList& attributes,
                                  xuiXMLNodeCache& cache, int pass) {
    // Pass 1 starts at the outermost document: nothing of an earlier load
    // (whose nodes may be gone) is current any more.
    if (pass == 1 && parent == nullptr && node->isKindOf(kNodeDocument)) {
        // A nested document has a parent and skips this, so a cursor or player read before it
        // stays current inside it.
        currentCursor_ = nullptr;
        currentMusicPlayer_ = nullptr;
    }
    for (const ReaderEntry& entry : kReaders) {
        // Asks isKindOf instead of comparing types, so a node that also answers to an engine kind,
        // such as a button, is filled by that kind's reader.
        if (!node->isKindOf(entry.kind)) continue;
        // The pass is looked up by the entry's kind, not by the node's own type, which the
        // vocabulary may not list.
        if (entry.read && passOfKind(entry.kind) == pass) (this->*entry.read)(Element{node, attributes, cache});
        // Stops at the first kind that matches even when the pass was wrong or there is no reader,
        // so one call runs at most one reader. Nodes that match no entry leave the loop untouched.
        return;
    }
}

// --- Parsing helpers ---

void xuicmnXMLExtension::parseColor(const std::wstring& text, FrameColour& colour) {
    // For "rgb(1, 2, 3)" the first scan stops at the missing "a" and stores nothing, then the
    // second fills three parts and leaves alpha as the caller set it. An "rgba" text with too few
    // numbers keeps those already stored, as the second scan fails before its first number.
    if (scanColour(text, L"rgba", {&colour.r, &colour.g, &colour.b, &colour.a}) != 4)
        scanColour(text, L"rgb", {&colour.r, &colour.g, &colour.b});
    // Runs whatever the scans returned, so even a half-read colour ends in range: "rgba(300, -5,
    // 20, 128)" becomes 255, 0, 20, 128.
    for (int* part : {&colour.r, &colour.g, &colour.b, &colour.a}) *part = std::clamp(*part, 0, 255);
}

// The comparison is exact, so a missing attribute, an unknown word and "Center" with a capital all
// give left.
int xuicmnXMLExtension::parseHAlign(const std::wstring& text) {
    if (text == L"center") return kAlignCentre;
    if (text == L"right") return kAlignRight;
    return kAlignLeft;
}

// Falls back to top in the same way as parseHAlign falls back to left.
int xuicmnXMLExtension::parseVAlign(const std::wstring& text) {
    if (text == L"middle") return kAlignMiddle;
    if (text == L"bottom") return kAlignBottom;
    return kAlignTop;
}

// --- Pass 0: textures, fonts, labels ---

void xuicmnXMLExtension::readTexture(const Element& e) { e.as<xuiTexture>().load(e.text(L"uri").c_str()); }

void xuicmnXMLExtension::readFont(const Element& e) {
    auto& font = e.as<xuiFont>();
    // 1. The strip, written earlier in the document, scanned for glyphs.
    font.setStrip(e.texture(L"tex"));
    font.rebuildGlyphs();
    // 2-5. Metrics over the scan's values.
    font.setBaseline(e.position(L"baseline"));
    // A font without the attribute gets a spacing of 1, not the 0 that number() gives by default.
    font.setSpacing(e.number(L"spacing", 1.0f));
    // Set only when written, so a missing attribute leaves the width as it was after the glyph
    // scan.
    if (e.has(L"spacewidth")) font.setSpaceWidth(e.size(L"spacewidth"));
    font.setCharacterSet(e.text(L"characterset").c_str());
}

// Runs in pass 0, so the font must stand earlier in the document or the label gets a null one.
// Text alpha is turned round: a textalpha of 0.25 sets 0.75, and a missing one sets 1, fully
// visible.
void xuicmnXMLExtension::readLabel(const Element& e) {
    auto& label = e.as<xuiLabel>();
    label.setCaption(e.text(L"caption").c_str());
    label.setFont(e.font(L"font"));
    label.setHAlign(parseHAlign(e.text(L"halign")));
    label.setVAlign(parseVAlign(e.text(L"valign")));
    // The attribute gives the transparency.
    label.setTextAlpha(1.0f - e.number(L"textalpha"));
}

// --- Pass 1: controls ---

void xuicmnXMLExtension::readKern(const Element& e) {
    auto& kern = e.as<xuiKern>();
    kern.setCharacters(xuiKern::characterFromAttribute(e.text(L"char1")),
                       xuiKern::characterFromAttribute(e.text(L"char2")));
    kern.setAdjustment(e.number(L"spacing"));
    kern.setFont(e.font(L"font"));
    // Comes last because it takes no arguments and works from what the kern already holds: the
    // characters, adjustment and font set above. Fonts are read in pass 0, so the font has its
    // glyphs and metrics by now.
    kern.applyToFont();
}

void xuicmnXMLExtension::readButton(const Element& e) {
    auto& button = e.as<xuiButton>();
    // 1. Textures by state; hover also serves pushed-outside.
    button.setTexture(kButtonNormal, e.texture(L"texnormal"));
    button.setTexture(kButtonHover, e.texture(L"texhover"));
    button.setTexture(kButtonPushedOutside, e.texture(L"texhover"));
    button.setTexture(kButtonPushed, e.texture(L"texpushed"));
    button.setTexture(kButtonDisabled, e.texture(L"texdisabled"));
    // 2. Sounds.
    button.setPushSound(e.sound(L"sfx"));
    button.setRolloverSound(e.sound(L"sfxrollover"));
    // 3-4. Caption and fonts.
    button.setCaption(e.text(L"caption"));
    // The default font and the fonts by state are set separately. A state whose attribute is
    // missing is given null, not the default font.
    button.setDefaultFont(e.font(L"font"));
    button.setFont(kButtonNormal, e.font(L"fontnormal"));
    button.setFont(kButtonHover, e.font(L"fonthover"));
    button.setFont(kButtonPushedOutside, e.font(L"fonthover"));
    button.setFont(kButtonPushed, e.font(L"fontpushed"));
    button.setFont(kButtonDisabled, e.font(L"fontdisabled"));
    // 5-7. Caption placement and transparency.
    button.setCaptionOffset(kButtonPushed, pointOf(e.attributes, L"captionoffsetx", L"captionoffsety"));
    // The attribute is a transparency, as for labels: 0.25 gives an alpha of 0.75, and a missing
    // one gives 1.
    button.setCaptionAlpha(1.0f - e.number(L"alphatext"));
    button.setGlobalCaptionOffset(pointOf(e.attributes, L"globalcaptionoffsetx", L"globalcaptionoffsety"));
    // 8. Only exactly "true" disables.
    if (flagOf(e.attributes, L"disabled")) button.setState(kButtonDisabled);
    // 9. The largest state texture sizes a button written without a size.
    int w = 0, h = 0;
    // Width and height are taken separately and may come from different textures: 100 by 20 and 90
    // by 24 give 100 by 24. States without a texture add nothing, and with no textures at all the
    // size is 0 by 0.
    for (int state = 0; state < xuiButton::kStates; ++state) {
        w = std::max(w, widthOf(button.getTexture(state)));
        h = std::max(h, heightOf(button.getTexture(state)));
    }
    sizeFromContent(button, e.attributes, w, h);
}

void xuicmnXMLExtension::readCheckbox(const Element& e) {
    auto& box = e.as<xuiCheckbox>();
    box.setTexture(kCheckboxOff, e.texture(L"texoff"));
    box.setTexture(kCheckboxOn, e.texture(L"texon"));
    box.setTexture(kCheckboxOffHover, e.texture(L"texoffover"));
    box.setTexture(kCheckboxOnHover, e.texture(L"texonover"));
    box.setToggleSound(e.sound(L"sfx"));
    box.setSwitchOnSound(e.sound(L"sfxon"));
    // Offsets are set for the plain on and off states only; there are no attributes for the hover
    // states.
    box.setOffset(kCheckboxOn, pointOf(e.attributes, L"onoffsetx", L"onoffsety"));
    box.setOffset(kCheckboxOff, pointOf(e.attributes, L"offoffsetx", L"offoffsety"));
    int w = 0, h = 0;
    for (int state = 0; state < xuiCheckbox::kStates; ++state) {
        w = std::max(w, widthOf(box.getTexture(state)));
        h = std::max(h, heightOf(box.getTexture(state)));
    }
    // Has to follow the setTexture calls, as the size is read back from the textures the box now
    // holds.
    sizeFromContent(box, e.attributes, w, h);
}

void xuicmnXMLExtension::readImage(const Element& e) {
    auto& image = e.as<xuiImage>();
    // 1-5. Texture and animation.
    image.setTexture(e.texture(L"tex"));
    // One of the two alone is ignored. Here and below, has() guards the setters so that a missing
    // attribute leaves the image's own default in place.
    if (e.has(L"framew") && e.has(L"frameh")) image.setFrameSize(e.size(L"framew"), e.size(L"frameh"));
    if (e.has(L"framedur")) image.setFrameTime(e.number(L"framedur"));
    if (e.has(L"playcount")) {
        std::wstring count = e.text(L"playcount");
        // Only exactly "infinite" plays for ever; other text goes through the integer reading.
        image.setPlayCount(count == L"infinite" ? kPlayForever : e.integer(L"playcount"));
    }
    if (e.has(L"playtype")) {
        std::wstring type = e.text(L"playtype");
        // An unknown word matches none of the three and leaves the play type unchanged.
        if (type == L"repeat") image.setPlayType(kPlayRepeat);
        if (type == L"bounce") image.setPlayType(kPlayBounce);
        if (type == L"singleshot") image.setPlayType(kPlaySingleShot);
    }
    // 6. Without a size, the whole texture's (not one frame's).
    sizeFromContent(image, e.attributes, widthOf(image.getTexture()), heightOf(image.getTexture()));
    // 7-8. A scale alone reads the other as 0; each change rebuilds the copy.
    if (e.has(L"scalex") || e.has(L"scaley")) {
        image.setScale(e.number(L"scalex"), e.number(L"scaley"));
        // Resets the angle along with the scale, so a written angle has to be applied after this
        // block or it would be lost.
        image.setAngle(0.0f);
    }
    if (e.has(L"angle")) image.setAngle(e.number(L"angle"));
    // 9. -1 picks a frame at random; either way one that exists.
    if (e.has(L"frame")) {
        // Taken after the texture and frame size are set, because a frame number only has meaning
        // against the final count.
        const int count = image.getFrameCount();
        int frame = e.integer(L"frame");
        // With 8 frames and a random 0.6 the product 4.8 is cut to 4. The remainder keeps a
        // product that reaches 8 from naming a ninth frame, and the test for 0 avoids dividing by
        // it.
        if (frame == -1) frame = count > 0 ? static_cast<int>(static_cast<float>(count) * randomUnit()) % count : 0;
        // With 8 frames, 12 becomes 7 and -3 becomes 0. The inner max keeps the upper bound at 0
        // for an image without frames, since clamp needs a lower bound that is not above the upper
        // one.
        image.setCurrentFrame(std::clamp(frame, 0, std::max(0, count - 1)));
    }
    // 10.
    if (e.has(L"alpha")) image.setAlpha(e.number(L"alpha"));
}

void xuicmnXMLExtension::readSlider(const Element& e) {
    auto& slider = e.as<xuiSlider>();
    // 1-2. Mode and range.
    slider.setMode(e.text(L"type") == L"discrete" ? kSliderDiscrete : kSliderSmooth);
    // Both ends come straight from the attributes and are not compared or swapped here.
    slider.setRange(e.integer(L"min"), e.integer(L"max"));
    // 3. Textures, before the value: the knob's place depends on them.
    slider.setBackTexture(e.texture(L"texback"));
    slider.setKnobTexture(kKnobNormal, e.texture(L"texnob"));
    slider.setKnobTexture(kKnobDragging, e.texture(L"texnobtrack"));
    slider.setKnobTexture(kKnobHover, e.texture(L"texnobover"));
    // 4-6.
    slider.setValue(e.integer(L"value"));
    slider.setKnobSound(e.sound(L"clicknobsfx"));
    slider.setKnobOffset(pointOf(e.attributes, L"noboffsetx", L"noboffsety"));
    slider.setBackOffset(pointOf(e.attributes, L"backoffsetx", L"backoffsety"));
    // 7. Without a size, the larger of the back and the normal knob.
    xuiTexture* back = slider.getBackTexture();
    // The dragging and hover knobs do not count towards the size. A back of 200 by 10 with a knob
    // of 16 by 24 gives 200 by 24.
    xuiTexture* knob = slider.getKnobTexture(kKnobNormal);
    sizeFromContent(slider, e.attributes, std::max(widthOf(back), widthOf(knob)),
                    std::max(heightOf(back), heightOf(knob)));
}

void xuicmnXMLExtension::readFrame(const Element& e) {
    // From transparent black: a missing colour, or the rgb form, gives alpha 0.
    FrameColour colour{0, 0, 0, 0};
    // Text that matches neither form leaves all four parts at 0, so the frame still gets a defined
    // colour.
    parseColor(e.text(L"color"), colour);
    e.as<xuiFrame>().setColour(colour);
}

void xuicmnXMLExtension::readCursor(const Element& e) {
    auto& cursor = e.as<xuiCursor>();
    cursor.setShape(e.text(L"shape").c_str());
    // Makes this cursor the one that later shapes join, until another cursor is read or a new load
    // starts. The pointer does not own the node.
    currentCursor_ = &cursor;
}

void xuicmnXMLExtension::readCursorShape(const Element& e) {
    auto& shape = e.as<xuiCursorShape>();
    shape.setShapeName(e.text(L"name"));
    shape.setTexture(e.texture(L"tex"));
    shape.setHotSpot(pointOf(e.attributes, L"hotspotx", L"hotspoty"));
    // The cursor is given the shape's name, hot spot and texture, not the shape node, so they must
    // be set first. A shape read before any cursor is filled in but added to none.
    if (currentCursor_) currentCursor_->addShape(shape.getShapeName(), shape.getHotSpot(), shape.getTexture());
}

void xuicmnXMLExtension::readUse(const Element& e) {
    // Asks for the general control kind, so any node that answers to it can be the target.
    // Otherwise the target is set to null.
    e.as<xuiUse>().setTarget(e.reference<xuiControl>(L"control", kNodeControl));
}

// --- Pass 1: sound and music ---

void xuicmnXMLExtension::readSFX(const Element& e) {
    auto& sfx = e.as<xuiSFX>();
    // flagOf compares the whole text, so "1" or "True" leaves the sound without a loop.
    sfx.setLoop(flagOf(e.attributes, L"loop"));
    sfx.load(e.text(L"uri").c_str());
}

void xuicmnXMLExtension::readAudioStream(const Element& e) { e.as<xuiAudioStream>().load(e.text(L"uri").c_str()); }

void xuicmnXMLExtension::readMusicPlayer(const Element& e) {
    auto& player = e.as<xuiMusicPlayer>();
    // A missing interval is set as 0 and replaces whatever the player had before, unlike the
    // guarded attributes of an image.
    player.setCrossfadeInterval(e.number(L"crossfadeinterval"));
    player.setFadeInInterval(e.number(L"fadeininterval"));
    player.setFadeOutInterval(e.number(L"fadeoutinterval"));
    currentMusicPlayer_ = &player;
}

void xuicmnXMLExtension::readMusicTrack(const Element& e) {
    auto& track = e.as<xuiMusicTrack>();
    track.setTrackName(e.text(L"name"));
    // The stream is looked up by id and is null when the id names no audio stream; the track still
    // joins the player below.
    track.setStream(e.reference<xuiAudioStream>(L"audiostream", kNodeAudioStream));
    // Passes the track's address without ownership, and only after its name and stream are set. A
    // track read while no player is current joins none.
    if (currentMusicPlayer_) currentMusicPlayer_->addTrack(&track);
}

void registerEngineVocabulary(xuiXMLParser& parser) {
    // The parser takes ownership of the extension, and with it the remembered cursor and player.
    parser.registerExtension(std::make_unique<xuicmnXMLExtension>());
}

}  // namespace lum
