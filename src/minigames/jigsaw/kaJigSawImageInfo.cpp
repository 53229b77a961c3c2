#include "minigames/jigsaw/kaJigSawImageInfo.h"

#include "application/kaNodeKinds.h"

namespace lum {

kaJigSawImageInfo::kaJigSawImageInfo() : xuiResource(kKindJigSawImageInfo) {}

bool kaJigSawImageInfo::isKindOf(int kind) const {
    // Never a control: the loader would lay it out as a child of its container.
    return kind == kKindJigSawImageInfo || kind == kNodeResource;
}

void kaJigSawImageInfo::setHome(int x, int y) {
    x_ = x;
    y_ = y;
}

}  // namespace lum
