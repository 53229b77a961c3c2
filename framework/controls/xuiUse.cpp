#include "controls/xuiUse.h"

#include "tree/ChildWalk.h"
#include "tree/xuiContainer.h"
#include "traversal/xuiEventTraversal.h"
#include "traversal/xuiRenderingTraversal.h"
#include "traversal/xuiUpdateTraversal.h"

namespace lum {

namespace {

// Asks a control and everything under it to redraw the area, given in the
// control's own rect coordinates: each container's children get it moved
// into that container's coordinates.
void markForRedraw(xuiControl* control, const Rect& area) {
    Region region;
    region.addRect(area);
    control->addToUpdateRegion(region);
    if (!control->isKindOf(kNodeContainer)) return;
    auto* container = static_cast<xuiContainer*>(control);
    const Rect r = container->getRect(false);
    const Rect inside{area.x - r.x, area.y - r.y, area.w, area.h};
    walkChildren(*container, WalkOrder::firstToLast, [&inside](xuiControl* child) {
        markForRedraw(child, inside);
        return true;
    });
}

}  // namespace

bool xuiUse::setTarget(xuiControl* target) {
    if (target != nullptr && isInside(target)) return false;
    target_ = target;
    return true;
}

Rect xuiUse::getRect(bool absolute) {
    Follow follow(*this);
    if (!follow || target_ == nullptr) return Rect{};
    // The target's rect, taken as the use's own in the use's container: the
    // target draws and takes events there, relative to the use's origin.
    const Rect local = target_->getRect(false);
    storeRect(local.x, local.y, local.w, local.h);
    return xuiControl::getRect(absolute);
}

void xuiUse::update(float seconds) {
    Follow follow(*this);
    if (!follow || target_ == nullptr) return;
    if (target_->isKindOf(kNodeContainer))
        xuiUpdateTraversal(seconds).traverse(target_);
    else
        target_->update(seconds);
}

void xuiUse::render(RenderContext& ctx) {
    Follow follow(*this);
    if (!follow || target_ == nullptr) return;
    const Rect area = target_->getRect(false);
    markForRedraw(target_, area);
    if (target_->isKindOf(kNodeContainer))
        xuiRenderingTraversal(ctx).traverse(target_);
    else
        target_->renderUpdateRegion(ctx);
}

bool xuiUse::handleEvent(const InputEvent& event) {
    Follow follow(*this);
    if (!follow || target_ == nullptr) return false;
    if (!target_->isKindOf(kNodeContainer)) return target_->handleEvent(event);
    // Whatever happens inside, the dispatch goes on below the use.
    xuiEventTraversal(event).traverse(target_);
    return false;
}

xuiUse::Follow::Follow(xuiUse& use) : use_(use), entered_(!use.following_) {
    if (entered_) use_.following_ = true;
}

xuiUse::Follow::~Follow() {
    if (entered_) use_.following_ = false;
}

}  // namespace lum
