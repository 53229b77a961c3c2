#pragma once
// The content being checked and what the checks share: the entries, the
// string tables, and the decoded headers of pictures and sounds.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ContentSource.h"
#include "Picture.h"
#include "Report.h"

namespace contentcheck {

using StringSection = std::map<std::string, std::string>;  // id -> text

// What a font element needs to agree with in its glyph strip.
struct GlyphStripInfo {
    std::vector<int> widths;      // as the engine's font scan finds the glyphs
    std::optional<int> baseline;  // as glyphstrip recorded it; nothing for a strip made otherwise
    int height = 0;
};

// A font as the engine measures a line with it: the advance of every character
// it draws (the space included), kerning left out.
struct FontMetrics {
    std::string id;
    std::map<char32_t, int> advances;
    // Pixels, or nothing when some character has no glyph.
    std::optional<int> width(const std::u32string& text) const;
};

struct Content {
    Content(const ContentSource& source, Report& report) : source(source), report(report) {}

    const ContentSource& source;
    Report& report;
    // "strings.xml#main" and the like: every section of every strings file.
    std::map<std::string, StringSection> sections;
    // The music tracks of the main document, once it has been checked; nothing without one.
    std::optional<std::set<std::string>> mainDocumentTracks;
    // The sizes of the tile rotation's pictures in the main document, once it has been
    // checked (the level files are checked after it: their rules depend on them).
    struct NamedSize {
        std::string id;
        int width = 0;
        int height = 0;
    };
    std::vector<NamedSize> tileRotPictures;
    // The scene area's list fonts in the main document, in the order it tries them.
    std::vector<FontMetrics> listFonts;
    // The labels of the word-search page in the main document, one per word.
    std::optional<int> wordSearchLabels;
    // Every scene or location a catalogue names, with the catalogue naming it first.
    std::map<std::string, std::string> sceneNames;

    // The picture's header, or nothing when the entry is missing or the engine
    // would leave its texture empty (pictureProblem says why).
    std::optional<content::PictureInfo> picture(const std::string& name) const;
    // Why the engine's picture loader refuses the entry; empty when it loads.
    std::string pictureProblem(const std::string& name) const;
    std::optional<content::Picture> decodedPng(const std::string& name) const;
    // Nothing when the entry is missing or no PNG. Decoded once however many fonts share it.
    std::optional<GlyphStripInfo> glyphStrip(const std::string& name) const;

private:
    mutable std::map<std::string, std::optional<content::PictureInfo>> pictures_;
    mutable std::map<std::string, std::string> pictureProblems_;
    mutable std::map<std::string, std::optional<GlyphStripInfo>> strips_;
};

// The strings section a document is loaded with, as a key of Content::sections;
// nothing for a document loaded without a table.
std::optional<std::string> stringSectionOf(const std::string& document);

// The glyphs the engine's font scan finds in a strip: columns with some alpha
// above 4 are ink; widths 0 for a glyph still open at the right edge.
std::vector<int> scanGlyphWidths(const content::Picture& strip);

bool isTextEntry(const std::string& name);
// Lower-case letters, digits, "_", "-", "." and "/", as the archive's names are written.
bool isArchiveName(const std::string& name);

}  // namespace contentcheck
