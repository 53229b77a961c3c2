#pragma once
// One entry of a level catalogue. In the campaign it is a level: the
// hidden-object scenes the map offers, the map background, the clue it awards
// and the mini-game that closes it with that game's time limit. In the
// unlimited modes it is a location: one scene with its object sets and the
// differences of its spot-the-difference mode. Never drawn, updated or clicked.
#include <string>
#include <vector>

#include "controls/xuiControl.h"

namespace lum {

class kaLevel : public xuiControl {
public:
    static constexpr int kObjectsPerScene = 10;

    kaLevel();

    bool isKindOf(int kind) const override;

    // The scene names in document order; objects follows them.
    void setScenes(std::vector<std::wstring> scenes);
    const std::vector<std::wstring>& getScenes() const { return scenes_; }

    std::wstring location;
    std::wstring minigame;
    std::wstring minigamescene;
    int time = 0;
    int objects = kObjectsPerScene;
    int stdobjects = kObjectsPerScene;
    // Used by the place-the-objects and silhouette games; no attribute sets it.
    int placeObjects = kObjectsPerScene;
    int sets = 0;
    int clue = 0;
    int mapbg = 1;

private:
    std::vector<std::wstring> scenes_;
};

}  // namespace lum
