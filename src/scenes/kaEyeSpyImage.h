#pragma once
// A piece of a hidden-object scene: one object drawn in the picture. When
// found it moves on top of the scene area, pulses twice and shrinks away,
// then returns hidden to the container it came from and tells its set.
//
// The pulses step by fixed amounts per update and rely on 25 updates a
// second; only the vanishing uses elapsed time.
#include "application/kaNodeKinds.h"
#include "controls/xuiImage.h"

namespace lum {

class kaEyeSpyArea;
class kaEyeSpySet;
class xuiContainer;

class kaEyeSpyImage : public xuiImage {
public:
    enum Phase : int { kIdle = 0, kGrowing = 1, kShrinking = 2, kVanishing = 4 };

    kaEyeSpyImage() : xuiImage(kKindEyeSpyImage) {}
    kaEyeSpyImage(const kaEyeSpyImage&) = delete;

    bool isKindOf(int kind) const override { return kind == kKindEyeSpyImage || engineIsKindOf(kNodeImage, kind); }
    void update(float dt) override;

    virtual void setDone(bool done) { done_ = done; }
    // The click judge's hook: nothing unless the parent is a container.
    virtual void onFound(kaEyeSpyArea* area);
    // A piece that the player carries (an interactive start item); a click
    // while carrying is never a miss.
    virtual bool isCarried() const { return false; }

    // Back in its place for a new visit: home rect, saved index, drawn.
    void resetFound();
    // Out of the area and back as the last child of the saved parent.
    void restoreParent();

    kaEyeSpySet* getOwner() const { return owner_; }
    void setOwner(kaEyeSpySet* set) { owner_ = set; }
    bool isFound() const { return found_; }
    // Found on an earlier visit (the records say so).
    void setFound(bool found) { found_ = found; }
    bool isDone() const { return done_; }
    int getPhase() const { return phase_; }
    int getPulseCount() const { return pulseCount_; }
    float getScale() const { return scale_; }
    xuiContainer* getSavedParent() const { return savedParent_; }
    int getSavedIndex() const { return savedIndex_; }

protected:
    explicit kaEyeSpyImage(int kind) : xuiImage(kind) {}
    void setSavedPlace(xuiContainer* parent, int index) {
        savedParent_ = parent;
        savedIndex_ = index;
    }

private:
    void stepGrowing();
    void stepShrinking();
    // True when the vanishing is over.
    bool stepVanishing();
    void applyScale();
    void finish();

    kaEyeSpySet* owner_ = nullptr;
    xuiContainer* savedParent_ = nullptr;
    Rect home_;
    bool found_ = false;
    bool done_ = false;
    int pulseCount_ = 0;
    int savedIndex_ = -1;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    float angle_ = 0.0f;
    float scale_ = 1.0f;
    float scaleFrom_ = 1.0f;
    float scaleTarget_ = 1.0f;
    float scaleStep_ = 0.0f;
    int phase_ = kIdle;
};

}  // namespace lum
