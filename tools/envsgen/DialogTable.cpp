/*
 * Turns the dialog table into Dialog records, one for each line that is neither empty nor a
 * comment. readDialogTable reads the lines in order and hands each to readLine, which cuts it into
 * six fields and passes the panel and the settings to their own parsers. The helpers throw with
 * only the bad text in the message; readDialogTable catches that and adds the path and line
 * number. The first bad line therefore ends the whole read, and no partial table is returned.
 */
#include "DialogTable.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace envsgen {

namespace {

// Empty parts are dropped, so "400x" gives one part and is refused as a size by the count check in
// readPanel.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        if (!part.empty()) out.push_back(part);
    }
    return out;
}

std::vector<std::string> words(const std::string& field) {
    if (field == "-") return {};
    std::istringstream in(field);
    std::vector<std::string> out;
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

// std::stoi stops at the first character that is no digit, so "12a" would pass as 12 without the
// check of used. It throws by itself when there are no digits or the value overflows an int.
int number(const std::string& text) {
    size_t used = 0;
    int value = std::stoi(text, &used);
    if (used != text.size() || value < 0) throw std::runtime_error("bad number \"" + text + "\"");
    return value;
}

void readPanel(const std::string& field, Dialog& dialog) {
    std::vector<std::string> size = split(field, 'x');
    if (size.size() == 2) {
        dialog.w = number(size[0]);
        dialog.h = number(size[1]);
        // Centres on the 800x600 screen: 400x300 lands at 200,150.
        dialog.x = (800 - dialog.w) / 2;
        dialog.y = (600 - dialog.h) / 2;
        return;
    }
    std::vector<std::string> rect = split(field, ',');
    if (rect.size() != 4) throw std::runtime_error("the panel is WxH or X,Y,W,H, not \"" + field + "\"");
    dialog.centred = false;
    dialog.x = number(rect[0]);
    dialog.y = number(rect[1]);
    dialog.w = number(rect[2]);
    dialog.h = number(rect[3]);
}

void readSetting(const std::string& word, Dialog& dialog) {
    size_t equals = word.find('=');
    // Only the first "=" separates, so a value may hold more of them; an empty key is refused but
    // an empty value is not.
    if (equals == std::string::npos || equals == 0) throw std::runtime_error("a setting is key=value: " + word);
    std::string key = word.substr(0, equals), value = word.substr(equals + 1);
    if (key == "picture") {
        dialog.picture = value;
    } else if (key == "buttons") {
        if (value != "column" && value != "row") throw std::runtime_error("buttons=row or buttons=column");
        dialog.column = value == "column";
    } else if (key == "floor") {
        if (value != "no" && value != "yes") throw std::runtime_error("floor=yes or floor=no");
        dialog.floor = value == "yes";
    } else if (key == "frame") {
        dialog.frame = value;
    } else if (key == "overlay") {
        dialog.overlay = value;
    } else {
        dialog.attributes.push_back({key, value});
    }
}

Dialog readLine(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) {
        // A run of tabs counts as one separator, so columns can be padded to line up. That is also
        // why an empty field needs its "-": left blank, it would vanish and the count below would
        // fail.
        if (!field.empty()) fields.push_back(field);
    }
    if (fields.size() != 6) throw std::runtime_error("six tab-separated fields expected");
    Dialog dialog;
    dialog.id = fields[0];
    readPanel(fields[1], dialog);
    if (fields[2] != "-") dialog.underlay = fields[2];
    dialog.texts = words(fields[3]);
    for (const std::string& word : words(fields[4])) {
        size_t colon = word.find(':');
        if (colon == std::string::npos) throw std::runtime_error("a button is VALUE:CAPTION, not " + word);
        dialog.buttons.push_back({word.substr(0, colon), word.substr(colon + 1)});
    }
    for (const std::string& word : words(fields[5])) readSetting(word, dialog);
    return dialog;
}

}  // namespace

std::vector<Dialog> readDialogTable(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open");
    std::vector<Dialog> dialogs;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        try {
            dialogs.push_back(readLine(line));
            dialogs.back().line = number;
        } catch (const std::exception& e) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    return dialogs;
}

}  // namespace envsgen
