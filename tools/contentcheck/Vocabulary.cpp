#include "Vocabulary.h"

namespace contentcheck {

namespace {

using T = ValueType;

AttributeRule ref(const char* name, int kind, bool pass0 = false) { return {name, T::kRef, kind, pass0}; }

const std::vector<ElementRule>& rules() {
    static const std::vector<ElementRule> table = {
        {"xui", kDocument, {}},
        {"audiostream", kAudioStream, {{"uri", T::kUri}}},
        {"container", kContainer, {}},
        {"cursor", kCursor, {{"shape", T::kText}}},
        {"cursorshape", kCursorShape,
         {{"name", T::kText}, ref("tex", kTexture), {"hotspotx", T::kInt}, {"hotspoty", T::kInt}}},
        {"group", kGroup, {}},
        {"clock", kNoNode, {}},
        {"button", kButton,
         {ref("texnormal", kTexture), ref("texhover", kTexture), ref("texpushed", kTexture),
          ref("texdisabled", kTexture), ref("sfx", kSfx), ref("sfxrollover", kSfx), {"caption", T::kText},
          ref("font", kFont), ref("fontnormal", kFont), ref("fonthover", kFont), ref("fontpushed", kFont),
          ref("fontdisabled", kFont), {"captionoffsetx", T::kInt}, {"captionoffsety", T::kInt},
          {"alphatext", T::kFloat}, {"globalcaptionoffsetx", T::kInt}, {"globalcaptionoffsety", T::kInt},
          {"disabled", T::kBool}}},
        {"checkbox", kCheckbox,
         {ref("texoff", kTexture), ref("texon", kTexture), ref("texoffover", kTexture), ref("texonover", kTexture),
          ref("sfx", kSfx), ref("sfxon", kSfx), {"onoffsetx", T::kInt}, {"onoffsety", T::kInt},
          {"offoffsetx", T::kInt}, {"offoffsety", T::kInt}}},
        {"frame", kFrameKind, {{"color", T::kColour}}},
        {"image", kImage,
         {ref("tex", kTexture), {"framew", T::kInt}, {"frameh", T::kInt}, {"framedur", T::kFloat},
          {"playcount", T::kPlayCount}, {"playtype", T::kPlayType}, {"scalex", T::kFloat}, {"scaley", T::kFloat},
          {"angle", T::kFloat}, {"frame", T::kFrame}, {"alpha", T::kFloat}}},
        {"kern", kKern, {{"char1", T::kChar}, {"char2", T::kChar}, {"spacing", T::kFloat}, ref("font", kFont)}},
        {"label", kLabel,
         {{"caption", T::kText}, ref("font", kFont, true), {"halign", T::kHAlign}, {"valign", T::kVAlign},
          {"textalpha", T::kFloat}}},
        {"slider", kSlider,
         {{"type", T::kSliderType}, {"max", T::kInt}, {"min", T::kInt}, ref("texback", kTexture),
          ref("texnob", kTexture), ref("texnobtrack", kTexture), ref("texnobover", kTexture), {"value", T::kInt},
          ref("clicknobsfx", kSfx), {"noboffsetx", T::kInt}, {"noboffsety", T::kInt}, {"backoffsetx", T::kInt},
          {"backoffsety", T::kInt}}},
        {"font", kFont,
         {ref("tex", kTexture, true), {"baseline", T::kInt}, {"spacing", T::kFloat}, {"spacewidth", T::kInt},
          {"characterset", T::kText}}},
        {"musicplayer", kMusicPlayer,
         {{"crossfadeinterval", T::kFloat}, {"fadeininterval", T::kFloat}, {"fadeoutinterval", T::kFloat}}},
        {"musictrack", kMusicTrack, {{"name", T::kText}, ref("audiostream", kAudioStream)}},
        {"sfx", kSfx, {{"loop", T::kBool}, {"uri", T::kUri}}},
        {"texture", kTexture, {{"uri", T::kUri}}},
        {"use", kUse, {ref("control", kControl)}},
    };
    return table;
}

}  // namespace

const ElementRule* engineElement(const std::string& name) {
    for (const ElementRule& rule : rules()) {
        if (rule.name == name) return &rule;
    }
    return nullptr;
}

int elementKind(const std::string& qualifiedName) {
    if (qualifiedName.rfind("ka:", 0) == 0) return kGameElement;
    const ElementRule* rule = engineElement(qualifiedName);
    return rule ? rule->kind : kNoNode;
}

bool isKindOf(int kind, int asked) {
    if (kind == kGameElement) return true;
    switch (asked) {
        case kControl: return (kind >= 2 && kind <= 5) || (kind >= 7 && kind <= 12);
        case kContainer: return kind == 5 || kind == 6;
        case kGroup: return kind == 14 || kind == 15;
        case kResource: return kind >= 17 && kind <= 23;
        default: return kind == asked;
    }
}

bool isResourceKind(int kind) {
    return kind == kCursorShape || kind == kKern || (kind >= kResource && kind <= kTexture);
}

const char* kindName(int kind) {
    switch (kind) {
        case kControl: return "control";
        case kTexture: return "texture";
        case kFont: return "font";
        case kSfx: return "sfx";
        case kAudioStream: return "audiostream";
        default: return "node of the right kind";
    }
}

}  // namespace contentcheck
