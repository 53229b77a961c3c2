#pragma once
// The line format shared by sound recipes (.sfx) and songs (.song): one
// statement per line, a keyword, plain words, then key=value settings; a "#" at
// the start of a word begins a comment.
#include <map>
#include <string>
#include <vector>

namespace synth {

struct Statement {
    int line = 0;
    std::string keyword;
    std::vector<std::string> words;
    std::map<std::string, std::string> settings;

    double number(const std::string& key, double fallback) const;
    std::string text(const std::string& key, const std::string& fallback) const;
};

// Throws with the file name on a file that can't be read.
std::vector<Statement> readStatements(const std::string& path);

// "format RATE CHANNELS BITS".
struct Format;
Format readFormat(const Statement& statement);

}  // namespace synth
