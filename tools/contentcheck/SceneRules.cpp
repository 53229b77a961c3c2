// The hidden-object scene's rules: the objects container and its pieces and
// locks, and the item list's sets, their pieces and their line texts.
#include <set>
#include <string>

#include "DocumentCheck.h"
#include "Values.h"
#include "Text.h"
#include "scenes/kaEyeSpySet.h"
#include "xml/xuiXMLParser.h"

namespace contentcheck {

namespace {

// The campaign counts ten cleared lines per scene.
constexpr int kLeastPlainSets = 10;
// The play field of the scene area; bar 0 covers it from y 494 on.
constexpr int kFieldLeft = 0;
constexpr int kFieldTop = 28;
// The field is 494 - 28 = 466 high, the height the scene backgrounds are held to.
constexpr int kFieldRight = 800;
constexpr int kFieldBottom = 494;

double decimal(const std::string& text, double otherwise) {
    try {
        return std::stod(text);
    } catch (const std::exception&) {
        return otherwise;
    }
}

bool isSet(const Element& e) { return e.name == "ka:eyespyset" || e.name == "ka:interactiveset"; }
bool isPiece(const Element& e) { return e.name == "ka:eyespyimage" || e.name == "ka:interactivestart"; }

// An element without flags counts as drawn; otherwise the game's own parser decides, so the check
// reads the flags as the game does.
bool isDrawn(const Element& e) {
    if (!e.has("flags")) return true;
    const std::string text = e.get("flags");
    const std::wstring flags(text.begin(), text.end());
    return (lum::xuiXMLParser::parseNodeFlags(flags) & lum::kNodeRender) != 0;
}

std::u32string codePointsOf(const std::string& utf8) {
    std::wstring wide = platform::fromUtf8(utf8);
    return std::u32string(wide.begin(), wide.end());
}

}  // namespace

void DocumentCheck::checkScene(const Element& e) {
    if (name_ == "envs.mse") return;
    if (e.name == "ka:eyespyobjects" && (leadingInt(e.get("x")) != 0 || leadingInt(e.get("y")) != 0)) {
        // One report covers both coordinates: it names x when x is off, and y only when x is 0.
        problem(e, leadingInt(e.get("x")) != 0 ? "x" : "y",
                "the objects container stands at 0,0: the area compares its pieces with screen positions");
    }
    if (e.name == "ka:key") problem(e, "", "a plain key gets no area: picking it takes it out of the scene for good");
    if (e.name == "ka:lock" && (e.parent == nullptr || e.parent->name != "ka:eyespyobjects")) {
        problem(e, "", "a lock belongs directly under the objects container: only its children are swapped in");
    }
    if (e.name == "ka:lock") {
        // The index counts the lock itself, so one entry means the id is its own; two locks that
        // share an id are both reported.
        auto same = ids_.find(e.get("id"));
        if (e.get("id").empty() || (same != ids_.end() && same->second.size() > 1)) {
            problem(e, "id", "every lock has an id of its own in the scene: the saves record a lock as scene:id");
        }
    }
    if (isPiece(e) || e.name == "ka:interactiveend") checkScenePiece(e);
    if (e.name == "ka:eyespyplaylist") checkSceneSets(e);
}

void DocumentCheck::checkScenePiece(const Element& e) {
    if (isPiece(e) && e.get("id").rfind("obj", 0) != 0) {
        problem(e, "id", "piece ids begin with \"obj\": the found-object records are told apart by it");
    }
    if (e.name == "ka:interactiveend" && isDrawn(e)) {
        problem(e, "flags", "the end of an interactive pair starts hidden (flags=\"traverse\"): no code hides it");
    }
    int w = leadingInt(e.get("w"));
    int h = leadingInt(e.get("h"));
    // A width or height left out is the picture's own, each by itself: w="40" without h keeps the
    // 40 and takes only the height from the picture.
    if (!e.has("w") || !e.has("h")) {
        auto picture = texturePicture(e.get("tex"), e);
        if (picture) {
            if (!e.has("w")) w = picture->width;
            if (!e.has("h")) h = picture->height;
        }
    }
    const int x = leadingInt(e.get("x"));
    const int y = leadingInt(e.get("y"));
    // The right and bottom edges may touch the limit: a piece at y 434 that is 60 high ends at 494
    // and passes, one at y 435 ends at 495 and is reported.
    if (x < kFieldLeft || y < kFieldTop || x + w > kFieldRight || y + h > kFieldBottom) {
        problem(e, "y", "a piece lies inside the play field 0 <= x < 800, 28 <= y < 494: bar 0 covers the rest");
    }
}

// Walks the sets in list order, keeping the first as the measure for the later ones and one map of
// texts for the whole list, so that a text repeated in another set is found.
void DocumentCheck::checkSceneSets(const Element& list) {
    if (list.get("id") != "ka:eyespyplaylist") {
        problem(list, "id", "the item list's id is exactly \"ka:eyespyplaylist\": the scene loader looks it up so");
    }
    int plain = 0;
    const Element* first = nullptr;
    std::map<std::string, const Element*> texts;
    for (const auto& child : list.children) {
        const Element& set = *child;
        if (!isSet(set)) continue;
        // first is still null at the list's first set, so an interactive set passes there and is
        // reported in any later place, even after another interactive one.
        if (set.name == "ka:interactiveset" && first != nullptr) {
            problem(set, "", "the interactive set comes first in the list: slot 0 takes the pool's first set");
        }
        plain += set.name == "ka:eyespyset";
        if (first == nullptr) {
            first = &set;
        } else {
            // The sides are compared as text, and the loop stops at the first that differs, so a
            // misplaced set gives one report rather than four.
            for (const char* side : {"x", "y", "w", "h"}) {
                if (set.get(side) != first->get(side)) {
                    problem(set, side, "every set has the first set's rectangle: the list lays out by slot 0's");
                    break;
                }
            }
        }
        checkSetTexts(set, texts);
    }
    const bool interactive = first != nullptr && first->name == "ka:interactiveset";
    // After an interactive set one more plain set is needed: of eleven, the first fill skips one
    // and ten are left to clear.
    const int least = interactive ? kLeastPlainSets + 1 : kLeastPlainSets;
    if (plain < least) {
        problem(list, "",
                "a scene needs at least " + std::to_string(least) + " plain sets (it has " + std::to_string(plain) +
                    (interactive ? "; the first fill skips the one after the interactive set" : "") +
                    "): the campaign counts ten cleared lines per scene");
    }
}

// Checks that each piece exists as the kind this set takes and comes earlier in the document, then
// checks the texts. The map leads from each text seen so far to the set that had it first.
void DocumentCheck::checkSetTexts(const Element& set, std::map<std::string, const Element*>& texts) {
    const std::string pieceName = set.name == "ka:interactiveset" ? "ka:interactivestart" : "ka:eyespyimage";
    const std::vector<std::string> pieces = commaList(set.get("objects"));
    for (const std::string& id : pieces) {
        const Element* piece = resolve(id, set, false);
        if (piece == nullptr || piece->name != pieceName) {
            problem(set, "objects", "\"" + id + "\" names no <" + pieceName + "> of this scene: the set leaves it out");
        } else if (piece->order > set.order) {
            problem(set, "objects", "\"" + id + "\" comes after the set: pieces come before the sets that name them");
        }
    }
    // commaList drops empty pieces, so "a,,b" counts as two texts, not three.
    const std::vector<std::string> lines = commaList(resolvedText(set.get("itemnamelist")));
    if (lines.size() != pieces.size()) {
        problem(set, "itemnamelist",
                "a set of " + std::to_string(pieces.size()) + " pieces has as many texts (it has " +
                    std::to_string(lines.size()) + "): text k is shown while k pieces are found");
    }
    for (const std::string& line : lines) {
        if (line.find("['obj") != std::string::npos || line.find("']") != std::string::npos) {
            problem(set, "itemnamelist",
                    "\"" + line + "\" holds \"['obj\" or \"']\", which the found-object records use");
        }
        // emplace leaves a known text's entry as it was, so the message can name the set that had
        // it first; that is this same set when it lists a text twice.
        auto [other, fresh] = texts.emplace(line, &set);
        if (!fresh) {
            problem(set, "itemnamelist",
                    "\"" + line + "\" is also a text of <" + other->second->name + "> at line " +
                        std::to_string(other->second->line) + ": found-object records are matched by their text");
        }
        checkLineFits(set, line);
    }
}

// One font that can draw the line within kMaxLineWidth is enough; widths gathers the failures for
// the message. With no list fonts collected there is nothing to measure by, and the line passes.
void DocumentCheck::checkLineFits(const Element& set, const std::string& line) {
    if (content_.listFonts.empty()) return;
    const std::u32string drawn = codePointsOf(line);
    std::string widths;
    for (const FontMetrics& font : content_.listFonts) {
        std::optional<int> width = font.width(drawn);
        if (width && *width <= lum::kaEyeSpySet::kMaxLineWidth) return;
        widths += (widths.empty() ? "" : ", ") + font.id + " " + (width ? std::to_string(*width) + " px" : "no glyph");
    }
    problem(set, "itemnamelist",
            "\"" + line + "\" fits 125 px in none of the list fonts (" + widths + "): it runs over its line");
}

// Measures the fonts of the first ka:eyespyarea for checkLineFits, so it has to run before the
// sets are checked. Each font leads to its texture, and the texture's glyph strip gives the pixel
// widths. Clearing first drops the fonts of an earlier run.
void DocumentCheck::collectListFonts() {
    content_.listFonts.clear();
    const Element* area = nullptr;
    for (const Element* e : document_.elements) {
        if (e->name == "ka:eyespyarea") {
            area = e;
            break;
        }
    }
    if (area == nullptr) return;
    for (const char* attribute : {"font1", "font2", "font3"}) {
        const Element* font = resolve(area->get(attribute), *area, false);
        if (font == nullptr || font->name != "font") return;
        const Element* texture = resolve(font->get("tex"), *font, true);
        if (texture == nullptr || texture->name != "texture") return;
        auto strip = content_.glyphStrip(texture->get("uri"));
        if (!strip) return;
        const double spacing = decimal(font->get("spacing"), 1.0);
        // Each advance is cut to whole pixels by itself: 7 px at a spacing of 1.5 gives 10, not
        // 10.5.
        auto scaled = [spacing](int pixels) { return static_cast<int>(pixels * spacing); };
        FontMetrics metrics;
        metrics.id = font->get("id");
        std::u32string characters = codePointsOf(font->get("characterset"));
        // A font that names no characters gets the printable ASCII ones after the space, '!' to
        // '~', 94 in all.
        if (characters.empty()) {
            for (char32_t c = 33; c <= 126; ++c) characters += c;
        }
        // Character i goes with glyph i of the strip, so the loop ends with the shorter of the
        // two; a glyph of width 0 gets no advance.
        for (size_t i = 0; i < characters.size() && i < strip->widths.size(); ++i) {
            if (strip->widths[i] > 0) metrics.advances[characters[i]] = scaled(strip->widths[i]);
        }
        // Set after the loop, so it replaces the advance of a space named in the character set.
        // Without spacewidth it is half the strip's height: a strip 25 high gives 12, before
        // spacing is applied.
        metrics.advances[U' '] = scaled(font->has("spacewidth") ? leadingInt(font->get("spacewidth"))
                                                                : strip->height / 2);
        content_.listFonts.push_back(std::move(metrics));
    }
}

}  // namespace contentcheck
