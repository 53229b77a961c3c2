#pragma once
// An animation sheet: one SVG template drawn once per frame with per-frame
// values, the frames laid out row by row in a grid (frame n in column
// n mod columns, row n div columns), as the engine's images number them.
//
// Recipe lines ("#" starts a comment):
//   template FILE            the SVG, relative to the recipe
//   frame WxH                one frame's size
//   frames N                 how many
//   columns N                frames per row
//   value NAME KIND ARGS     a number per frame, for "{NAME}" in the template:
//     cycle FROM TO          FROM + (TO - FROM) k / N: a loop that never repeats its first frame
//     ramp FROM TO           FROM + (TO - FROM) k / (N - 1): first and last frames exact
//     wave LOW HIGH [PHASE]  a cosine from LOW up to HIGH and back over N frames (PHASE in cycles)
//     list V0 V1 ...         one value per frame
#include <map>
#include <string>
#include <vector>

namespace content {

struct SheetRecipe {
    std::string templatePath;
    int frameWidth = 0, frameHeight = 0;
    int frames = 1;
    int columns = 1;
    std::map<std::string, std::vector<std::string>> values;  // per name, one text per frame
};

// Throws with the recipe's name and line on a malformed recipe.
SheetRecipe readSheetRecipe(const std::string& path);

}  // namespace content
