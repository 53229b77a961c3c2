#pragma once
// The match-one level's board: its settings and the nodes the game finds in
// it when it starts ("tiles", "items", "background_overlay" and
// "image_matchone_nomatch"). The two faces are shared by every tile.
#include "application/kaNodeKinds.h"
#include "tree/xuiContainer.h"

namespace lum {

class xuiTexture;

class kaMatchOneGameBoard : public xuiContainer {
public:
    static constexpr float kDefaultWildcardChance = 0.027027f;  // 1 in 37

    kaMatchOneGameBoard() : xuiContainer(kKindMatchOneBoard) {}

    bool isKindOf(int kind) const override {
        return kind == kKindMatchOneBoard || kind == kNodeContainer || kind == kNodeControl;
    }

    float getWildcardChance() const { return wildcardChance_; }
    void setWildcardChance(float chance) { wildcardChance_ = chance; }
    bool isGrouped() const { return grouped_; }
    void setGrouped(bool grouped) { grouped_ = grouped; }
    xuiTexture* getNormalTexture() const { return normal_; }
    void setNormalTexture(xuiTexture* texture) { normal_ = texture; }
    xuiTexture* getUnlockedTexture() const { return unlocked_; }
    void setUnlockedTexture(xuiTexture* texture) { unlocked_ = texture; }

private:
    float wildcardChance_ = kDefaultWildcardChance;
    bool grouped_ = false;
    xuiTexture* normal_ = nullptr;
    xuiTexture* unlocked_ = nullptr;
};

}  // namespace lum
