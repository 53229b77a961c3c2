/*
 * Keeps a button built from separate images and labels in step with its state. Each update
 * advances the fade, corrects a stale hover, swaps the pictures if the state differs from
 * lastShownState_, and then runs the base button. setActive and reset prepare the parts when the
 * button appears or goes, and the count set by setCount decides, together with the disabled state,
 * whether the button is drawn as played out. A click hands the scene name to the host.
 */
#include "widgets/kaSceneButton.h"

#include <string>

#include "application/kaNodeKinds.h"
#include "controls/xuiCursor.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "render/xuiFont.h"
#include "widgets/kaButtonFade.h"
#include "widgets/kaButtonHost.h"

namespace lum {

namespace {

constexpr float kPlayedOutDimming = 0.7f;

void showIf(xuiNode* node, bool on) {
    if (node == nullptr) return;
    if (on) {
        node->show();
    } else {
        node->hide();
    }
}

// The pixels the caption advances, with one space after it.
int textWidth(const xuiLabel& label) {
    // Without a font the width is 0. Otherwise the sum starts with the space, which leaves the gap
    // between the name and the count placed after it: a space of 4 and two letters of 10 give 24.
    const xuiFont* font = label.getFont();
    if (font == nullptr) return 0;
    int width = font->getSpaceWidth();
    for (wchar_t c : label.getCaption()) width += font->getAdvance(c);
    return width;
}

void moveLabelTo(xuiLabel* label, int x) {
    if (label == nullptr) return;
    const Rect r = label->getRect(false);
    label->setRect(x, r.y, r.w, r.h, true);
}

}  // namespace

kaSceneButton::kaSceneButton() : xuiButton(kKindSceneButton) {}

bool kaSceneButton::isKindOf(int kind) const {
    return kind == kKindSceneButton || kind == kNodeButton || kind == kNodeControl;
}

void kaSceneButton::setIcon(int icon, xuiTexture* texture) {
    if (icon >= 0 && icon < kIcons) icons_[icon] = texture;
}

xuiTexture* kaSceneButton::getIcon(int icon) const { return icon >= 0 && icon < kIcons ? icons_[icon] : nullptr; }

void kaSceneButton::setLabel(int label, xuiLabel* node) {
    if (label >= 0 && label < kLabels) labels_[label] = node;
}

xuiLabel* kaSceneButton::getLabel(int label) const { return label >= 0 && label < kLabels ? labels_[label] : nullptr; }

void kaSceneButton::setImage(int image, xuiImage* node) {
    if (image >= 0 && image < kImages) images_[image] = node;
}

xuiImage* kaSceneButton::getImage(int image) const { return image >= 0 && image < kImages ? images_[image] : nullptr; }

void kaSceneButton::setCount(int count) {
    count_ = count;
    // The count is stored even without a label, because setPartsAlpha depends on it.
    if (xuiLabel* label = labels_[kCountLabel]) label->setCaption(std::to_wstring(count).c_str());
}

void kaSceneButton::setActive(bool active) {
    // An active button starts from its normal picture; the hover and pushed parts stay hidden
    // until showPictures sees such a state.
    showIf(images_[kNormalImage], active);
    showIf(images_[kHoverImage], false);
    showIf(images_[kPushedImage], false);
    showIf(images_[kPlayedImage], active && getState() == kButtonDisabled);
    showIf(labels_[kCountLabel], active);
    showIf(labels_[kNameLabel], active);
    showIf(labels_[kHighlightLabel], false);
    if (active && labels_[kCountLabel] != nullptr && labels_[kNameLabel] != nullptr) {
        // The fade starts over from zero. Both labels were checked just above because centreLabels
        // dereferences them without a test.
        fade().elapsed = 0.0f;
        centreLabels();
    }
}

void kaSceneButton::centreLabels() {
    xuiLabel& name = *labels_[kNameLabel];
    const int nameWidth = textWidth(name);
    const int countWidth = textWidth(*labels_[kCountLabel]);
    const int w = name.getRect(false).w;
    // Name and count are centred as one line within the name label's width, then shifted by the
    // offset. With w 200, name 96, count 24 and offset 10, x is 40 + 10 = 50 and the count starts
    // at 146.
    const int x = static_cast<int>((w - countWidth - nameWidth) * 0.5 + offset_.x);
    moveLabelTo(&name, x);
    // The highlight shares the name's x, so the text does not jump when one replaces the other.
    moveLabelTo(labels_[kHighlightLabel], x);
    moveLabelTo(labels_[kCountLabel], x + nameWidth);
}

void kaSceneButton::reset(bool show) {
    // Makes the next update call showPictures even if the button state has not changed.
    lastShownState_ = kNoStateShown;
    for (xuiLabel* label : {labels_[kCountLabel], labels_[kNameLabel]}) {
        if (label != nullptr) label->setFlagBits(kNodeUpdate | kNodeRender, show);
    }
    showIf(labels_[kHighlightLabel], false);
}

void kaSceneButton::setPartsAlpha(float alpha) {
    // Both conditions are needed: a disabled button with a count left is drawn at full strength.
    const bool playedOut = getState() == kButtonDisabled && count_ <= 0;
    const float k = playedOut ? kPlayedOutDimming : 1.0f;
    setAlpha(alpha);
    for (int i : {kNormalImage, kHoverImage, kPushedImage}) {
        if (images_[i] != nullptr) images_[i]->setAlpha(alpha);
    }
    if (images_[kPlayedImage] != nullptr) images_[kPlayedImage]->setAlpha(alpha * k);
    // At alpha 1 a played-out button has its played picture at 0.7 and its text at 0.5 * 0.7 =
    // 0.35.
    const float textAlpha = playedOut ? 0.5f * k * alpha : alpha;
    for (int i : {kCountLabel, kNameLabel}) {
        if (labels_[i] != nullptr) labels_[i]->setTextAlpha(textAlpha);
    }
    if (labels_[kHighlightLabel] != nullptr) labels_[kHighlightLabel]->setTextAlpha(playedOut ? 0.0f : alpha);
    invalidate();
}

void kaSceneButton::dropHoverOutside() {
    const int state = getState();
    if (state != kButtonHover && state != kButtonPushed && state != kButtonPushedOutside) return;
    // The pointer may leave without a motion event reaching the button (a
    // page fading out, a jump across the map): its own position decides.
    const Point mouse = getMousePosition();
    // update compares states after this call, so the normal picture returns in the same frame.
    if (!getRect(true).contains(mouse.x, mouse.y)) setState(kButtonNormal);
}

void kaSceneButton::showPictures(int state) {
    const bool hovered = state == kButtonHover;
    const bool pushed = state == kButtonPushed || state == kButtonPushedOutside;
    // A disabled button matches none of these states and keeps the pictures that setActive chose;
    // its state is still recorded below.
    if (state == kButtonNormal || hovered || pushed) {
        showIf(images_[kNormalImage], state == kButtonNormal);
        showIf(images_[kHoverImage], hovered);
        showIf(images_[kPushedImage], pushed);
        showIf(images_[kPlayedImage], false);
        const bool allLabels = labels_[kCountLabel] && labels_[kNameLabel] && labels_[kHighlightLabel];
        if (state != kButtonNormal || allLabels) {
            showIf(labels_[kNameLabel], state == kButtonNormal);
            showIf(labels_[kHighlightLabel], state != kButtonNormal);
        }
    }
    lastShownState_ = state;
}

void kaSceneButton::update(float dt) {
    // An empty result means there is no new alpha to apply, and the parts keep theirs.
    if (const std::optional<float> alpha = stepButtonFade(fade(), dt)) setPartsAlpha(*alpha);
    dropHoverOutside();
    if (getState() != lastShownState_) showPictures(getState());
    xuiButton::update(dt);
}

bool kaSceneButton::applyCursor(xuiCursor* cursor) {
    // A disabled or fully transparent button declines, and the cursor shape is left untouched.
    if (getState() == kButtonDisabled || getAlpha() == 0.0f) return false;
    if (cursor != nullptr) cursor->setShape(L"hand");
    return true;
}

void kaSceneButton::onClick() {
    if (host_ != nullptr) host_->startScene(sceneName_);
}

}  // namespace lum
