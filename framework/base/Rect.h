#pragma once
// Plain geometry records. Right and bottom edges (x + w, y + h) are exclusive.
// Edges are worked out in 64 bits, so a rectangle near the int limits never
// overflows; an edge beyond the int range is given as the nearest int.
#include <algorithm>
#include <climits>
#include <cstdint>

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
    int right() const { return toInt(right64()); }
    int bottom() const { return toInt(bottom64()); }
    int64_t right64() const { return int64_t{x} + w; }
    int64_t bottom64() const { return int64_t{y} + h; }
    bool contains(int px, int py) const { return px >= x && py >= y && px < right64() && py < bottom64(); }
    bool contains(const Rect& r) const {
        return r.x >= x && r.y >= y && r.right64() <= right64() && r.bottom64() <= bottom64();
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

    static int toInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }
};

inline void Rect::intersect(const Rect& other) {
    if (other.isEmpty()) {
        *this = Rect{};
        return;
    }
    int left = std::max(x, other.x);
    int top = std::max(y, other.y);
    int64_t r = std::min(right64(), other.right64());
    int64_t b = std::min(bottom64(), other.bottom64());
    *this = Rect{left, top, toInt(std::max<int64_t>(0, r - left)), toInt(std::max<int64_t>(0, b - top))};
}

inline void Rect::unite(const Rect& other) {
    if (other.isEmpty()) return;
    if (isEmpty()) {
        *this = other;
        return;
    }
    int left = std::min(x, other.x);
    int top = std::min(y, other.y);
    int64_t r = std::max(right64(), other.right64());
    int64_t b = std::max(bottom64(), other.bottom64());
    *this = Rect{left, top, toInt(r - left), toInt(b - top)};
}

}  // namespace lum
