#pragma once
// One place of the map: a button that names a hidden-object scene and asks
// the host to start it when clicked. The map lays it out and gives it its
// parts (the slot's pictures and labels), its count of objects still to find
// and its state; the button shows the pictures of its state, centres its
// labels, fades all of them with the page and drops its hover state as soon
// as the pointer has left it, mouse event or not.
//
// Parts and icons belong to the document; a missing one is skipped.
#include <string>

#include "controls/xuiButton.h"

namespace lum {

class kaButtonHost;
class xuiImage;
class xuiLabel;
class xuiTexture;

class kaSceneButton : public xuiButton {
public:
    enum Icon : int { kIconUp = 0, kIconOver = 1, kIconDown = 2, kIconDisabled = 3, kIcons = 4 };
    enum Label : int { kCountLabel = 0, kNameLabel = 1, kHighlightLabel = 2, kLabels = 3 };
    enum Image : int { kNormalImage = 0, kHoverImage = 1, kPushedImage = 2, kPlayedImage = 3, kImages = 4 };
    // No button state has it: the next update draws the pictures of any state.
    static constexpr int kNoStateShown = 5;
    static constexpr int kDefaultCount = 10;

    kaSceneButton();

    bool isKindOf(int kind) const override;

    void setHost(kaButtonHost* host) { host_ = host; }
    kaButtonHost* getHost() const { return host_; }
    void setSceneName(const std::wstring& name) { sceneName_ = name; }
    const std::wstring& getSceneName() const { return sceneName_; }
    // Exact, case-sensitive.
    bool isScene(const std::wstring& name) const { return sceneName_ == name; }

    // Indices outside their range are ignored (and give null).
    void setIcon(int icon, xuiTexture* texture);
    xuiTexture* getIcon(int icon) const;
    void setLabel(int label, xuiLabel* node);
    xuiLabel* getLabel(int label) const;
    void setImage(int image, xuiImage* node);
    xuiImage* getImage(int image) const;

    // Objects still to find, shown in the count label.
    void setCount(int count);
    int getCount() const { return count_; }
    void setPositionOffset(Point offset) { offset_ = offset; }
    Point getPositionOffset() const { return offset_; }
    int getLastShownState() const { return lastShownState_; }

    // Shows or hides the parts; an active button centres its labels.
    void setActive(bool active);
    // Forgets the pictures shown; the count and name labels drawn and updated
    // or not; the highlighted name hidden.
    void reset(bool show);
    // The button's and the parts' alpha; a played-out scene (disabled, none
    // left to find) shows its parts dimmed.
    void setPartsAlpha(float alpha);

    void update(float dt) override;
    // The hand, unless disabled or faded out.
    bool applyCursor(xuiCursor* cursor) override;
    void onClick() override;

private:
    void centreLabels();
    void dropHoverOutside();
    void showPictures(int state);

    kaButtonHost* host_ = nullptr;
    std::wstring sceneName_;
    xuiTexture* icons_[kIcons] = {};
    xuiLabel* labels_[kLabels] = {};
    xuiImage* images_[kImages] = {};
    int lastShownState_ = kNoStateShown;
    int count_ = kDefaultCount;
    Point offset_;
};

}  // namespace lum
