/*
 * Checks one parsed document element by element, then once as a whole. The constructor builds the
 * shared indexes first: the elements by id, the first element of each name, and the tree of link
 * parents; nearly all later checks look things up in these. Attribute values pass through
 * resolvedText, so a value held in the string table is judged by its text. When the document is
 * envs.mse, the run ends by storing facts in content_ that the checks of level files read, which
 * is why that document has to be run before them.
 */
#include "DocumentCheck.h"

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "BoardGameRules.h"
#include "MainDocumentCheck.h"
#include "PictureSizes.h"
#include "SoundRules.h"
#include "Text.h"
#include "Values.h"
#include "base/Numbers.h"
#include "Vocabulary.h"
#include "minigames/jigsaw/kaJigSawGame.h"

namespace contentcheck {

namespace {

const std::set<std::string> kFlagWords = {"traverse", "update", "render", "events"};

// The whole text must match; a fitting part is not enough.
bool matches(const std::string& text, const std::regex& pattern) { return std::regex_match(text, pattern); }

// The words of a flags value: what lies between blanks.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    // The added blank closes the last word, so no separate step is needed after the loop. Runs of
    // blanks give no empty words.
    for (char c : text + " ") {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return out;
}

// Reads leading digits as stoi does: "12px" gives 12. An empty text, one without digits and a
// number too large for an int all give 0, so callers cannot tell these from a written 0.
int toInt(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// Like toInt, with 0 for whatever cannot be read.
double toFloat(const std::string& text) {
    try {
        return std::stod(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// Gives one entry for each wchar_t of the converted text, so the counts made from it are counts of
// wide characters, not of UTF-8 bytes.
std::u32string codePoints(const std::string& utf8) {
    std::wstring wide = platform::fromUtf8(utf8);
    return std::u32string(wide.begin(), wide.end());
}

// A caption's drawn characters: the two escapes "\n" and "\hNN" draw nothing.
std::u32string drawnCharacters(const std::u32string& caption) {
    // The escapes stand in the text as a backslash and a letter, not as control characters. "A\nB"
    // gives "AB", and a backslash before another letter is kept as a drawn character.
    std::u32string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == U'\\' && i + 1 < caption.size() && caption[i + 1] == U'n') {
            ++i;
        } else if (caption[i] == U'\\' && i + 1 < caption.size() && caption[i + 1] == U'h') {
            // With the loop's own step this skips four characters, the backslash, "h" and two
            // more, so "\h20X" leaves "X".
            i += 3;
        } else {
            out += caption[i];
        }
    }
    return out;
}

// An image whose alpha changes the texture it draws.
bool isFaded(const Element& e) { return e.name == "image" && e.has("alpha") && !e.get("tex").empty(); }

}  // namespace

DocumentCheck::DocumentCheck(Content& content, const std::string& name, const XmlDocument& document)
    : content_(content), name_(name), document_(document), section_(stringSectionOf(name)) {
    // Elements are visited in document order, so each list in ids_ is sorted by order, which the
    // binary search in resolve depends on. Ids given several times are all kept, since which one
    // counts depends on when a reference is read.
    for (const Element* e : document.elements) {
        std::string id = e->get("id");
        if (!id.empty()) ids_[id].push_back(e);
        // emplace leaves an existing entry alone, so the first element of each name stays
        // recorded; follows() needs that one.
        firstOrder_.emplace(e->name, e->order);
    }
    // Must be done before run(), because checkLinking asks for reachability.
    findLinks();
}

// Every element goes through every check, and each check returns at once for elements it does not
// concern. The checks therefore do not depend on each other's order; only the steps after the loop
// need the whole document.
void DocumentCheck::run() {
    for (const Element* e : document_.elements) {
        checkVocabulary(*e);
        checkLinking(*e);
        checkReferences(*e);
        checkFlags(*e);
        checkUri(*e);
        checkFont(*e);
        checkCaptions(*e);
        checkAnimation(*e);
        checkStringReferences(*e);
        checkMatchThreeBoard(*e);
        checkJigSawPuzzle(*e);
        checkJigSawPicture(*e);
        checkTileSwapLevel(*e);
        checkTileRotationLevel(*e);
        checkBoardGames(*e);
        checkFinalPuzzle(*e);
        checkPicturePairs(*e);
        checkSilhouettes(*e);
        checkLevelTime(*e);
        checkWordSearchLevel(*e);
        checkWordJumbleLevel(*e);
        checkScene(*e);
        checkCatalogue(*e);
    }
    checkOwnTextures();
    checkLookups();
    // The collected values are for documents checked later in the same Content. Levels checked
    // without them skip the rules that need them.
    if (name_ == "envs.mse") {
        MainDocumentCheck(content_, name_, document_, ids_).run();
        collectTileRotPictures();
        collectListFonts();
        collectWordSearchLabels();
    }
}

void DocumentCheck::problem(const Element& e, const std::string& attribute, const std::string& message) {
    content_.report.problem(name_, e, attribute, message);
}

// Falls back to the value as written when the document has no table, the section is missing or the
// id is unknown. It reports nothing; checkStringReferences does that for the same cases.
std::string DocumentCheck::resolvedText(const std::string& value) const {
    if (value.empty() || value[0] != '@' || !section_) return value;
    auto section = content_.sections.find(*section_);
    if (section == content_.sections.end()) return value;
    auto text = section->second.find(value.substr(1));
    return text == section->second.end() ? value : text->second;
}

// Vocabulary ------------------------------------------------------------------------------------

void DocumentCheck::checkVocabulary(const Element& e) {
    // A prefixed name is looked up among the game's elements and then left, so attribute names are
    // checked here only for the engine's unprefixed elements.
    size_t colon = e.name.find(':');
    if (colon != std::string::npos) {
        if (e.name.substr(0, colon) != "ka") {
            problem(e, "", "an unknown prefix: the loader skips the element");
        } else if (!gameElement(e.name)) {
            problem(e, "", "no game element has this name (names are exact, case included): the loader skips it");
        }
        if (e.name == "ka:leavedialog" && !e.children.empty()) {
            problem(e, "", "a leave dialog is no container: what is written inside it attaches elsewhere");
        }
        if (e.name == "ka:hscoretable" && !e.children.empty()) {
            problem(e, "", "the high-score table takes every child for a row: write it empty");
        }
        return;
    }
    const ElementRule* rule = engineElement(e.name);
    if (!rule) {
        problem(e, "", "no engine element has this name: the loader skips it");
        return;
    }
    if (e.name == "clock" && !e.attributes.empty()) {
        problem(e, "", "the engine skips an unprefixed clock: the game's clock is ka:clock");
    }
    // Controls and containers share the position attributes read by the loader, so those five
    // names take their type from the loader's table instead of the element's own.
    bool control = answers(e.name, kControl) || answers(e.name, kContainer);
    for (const auto& [attribute, value] : e.attributes) {
        // These two are read apart from the element's attribute table: ids are indexed in the
        // constructor, flags have their own check.
        if (attribute == "id" || attribute == "flags") continue;
        if (control &&
            (attribute == "x" || attribute == "y" || attribute == "w" || attribute == "h" || attribute == "clip")) {
            // The found rule is used without a test, so the loader's table has to list all five
            // names above.
            checkValue(e, attribute, lum::findAttribute(lum::loaderAttributes(), attribute)->type);
            continue;
        }
        const AttributeRule* known = lum::findAttribute(rule->attributes, attribute);
        if (!known) {
            problem(e, attribute, "<" + e.name + "> reads no such attribute (misspelt?)");
        } else {
            checkValue(e, attribute, known->type);
        }
    }
}

// Judges the text after string lookup, so "@id" is measured by what it stands for. A type without
// a case, such as a reference, passes here; checkReferences looks after those.
void DocumentCheck::checkValue(const Element& e, const std::string& attribute, ValueType type) {
    std::string v = resolvedText(e.get(attribute));
    auto wrong = [&](const std::string& what) { problem(e, attribute, what); };
    // Nine digits at most keep toInt within range, so a value that passes these patterns is
    // converted exactly and the range tests below can rely on it.
    static const std::regex whole("[+-]?[0-9]{1,9}"), count("[0-9]{1,9}"), frame("-1|[0-9]{1,9}");
    static const std::regex number("[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)");
    switch (type) {
    case ValueType::kInt:
        // An empty whole number, position or size is accepted, unlike an empty float, which the
        // number pattern refuses.
        if (!v.empty() && (!matches(v, whole))) wrong("not a whole number (the reader takes its leading digits)");
        break;
    case ValueType::kPosition:
    case ValueType::kSize:
        if (!v.empty() && !matches(v, whole)) {
            wrong("not a whole number (the reader takes its leading digits)");
        } else if (type == ValueType::kPosition && std::abs(toInt(v)) > lum::kLargestPosition) {
            // The form is tested first, so the range is compared only for real numbers: "40000" is
            // reported as out of range, "12px" as not a number.
            wrong("positions run from -32767 to 32767 (the reader clamps)");
        } else if (type == ValueType::kSize && (toInt(v) < 0 || toInt(v) > lum::kLargestSize)) {
            wrong("sizes run from 0 to 32767 (the reader clamps)");
        }
        break;
    case ValueType::kFloat:
        if (!matches(v, number)) wrong("not a number (the reader takes its leading digits)");
        break;
    case ValueType::kBool:
        if (v != "true" && v != "false") wrong("only \"true\" is true: write true or false");
        break;
    case ValueType::kHAlign:
        if (v != "left" && v != "center" && v != "right")
            wrong("halign is left, center or right (anything else is left)");
        break;
    case ValueType::kVAlign:
        if (v != "top" && v != "middle" && v != "bottom")
            wrong("valign is top, middle or bottom (anything else is top)");
        break;
    case ValueType::kPlayType:
        if (v != "repeat" && v != "bounce" && v != "singleshot") wrong("playtype is repeat, bounce or singleshot");
        break;
    case ValueType::kPlayCount:
        if (v != "infinite" && !matches(v, count)) wrong("playcount is infinite or a count");
        break;
    case ValueType::kSliderType:
        if (v != "smooth" && v != "discrete") wrong("type is smooth or discrete");
        break;
    case ValueType::kFrame:
        if (!matches(v, frame)) wrong("frame is -1 (a random frame) or a frame number");
        break;
    case ValueType::kChar:
        // The size test stands first, so the character is not read when the value is empty.
        if (codePoints(v).size() != 1 || codePoints(v)[0] > 127)
            wrong("one character from 1 to 127 (kerning reads 8 bits)");
        break;
    case ValueType::kColour: {
        std::smatch m;
        static const std::regex rgba(
            "\\s*rgba\\s*\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*\\)\\s*");
        static const std::regex rgb("\\s*rgb\\s*\\(.*");
        // Tried before the rgba form to give a more useful message. It cannot catch "rgba(" by
        // mistake, since only blanks may stand between "rgb" and the bracket.
        if (matches(v, rgb)) {
            wrong("the rgb form gives alpha 0 (invisible): write rgba(r,g,b,a)");
        } else if (!std::regex_match(v, m, rgba)) {
            wrong("not rgba(r,g,b,a): the frame would be transparent black");
        } else {
            // The four groups are red, green, blue and alpha; each one above 255 gives a problem
            // of its own.
            for (int i = 1; i <= 4; ++i) {
                if (toInt(m[i].str()) > 255) wrong("colour values run from 0 to 255");
            }
        }
        break;
    }
    default: break;
    }
}

// Linking ---------------------------------------------------------------------------------------

// Parents come before their children in document order, so one pass finds each
// element's link parent and reachability from its parent's.
void DocumentCheck::findLinks() {
    // Both vectors are indexed by Element::order, so order has to be the element's position in
    // document_.elements.
    linkParents_.assign(document_.elements.size(), nullptr);
    reachable_.assign(document_.elements.size(), false);
    for (const Element* e : document_.elements) {
        // The root is the start of the chain: reachable by definition and without a link parent.
        if (e == document_.root.get()) {
            reachable_[e->order] = true;
            continue;
        }
        const Element* parent = e->parent;
        if (!parent) continue;
        bool holds = answers(parent->name, kContainer) || answers(parent->name, kGroup);
        // An element written inside something that holds no children is attached to whatever that
        // one attaches to. For B inside A inside a container, where A is neither container nor
        // group, B's link parent is the container.
        const Element* link = holds ? parent : linkParents_[parent->order];
        linkParents_[e->order] = link;
        if (!link) continue;
        // A group takes any element; a container takes only controls and other containers.
        // Anything else inside a container has a link parent but is not linked.
        bool linked = (answers(link->name, kContainer) &&
                       (answers(e->name, kControl) || answers(e->name, kContainer))) ||
                      answers(link->name, kGroup);
        // A correct place in a parent that is itself cut off does not help, so an unlinked
        // container makes everything beneath it unreachable too.
        reachable_[e->order] = linked && reachable_[link->order];
    }
}

const Element* DocumentCheck::linkParent(const Element& e) const { return linkParents_[e.order]; }

bool DocumentCheck::reachable(const Element& e) const { return reachable_[e.order]; }

// Resources have the stricter rule: being reachable is not enough, they also have to stand at the
// top or in a group directly below the root.
void DocumentCheck::checkLinking(const Element& e) {
    if (elementKind(e.name) == kNoNode || &e == document_.root.get()) return;
    if (isResource(e.name)) {
        const Element* parent = linkParent(e);
        const Element* root = document_.root.get();
        // Uses the link parent, not the written one, so elements in between that hold no children
        // do not count as a level.
        bool top = parent == root || (parent && parent->name == "group" && linkParent(*parent) == root);
        // The jigsaw reads its image infos from the document's "imageinfos", where they stay unlinked.
        bool jigSawInfo = e.name == "ka:jswimageinfo" && e.parent != nullptr && e.parent->get("id") == "imageinfos";
        if ((!top || !reachable(e)) && !jigSawInfo) {
            problem(e, "",
                    "resources belong directly under xui or in a group there: here it is never linked "
                    "(no pass 1, so sounds never load and kerns or tracks never join; nothing frees it)");
        }
    } else if (!reachable(e)) {
        problem(e, "",
                "not linked into the document: only containers and groups hold children, so this "
                "node is never updated, drawn or freed");
    }
}

// References ------------------------------------------------------------------------------------

const Element* DocumentCheck::resolve(const std::string& id, const Element& from, bool pass0) const {
    auto found = ids_.find(id);
    if (found == ids_.end()) return nullptr;
    const std::vector<const Element*>& named = found->second;
    if (!pass0) return named.back();
    // lower_bound finds the first holder at or after from, so the one before it is the latest
    // strictly earlier. With holders at orders 3, 8 and 12, an element at 10 gets 8, the element
    // at 8 gets 3 and not itself, and one at 2 gets nothing.
    auto after = std::lower_bound(named.begin(), named.end(), from.order,
                                  [](const Element* e, int order) { return e->order < order; });
    return after == named.begin() ? nullptr : *std::prev(after);
}

// Comparing with the first element of that name is enough: if that one comes later, so do the
// rest.
bool DocumentCheck::follows(const Element& e, const std::string& name) const {
    auto first = firstOrder_.find(name);
    return first != firstOrder_.end() && first->second < e.order;
}

void DocumentCheck::checkReferences(const Element& e) {
    const ElementRule* rule = engineElement(e.name);
    // Engine elements bring their full attribute rules, of which the next line keeps the
    // references; for game elements a separate list is used. Empty references are passed over.
    for (const AttributeRule& a : rule ? rule->attributes : gameReferences(e.name)) {
        if (a.type != ValueType::kRef || !e.has(a.name) || e.get(a.name).empty()) continue;
        std::string id = e.get(a.name);
        const Element* target = resolve(id, e, a.readInPass0);
        if (!target) {
            // Asks again over the whole document, to tell an id declared too late from one that
            // does not exist.
            bool later = resolve(id, e, false) != nullptr;
            problem(e, a.name,
                    later ? "defined after this element, but read while the document is still loading: "
                            "declare it first"
                          : "no element of this document has this id");
        } else if (a.refKind != kAnyKind && !answers(target->name, a.refKind)) {
            // The kind is compared only when the rule names one. The element exists here, so a
            // missing id and a wrong kind are not reported together.
            problem(e, a.name, "names a <" + target->name + ">, not a " + kindName(a.refKind));
        }
    }
    if (e.name == "musictrack" && !follows(e, "musicplayer"))
        problem(e, "", "a music track joins the music player before it: there is none");
    if (e.name == "cursorshape" && !follows(e, "cursor"))
        problem(e, "", "a cursor shape joins the cursor before it: there is none");
}

// Flags -----------------------------------------------------------------------------------------

void DocumentCheck::checkFlags(const Element& e) {
    // An element without the attribute is left alone, but flags="" is not: it gives no words and
    // so lacks traverse.
    if (!e.has("flags")) return;
    std::set<std::string> given;
    for (const std::string& word : words(e.get("flags"))) {
        if (word.find(',') != std::string::npos) {
            problem(e, "flags", "a comma joined to a word makes it unknown: separate flag words with blanks");
        } else if (!kFlagWords.count(word)) {
            problem(e, "flags", "\"" + word + "\" is no flag word (traverse, update, render, events)");
        }
        // Unknown words are recorded as written. For "traverse,update" the joined word is
        // reported, and since it is not "traverse" the missing flag is reported as well.
        given.insert(word);
    }
    if (!given.count("traverse")) {
        problem(e, "flags",
                "without traverse the node is never visited and stays invisible even when shown "
                "(hidden is flags=\"traverse\")");
    }
}

// Names -----------------------------------------------------------------------------------------

void DocumentCheck::checkUri(const Element& e) {
    // Only these three elements name an archive entry by uri. The tests go from the name to the
    // entry to its contents, and each failure ends the check, because the next test needs what the
    // last one established.
    if (e.name != "texture" && e.name != "sfx" && e.name != "audiostream") return;
    std::string uri = e.get("uri");
    if (uri.empty()) {
        problem(e, "uri", "no uri: nothing is loaded");
        return;
    }
    // isArchiveName allows "/" anywhere, so a leading one is refused separately. The uri is known
    // not to be empty here.
    if (!isArchiveName(uri) || uri[0] == '/') {
        problem(e, "uri", "archive names are lower-case letters, digits, \"_\", \"-\", \".\" and \"/\"");
        return;
    }
    auto bytes = content_.source.read(uri);
    if (!bytes) {
        problem(e, "uri", "no such archive entry (the game ends with an IOException)");
    } else if (e.name == "texture") {
        auto picture = content_.picture(uri);
        if (!picture) {
            problem(e, "uri", content_.pictureProblem(uri) + ": the texture stays empty");
        } else if (std::string wrong = pictureSizeProblem(uri, *picture); !wrong.empty()) {
            // Reached only for a picture that loads; the size rules work on its header alone.
            problem(e, "uri", wrong);
        }
    } else {
        // The flag tells the sound rules whether the entry is played as a stream or as an effect.
        std::string wrong = soundProblem(*bytes, e.name == "audiostream");
        if (!wrong.empty()) problem(e, "uri", wrong);
    }
}

std::optional<content::PictureInfo> DocumentCheck::texturePicture(const std::string& textureId,
                                                                  const Element& from) const {
    // Looks the id up over the whole document and so takes the last texture carrying it. The
    // result is empty when the id names something else or the picture does not load; callers then
    // skip their own rules, as the cause is reported elsewhere.
    const Element* texture = resolve(textureId, from, false);
    if (!texture || texture->name != "texture") return std::nullopt;
    return content_.picture(texture->get("uri"));
}

// Fonts -----------------------------------------------------------------------------------------

void DocumentCheck::checkFont(const Element& e) {
    // Compares the glyphs found in the strip with the characters the font maps. The format is
    // settled first, since glyph counts are meaningless without an alpha channel.
    if (e.name != "font") return;
    const Element* texture = resolve(e.get("tex"), e, true);
    if (!texture || texture->name != "texture") return;  // reported with the references
    std::string uri = texture->get("uri");
    auto info = content_.picture(uri);
    if (!info) return;  // reported with the texture
    if (info->format != content::PictureInfo::kPng || !info->alpha) {
        problem(e, "tex", "a glyph strip is an RGBA PNG: the font scan reads the alpha of 32-bit pixels");
        return;
    }
    auto strip = content_.glyphStrip(uri);
    if (!strip) return;
    const std::vector<int>& widths = strip->widths;
    // Without a character set the font maps the characters 33 to 126, which makes 126 - 33 + 1 =
    // 94, the same range fontCharacters fills in.
    size_t expected = e.has("characterset") ? codePoints(e.get("characterset")).size() : 94;
    if (widths.size() != expected) {
        problem(e, "tex",
                uri + " holds " + std::to_string(widths.size()) + " glyphs where the font maps " +
                    std::to_string(expected) + " characters");
    }
    // A width of 0 occurs only for a glyph still open at the right edge, so testing the last one
    // is enough.
    if (!widths.empty() && widths.back() == 0) {
        problem(e, "tex",
                uri + ": the last glyph touches the right edge and gets no width: leave empty columns after it");
    }
    // Compared only when the strip records a baseline. A font without the attribute counts as 0
    // and is reported if the strip says otherwise.
    if (strip->baseline && toInt(e.get("baseline")) != *strip->baseline) {
        std::string rows = std::to_string(*strip->baseline);
        problem(e, "baseline",
                "the strip's baseline is " + rows + " rows above its bottom: write baseline=\"" + rows +
                    "\" (text would sit too high or too low)");
    }
}

// The set is kept for each font element, keyed by its address, since many captions use the same
// font.
const std::set<char32_t>& DocumentCheck::fontCharacters(const Element& font) {
    auto cached = fontCharacters_.find(&font);
    if (cached != fontCharacters_.end()) return cached->second;
    std::u32string charset = codePoints(font.get("characterset"));
    std::set<char32_t> characters(charset.begin(), charset.end());
    if (charset.empty()) {
        for (char32_t c = 33; c <= 126; ++c) characters.insert(c);
    }
    // The space counts as known although the strip need not show a glyph for it; otherwise nearly
    // every caption of several words would be reported.
    characters.insert(U' ');
    return fontCharacters_[&font] = std::move(characters);
}

// A label has one font and a button up to five, one for each state, and the caption must be
// drawable in each that is given. Fonts that do not resolve are passed over here, because
// checkReferences deals with them.
void DocumentCheck::checkCaptions(const Element& e) {
    static const char* buttonFonts[] = {"font", "fontnormal", "fonthover", "fontpushed", "fontdisabled"};
    std::vector<std::string> fontAttributes;
    if (e.name == "label") fontAttributes = {"font"};
    if (e.name == "button") fontAttributes.assign(std::begin(buttonFonts), std::end(buttonFonts));
    if (fontAttributes.empty() || !e.has("caption")) return;
    std::u32string drawn = drawnCharacters(codePoints(resolvedText(e.get("caption"))));
    for (const std::string& attribute : fontAttributes) {
        // The last argument reflects when the font is read: a label sees only fonts declared
        // before it, a button any font of the document.
        const Element* font = e.has(attribute) ? resolve(e.get(attribute), e, e.name == "label") : nullptr;
        if (!font || font->name != "font") continue;
        const std::set<char32_t>& characters = fontCharacters(*font);
        for (char32_t c : drawn) {
            if (!characters.count(c)) {
                problem(e, attribute,
                        "the font has no glyph for \"" + platform::toUtf8(std::wstring(1, wchar_t(c))) +
                            "\" in the caption: it draws nothing there");
                // One missing character for each font is enough; a caption in an unsupported
                // script would otherwise fill the report.
                break;
            }
        }
    }
}

// Animations and own textures -------------------------------------------------------------------

void DocumentCheck::checkAnimation(const Element& e) {
    // Works out how many frames the texture holds and then tests the animation and frame
    // attributes against that number. Everything depends on the picture's size, so the check ends
    // quietly when there is none.
    if (e.name != "image" || !e.has("tex")) return;
    auto picture = texturePicture(e.get("tex"), e);
    if (!picture) return;
    if (e.has("framew") != e.has("frameh")) {
        problem(e, e.has("framew") ? "framew" : "frameh", "framew and frameh are read only together");
    }
    // Without a frame size the whole texture is a single frame.
    int frameW = picture->width, frameH = picture->height;
    if (e.has("framew") && e.has("frameh")) {
        frameW = toInt(e.get("framew"));
        frameH = toInt(e.get("frameh"));
        if (frameW > picture->width) {
            problem(e, "framew",
                    "wider than its texture (" + std::to_string(picture->width) +
                        " px): drawing it raises \"bad texture width\" and ends the game");
            return;
        }
        // Leaving here also protects the division below from a frame side of 0.
        if (frameW <= 0 || frameH <= 0 || frameH > picture->height) {
            problem(e, "frameh", "the frame grid holds no frame");
            return;
        }
        if (toInt(e.get("w")) != frameW || toInt(e.get("h")) != frameH) {
            problem(e, "framew", "give w and h of one frame: missing ones come from the whole texture");
        }
    }
    // Only whole frames count: a 256 x 128 texture with 64 x 64 frames holds 4 x 2 = 8, and a
    // texture 100 px wide with frames of 30 px has 3 in a row.
    int frames = (picture->width / frameW) * (picture->height / frameH);
    bool animated = e.has("playtype") || e.has("playcount") || e.has("framedur");
    // A missing or unreadable frame time reads as 0 and is reported, so any one of the three
    // attributes makes a frame time necessary.
    if (animated && toFloat(e.get("framedur")) <= 0) problem(e, "framedur", "an animation needs a frame time above 0");
    if (animated && frames < 2) problem(e, "", "an animation needs at least two frames, or it never ends a cycle");
    if (e.has("frame")) {
        int frame = toInt(e.get("frame"));
        // Frames count from 0, so with 8 frames the values 0 to 7 fit, and -1 for the random
        // frame.
        if (frame < -1 || frame >= frames) problem(e, "frame", "out of the " + std::to_string(frames) + " frames");
    }
}

// Match-three boards --------------------------------------------------------------------------

std::optional<int> DocumentCheck::imageFrames(const Element& image) const {
    // Tells two failures apart: nothing when the picture is unknown, 0 when the frame grid cannot
    // hold a frame. The board check skips the first and reports the second. A missing framew or
    // frameh is replaced by the texture's own side, each on its own.
    auto picture = texturePicture(image.get("tex"), image);
    if (!picture) return std::nullopt;
    int frameW = image.has("framew") ? toInt(image.get("framew")) : picture->width;
    int frameH = image.has("frameh") ? toInt(image.get("frameh")) : picture->height;
    if (frameW <= 0 || frameH <= 0) return 0;
    return (picture->width / frameW) * (picture->height / frameH);
}

namespace {

// The board's cells are 58 px squares from this corner.
constexpr lum::Point kMatchThreeOrigin{250, 77};
// Both axes use the same step, so cell (row 1, column 2) has its corner at x 250 + 2 * 58 = 366
// and y 77 + 58 = 135.
constexpr int kMatchThreeCell = 58;

}  // namespace

// Walks the whole tree below the board for the item types and the blast images, wherever they are
// nested. The tile grid itself is checked only in .mtg files.
void DocumentCheck::checkMatchThreeBoard(const Element& e) {
    if (e.name != "ka:matchthreegameboard") return;
    constexpr int kMinItemTypes = 5;
    constexpr int kLargestSide = 16;
    // The value -1 means that no "itemtypes" was met, which is not reported; an empty one gives 0
    // and is.
    int types = -1;
    std::vector<const Element*> blasts;
    // A stack replaces recursion. The order of the visit does not matter, as the loop only counts
    // and collects.
    std::vector<const Element*> pending = {&e};
    while (!pending.empty()) {
        const Element* node = pending.back();
        pending.pop_back();
        for (const auto& child : node->children) pending.push_back(child.get());
        std::string id = node->get("id");
        if (id == "itemtypes") {
            types = 0;
            for (const auto& child : node->children) types += child->name == "ka:matchthreegameitemtype";
        }
        if (node->name == "image" && id.rfind("bombanim_", 0) == 0) blasts.push_back(node);
    }
    if (types >= 0 && types < kMinItemTypes) {
        problem(e, "",
                "a match-three board needs at least five item types (it has " + std::to_string(types) +
                    "): with fewer, no item may fit a cell without making a run");
    }
    if (hasExtension(name_, ".mtg")) checkMatchThreeGrid(e);
    // Both sides are limited to 0 to 16, so an absurd value cannot demand an absurd number of
    // frames. For 8 rows and 7 columns side is 8 and farthest 14, so a blast needs 15 frames at
    // least.
    int side = std::max(std::clamp(toInt(e.get("rows")), 0, kLargestSide),
                        std::clamp(toInt(e.get("cols")), 0, kLargestSide));
    int farthest = 6 + side;
    for (const Element* blast : blasts) {
        std::optional<int> frames = imageFrames(*blast);
        if (frames && *frames <= farthest) {
            problem(*blast, "framew",
                    "a blast animation needs more than " + std::to_string(farthest) + " frames (it has " +
                        std::to_string(*frames) + "): the farthest cell clears at frame " + std::to_string(farthest));
        }
    }
}

// Checks that the tiles fill the grid exactly: each tile on a cell, no cell twice, none left over.
// A board that is too small ends the check before the tiles are looked at.
void DocumentCheck::checkMatchThreeGrid(const Element& e) {
    // The tutorial's cells (2,3)-(3,4) are addressed whatever the board.
    constexpr int kLeastRows = 5;
    constexpr int kLeastColumns = 4;
    const int rows = toInt(e.get("rows"));
    const int columns = toInt(e.get("cols"));
    if (rows < kLeastRows || columns < kLeastColumns) {
        problem(e, rows < kLeastRows ? "rows" : "cols",
                "a match-three board is 5 rows by 4 columns at least: the tutorial's cells are addressed on any board");
        return;
    }
    const Element* tiles = nullptr;
    for (const auto& child : e.children) {
        // Only direct children are considered, and the loop runs on after a match, so the last one
        // named "tiles" is used.
        if (child->get("id") == "tiles") tiles = child.get();
    }
    if (tiles == nullptr) {
        problem(e, "", "a match-three board needs its container \"tiles\"");
        return;
    }
    std::set<std::pair<int, int>> cells;
    for (const auto& tile : tiles->children) {
        // Offsets from the grid's corner: a tile at (366, 135) has dx 116 and dy 58, which is
        // column 2, row 1.
        const int dx = toInt(tile->get("x")) - kMatchThreeOrigin.x;
        const int dy = toInt(tile->get("y")) - kMatchThreeOrigin.y;
        // The sign has to be tested as well as the remainder, since -58 % 58 is also 0 and would
        // pass for a cell left of the board.
        const bool onGrid = dx >= 0 && dy >= 0 && dx % kMatchThreeCell == 0 && dy % kMatchThreeCell == 0 &&
                            dx / kMatchThreeCell < columns && dy / kMatchThreeCell < rows;
        if (tile->name != "ka:matchthreegametile") {
            // The insertion is part of the condition: a tile on the grid claims its cell there,
            // and a second one on the same cell fails to. Children that are no tiles claim
            // nothing, so they also leave the count below short.
            problem(*tile, "", "\"tiles\" holds only tiles: the board takes every child for one");
        } else if (!onGrid || !cells.insert({dx, dy}).second) {
            problem(*tile, "x",
                    "a tile stands on its own cell of the 58 px grid from (250, 77): cells map by position");
        }
    }
    // Each recorded cell is distinct and on the board, so an equal count proves that none is
    // empty.
    if (static_cast<int>(cells.size()) != rows * columns) {
        problem(*tiles, "",
                std::to_string(cells.size()) + " tiles for " + std::to_string(rows) + " x " + std::to_string(columns) +
                    " cells: a hole is never refilled");
    }
}

// Jigsaw ----------------------------------------------------------------------------------------

namespace {

// The picture the levels are cut from, at the corner the game cuts from.
constexpr lum::Rect kJigSawPicture{lum::kaJigSawGame::kPictureOrigin.x, lum::kaJigSawGame::kPictureOrigin.y, 300, 300};
// The largest mask a level may use. With the picture at x 248, a piece that
// size, even turned, always finds room to scatter left of it.
constexpr int kLargestJigSawPiece = 120;

// Looks at direct children only, and returns the first match. childById further down searches all
// depths instead.
const Element* childWithId(const Element& e, const std::string& id) {
    for (const auto& child : e.children) {
        if (child->get("id") == id) return child.get();
    }
    return nullptr;
}

}  // namespace

// Applies to the puzzle in any document, with further rules for .jsw levels: there both containers
// are required and the pieces are measured against the picture.
void DocumentCheck::checkJigSawPuzzle(const Element& e) {
    if (e.name != "ka:jswgamepuzzle") return;
    const bool level = hasExtension(name_, ".jsw");
    const Element* pieces = childWithId(e, "pieces");
    const Element* completed = childWithId(e, "completed");
    // Missing containers are skipped here, since only levels must have them. An absent x or y
    // reads as 0 and is fine.
    for (const Element* at : {&e, pieces, completed}) {
        if (at == nullptr) continue;
        for (const char* axis : {"x", "y"}) {
            if (toInt(at->get(axis)) != 0) {
                problem(*at, axis,
                        "the jigsaw's puzzle and its containers stand at the page's origin: the homes, the "
                        "scatter and the carried piece are screen positions");
            }
        }
    }
    if (level && (pieces == nullptr || completed == nullptr)) {
        problem(e, "",
                "a level's puzzle needs its containers \"pieces\" and \"completed\": without them no piece is cut");
    }
    if (pieces == nullptr) return;
    for (const auto& child : pieces->children) {
        if (child->name == "ka:jswgamepiece") {
            // pieces is handed on so that the shadow's parent can be compared with it.
            checkJigSawPiece(*child, *pieces, level);
        } else if (child->name != "image") {
            problem(*child, "", "\"pieces\" holds only the pieces and their shadows");
        }
    }
}

// Follows a piece to its image info, and from there to its shadow and its mask. Problems of the
// info are reported at the info, so two pieces sharing one will report it twice.
void DocumentCheck::checkJigSawPiece(const Element& piece, const Element& pieces, bool level) {
    const Element* info = resolve(piece.get("imageinfo"), piece, false);
    if (info == nullptr || info->name != "ka:jswimageinfo" || info->parent == nullptr ||
        info->parent->get("id") != "imageinfos") {
        problem(piece, "imageinfo",
                "names no ka:jswimageinfo of this document's \"imageinfos\": the piece is left out");
        return;
    }
    std::vector<const char*> needed = {"alpha", "shadow"};
    // emboss is asked for only in levels, where the pieces are cut from the picture.
    if (level) needed.push_back("emboss");
    for (const char* attribute : needed) {
        if (!info->has(attribute)) problem(*info, attribute, "missing: the piece is left out of the game");
    }
    // An empty or unknown shadow id resolves to nothing and is passed over here; a missing
    // attribute was reported just above.
    const Element* shadow = resolve(info->get("shadow"), *info, false);
    if (shadow != nullptr && shadow->parent != &pieces) {
        problem(*info, "shadow", "the shadow belongs in \"pieces\" beside its piece");
    }
    // What follows concerns cutting, which is done for level files only.
    if (!level) return;
    const int x = toInt(info->get("x"));
    const int y = toInt(info->get("y"));
    if (!kJigSawPicture.contains(x, y)) {
        problem(*info, "x", "the cut starts outside the 300 x 300 picture at (248, 75): the piece is cut empty");
    }
    auto mask = texturePicture(info->get("alpha"), *info);
    if (!mask) return;
    // pieces was found as a child of the puzzle, so this is the puzzle element that carries the
    // mask offsets.
    const Element* puzzle = pieces.parent;
    const int maskX = puzzle != nullptr ? toInt(puzzle->get("maskxoff")) : 0;
    const int maskY = puzzle != nullptr ? toInt(puzzle->get("maskyoff")) : 0;
    // The offset must lie on the mask: for a mask 100 px wide, 0 to 99 fits. Missing offsets read
    // as 0.
    if (maskX < 0 || maskX >= mask->width || maskY < 0 || maskY >= mask->height) {
        problem(*puzzle, "maskxoff", "the mask offsets lie outside the mask: every piece is cut empty");
    }
    if (mask->width > kLargestJigSawPiece || mask->height > kLargestJigSawPiece) {
        problem(*info, "alpha",
                "masks are at most 120 x 120: larger pieces may find no room to scatter clear of the picture");
    }
}

void DocumentCheck::checkJigSawPicture(const Element& e) {
    if (e.name != "image" || e.get("id").rfind("jigsaw_", 0) != 0) return;
    bool onPage = false;
    // Climbs the parents as they are written, to any depth, and stops at the first jigsaw page. An
    // image with such an id elsewhere is not bound to the position.
    for (const Element* up = e.parent; up != nullptr && !onPage; up = up->parent) onPage = up->name == "ka:jswgame";
    if (!onPage) return;
    if (toInt(e.get("x")) != kJigSawPicture.x || toInt(e.get("y")) != kJigSawPicture.y) {
        problem(e, "x", "the levels' pieces are cut from a picture at (248, 75)");
    }
}

// Match-one and memory boards ----------------------------------------------------------------

void DocumentCheck::checkBoardGames(const Element& e) {
    // Gives the board checks, which are no members of this class, a way to report under this
    // document's name.
    auto report = [this](const Element& at, const std::string& attribute, const std::string& message) {
        problem(at, attribute, message);
    };
    if (e.name == "ka:matchonegameboard" && name_ != "envs.mse") checkMatchOneBoard(e, report);
    if (e.name == "ka:matchtwogameboard" && name_ != "envs.mse") checkMemoryBoard(e, report);
}

// Picture games ---------------------------------------------------------------------------------

namespace {

// Takes a null parent and returns null, so lookups can be chained: without "left", both sides come
// out null and one test covers all three.
const Element* childWithId(const Element* e, const std::string& id) {
    if (e == nullptr) return nullptr;
    for (const auto& child : e->children) {
        if (child->get("id") == id) return child.get();
    }
    return nullptr;
}

// Both picture games pair ten objects; the spot pictures stand 324 px apart from x 152.
constexpr int kPicturePairs = 10;
// The left picture covers x 152 up to 152 + 324 = 476, and the right one starts there.
constexpr int kSpotLeftPicture = 152;
constexpr int kSpotPictureWidth = 324;

}  // namespace

// One check serves both picture games, which have the same structure and differ in the element
// name and in the rules for positions. The two sides are walked by index, as the game pairs them.
void DocumentCheck::checkPicturePairs(const Element& e) {
    const bool place = e.name == "ka:placegameobjects";
    // The main document's placeholders are empty on purpose.
    if ((!place && e.name != "ka:spotdiffobjects") || name_ == "envs.mse") return;
    const std::string object = place ? "ka:placegameobject" : "ka:spotdiffobject";
    const Element* left = childWithId(&e, "left");
    const Element* leftSide = childWithId(left, "leftside");
    const Element* rightSide = childWithId(left, "rightside");
    if (leftSide == nullptr || rightSide == nullptr) {
        problem(
            e, "",
            "the pictures need a container \"left\" holding \"leftside\" and \"rightside\": the game starts nothing");
        return;
    }
    // Reported without leaving, so the loop can still point at the children that have no partner.
    if (leftSide->children.size() != rightSide->children.size()) {
        problem(*rightSide, "",
                "rightside holds " + std::to_string(rightSide->children.size()) + " children, leftside " +
                    std::to_string(leftSide->children.size()) + ": the pictures pair by child index");
    }
    int pairs = 0;
    for (size_t i = 0; i < leftSide->children.size(); ++i) {
        const Element& l = *leftSide->children[i];
        // Null when the right side is shorter. Each use below has to allow for that.
        const Element* r = i < rightSide->children.size() ? rightSide->children[i].get() : nullptr;
        if (r != nullptr && r->name != l.name) {
            problem(*r, "",
                    "child " + std::to_string(i) +
                        " of rightside is not its partner: objects pair by child index, so both pictures have the "
                        "same child order (a <" +
                        r->name + "> here, a <" + l.name + "> on the left)");
            continue;
        }
        // Children that are no objects, such as the picture itself, have to agree in name but make
        // no pair.
        if (l.name != object) continue;
        if (r == nullptr) {
            problem(l, "",
                    "child " + std::to_string(i) + " of rightside is not its partner: objects pair by child index");
            continue;
        }
        // Only complete pairs count. An object without its twin is reported above and then lowers
        // this number as well.
        ++pairs;
        checkPicturePair(l, *r, place);
    }
    if (pairs != kPicturePairs) {
        problem(e, "",
                "the pictures need exactly " + std::to_string(kPicturePairs) + " object pairs (they have " +
                    std::to_string(pairs) + "): the game counts ten");
    }
}

// For the placing game only the right object's position is tested; the spot game ties both
// positions to each other.
void DocumentCheck::checkPicturePair(const Element& left, const Element& right, bool place) {
    const int leftX = toInt(left.get("x"));
    const int rightX = toInt(right.get("x"));
    if (place) {
        // The place game takes an object from the right picture only at x 400 and beyond.
        if (rightX < 400) problem(right, "x", "a right-picture object lies at x 400 or more");
        return;
    }
    // The object's right edge counts too: at x 200 with a width of 50 it ends at 250 and fits,
    // while at x 440 it would end at 490 and reach beyond 476.
    if (leftX < kSpotLeftPicture || leftX + toInt(left.get("w")) > kSpotLeftPicture + kSpotPictureWidth) {
        problem(left, "x", "a left-picture object lies inside x 152..476, over its picture");
    }
    // The twin of an object at x 200 belongs at x 524. Comparing for equality means a shift of one
    // pixel is reported.
    if (rightX != leftX + kSpotPictureWidth) {
        problem(right, "x",
                "the right twin stands 324 px right of its left object (x " + std::to_string(leftX + 324) +
                    "): a find marks both at the same place");
    }
}

void DocumentCheck::checkSilhouettes(const Element& e) {
    if (e.name != "ka:silhouettegameobjects" || name_ == "envs.mse") return;
    int objects = 0;
    if (!e.children.empty()) {
        // Only the direct children of the first child are counted. Objects placed in a second
        // child or nested deeper do not help.
        for (const auto& child : e.children.front()->children) objects += child->name == "ka:silhouettegameobject";
    }
    if (objects == 0) problem(e, "", "the first child holds no silhouette object: the game has nothing to find");
}

// Campaign levels ----------------------------------------------------------------------------

void DocumentCheck::checkLevelTime(const Element& e) {
    // Only levels written directly below a ka:levels element are concerned.
    if (e.name != "ka:level" || e.parent == nullptr || e.parent->name != "ka:levels") return;
    // The unlimited catalogue's locations have no time limit.
    if (e.parent->get("mode") == "unlimited") return;
    // A missing or unreadable time reads as 0 and is reported like a written 0.
    if (toInt(e.get("time")) <= 0) {
        problem(e, "time",
                "a campaign level needs a time above 0 seconds: its level summary counts the time bonus from it");
    }
}

// The finale -------------------------------------------------------------------------------

namespace {

// Every element under root (root excluded), in document order.
std::vector<const Element*> descendants(const Element& root) {
    // Children are pushed last to first, so the first is taken off the stack next and its own
    // children follow before its siblings. For a root with children A (holding A1) and B the
    // result is A, A1, B.
    std::vector<const Element*> out;
    std::vector<const Element*> pending = {&root};
    while (!pending.empty()) {
        const Element* node = pending.back();
        pending.pop_back();
        if (node != &root) out.push_back(node);
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) pending.push_back(it->get());
    }
    return out;
}

// Searches at any depth and returns the first match in document order; root itself is not
// considered.
const Element* childById(const Element& root, const std::string& id) {
    for (const Element* node : descendants(root)) {
        if (node->get("id") == id) return node;
    }
    return nullptr;
}

// Counts at any depth, so it does not matter how the objects are grouped.
int countNamed(const Element& root, const std::string& name) {
    int count = 0;
    for (const Element* node : descendants(root)) count += node->name == name;
    return count;
}

}  // namespace

void DocumentCheck::checkFinalPuzzle(const Element& e) {
    // Only a level file's puzzle: the main document's page shells hold no objects.
    if (name_ == "envs.mse") return;
    if (e.name == "ka:finalsilhouettepuzzle") {
        // The number has to be exact, since both too few and too many would disagree with a stage
        // that ends at eight.
        const int objects = countNamed(e, "ka:finalsilhouettepuzzleobject");
        if (objects != 8) {
            problem(e, "",
                    "the final silhouette puzzle needs exactly 8 objects (it has " + std::to_string(objects) +
                        "): its stage ends when eight are placed");
        }
        if (childById(e, "objects") == nullptr) problem(e, "", "the final silhouette puzzle needs its \"objects\"");
        return;
    }
    if (e.name != "ka:finalpuzzle") return;
    // Everything below is looked up inside one stage. Both stages need a "usecontrol", so a search
    // over the whole puzzle would find the first and miss that the other is absent.
    const Element* stage2 = childById(e, "stage2");
    const Element* stage3 = childById(e, "stage3");
    if (stage2 == nullptr || stage3 == nullptr) {
        problem(e, "", "the final puzzle needs the containers \"stage2\" and \"stage3\"");
        return;
    }
    const int objects = countNamed(*stage2, "ka:finalpuzzleobject");
    if (objects != 9) {
        problem(*stage2, "",
                "stage 2 needs exactly 9 objects (it has " + std::to_string(objects) +
                    "): the stage ends when nine are placed");
    }
    for (const char* id : {"objects", "propeller", "gas", "motor", "placed_motor1", "placed_gas2", "usecontrol"}) {
        if (childById(*stage2, id) == nullptr) problem(*stage2, "", std::string("stage 2 needs \"") + id + "\"");
    }
    for (const char* id : {"dial1", "dial2", "dial3", "dial4", "dial5", "switches", "needle", "finalethrottle",
                           "greenlight", "usecontrol"}) {
        if (childById(*stage3, id) == nullptr) problem(*stage3, "", std::string("stage 3 needs \"") + id + "\"");
    }
    for (int d = 1; d <= 5; ++d) {
        const Element* dial = childById(*stage3, "dial" + std::to_string(d));
        // A missing dial was already reported by the loop above.
        if (dial == nullptr) continue;
        // The faces carry the same ids in every dial, so each dial is searched on its own.
        for (const char* face : {"dialdown", "dialleft", "dialup", "dialright"}) {
            if (childById(*dial, face) == nullptr)
                problem(*dial, "", std::string("a dial needs its four faces; \"") + face + "\" is missing");
        }
    }
}

// Finds faded images that share their texture with another element. The first pass notes the
// textures concerned, the second who names them, and the third reports each faded image together
// with one other user.
void DocumentCheck::checkOwnTextures() {
    // For each texture a faded image draws: the first two elements that name it.
    std::map<std::string, std::vector<const Element*>> users;
    for (const Element* e : document_.elements) {
        // The subscript alone is meant: it creates an empty list for the texture, which the second
        // pass fills.
        if (isFaded(*e)) users[e->get("tex")];
    }
    if (users.empty()) return;
    for (const Element* e : document_.elements) {
        for (const auto& [attribute, value] : e->attributes) {
            // Any attribute except id may name the texture, so the value is looked up whatever the
            // attribute is called.
            auto found = attribute == "id" ? users.end() : users.find(value);
            if (found == users.end()) continue;
            std::vector<const Element*>& first = found->second;
            // Two different users are enough, because at most one of them is the image being
            // judged and the other can be named. Comparing with the last entry keeps an element
            // that names the texture in several attributes from filling both places.
            if (first.size() < 2 && (first.empty() || first.back() != e)) first.push_back(e);
        }
    }
    for (const Element* e : document_.elements) {
        if (!isFaded(*e)) continue;
        for (const Element* other : users[e->get("tex")]) {
            // For a faded image A and a button B with the same texture, the list is A, B: A is
            // skipped as itself and B is named in the message.
            if (other == e) continue;
            problem(*e, "alpha",
                    "alpha is set on the texture, which <" + other->name + "> at line " + std::to_string(other->line) +
                        " draws too: give this image its own texture element");
            break;
        }
    }
}

// Strings ---------------------------------------------------------------------------------------

void DocumentCheck::checkStringReferences(const Element& e) {
    // Reports the references that resolvedText passes on unchanged: no table for the document, no
    // such section, or no such text. Ids are left out, since an "@" in one is no reference.
    for (const auto& [attribute, value] : e.attributes) {
        if (attribute == "id" || value.empty() || value[0] != '@') continue;
        if (!section_) {
            problem(e, attribute, "this document is loaded without a string table: the text shows as written");
            continue;
        }
        auto section = content_.sections.find(*section_);
        if (section == content_.sections.end() || !section->second.count(value.substr(1))) {
            problem(e, attribute, "no text with this id in " + *section_);
        }
    }
}

// Lookups ---------------------------------------------------------------------------------------

void DocumentCheck::checkLookups() {
    struct Lookup {
        const char* id;
        const char* element;
    };
    static const std::map<std::string, std::vector<Lookup>> lookups = {
        {"splashscreens.xui",
         {{"distributor", "image"},
          {"publisher", "image"},
          {"velmorasplash", "image"},
          {"titleback", "image"},
          {"title", "container"},
          {"titleanim", "image"}}},
    };
    // Documents that are not in the table have no fixed lookups, and the method ends here.
    auto wanted = lookups.find(name_);
    if (wanted == lookups.end()) return;
    for (const Lookup& lookup : wanted->second) {
        auto found = ids_.find(lookup.id);
        if (found == ids_.end()) {
            content_.report.problem(
                name_, "the code looks up <" + std::string(lookup.element) + " id=\"" + lookup.id + "\">: missing");
            continue;
        }
        // Of several elements with the id, the first is judged here, unlike resolve(), which
        // prefers the last.
        const Element& e = *found->second.front();
        if (e.name != lookup.element) {
            problem(e, "", std::string("the code looks this id up as <") + lookup.element + ">");
        } else if (e.name == "image" && !texturePicture(e.get("tex"), e)) {
            problem(e, "tex", "the code shows this image: it needs a picture (a splash without one is skipped)");
        }
    }
    auto title = ids_.find("title");
    if (name_ == "splashscreens.xui" && title != ids_.end()) {
        const Element& e = *title->second.front();
        // Only the first child is considered, as it is the one that has to cover the screen.
        const Element* first = e.children.empty() ? nullptr : e.children.front().get();
        auto picture = first && first->name == "image" ? texturePicture(first->get("tex"), *first) : std::nullopt;
        // The position is compared as text, so x="0" has to be written out; "00" is refused
        // although its number is 0.
        if (e.get("x") != "0" || e.get("y") != "0" || !picture || picture->width != 800 || picture->height != 600) {
            problem(e, "",
                    "the title sits at (0,0) and paints its whole screen: its first child is an 800 x 600 picture");
        }
    }
}

// Word search -----------------------------------------------------------------------------------

namespace {

// The two limits below are the largest grid side and the largest number of words a level may have.
constexpr int kLargestWordSearchSide = 20;
constexpr size_t kMostWordSearchWords = 10;

}  // namespace

// Checks the grid, the textures, the containers and then the words. No failure ends the check, so
// one run shows all that is wrong with a level.
void DocumentCheck::checkWordSearchLevel(const Element& e) {
    if (e.name != "ka:wordsearchgametiles" || !hasExtension(name_, ".wsg")) return;
    int longer = 0;
    for (const char* side : {"rows", "columns"}) {
        const int cells = toInt(e.get(side));
        // Keeps the longer side for the length test of the words. A side that cannot be read
        // counts as 0 here.
        longer = std::max(longer, cells);
        if (cells < 1 || cells > kLargestWordSearchSide) {
            problem(e, side, "a grid side is 1 to 20 cells: the reader clips anything else");
        }
    }
    for (const char* texture : {"normal01", "selected", "locked", "ns", "we", "se", "sw"}) {
        if (e.get(texture).empty()) {
            problem(e, texture,
                    std::string(texture) == "normal01"
                        ? "the first background gives the tile size: without it the grid has no area and no input"
                        : "the tiles and strokes draw this texture: without it they stay invisible");
        }
    }
    for (const char* container : {"tiles", "lines"}) {
        if (childWithId(e, container) == nullptr) {
            problem(e, "",
                    std::string("a level needs its container \"") + container +
                        "\": without tiles nothing is played, without lines no stroke is drawn");
        }
    }
    // The list is taken from the resolved text, so a level that refers to the string table is
    // judged by the words it will really use.
    const std::vector<std::string> words = commaList(resolvedText(e.get("text")));
    if (words.empty()) problem(e, "text", "no word to find: the game ends at once");
    if (words.size() > kMostWordSearchWords) {
        problem(e, "text", "more than ten words: some are dropped at random and the labels show none");
    }
    // Skipped when the main document gave no label count, for instance because it has no such
    // page.
    if (content_.wordSearchLabels && static_cast<int>(words.size()) > *content_.wordSearchLabels) {
        problem(e, "text",
                std::to_string(words.size()) + " words for the page's " + std::to_string(*content_.wordSearchLabels) +
                    " labels: with more words than labels none is listed");
    }
    for (const std::string& word : words) {
        // A word must be shorter than the longer side: on a grid of 12 x 10 cells one of 11
        // letters passes, while one of 12 is reported.
        if (static_cast<int>(word.size()) >= longer) {
            problem(e, "text", "\"" + word + "\" is as long as the grid's longer side: it is never placed");
        }
    }
}

// Stores the number of labels on the first word-search page. The old value is cleared first, so a
// page without "labels" leaves nothing behind and the levels skip the comparison.
void DocumentCheck::collectWordSearchLabels() {
    content_.wordSearchLabels.reset();
    for (const Element* e : document_.elements) {
        if (e->name != "ka:wordsearchgame") continue;
        const Element* labels = childById(*e, "labels");
        if (labels == nullptr) return;
        int count = 0;
        for (const auto& child : labels->children) count += child->name == "label";
        content_.wordSearchLabels = count;
        return;
    }
}

// Word jumble -----------------------------------------------------------------------------------

namespace {

// The word jumble's picture, across which each word's tiles are centred.
constexpr int kWordJumblePictureWidth = 560;

}  // namespace

// A level without phrases ends the check; otherwise each phrase is judged on its own, and a bad
// one does not keep the next from being looked at.
void DocumentCheck::checkWordJumbleLevel(const Element& e) {
    if (e.name != "ka:wordjumblegametiles" || !hasExtension(name_, ".wjg")) return;
    const Element* phrases = childWithId(e, "phrases");
    if (phrases == nullptr || phrases->children.empty()) {
        problem(e, "", "a level needs its container \"phrases\" with one phrase at least: the game ends at once");
        return;
    }
    auto tile = texturePicture(e.get("normal"), e);
    // The tile's width comes from its texture; 48 px is assumed when the picture is unknown, so
    // that the words can still be measured.
    const int tileWidth = tile ? tile->width : 48;
    for (const auto& child : phrases->children) {
        if (child->name != "ka:wordjumblegamephrase") {
            problem(*child, "", "\"phrases\" holds only phrases: the game draws any child as one");
            continue;
        }
        const std::string phrase = resolvedText(child->get("phrase"));
        // The empty phrase needs its own test, because a search for a forbidden character finds
        // none in it.
        if (phrase.empty() || phrase.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ ") != std::string::npos) {
            problem(*child, "phrase", "\"" + phrase + "\": a phrase is capitals and spaces only");
            continue;
        }
        for (const std::string& word : words(phrase)) {
            // A set keeps each letter once, so a smaller set means a repeated letter: "BANANA" has
            // six letters but a set of three. Letters may recur in different words, as each word
            // is tested alone.
            if (std::set<char>(word.begin(), word.end()).size() != word.size()) {
                problem(*child, "phrase", "\"" + word + "\" repeats a letter: the jumble may loop for ever on it");
            }
            // With tiles of 48 px, 11 letters take 528 px and fit, while 12 take 576 px and do
            // not.
            if (static_cast<int>(word.size()) * tileWidth > kWordJumblePictureWidth) {
                problem(
                    *child, "phrase",
                    "\"" + word + "\" is wider than the 560 px picture at " + std::to_string(tileWidth) + " px a tile");
            }
        }
    }
}

}  // namespace contentcheck
