#pragma once
// The clue dialog's overlay: pictures of every clue and a label for every
// clue item, of which it shows only those of one clue, revealed in a short
// sequence: the dialog picture and the clue picture fade in with a sound,
// and one frame later the two headlines, the item label and the OK button.
//
// Reveal states: 0 prepared, 2 shown, 3 pictures fading in, 4 texts fading in.
// Every node it works with may be missing; a missing one is skipped.
#include "application/kaNodeKinds.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaAllButton;
class xuiImage;
class xuiLabel;
class xuiSFX;

class kaCluesFoundContainer : public xuiContainer {
public:
    enum State : int { kPrepared = 0, kShown = 2, kPicturesFading = 3, kTextsFading = 4 };
    static constexpr float kDialogPictureSeconds = 1.0f;
    static constexpr float kCluePictureSeconds = 4.25f;
    static constexpr float kTextSeconds = 0.25f;

    kaCluesFoundContainer();

    bool isKindOf(int kind) const override;
    void update(float dt) override;

    void setSound(xuiSFX* sound) { sound_ = sound; }
    xuiSFX* getSound() const { return sound_; }

    // Everything hidden, the nodes of clue n found ("clue%02d", "clueitem%02d").
    void prepare(int clue);
    // The container and the frame of its dialog shown; the reveal begins.
    void show();

    int getState() const { return state_; }
    xuiImage* getCluePicture() const { return cluePicture_; }
    xuiLabel* getItemLabel() const { return itemLabel_; }

private:
    xuiImage* cluePicture_ = nullptr;
    xuiImage* dialogPicture_ = nullptr;
    xuiLabel* headline1_ = nullptr;
    xuiLabel* headline2_ = nullptr;
    xuiLabel* itemLabel_ = nullptr;
    kaAllButton* okButton_ = nullptr;
    xuiSFX* sound_ = nullptr;
    int state_ = kPrepared;
};

}  // namespace lum
