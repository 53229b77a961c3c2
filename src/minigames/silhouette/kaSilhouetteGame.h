#pragma once
// The silhouette game: black copies of some of a picture's objects wait in a
// panel at the bottom of the screen; the player clicks the objects whose
// copies are shown. A found object pulses, flies onto its copy and fades
// there, and the next copy enters the panel. Once every copy is done and the
// success effects have ended, the host hears that the game is over.
//
// The copies are children of the container "objects" under the game, which
// owns them. A found object flies as a child of the game; clear (and the
// application's leaving the page) puts every such object back into the
// picture before the level goes.
#include <vector>

#include "application/kaNodeKinds.h"
#include "minigames/picture/kaAnimationClones.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaClock;
class kaPictureGameHost;
class kaScore;
class kaSilhouetteGameObject;
class kaSilhouetteGameObjects;
class xuiImage;
class xuiSFX;

class kaSilhouetteGame : public xuiContainer {
public:
    static constexpr int kPanelTop = 480;
    static constexpr int kClickTop = 37;
    static constexpr int kClickBottom = 578;

    kaSilhouetteGame() : xuiContainer(kKindSilhouetteGame) {}
    ~kaSilhouetteGame() override;
    kaSilhouetteGame(const kaSilhouetteGame&) = delete;

    bool isKindOf(int kind) const override {
        return kind == kKindSilhouetteGame || kind == kNodeContainer || kind == kNodeControl;
    }

    void setHost(kaPictureGameHost* host) { host_ = host; }
    void setSuccessSound(xuiSFX* sound) { successSound_ = sound; }
    xuiSFX* getSuccessSound() const { return successSound_; }
    void setWrongSound(xuiSFX* sound) { wrongSound_ = sound; }
    xuiSFX* getWrongSound() const { return wrongSound_; }
    void setClock(kaClock* clock) { clock_ = clock; }
    kaClock* getClock() const { return clock_; }
    void setScorekeeper(kaScore* score) { scorekeeper_ = score; }
    kaScore* getScorekeeper() const { return scorekeeper_; }
    void setObjectsRoot(kaSilhouetteGameObjects* root) { objectsRoot_ = root; }
    kaSilhouetteGameObjects* getObjectsRoot() const { return objectsRoot_; }
    void setPanel(xuiImage* panel) { panel_ = panel; }
    xuiImage* getPanel() const { return panel_; }

    void bindAnimations();
    void start(int count);
    // Every flying object back in the picture; the copies taken out and deleted.
    void clear();
    // Every object in flight back in the picture, hidden, its copy left as it was.
    void bringObjectsHome();
    int countRemaining() const;
    bool isComplete() const { return complete_; }

    bool handleEvent(const InputEvent& event) override;
    void update(float dt) override;

    // A picture object has faded on its copy.
    void onObjectFound(kaSilhouetteGameObject* copy);
    void playSuccessAnimation(const Rect& r, float frameSeconds);

    int getCount() const { return count_; }
    const std::vector<kaSilhouetteGameObject*>& getSilhouettes() const { return silhouettes_; }
    const std::vector<kaSilhouetteGameObject*>& getPanelList() const { return panelList_; }
    const kaAnimationClones& getAnimations() const { return animations_; }

private:
    xuiContainer* objectsContainer() const;
    void layoutPanel();
    void playWrongAnimation(int x, int y);

    kaPictureGameHost* host_ = nullptr;
    kaAnimationClones animations_;
    xuiSFX* successSound_ = nullptr;
    xuiSFX* wrongSound_ = nullptr;
    kaClock* clock_ = nullptr;
    kaScore* scorekeeper_ = nullptr;
    kaSilhouetteGameObjects* objectsRoot_ = nullptr;
    std::vector<kaSilhouetteGameObject*> silhouettes_;  // owned by "objects"
    std::vector<kaSilhouetteGameObject*> panelList_;
    xuiImage* panel_ = nullptr;
    bool complete_ = false;
    int count_ = 0;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
};

}  // namespace lum
