/*
 * Writes the slot positions for pages of one to nine icons as nested containers. For each page
 * size writeMapLayouts asks placeOf for every icon's top left corner and passes it to writeSlot,
 * which writes the pictures and labels there. All containers sit at 0,0, so the positions in the
 * slots are screen coordinates.
 */
#include "MapLayouts.h"

#include <algorithm>

namespace envsgen {

namespace {

constexpr int kLayouts = 9;
// The icon pictures' width: the vignette with clear margins, wide enough for the longest caption.
constexpr int kIconW = 176;
constexpr int kIconH = 96;
constexpr int kScreenW = 800;
constexpr int kAreaTop = 40;
constexpr int kAreaBottom = 470;
constexpr int kColumnPitch = 200;
constexpr int kRowPitch = 140;
constexpr int kLabelGap = 2;
constexpr int kLabelH = 22;
constexpr int kCountW = 40;

struct Place {
    int x;
    int y;
};

// Icon k of n: up to three to a row, the rows centred on the map.
Place placeOf(int k, int n) {
    // Rows are n / 3 rounded up, and the icons are then spread evenly over them: 4 icons make 2 +
    // 2, not 3 + 1, and 7 make 3 + 3 + 1. n must be at least 1, or the next line divides by zero.
    const int rows = (n + 2) / 3;
    const int perRow = (n + rows - 1) / rows;
    const int row = k / perRow;
    const int inRow = std::min(perRow, n - row * perRow);
    const int column = k - row * perRow;
    // The last row has no gap below it, so 20 of its 140 pixels are taken off (96 + 2 + 22 are
    // used). Two rows are 260 high and start at 40 + (430 - 260) / 2 = 125.
    const int blockH = rows * kRowPitch - (kRowPitch - kIconH - kLabelGap - kLabelH);
    const int top = kAreaTop + (kAreaBottom - kAreaTop - blockH) / 2;
    // Uses the icons really in this row, so a short last row is centred too: three start at x 112,
    // a single one at 312.
    const int left = (kScreenW - (inRow - 1) * kColumnPitch - kIconW) / 2;
    return {left + column * kColumnPitch, top + row * kRowPitch};
}

void writeSlot(std::ostream& out, const std::string& indent, Place p) {
    const std::string at = "x=\"" + std::to_string(p.x) + "\" y=\"" + std::to_string(p.y) + "\"";
    const std::string labelAt = "x=\"" + std::to_string(p.x) + "\" y=\"" + std::to_string(p.y + kIconH + kLabelGap) +
                                "\"";
    const std::string h = " h=\"" + std::to_string(kLabelH) + "\"";
    out << indent << "<container x=\"0\" y=\"0\">\n";
    // The four pictures share one position, as do the labels under them.
    for (int i = 0; i < 4; ++i) out << indent << "  <image " << at << "/>\n";
    out << indent << "  <label " << labelAt << " w=\"" << kCountW << "\"" << h
        << " font=\"fnt_map\" halign=\"left\" valign=\"middle\" caption=\"\"/>\n";
    for (const char* font : {"fnt_map", "fnt_maphl"}) {
        out << indent << "  <label " << labelAt << " w=\"" << kIconW << "\"" << h << " font=\"" << font
            << "\" halign=\"left\" valign=\"middle\" caption=\"\"/>\n";
    }
    out << indent << "</container>\n";
}

}  // namespace

void writeMapLayouts(std::ostream& out, const std::string& indent) {
    out << indent << "<!-- Written by envsgen: the slots of one to nine icons on a page. -->\n";
    out << indent << "<container id=\"map_icons\" x=\"0\" y=\"0\">\n";
    for (int n = 1; n <= kLayouts; ++n) {
        out << indent << "  <container id=\"map_" << n << "icons\" flags=\"traverse\" x=\"0\" y=\"0\">\n";
        for (int k = 0; k < n; ++k) writeSlot(out, indent + "    ", placeOf(k, n));
        out << indent << "  </container>\n";
    }
    out << indent << "</container>\n";
}

}  // namespace envsgen
