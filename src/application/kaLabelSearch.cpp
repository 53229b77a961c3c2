/*
 * Finds labels by id; the static_cast relies on findNode honouring the label kind.
 */
#include "application/kaLabelSearch.h"

#include "controls/xuiLabel.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum {

xuiLabel* findLabelNode(const std::wstring& id, xuiNode* root) {
    return static_cast<xuiLabel*>(findNode(id, kNodeLabel, root));
}

}  // namespace lum
