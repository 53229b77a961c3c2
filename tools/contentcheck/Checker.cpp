/*
 * Runs the byte-level checks on each text entry of the content and hands the parsed documents on
 * to DocumentCheck. checkArchive works in a fixed order: string sections are gathered first, then
 * envs.mse is checked, then the other documents, because later checks look up what earlier ones
 * stored in content_. Problems go to content_.report instead of being returned or thrown, so a run
 * goes on past a bad entry. checkLooseFiles compares against the music tracks gathered on the way,
 * so it belongs after checkArchive.
 */
#include "Checker.h"

#include <cwchar>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "DocumentCheck.h"
#include "MainDocumentCheck.h"
#include "XmlTree.h"
#include "application/kaScore.h"

namespace contentcheck {

namespace {

// Texts the code fills, with the conversions it fills them with.
const std::map<std::string, std::string> kFormats = {
    {"ID_HSCORE_DATA", "d"}, {"mm_welcome", "s"},     {"hud_level", "d"},        {"hud_bonus", "dd"},
    {"hud_locksdata", "dd"}, {"hud_totalscore", "s"}, {"win_clues", "d"},        {"win_items", "d"},
    {"mem_matchof", "d"},    {"mem_matchedin", "d"},  {"bonus_leveltext", "dd"}, {"win_lastclue", ""},
};

// Documents and text tables the game opens by name.
const std::vector<std::string> kRequired = {"splashscreens.xui", "strings.xml",     "scoring.txt",
                                            "envs.mse",          "levels1.xui",     "levels2.xui",
                                            "unlimited.xui",     "finalpuzzle.msl", "finalsilhouettepuzzle.msl"};

// The files the game reads beside its executable.
const char* const kLooseFiles[] = {"config.txt", "music.txt"};

// A volume as the audio layer takes it: a whole number from 0 to 100.
bool isVolume(const std::string& value) {
    // The length is tested before stoi, so stoi sees at most three digits and cannot throw. "" and
    // "-5" fail, "007" passes as 7, and "101" gets as far as the comparison and fails there.
    if (value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos) return false;
    return std::stoi(value) <= 100;
}

// Splits at LF only. A final LF adds no empty line, a last line without LF is still returned, and
// empty input gives no lines. A carriage return stays at the end of its line, so the exact
// patterns used on these lines refuse it.
std::vector<std::string> lines(const std::vector<uint8_t>& bytes) {
    std::vector<std::string> out;
    std::string text(bytes.begin(), bytes.end());
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

}  // namespace

void Checker::checkEntryName(const std::string& name) {
    if (!isArchiveName(name)) {
        content_.report.problem(name, "archive names are lower-case letters, digits, \"_\", \"-\", \".\" and \"/\"");
    }
}

// Reports the first carriage return and stops there, so a file with CR LF endings gives one
// problem instead of one for each line. The missing LF at the end is looked at only when no
// carriage return was found.
void Checker::checkLineEndings(const std::string& where, const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            content_.report.problem(where, "a carriage return in line " +
                                               std::to_string(std::count(bytes.begin(), bytes.begin() + i, '\n') + 1) +
                                               ": lines end with LF only");
            return;
        }
    }
    // An empty file is reported here too; testing for it first keeps back() from being called on
    // an empty vector.
    if (bytes.empty() || bytes.back() != '\n') {
        content_.report.problem(where, "the last line has no LF: the line reader never returns it");
    }
}

// Reduces the text to its conversion letters in order and compares that string with the one in
// kFormats: "%d of %d" becomes "dd", which fits hud_bonus, while "%s of %d" becomes "sd" and does
// not. Order and number both count, because the values are filled in by position.
void Checker::checkFormats(const std::string& where, const std::string& id, const std::string& text) {
    std::string conversions;
    // The loop stops one short of the end so that the character after a "%" can be read; a "%"
    // standing last is therefore not examined.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        // Stepping i past the second character keeps "%%d" from counting as a conversion: the pair
        // "%%" is consumed whole and the "d" is then ordinary text.
        char c = text[++i];
        if (c == '%') continue;
        // Widths and flags are refused as well: in "%5d" the character after "%" is "5". The
        // method leaves at once, since the letters gathered so far could not be compared sensibly.
        if (c != 'd' && c != 's') {
            content_.report.problem(where, "text \"" + id + "\": only %d and %s are filled in");
            return;
        }
        conversions += c;
    }
    auto expected = kFormats.find(id);
    if (expected == kFormats.end() && !conversions.empty()) {
        content_.report.problem(where,
                                "text \"" + id + "\" holds a conversion, but no code fills it: it shows as written");
    } else if (expected != kFormats.end() && conversions != expected->second) {
        // Spells the expected letters out for the message: "dd" becomes " %d %d". An id listed
        // with an empty string, such as win_lastclue, must hold no conversion and gives "
        // nothing".
        std::string want;
        for (char c : expected->second) want += std::string(" %") + c;
        content_.report.problem(where, "text \"" + id + "\" is filled with" + (want.empty() ? " nothing" : want));
    }
}

// Files each text under "file#section", the same form of key that stringSectionOf returns.
// Sections of one file that share a name are merged into one table.
void Checker::readStrings(const std::string& name, const XmlDocument& document) {
    for (const auto& section : document.root->children) {
        if (section->name != "section") continue;
        std::string key = name + "#" + section->get("name");
        // The subscript creates the table even when the section holds no text, so an empty "main"
        // section still counts as present in the last test of checkArchive.
        StringSection& texts = content_.sections[key];
        for (const auto& text : section->children) {
            if (text->name != "text") continue;
            std::string id = text->get("id");
            std::string where = name + ":" + std::to_string(text->line);
            // This has to be asked before the assignment below, which replaces the earlier text
            // and would make every id look present.
            if (texts.count(id)) content_.report.problem(where, "text \"" + id + "\" given twice: the later one wins");
            texts[id] = text->text;
        }
    }
}

// Goes over the entries once to gather parsed documents, then over those documents in dependency
// order. An entry that cannot be read or parsed is left out of the later steps, but the remaining
// ones are still checked.
void Checker::checkArchive() {
    std::map<std::string, XmlDocument> documents;
    for (const std::string& name : content_.source.names()) {
        checkEntryName(name);
        if (!isTextEntry(name)) continue;
        auto bytes = content_.source.read(name);
        if (!bytes) continue;
        checkLineEndings(name, *bytes);
        XmlDocument document = parseXml(*bytes);
        // The two line-based checks run before the tests below, because scoring.txt is dropped as
        // a .txt file right after. highscore.mse goes on and is checked as a document as well.
        if (name == "scoring.txt") checkScoring(name, *bytes);
        if (name == "highscore.mse") checkHighScores(name, *bytes);
        // Plain text tables are no XML, so the result of parsing them is ignored here instead of
        // being reported as malformed.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) continue;
        if (!document.error.empty() || !document.root) {
            content_.report.problem(name, "not well-formed XML: " + document.error);
            continue;
        }
        // From here on the map owns the documents. The pointers put into order below refer to its
        // nodes, so nothing may be erased from the map while they are in use.
        documents.emplace(name, std::move(document));
    }
    // Strings first: documents resolve "@id" values through them.
    for (auto& [name, document] : documents) {
        if (document.root->name != "strings") continue;
        readStrings(name, document);
    }
    // Runs once all strings files are in, on the merged tables. Of a text given twice, only the
    // later one is looked at.
    for (auto& [key, texts] : content_.sections) {
        for (const auto& [id, text] : texts) checkFormats(key, id, text);
    }
    // The main document first: the level files' rules depend on what it holds.
    std::vector<std::pair<const std::string*, const XmlDocument*>> order;
    // The map goes by name, so an entry such as "a.wsg" would come before "envs.mse". Putting the
    // main document in front lets the level checks find the values it leaves in content_, such as
    // wordSearchLabels; otherwise they would find nothing and skip those rules.
    for (auto& [name, document] : documents) {
        if (name == "envs.mse")
            order.insert(order.begin(), {&name, &document});
        else
            order.push_back({&name, &document});
    }
    for (auto [namePointer, documentPointer] : order) {
        const std::string& name = *namePointer;
        const XmlDocument& document = *documentPointer;
        if (document.root->name == "strings") continue;
        if (document.root->name != "xui") {
            content_.report.problem(name, "the root element is <" + document.root->name + ">, not <xui>");
            continue;
        }
        // Counts only documents that reach DocumentCheck: strings files and documents with another
        // root element are left out of the number documents() returns.
        ++documents_;
        DocumentCheck(content_, name, document).run();
    }
    for (const std::string& name : kRequired) {
        if (!content_.source.has(name)) content_.report.problem(name, "missing: the game opens it by name");
    }
    // Has to wait until the loop over the documents is done, since the scene names come from the
    // catalogues among them.
    checkSceneNames();
    // Asked only when strings.xml exists; its absence was already reported from kRequired.
    if (content_.source.has("strings.xml") && !content_.sections.count("strings.xml#main")) {
        content_.report.problem("strings.xml", "no section \"main\": the game's texts are read from it");
    }
}

void Checker::checkSceneNames() {
    // Found-object records are matched by " (" + the scene's name, so one name may not begin another.
    for (auto name = content_.sceneNames.begin(); name != content_.sceneNames.end(); ++name) {
        // The map is sorted, so names beginning with "barn" stand directly behind it and comparing
        // neighbours is enough to notice a clash. Of "barn", "barns" and "barnyard" only the first
        // two are reported together; barn and barnyard show up once "barns" is gone.
        auto next = std::next(name);
        if (next != content_.sceneNames.end() && next->first.compare(0, name->first.size(), name->first) == 0) {
            content_.report.problem(next->second, "the scene names \"" + name->first + "\" and \"" + next->first +
                                                      "\" begin alike: their found-object records mix");
        }
    }
}

// The files are optional to this loop, not to the game: a missing one is reported and the other is
// still checked.
void Checker::checkLooseFiles(const std::string& folder) {
    for (const char* name : kLooseFiles) {
        std::string path = (std::filesystem::path(folder) / name).string();
        if (!std::filesystem::exists(path)) {
            content_.report.problem(path, "missing");
            continue;
        }
        std::vector<uint8_t> bytes = content::readFileBytes(path);
        checkLineEndings(path, bytes);
        if (std::string(name) == "config.txt")
            checkConfig(path, bytes);
        else
            checkMusicTable(path, bytes);
    }
}

// Does no checking and reports nothing. A missing source file or target folder makes copy_file
// throw, possibly after the first file has been copied; an existing target file is overwritten.
void Checker::copyLooseFiles(const std::string& folder, const std::string& to) const {
    for (const char* name : kLooseFiles) {
        std::filesystem::copy_file(std::filesystem::path(folder) / name, std::filesystem::path(to) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// Takes each line in the way its messages describe the game's reader: a key counts wherever it
// stands in the line. What passes is KEY=VALUE from the first column. A blank line holds no key
// and is reported too.
void Checker::checkConfig(const std::string& path, const std::vector<uint8_t>& bytes) {
    static const char* keys[] = {"distributorlink", "distributorname", "fullscreen",
                                 "numberseparator", "musicvol",        "sfxvol"};
    std::set<std::string> given;
    int number = 0;
    for (const std::string& line : lines(bytes)) {
        std::string where = path + ":" + std::to_string(++number);
        const char* key = nullptr;
        // The first key of the list found anywhere in the line decides, so a line holding two keys
        // is judged by the one listed earlier, not by the one written first.
        for (const char* k : keys) {
            if (line.find(k) != std::string::npos) {
                key = k;
                break;
            }
        }
        if (!key) {
            content_.report.problem(where, "no known key: the line is ignored");
            continue;
        }
        std::string prefix = std::string(key) + "=";
        if (line.compare(0, prefix.size(), prefix) != 0) {
            content_.report.problem(where, std::string("write ") + key +
                                               "=VALUE alone: the key is found anywhere in a "
                                               "line (so no comments) and its value starts after its letters");
            continue;
        }
        std::string value = line.substr(prefix.size());
        // The prefix includes "=", so a value starting with "=" is caught as well. For
        // "distributorname=north" the "n" occurs in the key and is reported; "fullscreen=true"
        // passes because "fullscreen=" has no "t", while "fullscreen=false" is reported for its
        // "f".
        if (!value.empty() && prefix.find(value[0]) != std::string::npos) {
            content_.report.problem(where, "the value begins with a letter of its key, which the reader skips");
        }
        std::string k = key;
        // insert refuses a key it already holds, which is how a repeated key is noticed. The value
        // of the repeated line is still checked below.
        if (!given.insert(k).second) content_.report.problem(where, k + " given twice: the later line wins");
        if (k == "distributorname" && (value.find('/') != std::string::npos || value == "." || value == "..")) {
            content_.report.problem(where, "the company name is a folder of the data folder's path: no \"/\"");
        }
        // An empty volume is refused here, because isVolume wants at least one digit.
        if ((k == "musicvol" || k == "sfxvol") && !isVolume(value)) {
            content_.report.problem(where, "a volume is a number from 0 to 100");
        }
        if (k == "fullscreen" && value != "0" && value != "1" && value != "true" && value != "false") {
            content_.report.problem(where, "fullscreen is 0 or 1");
        }
    }
}

// Counts the lines for each known key, starting all of them at 0, so that the last loop can name
// the keys that got none. A line that fails the pattern is not counted, so its key may be reported
// a second time as missing.
void Checker::checkScoring(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::map<std::string, int> seen;
    for (int i = 0; i < lum::kaScore::kConstantCount; ++i) {
        const wchar_t* key = lum::scoreConstantKey(static_cast<lum::ScoreConstant>(i));
        // Copies the wide key character by character into a narrow string, which is correct only
        // while the keys are plain ASCII.
        seen[std::string(key, key + std::wcslen(key))] = 0;
    }
    // Exactly key=integer: the game finds a key anywhere in a line, so
    // anything more could hide a second key, and an unread value scores 0.
    static const std::regex entry("(k[A-Za-z]+)=(-?[0-9]{1,9})");
    int number = 0;
    for (const std::string& line : lines(bytes)) {
        std::string where = name + ":" + std::to_string(++number);
        std::smatch m;
        if (!std::regex_match(line, m, entry)) {
            content_.report.problem(where, "write key=INTEGER alone, with no spaces");
            continue;
        }
        auto key = seen.find(m[1].str());
        if (key == seen.end()) {
            // The comparison with exactly 2 reports a key once, however many more lines repeat it.
            content_.report.problem(where, "no scoring key \"" + m[1].str() + "\": the line is ignored");
        } else if (++key->second == 2) {
            content_.report.problem(where, "key \"" + key->first + "\" given twice: the later one wins");
        }
    }
    for (const auto& [key, count] : seen) {
        if (count == 0) content_.report.problem(name, "no line for \"" + key + "\": it would score 0");
    }
}

// Compares the file line by line with fixed patterns: three opening lines, the rows, then </xui>.
// A wrong opening or closing line ends the check, because the row loop relies on the rows starting
// at index 3 and ending one before the last line.
void Checker::checkHighScores(const std::string& name, const std::vector<uint8_t>& bytes) {
    // The lines exactly as the game writes the file back.
    static const std::regex row(
        "\t<ka:hscorerow x=\"0\" y=\"0\" w=\"800\" h=\"50\" name=\"[^\"<]+\" score=\"(-?[0-9]{1,9})\" "
        "time=\"[0-9]+\\.[0-9]{6}\" locks=\"[0-9]{1,9}\" string=\"@ID_HSCORE_DATA\" "
        "(gender=\"(male|female|generic)\" )?/>");
    static const std::regex version("<!-- .+ -->");
    std::vector<std::string> text = lines(bytes);
    auto where = [&](size_t index) { return name + ":" + std::to_string(index + 1); };
    // The null entry stands for the version comment, whose text may vary: it is matched by
    // pattern, while the other two are compared exactly.
    const char* opening[] = {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", nullptr, "<xui>"};
    for (size_t i = 0; i < 3; ++i) {
        bool fits = i < text.size() && (opening[i] ? text[i] == opening[i] : std::regex_match(text[i], version));
        if (!fits) {
            content_.report.problem(where(i), std::string("write ") + (opening[i] ? opening[i] : "<!-- VERSION -->") +
                                                  " (the file's lines are the ones the game writes)");
            return;
        }
    }
    // With the three opening lines in place, a fourth is needed to hold </xui>. Without the size
    // test, a file that stops after <xui> would have its opening tag taken for the last line.
    if (text.size() < 4 || text.back() != "</xui>") {
        content_.report.problem(name, "the last line is </xui>");
        return;
    }
    if (text.size() == 4) content_.report.problem(name, "no row: a table without rows never takes a score");
    long previous = 0;
    for (size_t i = 3; i + 1 < text.size(); ++i) {
        std::smatch m;
        if (!std::regex_match(text[i], m, row)) {
            content_.report.problem(where(i),
                                    "a row is a tab and <ka:hscorerow x=\"0\" y=\"0\" w=\"800\" h=\"50\" "
                                    "name score time (six decimals) locks string=\"@ID_HSCORE_DATA\" [gender] />");
            continue;
        }
        // The pattern allows nine digits at most, so stol cannot overflow.
        long score = std::stol(m[1].str());
        // The first row has nothing to be compared with. Equal scores may follow each other: 5000,
        // 5000, 4000 passes, while 4000, 4500 is reported at the second row.
        if (i > 3 && score > previous) {
            content_.report.problem(where(i), "rows go by falling score: the table inserts new scores by that order");
        }
        previous = score;
    }
}

// The tests form one chain, so a line gets at most one problem, the first that applies. An unknown
// theme, for example, is not reported again as missing from envs.mse.
void Checker::checkMusicTable(const std::string& path, const std::vector<uint8_t>& bytes) {
    static const std::regex entry("([a-z]+)=([A-Za-z0-9_]+)");
    // Stays empty when no main document was checked; the comparison with its tracks is then
    // skipped instead of refusing every line.
    const std::optional<std::set<std::string>>& tracks = content_.mainDocumentTracks;
    std::set<std::string> scenes;
    int number = 0;
    for (const std::string& line : lines(bytes)) {
        std::string where = path + ":" + std::to_string(++number);
        std::smatch m;
        if (!std::regex_match(line, m, entry)) {
            content_.report.problem(where, "write scene=track with no spaces (nothing is trimmed)");
        } else if (!scenes.insert(m[1].str()).second) {
            content_.report.problem(where, "scene \"" + m[1].str() + "\" given twice: the later line wins");
        } else if (!gameTracks().count(m[2].str())) {
            content_.report.problem(where, "\"" + m[2].str() +
                                               "\" is none of the game's themes (mainmenu, eyespy1, eyespy2, "
                                               "minigametheme, bonusgame)");
        } else if (tracks && !tracks->count(m[2].str())) {
            content_.report.problem(where, "no music track \"" + m[2].str() + "\" in envs.mse");
        } else if (!content_.source.has("scene_" + m[1].str() + ".msl")) {
            content_.report.problem(
                where, "no scene \"" + m[1].str() + "\" (scene_" + m[1].str() + ".msl): the line is never read");
        }
    }
}

}  // namespace contentcheck
