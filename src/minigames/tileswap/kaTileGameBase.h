#pragma once
// What both tile games share: the host, the two sounds, the clock and the
// scorekeeper their element names, the scene's picture and thumbnail, the
// shade over the grid, the hover flag, and the closing delay after which the
// win is reported to the host.
#include <array>

#include "minigames/tileswap/kaTileEffects.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaClock;
class kaGridGameHost;
class kaScore;
class xuiFrame;
class xuiImage;
class xuiSFX;

class kaTileGameBase : public xuiContainer {
public:
    enum Sound : int { kFoundSound = 0, kClickedSound = 1 };
    static constexpr float kEndDelay = 2.0f;

    kaTileGameBase(const kaTileGameBase&) = delete;

    void setHost(kaGridGameHost* host) { host_ = host; }
    kaGridGameHost* getHost() const { return host_; }
    void setSound(int slot, xuiSFX* sound) { sounds_.at(static_cast<size_t>(slot)) = sound; }
    xuiSFX* getSound(int slot) const { return sounds_.at(static_cast<size_t>(slot)); }
    void setClock(kaClock* clock) { clock_ = clock; }
    kaClock* getClock() const { return clock_; }
    void setScorekeeper(kaScore* score) { score_ = score; }
    kaScore* getScorekeeper() const { return score_; }
    bool isHovering() const { return hover_; }
    xuiImage* getPicture() const { return picture_.picture(); }
    xuiImage* getThumbnail() const { return picture_.thumbnail(); }

protected:
    explicit kaTileGameBase(int type) : xuiContainer(type) {}

    void playSound(int slot);
    // The shade "tile_background_overlay" under the first child, shown again
    // (a finished game hid it); null without one.
    xuiFrame* showBackgroundFrame();
    // The panel's buttons off, the shade hidden, the closing delay started.
    void beginEnd();
    // Runs the closing delay; true once it is over.
    bool endDelayRanOut(float dt);
    void reportWin();

    kaTilePicture picture_;
    kaScore* score_ = nullptr;  // optional: without one nothing is scored
    bool hover_ = true;

private:
    kaGridGameHost* host_ = nullptr;
    std::array<xuiSFX*, 2> sounds_{};
    kaClock* clock_ = nullptr;  // read, not used by the games
    xuiFrame* backgroundFrame_ = nullptr;
    float endElapsed_ = 0.0f;
    float endDelay_ = 0.0f;
};

}  // namespace lum
