/*
 * Gathers changed areas in dirty_, each cut to kScreen, and hands out the parts lying in a given
 * rect.
 */
#include "tree/xuiDocument.h"

namespace lum {

namespace {
const Rect kScreen{0, 0, Region::kScreenWidth, Region::kScreenHeight};
}

// The returned vector is dropped at once, deleting the children now. Left to the base class, they
// would outlive unlinked_, a member of this class.
xuiDocument::~xuiDocument() { removeAllChildren(); }

void xuiDocument::invalidateAll() { dirty_.addRect(kScreen); }

bool xuiDocument::isWhollyDirty() const {
    return dirty_.rects().size() == 1 && dirty_.rects().front().contains(kScreen);
}

void xuiDocument::invalidateRect(const Rect& rect) {
    dirty_.addRect(rect.intersection(kScreen));
    dirty_.clampToScreen();
}

void xuiDocument::invalidateRegion(const Region& region) {
    for (const Rect& r : region.rects()) dirty_.addRect(r.intersection(kScreen));
    dirty_.clampToScreen();
}

Region xuiDocument::getDirtyPart(const Rect& rect) const { return dirty_.intersectedWith(rect); }

void xuiDocument::keepUnlinked(std::unique_ptr<xuiNode> node) {
    if (node) unlinked_.push_back(std::move(node));
}

}  // namespace lum
