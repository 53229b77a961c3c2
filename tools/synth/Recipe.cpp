/*
 * Splits a recipe or song file into statements and gives typed access to what each one holds.
 * readStatements cuts a line into a keyword, plain words and settings, all kept as text. number,
 * text and readFormat interpret that text later, so a bad value shows up only when a caller asks
 * for it.
 */
#include "Recipe.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Audio.h"

namespace synth {

double Statement::number(const std::string& key, double fallback) const {
    auto it = settings.find(key);
    if (it == settings.end()) return fallback;
    try {
        return std::stod(it->second);
    } catch (const std::exception&) {
        // A runtime_error lets callers tell this message from the logic_error types that std::stod
        // itself throws.
        throw std::runtime_error("line " + std::to_string(line) + ": " + key + " is not a number");
    }
}

std::string Statement::text(const std::string& key, const std::string& fallback) const {
    auto it = settings.find(key);
    return it == settings.end() ? fallback : it->second;
}

namespace {

// "#" begins a comment at the start of a word only: "f#4" is a note.
std::string withoutComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
    }
    return line;
}

}  // namespace

std::vector<Statement> readStatements(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open");
    std::vector<Statement> statements;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so messages give the line an editor shows.
        ++number;
        std::istringstream words(withoutComment(line));
        Statement s;
        s.line = number;
        if (!(words >> s.keyword)) continue;
        std::string word;
        while (words >> word) {
            // The first "=" splits the word, so a value may hold more of them, and a repeated key
            // keeps its last value. Words and settings may be mixed in any order.
            size_t eq = word.find('=');
            if (eq == std::string::npos) {
                s.words.push_back(word);
            } else {
                s.settings[word.substr(0, eq)] = word.substr(eq + 1);
            }
        }
        statements.push_back(s);
    }
    return statements;
}

Format readFormat(const Statement& statement) {
    if (statement.words.size() != 3) {
        throw std::runtime_error("line " + std::to_string(statement.line) + ": expected format RATE CHANNELS BITS");
    }
    Format f;
    f.rate = std::stoi(statement.words[0]);
    f.channels = std::stoi(statement.words[1]);
    f.bits = std::stoi(statement.words[2]);
    if (f.rate < 8000 || (f.channels != 1 && f.channels != 2) || (f.bits != 8 && f.bits != 16)) {
        throw std::runtime_error("line " + std::to_string(statement.line) + ": unsupported format");
    }
    return f;
}

}  // namespace synth
