/*
 * Checks match-one and memory boards against the limits of the game code and reports each broken
 * rule through the caller's callback, with the element and attribute at fault. Both entry points
 * gather tiles and goods from the parsed tree with small lookup helpers, then compare counts,
 * positions and values. A broken rule doesn't end the check, so one board can yield several
 * reports. Nothing is kept between calls.
 */
#include "BoardGameRules.h"

#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "minigames/matchone/kaMatchOneGame.h"
#include "minigames/matchtwo/kaMatchTwoGameTile.h"
#include "xml/xuiXMLParser.h"

namespace contentcheck {

namespace {

using lum::kaMatchOneGame;
using lum::kaMatchTwoGameTile;

// The match-one page of the sample shows three wanted tiles.
constexpr int kWantedTiles = 3;
constexpr int kMemoryTiles = 36;

// Text with no leading number reads as 0, and anything after the digits is ignored: "12px" gives
// 12.
int toInt(const std::string& text) { return std::atoi(text.c_str()); }
std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Searches the descendants at any depth, never the parent itself, and returns null when none has
// the id. The pending list is a stack, so later siblings are visited first: of two siblings with
// the same id, the last one is found.
const Element* childWithId(const Element& parent, const std::string& id) {
    std::vector<const Element*> pending = {&parent};
    while (!pending.empty()) {
        const Element* e = pending.back();
        pending.pop_back();
        if (e != &parent && e->get("id") == id) return e;
        for (const auto& child : e->children) pending.push_back(child.get());
    }
    return nullptr;
}

// Direct children only, in file order. A null parent gives an empty list, so the result of
// childWithId can be passed in untested.
std::vector<const Element*> childrenNamed(const Element* parent, const std::string& name) {
    std::vector<const Element*> out;
    if (parent == nullptr) return out;
    for (const auto& child : parent->children) {
        if (child->name == name) out.push_back(child.get());
    }
    return out;
}

// An element that writes no flags gets them all. Written flags must hold every one of the shown
// bits: one bit short counts as hidden.
bool isShown(const Element& e) {
    const int flags = e.has("flags") ? lum::xuiXMLParser::parseNodeFlags(widen(e.get("flags"))) : lum::kNodeAllFlags;
    return (flags & lum::kNodeShownBits) == lum::kNodeShownBits;
}

// Each pair is compared once and reported on the later tile. Boxes overlap only when both
// distances are below the click size, so tiles in one row pass when dx equals it. Three tiles on
// one spot give three reports.
void checkClickBoxes(const std::vector<const Element*>& tiles, const BoardProblem& problem) {
    for (size_t i = 0; i < tiles.size(); ++i) {
        for (size_t j = i + 1; j < tiles.size(); ++j) {
            const int dx = std::abs(toInt(tiles[i]->get("x")) - toInt(tiles[j]->get("x")));
            const int dy = std::abs(toInt(tiles[i]->get("y")) - toInt(tiles[j]->get("y")));
            if (dx < kaMatchOneGame::kClickSize && dy < kaMatchOneGame::kClickSize) {
                problem(*tiles[j], "x",
                        "this tile's click box overlaps the one of the tile on line " + std::to_string(tiles[i]->line) +
                            ": tiles stand at least " + std::to_string(kaMatchOneGame::kClickSize) + " px apart");
            }
        }
    }
}

}  // namespace

void checkMatchOneBoard(const Element& board, const BoardProblem& problem) {
    const std::vector<const Element*> tiles = childrenNamed(childWithId(board, "tiles"), "ka:matchonegametile");
    const Element* items = childWithId(board, "items");
    std::set<std::string> goods;
    for (const Element* item : childrenNamed(items, "ka:matchonegameitem")) {
        if (isShown(*item)) {
            problem(*item, "flags",
                    "an item is written hidden (flags=\"traverse\"): the game draws again while it draws a shown one");
        }
        // The set counts goods with the same id once, and wildcards don't count. An item reported
        // as shown still does.
        if (item->get("wildcard") != "true") goods.insert(item->get("id"));
    }
    // A board without its "tiles" element has a count of 0 here, which fails the wanted-tiles rule
    // below.
    const int tileCount = static_cast<int>(tiles.size());
    // Equal numbers fail too: 12 tiles need at least 13 distinct goods.
    if (static_cast<int>(goods.size()) <= tileCount) {
        problem(items != nullptr ? *items : board, "",
                "a match-one board needs more distinct goods (" + std::to_string(goods.size()) + ") than tiles (" +
                    std::to_string(tileCount) + "): the board fills with goods that are not shown yet");
    }
    if (tileCount <= kWantedTiles) {
        problem(board, "",
                "a match-one board needs more tiles (" + std::to_string(tileCount) + ") than the " +
                    std::to_string(kWantedTiles) + " wanted tiles: each of them shows a different item of the board");
    }
    checkClickBoxes(tiles, problem);
    if (childWithId(board, "image_matchone_nomatch") == nullptr) {
        problem(board, "", "a match-one board needs its image \"image_matchone_nomatch\", shown for a miss");
    }
}

void checkMemoryBoard(const Element& board, const BoardProblem& problem) {
    const std::vector<const Element*> tiles = childrenNamed(&board, "ka:matchtwogametile");
    if (tiles.size() != kMemoryTiles) {
        problem(board, "",
                "a memory board holds exactly " + std::to_string(kMemoryTiles) + " tiles (it has " +
                    std::to_string(tiles.size()) + "): the page lays out six rows of six");
    }
    // Every value on exactly two tiles that form a pair.
    std::map<int, std::vector<const Element*>> byValue;
    // Values are grouped as numbers, so "7" and "07" fall together, and tiles with no number
    // gather under 0.
    for (const Element* tile : tiles) byValue[toInt(tile->get("value"))].push_back(tile);
    for (const auto& [value, same] : byValue) {
        // The size is tested first, so same[1] is read only when it exists. Four tiles of one
        // value fail even if they would form two pairs.
        const bool pair = same.size() == 2 && kaMatchTwoGameTile::formPair(
                                                  value, kaMatchTwoGameTile::groupNamed(widen(same[0]->get("group"))),
                                                  value, kaMatchTwoGameTile::groupNamed(widen(same[1]->get("group"))));
        if (!pair) {
            problem(*same[0], "value",
                    "the value " + std::to_string(value) + " is on " + std::to_string(same.size()) +
                        " tiles: every value is on two tiles that form a pair (equal values, not the same group)");
        }
    }
}

}  // namespace contentcheck
