#pragma once
// The memory pairs page: it shows the level's backdrop ("matchtwogame_" +
// the level's scene). The page's board (kaMatchTwoGameBoard) runs the game.
#include <string>

#include "application/kaNodeKinds.h"
#include "tree/xuiContainer.h"

namespace lum {

class xuiImage;
class xuiLabel;

class kaMatchTwoGame : public xuiContainer {
public:
    kaMatchTwoGame() : xuiContainer(kKindMatchTwoGame) {}

    bool isKindOf(int kind) const override {
        return kind == kKindMatchTwoGame || kind == kNodeContainer || kind == kNodeControl;
    }

    // The previous backdrop is hidden and the level's shown.
    void showOverlay(const std::wstring& levelName);
    xuiImage* getOverlay() const { return overlay_; }
    void setCongratulationsLabel(xuiLabel* label) { congratulations_ = label; }
    xuiLabel* getCongratulationsLabel() const { return congratulations_; }

private:
    xuiImage* overlay_ = nullptr;
    xuiLabel* congratulations_ = nullptr;
};

}  // namespace lum
