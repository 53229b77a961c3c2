#pragma once
// The level summary's content: labels and a picture showing what the
// finished level earned. Preparing computes the figures, moves the level's
// points into the profile and fills the labels, all hidden; showing fades in
// the first wave, and once that has finished the update fades in the second.
// Texts from content go through the content formatter.
#include <string>

#include "application/kaNodeKinds.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaLeaveDialog;
class kaPda;
class kaPlayerProfile;
class xuiImage;
class xuiLabel;
class xuiSFX;

class kaWinContainer : public xuiContainer {
public:
    enum Text : int { kYes, kMaybe, kCluesCollected, kLastClueCollected, kItemsFound, kTexts };
    static constexpr float kWaveSeconds = 2.0f;
    static constexpr int kLastClue = 25;
    // The whole campaign's time: 16 hours.
    static constexpr int kDeadlineSeconds = 57600;

    kaWinContainer();

    bool isKindOf(int kind) const override;
    void update(float dt) override;

    void setProfile(kaPlayerProfile* profile) { profile_ = profile; }
    void setPanel(kaPda* panel) { panel_ = panel; }
    void setMap(xuiNode* map) { map_ = map; }
    void setSound(xuiSFX* sound) { sound_ = sound; }
    void setUnderline(int i, xuiImage* image);
    void setText(int i, const std::wstring& text);
    const std::wstring& getText(int i) const;

    // Needs the profile and the panel.
    void prepare(bool relaxed);
    void show(kaLeaveDialog* dialog);

    int getWaveState() const { return waveState_; }
    kaLeaveDialog* getDialog() const { return dialog_; }

private:
    xuiLabel* label(const wchar_t* id);
    void setValue(const wchar_t* id, const std::wstring& text);
    void fadeIn(const wchar_t* id);
    void fadeInPicture();
    void playSound();

    kaPlayerProfile* profile_ = nullptr;
    kaLeaveDialog* dialog_ = nullptr;
    xuiSFX* sound_ = nullptr;
    xuiNode* map_ = nullptr;
    kaPda* panel_ = nullptr;
    xuiImage* underlines_[2] = {};
    std::wstring texts_[kTexts];
    int waveState_ = 0;
};

}  // namespace lum
