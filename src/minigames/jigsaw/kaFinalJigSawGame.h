#pragma once
// The campaign's final jigsaw: the jigsaw with the puzzle's own picture
// ("puzzleback"), fixed cut offsets, homes at the infos' own positions, no
// emboss, and a longer ending with the puzzle's "marker" shown.
#include "minigames/jigsaw/kaJigSawGame.h"

namespace lum {

class kaFinalJigSawGame : public kaJigSawGame {
public:
    kaFinalJigSawGame();

    bool isKindOf(int kind) const override;

    // The image infos come from the document; without one (or without its
    // "imageinfos") the game starts with none and says so on stderr.
    void start(xuiDocument* document);
    void onCompleted() override;
    void onFinished() override;
};

}  // namespace lum
