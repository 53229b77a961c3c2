// Makes one picture of the sample content from its vector source.
//   picture OUT.png|OUT.jpg SOURCE.svg size=WxH [crop=X,Y,W,H] [options] [NAME=VALUE...]
//   picture OUT.png SOURCE.sheet [options]            (an animation sheet, see Sheet.h)
// Options: palette=FILE (named colours), quality=N (JPEG, default 88),
// background=COLOUR (what JPEG flattens onto, default black), alpha=false
// (a PNG without alpha channel), depfile=FILE (the files read, for the build).
// Every other NAME=VALUE fills "{NAME}" in the SVG (see SvgTemplate.h).
// A .jpg is always opaque; a .png keeps the rasterised alpha.
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Palette.h"
#include "Rasteriser.h"
#include "Sheet.h"
#include "SvgTemplate.h"

namespace {

using Options = std::map<std::string, std::string>;
// Names listed here go to the options; all others become template values. A new option has to be
// added here, or it would only be looked up as a "{NAME}" in the SVG.
const std::set<std::string> kOptionNames = {"size", "crop", "palette", "quality", "background", "alpha", "depfile"};

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool endsWith(const std::string& text, const std::string& tail) {
    // The length test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Splits the text and insists on exactly count parts: "64x48" with 'x' and 2 gives 64 and 48,
// while "64" throws with the option's name. A part that doesn't start with a number makes stoi
// throw.
std::vector<int> numbers(const std::string& text, char separator, size_t count, const char* what) {
    std::vector<int> out;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) out.push_back(std::stoi(part));
    if (out.size() != count) throw std::runtime_error(std::string("bad ") + what + " \"" + text + "\"");
    return out;
}

// The size applies to the whole drawing and the crop is cut from the finished raster, so crop
// coordinates are pixels of the sized picture, not SVG units.
content::Picture renderSvg(const std::string& source, const Options& options, const Options& values,
                           const content::Palette& palette) {
    if (!options.count("size")) throw std::runtime_error("size=WxH is required for an SVG");
    std::vector<int> size = numbers(options.at("size"), 'x', 2, "size");
    content::Rasteriser rasteriser;
    content::Picture picture = rasteriser.render(expandTemplate(readText(source), values, palette), size[0], size[1]);
    if (options.count("crop")) {
        std::vector<int> r = numbers(options.at("crop"), ',', 4, "crop");
        picture = picture.crop(r[0], r[1], r[2], r[3]);
    }
    return picture;
}

// Reads the template once and expands it anew for every frame, pasting each result into its cell.
// One rasteriser serves all frames, so they share a temporary folder. The size and crop options
// play no part here, as the recipe sets the dimensions.
content::Picture renderSheet(const content::SheetRecipe& recipe, const Options& values,
                             const content::Palette& palette) {
    std::string svg = readText(recipe.templatePath);
    // Rounds up so that a partly filled last row still gets its space: 10 frames in 4 columns make
    // (10 + 3) / 4 = 3 rows.
    int rows = (recipe.frames + recipe.columns - 1) / recipe.columns;
    content::Picture sheet(recipe.frameWidth * recipe.columns, recipe.frameHeight * rows);
    content::Rasteriser rasteriser;
    for (int k = 0; k < recipe.frames; ++k) {
        // Later assignments win: the command line's values come first, then "frame" with the index
        // from 0, then the recipe's own values. Starting from a fresh copy keeps one frame's
        // values out of the next.
        Options frameValues = values;
        frameValues["frame"] = std::to_string(k);
        // Indexing with k is in range because readSheetRecipe stores exactly one text per frame
        // under each name.
        for (const auto& [name, perFrame] : recipe.values) frameValues[name] = perFrame[k];
        content::Picture frame = rasteriser.render(expandTemplate(svg, frameValues, palette), recipe.frameWidth,
                                                   recipe.frameHeight);
        // With 4 columns of 64x48 frames, frame 5 lands in column 1 of row 1, at pixel (64, 48).
        sheet.paste(frame, (k % recipe.columns) * recipe.frameWidth, (k / recipe.columns) * recipe.frameHeight);
    }
    return sheet;
}

// Writes one make-style rule, the output followed by the files it depends on, such as "a.png:
// a.svg colours.txt".
void writeDepfile(const std::string& path, const std::string& out, const std::vector<std::string>& inputs) {
    std::ofstream file(path);
    file << out << ":";
    for (const std::string& input : inputs) file << " " << input;
    file << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        fputs(
            "usage: picture OUT.png|OUT.jpg SOURCE.svg|SOURCE.sheet [size=WxH] [crop=X,Y,W,H] [palette=FILE] "
            "[quality=N] [background=COLOUR] [alpha=false] [depfile=FILE] [NAME=VALUE...]\n",
            stderr);
        return 2;
    }
    std::string out = argv[1], source = argv[2];
    try {
        Options options, values;
        for (int i = 3; i < argc; ++i) {
            std::string arg = argv[i];
            size_t eq = arg.find('=');
            if (eq == std::string::npos) throw std::runtime_error("expected NAME=VALUE, got \"" + arg + "\"");
            std::string name = arg.substr(0, eq);
            (kOptionNames.count(name) ? options : values)[name] = arg.substr(eq + 1);
        }
        content::Palette palette;
        // Collects each file read along the way, for the depfile: the source, then the palette if
        // given, then a sheet's template.
        std::vector<std::string> inputs = {source};
        if (options.count("palette")) {
            palette = content::Palette::load(options.at("palette"));
            inputs.push_back(options.at("palette"));
        }
        content::Picture picture;
        if (endsWith(source, ".sheet")) {
            content::SheetRecipe recipe = content::readSheetRecipe(source);
            inputs.push_back(recipe.templatePath);
            picture = renderSheet(recipe, values, palette);
        } else {
            picture = renderSvg(source, options, values, palette);
        }
        // The ending is compared exactly, so only ".jpg" in lower case selects JPEG and every
        // other name is written as PNG. Quality and background are looked at for JPEG alone.
        if (endsWith(out, ".jpg")) {
            int quality = options.count("quality") ? std::stoi(options.at("quality")) : 88;
            content::Rgba background = palette.colour(options.count("background") ? options.at("background")
                                                                                  : "#000000");
            content::writeJpeg(picture, out, quality, background);
        } else {
            // Alpha is dropped only for the exact text "false"; any other value keeps it.
            content::writePng(picture, out, !options.count("alpha") || options.at("alpha") != "false");
        }
        // Comes after the picture is written, so a run that throws earlier leaves no new depfile.
        if (options.count("depfile")) writeDepfile(options.at("depfile"), out, inputs);
        return 0;
    } catch (const std::exception& e) {
        fprintf(stderr, "picture: %s: %s\n", source.c_str(), e.what());
        return 1;
    }
}
