#pragma once
// The two pictures of a place or spot-the-difference level: under the level's
// root a container "left" holds "leftside" and "rightside", whose object
// children pair by child index, and the pictures' foreground and background
// images. Only indices where both sides hold an object of the kind pair up.
#include <vector>

namespace lum {

class xuiContainer;
class xuiControl;
class xuiNode;

struct kaPicturePairs {
    xuiContainer* left = nullptr;
    xuiContainer* leftSide = nullptr;
    xuiContainer* rightSide = nullptr;

    // Null sides when the root has no "left".
    static kaPicturePairs find(xuiNode* root);
    // Every object of the kind on either side shown; the indices of the left
    // side's objects whose right partner exists and is of the kind.
    std::vector<int> showObjects(int kind) const;
    xuiControl* leftAt(int index) const;
    xuiControl* rightAt(int index) const;
    // foregroundleft, backgroundleft, foregroundright and backgroundright shown.
    void showPictures() const;
};

// The game's shuffle: entry i swapped with entry i + rand() % (n - i).
void shuffleIndices(std::vector<int>& indices);

}  // namespace lum
