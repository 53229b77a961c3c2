#pragma once
// Buttons that appear under a resting pointer show their hover state at
// once, without waiting for mouse motion: each button directly inside the
// node gets state 1 when the pointer lies in its absolute rect (edges
// included), else state 0. Only a container has children to look at; any
// other node, and null, changes nothing. Disabled buttons keep state 4
// unless includeDisabled.
namespace lum {

class xuiNode;

void setChildButtonHover(xuiNode* parent, bool includeDisabled);

}  // namespace lum
