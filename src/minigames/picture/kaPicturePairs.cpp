/*
 * Looks up the two sides of a picture level, makes their objects visible and reports which child
 * indices can serve as pairs. Everything works from the pointers find() collects; any of them may
 * be null, in which case lookups give null and that side shows nothing. The shuffle is independent
 * of them and reorders a list of such indices in place.
 */
#include "minigames/picture/kaPicturePairs.h"

#include <utility>

#include "base/Random.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"

namespace lum {
namespace {

xuiContainer* containerNamed(const wchar_t* id, xuiNode* root) {
    return root != nullptr ? dynamic_cast<xuiContainer*>(findNode(id, kNodeContainer, root)) : nullptr;
}

void showImage(const wchar_t* id, xuiNode* root) {
    if (root == nullptr) return;
    if (xuiNode* image = findNode(id, kNodeImage, root)) image->show();
}

}  // namespace

// Both sides are searched under "left", not under the root, so a missing "left" leaves all three
// pointers null.
kaPicturePairs kaPicturePairs::find(xuiNode* root) {
    kaPicturePairs pairs;
    pairs.left = containerNamed(L"left", root);
    pairs.leftSide = containerNamed(L"leftside", pairs.left);
    pairs.rightSide = containerNamed(L"rightside", pairs.left);
    return pairs;
}

// With objects of the kind at left 0, 1, 3 and right 0, 3, 4, all six are shown and the result is
// {0, 3}.
std::vector<int> kaPicturePairs::showObjects(int kind) const {
    std::vector<int> indices;
    if (rightSide != nullptr) {
        for (int i = 0; i < rightSide->getChildCount(); ++i) {
            if (rightSide->getChild(i)->isKindOf(kind)) rightSide->getChild(i)->show();
        }
    }
    if (leftSide == nullptr) return indices;
    for (int i = 0; i < leftSide->getChildCount(); ++i) {
        xuiControl* object = leftSide->getChild(i);
        if (!object->isKindOf(kind)) continue;
        object->show();
        xuiControl* partner = rightAt(i);
        if (partner != nullptr && partner->isKindOf(kind)) indices.push_back(i);
    }
    return indices;
}

xuiControl* kaPicturePairs::leftAt(int index) const {
    return leftSide != nullptr ? leftSide->getChild(index) : nullptr;
}

xuiControl* kaPicturePairs::rightAt(int index) const {
    return rightSide != nullptr ? rightSide->getChild(index) : nullptr;
}

void kaPicturePairs::showPictures() const {
    showImage(L"foregroundleft", leftSide);
    showImage(L"backgroundleft", leftSide);
    showImage(L"foregroundright", rightSide);
    showImage(L"backgroundright", rightSide);
}

void shuffleIndices(std::vector<int>& indices) {
    const int n = static_cast<int>(indices.size());
    // At least two entries remain at each step, so the modulus is never zero; lists of zero or one
    // entry skip the loop.
    for (int i = 0; i + 1 < n; ++i) std::swap(indices[i], indices[i + gameRandom() % (n - i)]);
}

}  // namespace lum
