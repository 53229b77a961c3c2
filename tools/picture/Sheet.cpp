/*
 * Reads an animation sheet's recipe into a SheetRecipe, with the text of every per-frame value
 * already worked out. readSheetRecipe goes through the file once, storing plain settings directly
 * and setting value lines aside. Once the settings have passed their check, frameValues turns each
 * stored line into one text per frame.
 */
#include "Sheet.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content {

namespace {

std::string number(double v) {
    char text[32];
    snprintf(text, sizeof text, "%.4f", v);
    return text;
}

// Except for a list, each kind yields a position t that is mapped onto a + (b - a) * t. The caller
// has already made sure that frames is at least 1.
std::vector<std::string> frameValues(const std::string& kind, std::istringstream& args, int frames) {
    std::vector<std::string> out;
    if (kind == "list") {
        std::string v;
        while (args >> v) out.push_back(v);
        if (static_cast<int>(out.size()) != frames) throw std::runtime_error("a list needs one value per frame");
        return out;
    }
    double a = 0, b = 0, phase = 0;
    if (!(args >> a >> b)) throw std::runtime_error("expected two numbers");
    // The phase is optional: when none can be read it stays 0.
    args >> phase;
    for (int k = 0; k < frames; ++k) {
        double t;
        if (kind == "cycle") {
            // Four frames from 0 to 360 give 0, 90, 180, 270, so the wrap back to 0 is one more
            // equal step.
            t = double(k) / frames;
        } else if (kind == "ramp") {
            // Five frames from 0 to 1 give 0, 0.25, 0.5, 0.75, 1. A single frame takes the first
            // value, which avoids dividing by zero.
            t = frames > 1 ? double(k) / (frames - 1) : 0;
        } else if (kind == "wave") {
            // Four frames from 0 to 10 give 0, 5, 10, 5; a phase of 0.5 starts at 10 instead.
            t = 0.5 - 0.5 * std::cos(2 * M_PI * (double(k) / frames + phase));
        } else {
            throw std::runtime_error("unknown value kind \"" + kind + "\"");
        }
        out.push_back(number(a + (b - a) * t));
    }
    return out;
}

}  // namespace

SheetRecipe readSheetRecipe(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open");
    SheetRecipe recipe;
    struct ValueLine {
        int line;
        std::string name, definition;
    };
    std::vector<ValueLine> valueLines;  // evaluated once the frame count is known
    std::string line;
    int lineNumber = 0;
    try {
        while (std::getline(in, line)) {
            ++lineNumber;
            // Everything from the first "#" is dropped, so a value can't hold "#RRGGBB"; a palette
            // name can stand for the colour.
            std::istringstream words(line.substr(0, line.find('#')));
            std::string key;
            if (!(words >> key)) continue;
            if (key == "template") {
                std::string file;
                words >> file;
                recipe.templatePath = (std::filesystem::path(path).parent_path() / file).string();
            } else if (key == "frame") {
                char x = 0;
                if (!(words >> recipe.frameWidth >> x >> recipe.frameHeight) || x != 'x') {
                    throw std::runtime_error("expected frame WxH");
                }
            } else if (key == "frames") {
                words >> recipe.frames;
            } else if (key == "columns") {
                words >> recipe.columns;
            } else if (key == "value") {
                std::string name;
                words >> name;
                std::string rest;
                std::getline(words, rest);
                valueLines.push_back({lineNumber, name, rest});
            } else {
                throw std::runtime_error("unknown line \"" + key + "\"");
            }
        }
        if (recipe.templatePath.empty() || recipe.frameWidth <= 0 || recipe.frameHeight <= 0 || recipe.frames < 1 ||
            recipe.columns < 1) {
            throw std::runtime_error("needs template, frame, frames and columns");
        }
        for (const ValueLine& v : valueLines) {
            // Sets the number back to the value's own line, so the handler below reports that line
            // and not the last one read.
            lineNumber = v.line;
            std::istringstream words(v.definition);
            std::string kind;
            words >> kind;
            recipe.values[v.name] = frameValues(kind, words, recipe.frames);
        }
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ":" + std::to_string(lineNumber) + ": " + e.what());
    }
    return recipe;
}

}  // namespace content
