#pragma once
// A list of disjoint rectangles: the areas of the screen that must be redrawn.
// A new area is kept in one piece and older members are cut around it;
// neighbours that share a full edge merge again.
#include <vector>

#include "base/Rect.h"

namespace lum {

class Region {
public:
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;

    void addRect(const Rect& rect);
    void addRegion(const Region& other);
    // True when rect is empty or inside one member; a rect that touches a
    // member along a full edge is merged into it here, and also counts.
    bool covers(const Rect& rect);
    Region subtractRect(const Rect& rect) const;
    void intersect(const Region& other);
    void intersectRect(const Rect& rect);
    Region intersectedWith(const Rect& rect) const;
    void offset(int dx, int dy);
    void clampToScreen();

    const std::vector<Rect>& rects() const { return rects_; }
    bool isEmpty() const { return rects_.empty(); }
    void clear() { rects_.clear(); }

private:
    std::vector<Rect> rects_;
};

}  // namespace lum
