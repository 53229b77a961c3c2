#pragma once
// Place the objects: objects taken out of one of two pictures of a scene wait
// in a tray at the bottom of the screen; the player carries each back to its
// spot. The tray shows as many copies as its panel has room for; each copy
// placed lets the next one in. The game ends once every copy is placed and
// the success effects have played.
//
// States: 0 idle, 2 waiting for a pick, 3 carrying a copy, 4 all placed (the
// host hears of it once the effects have ended, and the state goes back to 0).
//
// The copies are children of the tray container "poguicontainer" under the
// game's first child, which owns them; the game keeps them in the order they
// were chosen and takes them out again on clear. The tray panel is handed in
// by the application before each start; without one the tray stays empty.
#include <list>
#include <vector>

#include "application/kaNodeKinds.h"
#include "minigames/picture/kaAnimationClones.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaClock;
class kaPictureGameHost;
class kaPlaceGameObject;
class kaPlaceGameObjects;
class kaScore;
class xuiImage;
class xuiSFX;

class kaPlaceGame : public xuiContainer {
public:
    enum State : int { kIdle = 0, kWaitingForPick = 2, kCarrying = 3, kAllPlaced = 4 };
    enum Sound : int { kPickUpSound = 0, kPlacedSound = 1, kMisplacedSound = 2, kDoorSound = 3, kSoundCount = 4 };
    static constexpr int kMirrorOffset = 400;
    static constexpr int kDropMargin = 5;
    static constexpr int kTrayTop = 467;

    kaPlaceGame() : xuiContainer(kKindPlaceGame) {}
    ~kaPlaceGame() override;
    kaPlaceGame(const kaPlaceGame&) = delete;

    bool isKindOf(int kind) const override {
        return kind == kKindPlaceGame || kind == kNodeContainer || kind == kNodeControl;
    }

    void setHost(kaPictureGameHost* host) { host_ = host; }
    void setSound(int slot, xuiSFX* sound);
    xuiSFX* getSound(int slot) const;
    void setClock(kaClock* clock) { clock_ = clock; }
    kaClock* getClock() const { return clock_; }
    void setScorekeeper(kaScore* score) { scorekeeper_ = score; }
    kaScore* getScorekeeper() const { return scorekeeper_; }
    // The level's objects; set back to null before the level goes.
    void setObjectsRoot(kaPlaceGameObjects* root) { objectsRoot_ = root; }
    kaPlaceGameObjects* getObjectsRoot() const { return objectsRoot_; }
    void setTrayPanel(xuiImage* panel) { trayPanel_ = panel; }
    xuiImage* getTrayPanel() const { return trayPanel_; }

    void bindAnimations();
    void start(int count);
    // The copies taken out and deleted; the game idles until the next start.
    void clear();
    void showHint();

    bool handleEvent(const InputEvent& event) override;
    void update(float dt) override;

    int getState() const { return state_; }
    int getCount() const { return count_; }
    const std::vector<kaPlaceGameObject*>& getCopies() const { return copies_; }
    const std::list<kaPlaceGameObject*>& getTray() const { return tray_; }
    kaPlaceGameObject* getDragged() const { return dragged_; }
    int placedCount() const;
    const kaAnimationClones& getAnimations() const { return animations_; }
    int getCellWidth() const { return cellWidth_; }
    int getCellHeight() const { return cellHeight_; }

private:
    xuiContainer* trayContainer() const;
    void placeDoors();
    void layoutTray();
    bool pickFromTray(const InputEvent& event);
    bool dragOrDrop(const InputEvent& event);
    void drop(int x, int y);
    void playSuccessAnimation(const Rect& r);
    void playSound(int slot);

    kaPictureGameHost* host_ = nullptr;
    std::vector<kaPlaceGameObject*> copies_;  // owned by the tray container
    std::list<kaPlaceGameObject*> tray_;
    kaPlaceGameObjects* objectsRoot_ = nullptr;
    kaPlaceGameObject* dragged_ = nullptr;
    kaAnimationClones animations_;
    xuiImage* trayPanel_ = nullptr;
    xuiSFX* sounds_[kSoundCount] = {};
    kaClock* clock_ = nullptr;
    kaScore* scorekeeper_ = nullptr;
    int state_ = kIdle;
    int count_ = 0;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
};

}  // namespace lum
