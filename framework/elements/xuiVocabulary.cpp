/*
 * Holds the element and attribute tables and the lookups over them. Both tables are built on first
 * use and then only read, so the pointers the find functions return stay valid while the program
 * runs normally. Lookups walk a table from the front and compare names exactly, with a null result
 * for an unknown name. kindName goes the other way, from a kind number to a name, through an array
 * of its own that has to be kept in step with the kind numbers.
 */
#include "elements/xuiVocabulary.h"

namespace lum {

namespace {

using T = AttributeType;

// Builds a reference attribute. Passing true for pass0 marks one that is read while the document
// is still loading, as for a label's font or a font's strip.
AttributeInfo ref(const char* name, int kind, bool pass0 = false) { return {name, T::kRef, kind, pass0}; }

// Compares without converting either string. The bounds test comes before wide[i], so a shorter
// wide name fails instead of being read past its end. The final test rejects a longer one: "fonts"
// matches all of "font", but i is 4 and the size 5.
bool sameName(std::wstring_view wide, const char* name) {
    size_t i = 0;
    for (; name[i]; ++i) {
        // The cast keeps a char above 127 from turning negative before it is compared with a wide
        // character.
        if (i >= wide.size() || wide[i] != static_cast<unsigned char>(name[i])) return false;
    }
    return i == wide.size();
}

}  // namespace

const std::vector<ElementInfo>& engineElements() {
    // An element's pass and its references belong together: texture, font and label are read in
    // pass 0, so a reference in one of them needs the pass0 mark. A new element also needs a case
    // in the extension's createOfKind and, if it has attributes, a reader there.
    static const std::vector<ElementInfo> table = {
        {"xui", kNodeDocument, -1, {}},
        {"audiostream", kNodeAudioStream, 1, {{"uri", T::kUri}}},
        {"container", kNodeContainer, -1, {}},
        {"cursor", kNodeCursor, 1, {{"shape", T::kText}}},
        {"cursorshape",
         kNodeCursorShape,
         1,
         {{"name", T::kText}, ref("tex", kNodeTexture), {"hotspotx", T::kPosition}, {"hotspoty", T::kPosition}}},
        {"group", kNodeGroup, -1, {}},
        {"clock", kNodeClock, -1, {}},
        {"button",
         kNodeButton,
         1,
         {ref("texnormal", kNodeTexture),
          ref("texhover", kNodeTexture),
          ref("texpushed", kNodeTexture),
          ref("texdisabled", kNodeTexture),
          ref("sfx", kNodeSFX),
          ref("sfxrollover", kNodeSFX),
          {"caption", T::kText},
          ref("font", kNodeFont),
          ref("fontnormal", kNodeFont),
          ref("fonthover", kNodeFont),
          ref("fontpushed", kNodeFont),
          ref("fontdisabled", kNodeFont),
          {"captionoffsetx", T::kPosition},
          {"captionoffsety", T::kPosition},
          {"alphatext", T::kFloat},
          {"globalcaptionoffsetx", T::kPosition},
          {"globalcaptionoffsety", T::kPosition},
          {"disabled", T::kBool}}},
        {"checkbox",
         kNodeCheckbox,
         1,
         {ref("texoff", kNodeTexture),
          ref("texon", kNodeTexture),
          ref("texoffover", kNodeTexture),
          ref("texonover", kNodeTexture),
          ref("sfx", kNodeSFX),
          ref("sfxon", kNodeSFX),
          {"onoffsetx", T::kPosition},
          {"onoffsety", T::kPosition},
          {"offoffsetx", T::kPosition},
          {"offoffsety", T::kPosition}}},
        {"frame", kNodeFrame, 1, {{"color", T::kColour}}},
        {"image",
         kNodeImage,
         1,
         {ref("tex", kNodeTexture),
          {"framew", T::kSize},
          {"frameh", T::kSize},
          {"framedur", T::kFloat},
          {"playcount", T::kPlayCount},
          {"playtype", T::kPlayType},
          {"scalex", T::kFloat},
          {"scaley", T::kFloat},
          {"angle", T::kFloat},
          {"frame", T::kFrame},
          {"alpha", T::kFloat}}},
        {"kern",
         kNodeKern,
         1,
         {{"char1", T::kChar}, {"char2", T::kChar}, {"spacing", T::kFloat}, ref("font", kNodeFont)}},
        {"label",
         kNodeLabel,
         0,
         {{"caption", T::kText},
          ref("font", kNodeFont, true),
          {"halign", T::kHAlign},
          {"valign", T::kVAlign},
          {"textalpha", T::kFloat}}},
        {"slider",
         kNodeSlider,
         1,
         {{"type", T::kSliderType},
          {"max", T::kInt},
          {"min", T::kInt},
          ref("texback", kNodeTexture),
          ref("texnob", kNodeTexture),
          ref("texnobtrack", kNodeTexture),
          ref("texnobover", kNodeTexture),
          {"value", T::kInt},
          ref("clicknobsfx", kNodeSFX),
          {"noboffsetx", T::kPosition},
          {"noboffsety", T::kPosition},
          {"backoffsetx", T::kPosition},
          {"backoffsety", T::kPosition}}},
        {"font",
         kNodeFont,
         0,
         {ref("tex", kNodeTexture, true),
          {"baseline", T::kPosition},
          {"spacing", T::kFloat},
          {"spacewidth", T::kSize},
          {"characterset", T::kText}}},
        {"musicplayer",
         kNodeMusicPlayer,
         1,
         {{"crossfadeinterval", T::kFloat}, {"fadeininterval", T::kFloat}, {"fadeoutinterval", T::kFloat}}},
        {"musictrack", kNodeMusicTrack, 1, {{"name", T::kText}, ref("audiostream", kNodeAudioStream)}},
        {"sfx", kNodeSFX, 1, {{"loop", T::kBool}, {"uri", T::kUri}}},
        {"texture", kNodeTexture, 0, {{"uri", T::kUri}}},
        {"use", kNodeUse, 1, {ref("control", kNodeControl)}},
    };
    return table;
}

// Gives a pointer into the table itself, which the caller must not free.
const ElementInfo* findEngineElement(std::string_view name) {
    for (const ElementInfo& element : engineElements()) {
        if (name == element.name) return &element;
    }
    return nullptr;
}

// Takes the parser's wide names as they are. It walks the same table in the same order as the
// narrow overload, so both find the same entry for the same ASCII name.
const ElementInfo* findEngineElement(std::wstring_view name) {
    for (const ElementInfo& element : engineElements()) {
        if (sameName(name, element.name)) return &element;
    }
    return nullptr;
}

// Works on whichever list it is given, so an element's own attributes and the loader's need
// separate calls. The pointer lives only as long as that list.
const AttributeInfo* findAttribute(const std::vector<AttributeInfo>& attributes, std::string_view name) {
    for (const AttributeInfo& attribute : attributes) {
        if (name == attribute.name) return &attribute;
    }
    return nullptr;
}

// Kept apart from the element lists, so findAttribute on an element's own list does not find "id"
// or "x".
const std::vector<AttributeInfo>& loaderAttributes() {
    static const std::vector<AttributeInfo> table = {
        {"id", T::kText}, {"flags", T::kFlags}, {"x", T::kPosition}, {"y", T::kPosition},
        {"w", T::kSize},  {"h", T::kSize},      {"clip", T::kBool},
    };
    return table;
}

const char* kindName(int kind) {
    // The position is the kind number, so a new kind must be inserted at its own index. Some
    // entries, such as "control" and "resource", name kinds that no element creates.
    static const char* const kNames[] = {
        "",      "clock",    "control",     "button", "checkbox",    "container",   "dialog", "frame",
        "image", "label",    "slider",      "use",    "cursor",      "cursorshape", "group",  "xui",
        "kern",  "resource", "audiostream", "font",   "musicplayer", "musictrack",  "sfx",    "texture",
    };
    // The lower bound keeps a negative kind from indexing before the array, and the upper one
    // relies on kNodeTexture being its last entry.
    if (kind >= 0 && kind <= kNodeTexture) return kNames[kind];
    // Game kinds start at 101: 150 gives "game", while 100 and -5 give "".
    return kind > 100 ? "game" : "";
}

}  // namespace lum
