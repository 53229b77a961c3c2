// Writes the main document from its fragments and the dialog table.
//   envsgen OUT.mse LAYOUT.txt
// The layout names, one a line and relative to its own folder, what the
// document holds from top to bottom: XML fragments copied as they are, and
// the dialog table (a .tsv, see DialogTable.h), written as its dialogs. A
// fragment line holding only <?maplayouts?> becomes the map's icon layouts.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "DialogTable.h"
#include "DialogWriter.h"
#include "Fragment.h"
#include "MapLayouts.h"

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void writeFragment(std::ostream& out, const std::string& path) {
    auto lines = envsgen::readFragment(path);
    if (!lines) throw std::runtime_error(path + ": no such fragment");
    for (const std::string& line : *lines) {
        const size_t mark = line.find(envsgen::kMapLayoutsMark);
        if (mark != std::string::npos && line.find_first_not_of(' ') == mark) {
            envsgen::writeMapLayouts(out, "  " + line.substr(0, mark));
            continue;
        }
        if (!line.empty()) out << "  " << line;
        out << "\n";
    }
}

std::string generate(const std::string& layoutPath) {
    const std::string folder = std::filesystem::path(layoutPath).parent_path().string();
    auto layout = envsgen::readFragment(layoutPath);
    if (!layout) throw std::runtime_error(layoutPath + ": cannot open");
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<!-- Written by envsgen from content/envs: edit the fragments and dialogs.tsv there. -->\n"
           "<xui>\n";
    for (const std::string& line : *layout) {
        if (line.empty() || line[0] == '#') continue;
        const std::string path = folder + "/" + line;
        if (endsWith(line, ".tsv")) {
            envsgen::DialogWriter writer(out, folder);
            for (const envsgen::Dialog& dialog : envsgen::readDialogTable(path)) writer.write(dialog);
        } else {
            writeFragment(out, path);
        }
    }
    out << "</xui>\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: envsgen OUT.mse LAYOUT.txt\n");
        return 2;
    }
    try {
        const std::string text = generate(argv[2]);
        std::ofstream out(argv[1], std::ios::binary);
        out << text;
        if (!out) throw std::runtime_error(std::string(argv[1]) + ": cannot write");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "envsgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
