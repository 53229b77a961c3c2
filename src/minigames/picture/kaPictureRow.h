#pragma once
// The row of cells across a panel at the bottom of the screen in which the
// place game's tray copies and the silhouette game's black copies wait: the
// copies still waiting enter while the panel's frame has room (each scaled
// down to fit its cell), then the row is centred on the panel.
#include <algorithm>

#include "controls/xuiImage.h"
#include "minigames/picture/kaImageFrame.h"

namespace lum {

constexpr int kRowMargin = 50;

// waiting(copy): the copy may enter; scale(copy, s): its scale becomes s;
// enter(copy): it has entered; moveTo(copy, x, y): its place on the screen.
template <class Copy, class Row, class Waiting, class Scale, class Enter, class MoveTo>
void layOutRow(const std::vector<Copy*>& copies, Row& row, xuiImage& panel, int cellWidth, int cellHeight, int top,
               Waiting waiting, Scale scale, Enter enter, MoveTo moveTo) {
    int used = cellWidth * static_cast<int>(row.size());
    const int available = imageFrameWidth(panel) - 2 * kRowMargin;
    for (Copy* copy : copies) {
        if (used >= available) break;
        if (!waiting(copy) || copy->getImageWidth() + used >= available) continue;
        const int fw = imageFrameWidth(*copy);
        const int fh = imageFrameHeight(*copy);
        if (fw > 0 && fh > 0 && (cellWidth < fw || cellHeight < fh)) {
            scale(copy, std::min(static_cast<float>(cellWidth) / fw, static_cast<float>(cellHeight) / fh));
        }
        enter(copy);
        copy->show();
        used += cellWidth;
        row.push_back(copy);
    }
    const Rect r = panel.getRect(true);
    float x0 = (available - used) * 0.5f + (r.x + kRowMargin);
    for (Copy* copy : row) {
        const int y = static_cast<int>((r.h - copy->getImageHeight()) * 0.5f + top);
        const int x = static_cast<int>(x0 + (cellWidth - copy->getImageWidth()) * 0.5f);
        moveTo(copy, x, y);
        x0 += cellWidth;
    }
}

}  // namespace lum
