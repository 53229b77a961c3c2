#pragma once
// A control with ordered, owned child controls: index 0 is drawn first and
// offered events last. Its size can follow its children (the auto flags).
//
// Attaching sets the child's parent and calls its parentChanged (container);
// detaching first invalidates the child's rect (its auto-invalidate on), then
// clears the parent and calls parentChanged (null). Removing hands the child
// back to the caller; dropping the returned pointer deletes it. An index out
// of range changes nothing, and an operation that refuses a node it was given
// hands that node back, so nothing is lost.
#include <memory>
#include <vector>

#include "controls/xuiControl.h"
#include "tree/ChildList.h"

namespace lum {

class xuiContainer : public xuiControl {
public:
    xuiContainer() : xuiContainer(kNodeContainer) {}
    explicit xuiContainer(int type) : xuiControl(type) {}
    xuiContainer(const xuiContainer&) = delete;

    // Runs the auto layout first when it is pending.
    Rect getRect(bool absolute) override;
    // Invalidates only the new area and only when the position changed.
    void setRect(int x, int y, int w, int h, bool notify) override;

    // Marks the layout dirty when any auto flag is set.
    virtual void childRectChanged(xuiControl* child, int x, int y, int w, int h);
    virtual void renderOverlay(RenderContext& ctx) { (void)ctx; }
    virtual void childInserted(xuiControl* child, int index) { (void)child, (void)index; }
    virtual void childAdded(xuiControl* child) { (void)child; }
    virtual void childRemoved(xuiControl* child) { (void)child; }
    virtual void childrenCleared() {}

    int getChildCount() const { return children_.count(); }
    // Null when index < 0 or >= count.
    xuiControl* getChild(int index) const;
    int indexOf(const xuiNode* child) const { return children_.indexOf(child); }
    // Changes whenever children are added, removed or reordered.
    unsigned getChildGeneration() const { return children_.generation(); }
    // Held by a walk over the children while it runs (ChildWalk.h).
    ChildList<xuiControl>::WalkMark markWalk() const { return ChildList<xuiControl>::WalkMark(children_); }

    // Appends; childAdded. Returns the child for the caller's convenience.
    template <class T>
    T* addChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        appendChild(std::move(child));
        return raw;
    }
    // index < count inserts before that child, index >= count appends;
    // childInserted. index < 0 is refused: the child comes back.
    [[nodiscard]] std::unique_ptr<xuiControl> insertChild(std::unique_ptr<xuiControl> child, int index);
    // The replacement takes the old child's place; childRemoved (old), then
    // childAdded (new). Returns the node left out: the old child, or the
    // replacement itself when old isn't a child.
    [[nodiscard]] std::unique_ptr<xuiControl> replaceChild(xuiControl* oldChild, std::unique_ptr<xuiControl> newChild);
    // Null when not a child; childRemoved.
    std::unique_ptr<xuiControl> removeChild(xuiControl* child);
    // Null when out of range; calls no hook.
    std::unique_ptr<xuiControl> removeChildAt(int index);
    // Every child detached, in order; childrenCleared.
    std::vector<std::unique_ptr<xuiControl>> removeAllChildren();
    // Moves a child to index 0 / to the end; out of range does nothing.
    void sendToBack(int index);
    void bringToFront(int index);
    void swapChildren(int i, int j);

    bool isLayoutDirty() const { return layoutDirty_; }
    void setLayoutDirty(bool dirty) { layoutDirty_ = dirty; }
    bool getAutoX() const { return autoX_; }
    bool getAutoY() const { return autoY_; }
    bool getAutoW() const { return autoW_; }
    bool getAutoH() const { return autoH_; }
    // The loader sets each flag whose attribute is missing and clears the others.
    void setAutoGeometry(bool x, bool y, bool w, bool h);

private:
    void appendChild(std::unique_ptr<xuiControl> child);
    void attach(xuiControl* child);
    void detach(xuiControl* child);
    bool anyAuto() const { return autoX_ || autoY_ || autoW_ || autoH_; }
    void layOut();

    ChildList<xuiControl> children_;
    bool layoutDirty_ = true;
    bool autoX_ = true;
    bool autoY_ = true;
    bool autoW_ = true;
    bool autoH_ = true;
};

}  // namespace lum
