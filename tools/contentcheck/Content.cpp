/*
 * Answers the questions the checks ask about pictures, glyph strips, fonts and names. Content
 * reads entries through source and keeps what it learned about pictures and strips in mutable
 * maps, so its const lookups do the work once and many elements can share the result. A failure is
 * kept like a success: the answer is an empty optional, and for pictures the reason is stored
 * beside it.
 */
#include "Content.h"

#include <cstring>
#include <regex>

#include "driver/PictureFile.h"

namespace contentcheck {

namespace {

// Nine digits always fit an int, so stoi cannot throw. Signs, blanks and an empty text give
// nothing; "012" gives 12.
std::optional<int> wholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

}  // namespace

// Fills pictures_ and pictureProblems_ together under the same name, so both always describe the
// same attempt.
std::optional<content::PictureInfo> Content::picture(const std::string& name) const {
    auto cached = pictures_.find(name);
    if (cached != pictures_.end()) return cached->second;
    std::optional<content::PictureInfo> info;
    std::string& problem = pictureProblems_[name];
    if (auto bytes = source.read(name)) {
        problem = lum::pictureProblem(bytes->data(), bytes->size());
        content::PictureInfo header = content::pictureInfo(*bytes);
        // An entry the loader accepts may still have a header that cannot be told; it becomes a
        // problem here, so an empty result always comes with a reason.
        if (problem.empty() && header.format == content::PictureInfo::kUnknown) problem = "an unreadable header";
        if (problem.empty()) info = header;
    } else {
        problem = "no such entry";
    }
    pictures_[name] = info;
    return info;
}

std::string Content::pictureProblem(const std::string& name) const {
    // Called for its side effect: it makes sure the reason is stored before it is looked up.
    picture(name);
    return pictureProblems_[name];
}

// Turns a failed decode into an empty result and keeps nothing; glyphStrip is the one that
// remembers.
std::optional<content::Picture> Content::decodedPng(const std::string& name) const {
    auto bytes = source.read(name);
    if (!bytes) return std::nullopt;
    try {
        return content::decodePng(*bytes, name);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<GlyphStripInfo> Content::glyphStrip(const std::string& name) const {
    auto cached = strips_.find(name);
    if (cached != strips_.end()) return cached->second;
    std::optional<GlyphStripInfo> info;
    if (auto strip = decodedPng(name)) {
        info = GlyphStripInfo{scanGlyphWidths(*strip), std::nullopt, strip->height()};
        // The entry was read a moment ago by decodedPng, or there would be no strip, so the result
        // is dereferenced directly.
        std::optional<std::string> baseline = content::pngText(*source.read(name), content::kBaselineKeyword);
        // A recorded baseline that is no plain number counts as not recorded.
        if (baseline) info->baseline = wholeNumber(*baseline);
    }
    strips_[name] = info;
    return info;
}

// One character without a glyph makes the whole width unknown, not merely smaller. An empty text
// is 0 pixels wide.
std::optional<int> FontMetrics::width(const std::u32string& text) const {
    int pixels = 0;
    for (char32_t c : text) {
        auto advance = advances.find(c);
        if (advance == advances.end()) return std::nullopt;
        pixels += advance->second;
    }
    return pixels;
}

// A scene uses a strings file of its own: "scene_attic.msl" gives "scene_attic.xml#scene_attic".
// The result is only a key; whether that section exists is for the caller to find out.
std::optional<std::string> stringSectionOf(const std::string& document) {
    static const std::regex scene("scene_([a-z]+)\\.msl");
    std::smatch match;
    static const std::regex levels("levels[0-9]+\\.xui");
    if (std::regex_match(document, match, scene)) return "scene_" + match[1].str() + ".xml#scene_" + match[1].str();
    if (document == "envs.mse" || document == "highscore.mse" || document == "unlimited.xui" ||
        std::regex_match(document, levels)) {
        return std::string("strings.xml#main");
    }
    if (document.size() > 4 && document.compare(document.size() - 4, 4, ".wsg") == 0)
        return std::string("strings.xml#wordsearch");
    if (document.size() > 4 && document.compare(document.size() - 4, 4, ".wjg") == 0)
        return std::string("strings.xml#wordjumble");
    return std::nullopt;
}

// A glyph is a run of ink columns closed by an empty one. In a strip 10 px wide with ink in
// columns 2 to 4 and 7 to 8, the widths are 3 and 2; if the strip were 9 px wide, the second glyph
// would still be open at the edge and get 0.
std::vector<int> scanGlyphWidths(const content::Picture& strip) {
    std::vector<int> widths;
    int open = -1;
    for (int x = 0; x < strip.width() && widths.size() < 256; ++x) {
        bool ink = false;
        for (int y = 0; y < strip.height() && !ink; ++y) ink = strip.at(x, y).a > 4;
        if (ink && open < 0) open = x;
        if (!ink && open >= 0) {
            widths.push_back(x - open);
            open = -1;
        }
    }
    if (open >= 0 && widths.size() < 256) widths.push_back(0);
    return widths;
}

// The comparison is exact, case included, and a name that is nothing but an extension does not
// count.
bool isTextEntry(const std::string& name) {
    static const char* extensions[] = {".xui", ".xml", ".txt", ".mse", ".mso", ".msl", ".pog", ".std", ".mtg",
                                       ".mog", ".m2g", ".jsw", ".tgl", ".trg", ".wsg", ".wjg", ".ssl"};
    for (const char* ext : extensions) {
        size_t n = strlen(ext);
        if (name.size() > n && name.compare(name.size() - n, n, ext) == 0) return true;
    }
    return false;
}

bool isArchiveName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == '/';
        if (!allowed) return false;
    }
    return true;
}

}  // namespace contentcheck
