#pragma once
// The base of every non-visual node (textures, fonts, sounds, music): a
// control that the traversals pass over. Built with only the traverse bit
// set, and kinds 17 to 23 are not controls (kind 2), so no walk updates,
// draws or offers it events; it is found by id. The loader never links a
// resource into a container.
#include "controls/xuiControl.h"

namespace lum {

class xuiResource : public xuiControl {
public:
    xuiResource() : xuiResource(kNodeResource) {}
    explicit xuiResource(int type);
};

}  // namespace lum
