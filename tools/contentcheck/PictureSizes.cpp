/*
 * Holds a picture against the size the layout fixes for its uri. A table pairs uri patterns with a
 * least and a largest size, and the first pattern that matches decides; a uri that matches none
 * raises no problem. The table is built on first use and kept, so its patterns are compiled once
 * rather than for every picture.
 */
#include "PictureSizes.h"

#include <regex>
#include <vector>

namespace contentcheck {

namespace {

// Equal least and most make the size exact; where they differ, as for the scene objects' 24 to 96,
// width and height may each vary within the range.
struct FixedSize {
    std::regex uri;
    int width, height;              // the least
    int widestWidth, widestHeight;  // the most
};

const std::vector<FixedSize>& fixedSizes() {
    static const std::vector<FixedSize> sizes = {
        // The scene area shows its picture from y 28 to the bar at 494.
        {std::regex("gfx/scenes/[a-z]+/(bg\\.jpg|fg\\.png)"), 800, 466, 800, 466},
        {std::regex("gfx/scenes/[a-z]+/obj[0-9]+\\.png"), 24, 24, 96, 96},
        {std::regex("gfx/ui/lock\\.png"), 28, 32, 28, 32},
        {std::regex("gfx/map/mapbg(start|end)[0-9]{2}\\.jpg"), 800, 466, 800, 466},
        {std::regex("gfx/matchthree/matchthree_[a-z]+\\.png"), 348, 348, 348, 348},
        {std::regex("gfx/dialogs/clue[0-9]{2}\\.png"), 240, 180, 240, 180},
        {std::regex("gfx/hud/hudtop\\.jpg"), 800, 28, 800, 28},
        {std::regex("gfx/hud/hudbase\\.jpg"), 800, 106, 800, 106},
        {std::regex("gfx/menu/backdrop\\.jpg"), 800, 600, 800, 600},
        // The grid games cut their tiles from these.
        {std::regex("gfx/tiles/tilegame_[a-z]+\\.jpg"), 360, 360, 360, 360},
        {std::regex("gfx/tiles/tilerotgame_[a-z]+\\.jpg"), 362, 362, 362, 362},
        {std::regex("gfx/tiles/tile(rot)?game_thumb_[a-z]+\\.jpg"), 120, 120, 120, 120},
        {std::regex("gfx/jigsaw/jigsaw_[a-z]+\\.jpg"), 300, 300, 300, 300},
        {std::regex("gfx/wordsearch/wordsearch_[a-z]+\\.jpg"), 352, 352, 352, 352},
        {std::regex("gfx/wordjumble/wordjumble_[a-z]+\\.jpg"), 560, 360, 560, 360},
    };
    return sizes;
}

std::string size(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

std::string pictureSizeProblem(const std::string& uri, const content::PictureInfo& picture) {
    for (const FixedSize& fixed : fixedSizes()) {
        // The whole uri must match, so tilegame_[a-z]+ does not take a tilegame_thumb_ picture,
        // whose second underscore it has no place for; the thumbnails' own entry does.
        if (!std::regex_match(uri, fixed.uri)) continue;
        if (picture.width >= fixed.width && picture.height >= fixed.height && picture.width <= fixed.widestWidth &&
            picture.height <= fixed.widestHeight) {
            return "";
        }
        // One size is named when only one fits, as in "800 x 466"; otherwise the range, as in "24
        // x 24 to 96 x 96".
        const std::string wanted = fixed.width == fixed.widestWidth && fixed.height == fixed.widestHeight
                                       ? size(fixed.width, fixed.height)
                                       : size(fixed.width, fixed.height) + " to " +
                                             size(fixed.widestWidth, fixed.widestHeight);
        return "the picture is " + size(picture.width, picture.height) + ", where the layout takes " + wanted;
    }
    return "";
}

}  // namespace contentcheck
