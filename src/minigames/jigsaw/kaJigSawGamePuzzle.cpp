/*
 * Gives the board its own kind while still answering as a container and a control.
 */
#include "minigames/jigsaw/kaJigSawGamePuzzle.h"

#include "application/kaNodeKinds.h"

namespace lum {

kaJigSawGamePuzzle::kaJigSawGamePuzzle() : xuiContainer(kKindJigSawPuzzle) {}

bool kaJigSawGamePuzzle::isKindOf(int kind) const {
    return kind == kKindJigSawPuzzle || kind == kNodeContainer || kind == kNodeControl;
}

}  // namespace lum
