#include "traversal/xuiRenderingTraversal.h"

#include <cassert>

#include "tree/ChildWalk.h"
#include "render/RenderContext.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"

namespace lum {

void xuiRenderingTraversal::traverse(xuiNode* root) {
    assert(root != nullptr && "traverseChecked takes a null root");
    document_ = nullptr;
    drawn_.clear();
    // A control that doesn't clip itself draws under the context's clip, so
    // that clip must reach the driver even where no container applies it.
    ctx_.applyClip();
    [[maybe_unused]] const int origins = ctx_.getOriginDepth(), clips = ctx_.getClipDepth();
    visit(root);
    // Every control that saves an origin or a clip restores it.
    assert(ctx_.getOriginDepth() == origins && ctx_.getClipDepth() == clips);
    if (document_ == nullptr) return;
    drawn_ = document_->getDirtyRegion();
    document_->clearDirty();
    document_->countRenderPass();
}

void xuiRenderingTraversal::visit(xuiNode* node) {
    if (node->hasFlags(kNodeTraverse | kNodeRender)) dispatch(node);
}

Region xuiRenderingTraversal::dirtyPartOf(xuiControl* control) {
    if (document_ == nullptr) return Region();
    return control->regionToLocal(document_->getDirtyPart(control->getRect(true)));
}

void xuiRenderingTraversal::visitControl(xuiControl* control) {
    Region dirty = dirtyPartOf(control);
    if (!dirty.isEmpty()) control->addToUpdateRegion(dirty);
    control->renderUpdateRegion(ctx_);
}

void xuiRenderingTraversal::visitContainer(xuiContainer* container) {
    // 1. The container's own drawing.
    visitControl(container);
    // 2. Into the container: the origin moves, the clip stays put on the screen.
    const Rect r = container->getRect(false);
    const Point origin = ctx_.getOrigin();
    ctx_.saveOrigin();
    ctx_.setOrigin(origin.x + r.x, origin.y + r.y);
    Rect clip = ctx_.getClip();
    ctx_.setClipRect(Rect{clip.x - r.x, clip.y - r.y, clip.w, clip.h});
    ctx_.applyClip();
    // 3. Children, index 0 first, so later ones lie on top.
    walkChildren(*container, WalkOrder::firstToLast, [this](xuiControl* child) {
        visit(child);
        return true;
    });
    // 4. Back out.
    ctx_.restoreOrigin();
    clip = ctx_.getClip();
    ctx_.setClipRect(Rect{clip.x + r.x, clip.y + r.y, clip.w, clip.h});
    // 5. The overlay, once per dirty rectangle of the container's area.
    const Region dirty = dirtyPartOf(container);
    for (const Rect& part : dirty.rects()) {
        if (container->getClip()) {
            ctx_.saveClip();
            ctx_.pushClip(part);
        }
        container->renderOverlay(ctx_);
        if (container->getClip()) ctx_.popClip();
    }
}

}  // namespace lum
