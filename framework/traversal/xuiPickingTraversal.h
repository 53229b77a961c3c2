#pragma once
// Finds the topmost drawn control under a point.
//
// Only nodes with the traverse and render bits take part. Children are
// tried last (topmost) first, a container's with the point made local to it;
// a container or group is never the answer itself. A use stands for its
// target, tried with the same point and depth (a use being followed already
// is passed over, see xuiUse.h). The root is visited at depth -1, its
// children at 0; with a max depth other than -1 nothing at that depth or
// deeper is picked.
namespace lum {

class xuiContainer;
class xuiControl;
class xuiGroup;
class xuiNode;

class xuiPickingTraversal {
public:
    virtual ~xuiPickingTraversal() = default;

    // Null for a null root or when nothing drawn lies under (x, y).
    xuiNode* pick(xuiNode* root, int x, int y, int maxDepth = -1);

    virtual xuiNode* visitContainer(xuiContainer* container, int x, int y, int depth);
    // The control when (x, y) lies inside its rect (parent coordinates).
    virtual xuiNode* visitControl(xuiControl* control, int x, int y);
    virtual xuiNode* visitGroup(xuiGroup* group, int x, int y, int depth);
    virtual xuiNode* visit(xuiNode* node, int x, int y, int depth);

protected:
    int maxDepth_ = -1;
};

}  // namespace lum
