/*
 * Keeps a control's rectangle relative to its nearest container and reports changes as dirty areas
 * of its document. Both the screen position and the document are found by walking up the parents.
 * Redrawing uses a separate update region: addToUpdateRegion() fills it, and renderUpdateRegion()
 * draws and empties it.
 */
#include "controls/xuiControl.h"

#include "render/RenderContext.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"

namespace lum {

// The copied document pointer is only a cache; findDocument() replaces it according to the copy's
// own parents.
xuiControl::xuiControl(const xuiControl& other)
    : xuiNode(other),
      rect_(other.rect_),
      absoluteRect_(other.absoluteRect_),
      document_(other.document_),
      clip_(other.clip_),
      autoInvalidate_(other.autoInvalidate_) {}

void xuiControl::flagsChanged(int flags) {
    (void)flags;
    invalidateRect(rect_);
}

Rect xuiControl::getRect(bool absolute) {
    if (!absolute) return rect_;
    absoluteRect_ = toAbsolute(rect_);
    return absoluteRect_;
}

void xuiControl::setRect(int x, int y, int w, int h, bool notify) {
    // Must run before rect_ is overwritten, because invalidateRect() clips to the current rect_
    // and would lose the old area. The second call comes after the notification, so it covers the
    // rectangle as the hooks left it.
    invalidateRect(rect_);
    rect_ = Rect{x, y, w, h};
    if (notify) notifyRectChanged();
    invalidateRect(rect_);
}

void xuiControl::setPositionXY(int x, int y) { setRect(x, y, rect_.w, rect_.h, true); }

void xuiControl::invalidateRect(const Rect& r) {
    if (!autoInvalidate_) return;
    Rect part = r.intersection(rect_);
    if (part.isEmpty()) return;
    // A wholly dirty document (a new one while it loads) gains nothing, and
    // finding where the area lies would lay out every container above it.
    xuiDocument* document = findDocument();
    if (document && !document->isWhollyDirty()) document->invalidateRect(toAbsolute(part));
}

Point xuiControl::containerOffset() {
    Point offset;
    for (xuiNode* n = getParent(); n != nullptr; n = n->getParent()) {
        // Other kinds of parent don't shift their children. Containers at 10, 20 and 5, 5 add up
        // to 15, 25.
        if (!n->isKindOf(kNodeContainer)) continue;
        Rect r = static_cast<xuiControl*>(n)->getRect(false);
        offset.x += r.x;
        offset.y += r.y;
    }
    return offset;
}

Rect xuiControl::toAbsolute(const Rect& r) {
    Point offset = containerOffset();
    return Rect{r.x + offset.x, r.y + offset.y, r.w, r.h};
}

Region xuiControl::regionToLocal(const Region& region) {
    Point offset = containerOffset();
    Region moved = region;
    moved.offset(-offset.x, -offset.y);
    return moved;
}

Region xuiControl::regionToScreen(const Region& region) {
    Point offset = containerOffset();
    Region moved = region;
    moved.offset(offset.x, offset.y);
    return moved;
}

void xuiControl::addToUpdateRegion(const Region& region) {
    for (const Rect& r : region.rects()) {
        Rect part = r.intersection(rect_);
        if (!part.isEmpty()) updateRegion_.addRect(part);
    }
}

void xuiControl::renderUpdateRegion(RenderContext& ctx) {
    // Looping over a copy keeps the iteration valid if render() adds to the update region; the
    // final clear() empties such additions too.
    const Region pending = updateRegion_;
    for (const Rect& r : pending.rects()) {
        if (clip_) {
            ctx.saveClip();
            ctx.pushClip(r);
        }
        render(ctx);
        if (clip_) ctx.popClip();
    }
    updateRegion_.clear();
}

void xuiControl::notifyRectChanged() {
    xuiNode* parent = getParent();
    if (parent != nullptr && parent->isKindOf(kNodeContainer)) {
        // The container is told first, and rect_ is read again afterwards, so onRectChanged() gets
        // the rectangle the container settled on.
        static_cast<xuiContainer*>(parent)->childRectChanged(this, rect_.x, rect_.y, rect_.w, rect_.h);
    }
    onRectChanged(rect_.x, rect_.y, rect_.w, rect_.h);
}

xuiDocument* xuiControl::findDocument() {
    xuiNode* top = this;
    while (top->getParent() != nullptr) top = top->getParent();
    // Written on each search, so a detached control gets null; getDocument() returns just the last
    // result.
    document_ = top->isKindOf(kNodeDocument) ? static_cast<xuiDocument*>(top) : nullptr;
    return document_;
}

}  // namespace lum
