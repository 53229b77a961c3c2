#pragma once
// Labels found by id, for the options file and the heads-up display.
#include <string>

namespace lum {

class xuiLabel;
class xuiNode;

// The first label with that id under root (root included, hidden nodes too);
// null for a null root or when there is none.
xuiLabel* findLabelNode(const std::wstring& id, xuiNode* root);

}  // namespace lum
