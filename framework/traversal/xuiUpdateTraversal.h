#pragma once
// Steps every control once: update (seconds) on each control reached while
// updating is on (see xuiDocumentTraversal for the step rule). Containers
// are stepped before their children, children in index order.
#include "traversal/xuiDocumentTraversal.h"

namespace lum {

class xuiUpdateTraversal : public xuiDocumentTraversal {
public:
    explicit xuiUpdateTraversal(float seconds) : dt_(seconds) {}
    void traverse(xuiNode* root) override;
    void visitControl(xuiControl* control) override;

protected:
    // Updating only turns off further down.
    bool skipsSubtree() const override { return !updating_; }

private:
    float dt_;
};

}  // namespace lum
