/*
 * Clears bits 2, 4 and 8 while constructing, so flagsChanged runs before any derived class's part
 * exists.
 */
#include "tree/xuiResource.h"

namespace lum {

xuiResource::xuiResource(int type) : xuiControl(type) { setFlagBits(kNodeShownBits, false); }

}  // namespace lum
