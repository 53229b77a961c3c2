// The tile games' level rules: the grids their games cut, and what each tile needs.
#include <string>

#include "DocumentCheck.h"
#include "minigames/tilerot/kaTileRotGame.h"
#include "minigames/tilerot/kaTileRotGameObjects.h"
#include "minigames/tileswap/kaTileGameObjects.h"

namespace contentcheck {

namespace {

// Gives 0 for text that starts with no number or with one too large for an int; checkGridSize then
// reports it, as a side of the grid is 1 at least.
int readInt(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// Looks at direct children only and takes the first that has the id; null when none does.
const Element* childWithId(const Element& parent, const std::string& id) {
    for (const auto& child : parent.children) {
        if (child->get("id") == id) return child.get();
    }
    return nullptr;
}

}  // namespace

// Fills in rows and columns and reports each side that is out of range, both if need be. Callers
// go on only when it returns true, which keeps them from dividing a picture by 0.
bool DocumentCheck::checkGridSize(const Element& e, int& rows, int& columns) {
    constexpr int kLargest = lum::kaTileGameObjects::kMaxSide;
    static_assert(kLargest == lum::kaTileRotGameObjects::kMaxSide, "both games read the same largest grid");
    rows = readInt(e.get("rows"));
    columns = readInt(e.get("columns"));
    bool fits = true;
    for (const auto& [attribute, value] : {std::pair<const char*, int>{"rows", rows}, {"columns", columns}}) {
        if (value < 1 || value > kLargest) {
            problem(e, attribute,
                    "from 1 to " + std::to_string(kLargest) +
                        ": the picture is divided by it, and larger grids are cut "
                        "as " +
                        std::to_string(kLargest));
            fits = false;
        }
    }
    return fits;
}

// Returns -1 after reporting a missing container, so that callers can tell it from an empty one,
// which gives 0, and do not report a wrong count on top. Only direct image children are counted.
int DocumentCheck::countImages(const Element& level, const std::string& id) {
    const Element* container = childWithId(level, id);
    if (container == nullptr || container->name != "container") {
        problem(level, "", "the game looks for <container id=\"" + id + "\"> in the level: missing");
        return -1;
    }
    int images = 0;
    for (const auto& child : container->children) images += child->name == "image";
    return images;
}

void DocumentCheck::checkTileSwapLevel(const Element& e) {
    // The main document holds only the empty placeholder a level takes the place of.
    if (e.name != "ka:tilegameobjects" || name_ == "envs.mse") return;
    int rows = 0;
    int columns = 0;
    if (!checkGridSize(e, rows, columns)) return;
    if (rows * columns < 2) {
        problem(e, "", "a grid of one tile cannot be played: its tile is home but never placed (two tiles at least)");
    }
    // Called for its report of a missing container; the number of images is not compared with the
    // grid here.
    countImages(e, "objects");
    for (const char* id : {"overlays", "shadows"}) {
        int images = countImages(e, id);
        // A grid of 3 rows and 4 columns needs 12 images in each of the two containers.
        if (images >= 0 && images != rows * columns) {
            problem(e, "",
                    std::string("\"") + id + "\" holds " + std::to_string(images) + " images for " +
                        std::to_string(rows * columns) + " tiles: image j goes with grid position j");
        }
    }
}

// Checks the level's own containers first, then its grid and mask against each picture in
// tileRotPictures. collectTileRotPictures has to fill that list beforehand: while it is empty,
// neither the border nor the mask's size is checked.
void DocumentCheck::checkTileRotationLevel(const Element& e) {
    if (e.name != "ka:tilerotgameobjects" || name_ == "envs.mse") return;
    int rows = 0;
    int columns = 0;
    if (!checkGridSize(e, rows, columns)) return;
    countImages(e, "objects");
    int highlights = countImages(e, "highlights");
    if (highlights >= 0 && highlights != rows * columns) {
        problem(e, "",
                "\"highlights\" holds " + std::to_string(highlights) + " images for " + std::to_string(rows * columns) +
                    " tiles: image j goes with cell j");
    }
    const Element* first = e.children.empty() ? nullptr : e.children.front().get();
    for (const char* id : {"overlay", "shadow"}) {
        // The null test comes first, so a level without children is reported for both ids and
        // childWithId is not given a null parent.
        if (first == nullptr || childWithId(*first, id) == nullptr || childWithId(*first, id)->name != "image") {
            problem(e, "",
                    std::string("the first child holds <image id=\"") + id + "\">, faded out at the end: missing");
        }
    }
    auto mask = texturePicture(e.get("mask"), e);
    if (!e.has("mask")) problem(e, "mask", "every tile is cut through the mask: it is required");
    constexpr int border = lum::kaTileRotGame::kBorder;
    for (const Content::NamedSize& picture : content_.tileRotPictures) {
        // Whole division leaves a remainder for the border: 362 px over 3 columns gives cells of
        // 120 with 2 left over, while 360 px leaves 0 and is reported.
        const int cellW = picture.width / columns;
        const int cellH = picture.height / rows;
        if (picture.width % columns < border || picture.height % rows < border) {
            problem(e, "",
                    "the main document's " + picture.id + " (" + std::to_string(picture.width) + " x " +
                        std::to_string(picture.height) +
                        ") leaves no 2 px border for this grid: the cut "
                        "starts 2 px in, so width mod columns and height mod rows are 2 at least");
        }
        if (mask && (mask->width < cellW || mask->height < cellH)) {
            problem(e, "mask",
                    "the mask (" + std::to_string(mask->width) + " x " + std::to_string(mask->height) +
                        ") is smaller than a cell of " + picture.id + " (" + std::to_string(cellW) + " x " +
                        std::to_string(cellH) + "): the rest of the cell would be cut away");
        }
    }
}

// Gathers the picture sizes that checkTileRotationLevel divides into cells; clearing first keeps
// an earlier run's pictures from being checked again.
void DocumentCheck::collectTileRotPictures() {
    static const std::string prefix = "tilerotgame_";
    static const std::string thumbnail = "tilerotgame_thumb_";
    content_.tileRotPictures.clear();
    for (const Element* e : document_.elements) {
        const std::string id = e->get("id");
        // Thumbnail ids begin with "tilerotgame_" as well, so they have to be left out by their
        // longer prefix.
        if (e->name != "image" || id.rfind(prefix, 0) != 0 || id.rfind(thumbnail, 0) == 0) continue;
        auto picture = texturePicture(e->get("tex"), *e);
        if (!picture) continue;
        // framew and frameh stand in for the picture's size, but never beyond it: a framew of 400
        // on a picture 362 wide counts as 362.
        int w = e->has("framew") ? readInt(e->get("framew")) : picture->width;
        int h = e->has("frameh") ? readInt(e->get("frameh")) : picture->height;
        content_.tileRotPictures.push_back({id, std::min(w, picture->width), std::min(h, picture->height)});
    }
}

}  // namespace contentcheck
