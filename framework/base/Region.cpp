/*
 * Keeps an area as a list of rectangles that don't overlap. addRect first lets covers absorb or
 * merge the new rectangle, and otherwise cuts its area out of the stored ones with subtractRect
 * and appends it. subtractRect puts its remaining pieces back through addRect, so the two call
 * each other; the recursion ends because those pieces no longer overlap anything stored.
 */
#include "base/Region.h"

namespace lum {

namespace {

// Ranges that only touch count: 10 to 19 and 20 to 24 do. False when the first range reaches more
// than one pixel past both ends of the other; addRect then removes the enclosed part by
// subtraction.
bool touchesOrOverlaps(int start, int length, int otherStart, int otherLength) {
    int last = start + length - 1;
    return (start >= otherStart - 1 && start <= otherStart + otherLength) ||
           (last >= otherStart - 1 && last <= otherStart + otherLength);
}

// Inclusive pixel ranges of m along one axis, cut at the edges of the rect.
std::vector<std::pair<int, int>> cutRanges(int mStart, int mLength, int rStart, int rLength) {
    // Range 0 to 9 cut by 3 to 5 gives 0 to 2, 3 to 5 and 6 to 9; a range with no edge inside it
    // comes back whole.
    std::vector<std::pair<int, int>> ranges;
    int start = mStart;
    if (mStart < rStart && rStart < mStart + mLength) {
        ranges.push_back({start, rStart - 1});
        start = rStart;
    }
    if (rStart + rLength - 1 >= mStart && rStart + rLength < mStart + mLength) {
        ranges.push_back({start, rStart + rLength - 1});
        start = rStart + rLength;
    }
    ranges.push_back({start, mStart + mLength - 1});
    return ranges;
}

}  // namespace

void Region::addRect(const Rect& rect) {
    if (covers(rect)) return;
    *this = subtractRect(rect);
    rects_.push_back(rect);
}

void Region::addRegion(const Region& other) {
    for (const Rect& r : other.rects_) addRect(r);
}

// True means nothing is left to add, and the region may have been changed by a merge on the way. A
// rectangle covered only by several stored ones together gives false.
bool Region::covers(const Rect& rect) {
    if (rect.isEmpty()) return true;
    for (size_t i = 0; i < rects_.size(); ++i) {
        // A copy, because the erase below shifts the elements.
        const Rect m = rects_[i];
        if (!m.isEmpty() && m.contains(rect)) return true;
        // Equal x and width make the union a rectangle again: (0, 0, 10, 5) and (0, 5, 10, 5)
        // become (0, 0, 10, 10). It goes back through addRect since it may now meet another
        // neighbour, and the return is needed because the list has changed.
        if (m.x == rect.x && m.w == rect.w && touchesOrOverlaps(rect.y, rect.h, m.y, m.h)) {
            rects_.erase(rects_.begin() + static_cast<long>(i));
            int top = std::min(m.y, rect.y);
            int bottom = std::max(m.y + m.h, rect.y + rect.h);
            addRect(Rect{m.x, top, m.w, bottom - top});
            return true;
        }
        if (m.y == rect.y && m.h == rect.h && touchesOrOverlaps(rect.x, rect.w, m.x, m.w)) {
            rects_.erase(rects_.begin() + static_cast<long>(i));
            int left = std::min(m.x, rect.x);
            int right = std::max(m.x + m.w, rect.x + rect.w);
            addRect(Rect{left, m.y, right - left, m.h});
            return true;
        }
    }
    return false;
}

Region Region::subtractRect(const Rect& rect) const {
    Region copy = *this;
    // Pieces wait here until the loop ends, as addRect would rearrange the list being walked.
    std::vector<Rect> kept;
    for (size_t i = 0; i < copy.rects_.size();) {
        const Rect m = copy.rects_[i];
        if (m.intersection(rect).isEmpty()) {
            ++i;
            continue;
        }
        copy.rects_.erase(copy.rects_.begin() + static_cast<long>(i));
        for (auto [left, right] : cutRanges(m.x, m.w, rect.x, rect.w)) {
            for (auto [top, bottom] : cutRanges(m.y, m.h, rect.y, rect.h)) {
                Rect cell{left, top, right - left + 1, bottom - top + 1};
                // The cuts follow the edges of rect, so a cell lies wholly inside or wholly
                // outside. Taking (3, 3, 3, 3) from (0, 0, 10, 10) makes nine cells and keeps
                // eight.
                if (!rect.contains(cell)) kept.push_back(cell);
            }
        }
    }
    for (const Rect& piece : kept) copy.addRect(piece);
    return copy;
}

void Region::intersect(const Region& other) {
    // Built apart, since both lists are read until the loops end.
    Region result;
    for (const Rect& mine : rects_) {
        for (const Rect& theirs : other.rects_) {
            Rect cut = mine.intersection(theirs);
            if (!cut.isEmpty()) result.addRect(cut);
        }
    }
    *this = result;
}

void Region::intersectRect(const Rect& rect) {
    std::vector<Rect> result;
    // Parts of rectangles that don't overlap can't overlap either, so addRect isn't needed;
    // neighbours stay unmerged.
    for (Rect m : rects_) {
        m.intersect(rect);
        if (!m.isEmpty()) result.push_back(m);
    }
    rects_ = result;
}

Region Region::intersectedWith(const Rect& rect) const {
    Region copy = *this;
    copy.intersectRect(rect);
    return copy;
}

void Region::offset(int dx, int dy) {
    for (Rect& m : rects_) {
        m.x += dx;
        m.y += dy;
    }
}

void Region::clampToScreen() {
    for (size_t i = 0; i < rects_.size();) {
        Rect& m = rects_[i];
        if (m.x < 0) {
            // The width shrinks before x is reset: x -5 and w 20 become x 0 and w 15.
            m.w += m.x;
            m.x = 0;
        }
        if (m.y < 0) {
            m.h += m.y;
            m.y = 0;
        }
        if (m.x + m.w > kScreenWidth) m.w = kScreenWidth - m.x;
        if (m.y + m.h > kScreenHeight) m.h = kScreenHeight - m.y;
        // A rectangle wholly off the screen ends up with no positive width or height here. After
        // the erase, i already names the next one.
        if (m.w <= 0 || m.h <= 0) {
            rects_.erase(rects_.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
}

}  // namespace lum
