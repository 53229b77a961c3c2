#pragma once
// Plain geometry records. Right and bottom edges (x + w, y + h) are exclusive.
#include <algorithm>

namespace lum {

struct Point {
    int x = 0;
    int y = 0;
};

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool isEmpty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool contains(const Rect& r) const {
        return r.x >= x && r.y >= y && r.x + r.w <= x + w && r.y + r.h <= y + h;
    }

    // This becomes this ∩ other; an empty other makes this (0, 0, 0, 0).
    void intersect(const Rect& other);
    Rect intersection(const Rect& other) const {
        Rect copy = *this;
        copy.intersect(other);
        return copy;
    }
    // This becomes the bounding box of both; an empty other changes nothing.
    void unite(const Rect& other);

    bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

inline void Rect::intersect(const Rect& other) {
    if (other.isEmpty()) {
        *this = Rect{};
        return;
    }
    int left = std::max(x, other.x);
    int top = std::max(y, other.y);
    int r = std::min(x + w, other.x + other.w);
    int b = std::min(y + h, other.y + other.h);
    *this = Rect{left, top, std::max(0, r - left), std::max(0, b - top)};
}

inline void Rect::unite(const Rect& other) {
    if (other.isEmpty()) return;
    if (isEmpty()) {
        *this = other;
        return;
    }
    int left = std::min(x, other.x);
    int top = std::min(y, other.y);
    int r = std::max(x + w, other.x + other.w);
    int b = std::max(y + h, other.y + other.h);
    *this = Rect{left, top, r - left, b - top};
}

}  // namespace lum
