#pragma once
// The root of one loaded document. The topmost document of a tree keeps the
// dirty region of the 800 x 600 screen: controls add their changed areas,
// the rendering pass redraws them and empties it.
#include <memory>
#include <vector>

#include "base/Region.h"
#include "tree/xuiGroup.h"

namespace lum {

class xuiDocument : public xuiGroup {
public:
    xuiDocument() : xuiGroup(kNodeDocument) {}
    // The tree goes first: its nodes may point at the unlinked resources.
    ~xuiDocument() override;

    void invalidateAll();
    // Each area is cut to the screen before it joins the dirty region.
    void invalidateRect(const Rect& rect);
    void invalidateRegion(const Region& region);
    void clearDirty() { dirty_.clear(); }
    // True when the dirty region is the whole screen in one piece, as after invalidateAll.
    bool isWhollyDirty() const;
    // The dirty members, each cut to rect.
    Region getDirtyPart(const Rect& rect) const;
    const Region& getDirtyRegion() const { return dirty_; }
    // How many rendering passes have redrawn this document (its dirty areas);
    // a control tells from it whether a whole frame went by without drawing it.
    unsigned getRenderPasses() const { return renderPasses_; }
    void countRenderPass() { ++renderPasses_; }

    // Nodes a load built but did not link (a resource inside a container):
    // found by id only, and deleted with the document, after its children.
    void keepUnlinked(std::unique_ptr<xuiNode> node);
    int getUnlinkedCount() const { return static_cast<int>(unlinked_.size()); }
    // Null when index < 0 or >= count.
    xuiNode* getUnlinked(int index) const {
        return index < 0 || index >= getUnlinkedCount() ? nullptr : unlinked_[static_cast<size_t>(index)].get();
    }

private:
    Region dirty_;
    unsigned renderPasses_ = 0;
    std::vector<std::unique_ptr<xuiNode>> unlinked_;
};

}  // namespace lum
