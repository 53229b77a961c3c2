#pragma once
// Runs every check over the content: the entries' names and text files, the
// strings files, each document (DocumentCheck.h), the documents the game needs,
// and the loose files beside the executable.
#include <string>

#include "Content.h"

namespace contentcheck {

class Checker {
public:
    explicit Checker(Content& content) : content_(content) {}
    void checkArchive();
    // config.txt and music.txt in folder.
    void checkLooseFiles(const std::string& folder);
    // Copies them from folder beside the game; only for content that passed.
    void copyLooseFiles(const std::string& folder, const std::string& to) const;
    int documents() const { return documents_; }

private:
    void checkEntryName(const std::string& name);
    void checkLineEndings(const std::string& where, const std::vector<uint8_t>& bytes);
    void readStrings(const std::string& name, const struct XmlDocument& document);
    void checkFormats(const std::string& where, const std::string& id, const std::string& text);
    void checkConfig(const std::string& path, const std::vector<uint8_t>& bytes);
    // Every key of the scorekeeper once, each with a whole number.
    void checkScoring(const std::string& name, const std::vector<uint8_t>& bytes);
    // The starting high-score table, line by line as the game writes it.
    void checkHighScores(const std::string& name, const std::vector<uint8_t>& bytes);
    // No scene name a catalogue gives begins another.
    void checkSceneNames();
    void checkMusicTable(const std::string& path, const std::vector<uint8_t>& bytes);

    Content& content_;
    int documents_ = 0;
};

}  // namespace contentcheck
