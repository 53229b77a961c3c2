#pragma once
// A node with geometry: a rect in the coordinates of its nearest container
// ancestor, an update region of areas its owner must redraw, and the
// invalidation that feeds the document's dirty region.
#include "driver/InputEvent.h"
#include "base/Rect.h"
#include "base/Region.h"
#include "tree/xuiNode.h"

namespace lum {

class RenderContext;
class xuiDocument;

class xuiControl : public xuiNode {
public:
    xuiControl() : xuiControl(kNodeControl) {}
    explicit xuiControl(int type) : xuiNode(type) {}
    // Copies rect, absolute rect, document, clip and auto-invalidate; the
    // update region starts empty.
    xuiControl(const xuiControl& other);

    // A control (auto-invalidate on) redraws its whole rect on any change.
    void flagsChanged(int flags) override;

    // Without absolute, the rect. With absolute, the rect moved by the x and y
    // of every container ancestor (each through its own getRect), which is
    // also kept as the absolute rect.
    virtual Rect getRect(bool absolute);
    // Invalidates the old and the new area (auto-invalidate on) around
    // storing; with notify, tells the parent container and onRectChanged.
    virtual void setRect(int x, int y, int w, int h, bool notify);
    virtual void update(float seconds) { (void)seconds; }
    virtual void render(RenderContext& ctx) { (void)ctx; }
    // The event's coordinates are local to the parent container. True when
    // consumed, which ends the dispatch.
    virtual bool handleEvent(const InputEvent& event) {
        (void)event;
        return false;
    }
    virtual void onRectChanged(int x, int y, int w, int h) { (void)x, (void)y, (void)w, (void)h; }
    virtual void reservedHook(void* argument) { (void)argument; }

    // As setRect with the size kept and notify on.
    void setPosition(Point p) { setPositionXY(p.x, p.y); }
    void setPositionXY(int x, int y);

    // r is in the rect's coordinates; its part inside the rect goes, in screen
    // coordinates, to the dirty region of the control's document. Nothing
    // without auto-invalidate or outside any document.
    void invalidateRect(const Rect& r);
    Rect toAbsolute(const Rect& r);
    Region regionToLocal(const Region& region);
    Region regionToScreen(const Region& region);

    // The part of region (rect coordinates) inside the rect joins the update region.
    void addToUpdateRegion(const Region& region);
    Region copyUpdateRegion() const { return updateRegion_; }
    const Region& getUpdateRegion() const { return updateRegion_; }
    // Renders once per update rect, clipped to it when clip is on, then
    // empties the update region.
    void renderUpdateRegion(RenderContext& ctx);

    // The parent container's childRectChanged, then onRectChanged.
    void notifyRectChanged();
    // The topmost ancestor when it is a document (cached), else null.
    xuiDocument* findDocument();
    xuiDocument* getDocument() const { return document_; }

    Rect getAbsoluteRect() const { return absoluteRect_; }
    bool getClip() const { return clip_; }
    void setClip(bool on) { clip_ = on; }
    bool getAutoInvalidate() const { return autoInvalidate_; }
    void setAutoInvalidate(bool on) { autoInvalidate_ = on; }

protected:
    // Stores the rect without any invalidation or notification.
    void storeRect(int x, int y, int w, int h) { rect_ = Rect{x, y, w, h}; }

private:
    // Sum of the x, y of every container ancestor.
    Point containerOffset();

    Rect rect_;
    Rect absoluteRect_;
    Region updateRegion_;
    xuiDocument* document_ = nullptr;
    bool clip_ = true;
    bool autoInvalidate_ = true;
};

}  // namespace lum
