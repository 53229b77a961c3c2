/*
 * Drives the panel by index: callers name a button, text, label or bar, and the bounds-checked
 * getters turn a bad or unset index into null, which ends the step. Label text flows from the
 * profile through the stored format copies into the live labels, so storeLabelFormats has to run
 * before refreshLabel or setPlayerInfo can fill a label that needs a format. Slides and fades are
 * started by one call and then watched from update, with panelSliding_ and lockFading_ saying what
 * is still awaited.
 */
#include "widgets/kaPda.h"

#include <string>

#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "audio/xuiSFX.h"
#include "base/ContentText.h"
#include "base/Numbers.h"
#include "controls/xuiButton.h"
#include "controls/xuiImage.h"
#include "controls/xuiUse.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaClock.h"
#include "widgets/kaImage.h"
#include "widgets/kaPdaHost.h"

namespace lum {

namespace {

// Accepts null, so the result of a lookup can be passed on unchecked.
void invalidateControl(xuiControl* control) {
    if (control != nullptr) control->invalidateRect(control->getRect(false));
}

// Every label among a text container's children.
template <class Visit>
void forEachLabelChild(xuiControl* text, Visit visit) {
    // The cast also gives null for a null pointer and for a lock icon, so neither has labels to
    // visit.
    auto* container = dynamic_cast<xuiContainer*>(text);
    if (container == nullptr) return;
    for (int i = 0; i < container->getChildCount(); ++i) {
        if (auto* label = dynamic_cast<xuiLabel*>(container->getChild(i))) visit(*label);
    }
}

xuiLabel* findLabelIn(xuiControl* root, const wchar_t* id) {
    return dynamic_cast<xuiLabel*>(findNode(id, kNodeLabel, root));
}

}  // namespace

kaPda::kaPda() : xuiContainer(kKindPda) {}

kaPda::~kaPda() = default;

bool kaPda::isKindOf(int kind) const { return kind == kKindPda || kind == kNodeContainer || kind == kNodeControl; }

// --- References ---

void kaPda::setButton(int i, xuiButton* button) {
    if (i >= 0 && i < kButtons) buttons_[i] = button;
}

xuiButton* kaPda::getButton(int i) const { return i >= 0 && i < kButtons ? buttons_[i] : nullptr; }

void kaPda::setText(int t, xuiContainer* text) {
    // The bound stops short of the lock icon slots, which share this array. Letting a container
    // into slot 17 or 18 would break the cast in getLockIcon.
    if (t >= 0 && t < kFirstLockIcon) texts_[t] = text;
}

void kaPda::setLockIcon(int i, xuiImage* icon) {
    if (i >= 0 && i < kLockIcons) texts_[kFirstLockIcon + i] = icon;
}

xuiControl* kaPda::getText(int t) const { return t >= 0 && t < kTexts ? texts_[t] : nullptr; }

xuiImage* kaPda::getLockIcon(int i) const {
    // The static cast holds because setLockIcon is the one writer of these slots. Icon 1 sits in
    // slot 17 + 1 = 18, the last of 19.
    return i >= 0 && i < kLockIcons ? static_cast<xuiImage*>(texts_[kFirstLockIcon + i]) : nullptr;
}

void kaPda::setLabel(int i, xuiLabel* label) {
    if (i >= 0 && i < kLabels) labels_[i] = label;
}

xuiLabel* kaPda::getLabel(int i) const { return i >= 0 && i < kLabels ? labels_[i] : nullptr; }

const xuiLabel* kaPda::getFormat(int i) const { return i >= 0 && i < kLabels ? formats_[i].get() : nullptr; }

void kaPda::setSlideBar(int i, kaImage* bar) {
    if (i >= 0 && i < kSlideBars) slideBars_[i] = bar;
}

kaImage* kaPda::getSlideBar(int i) const { return i >= 0 && i < kSlideBars ? slideBars_[i] : nullptr; }

// --- Labels ---

void kaPda::storeLabelFormats() {
    for (int i = 0; i < kLabels; ++i) {
        // A full copy keeps the format apart from the live label, whose caption refreshLabel
        // overwrites. Call this while the captions are still formats: after a refresh it would
        // store the filled-in text instead. A label that is null now keeps any copy made earlier.
        if (labels_[i] != nullptr) formats_[i] = std::make_unique<xuiLabel>(*labels_[i]);
    }
}

void kaPda::setLabelShown(int i, bool shown) {
    if (xuiLabel* label = getLabel(i)) label->setFlagBits(kNodeShownBits, shown);
}

void kaPda::setLabelText(int i, const std::wstring& text) {
    if (xuiLabel* label = getLabel(i)) label->setCaption(text.c_str());
}

void kaPda::refreshLabel(int i) {
    if (profile_ == nullptr) return;
    if (i == kAllLabels) {
        // The recursion is one level deep, since j stays below kLabels and so never equals
        // kAllLabels.
        for (int j = 0; j < kLabels; ++j) refreshLabel(j);
        return;
    }
    // An out-of-range index ends here too, because getLabel gives null for it.
    if (getLabel(i) == nullptr) return;
    // A format comes from content: it goes through the content formatter and
    // is skipped until the formats are stored.
    const xuiLabel* format = getFormat(i);
    const kaPlayerProfile& p = *profile_;
    switch (i) {
    case kLevelLabel:
        if (format != nullptr) setLabelText(i, formatContentText(format->getCaption(), {p.level}));
        break;
    case kUnlimitedLevelLabel:
        // The map page takes the caption straight from the profile. Elsewhere the stored caption
        // is put back without formatting, which undoes what the map page wrote.
        if (host_ != nullptr && host_->getPage() == kMapPage)
            setLabelText(i, p.sceneCaption);
        else if (format != nullptr)
            setLabelText(i, format->getCaption());
        break;
    case kLocksPickedData:
        if (format != nullptr) setLabelText(i, formatContentText(format->getCaption(), {p.locks, p.totalLocks}));
        break;
    case kTotalItemsData: setLabelText(i, formatNumber(p.pickedobjectsunlimited)); break;
    case kItemsData: setLabelText(i, formatNumber(p.objects)); break;
    case kRoundsData: setLabelText(i, std::to_wstring(p.objects)); break;
    case kBonusGameLabel:
        if (format != nullptr)
            setLabelText(i, formatContentText(format->getCaption(), {p.bonusgamelevel, p.maxbonusgamelevel}));
        break;
    // The remaining labels keep their captions. The total score format is used by setPlayerInfo,
    // not here.
    default: break;
    }
}

void kaPda::setPlayerInfo(int extraScore) {
    // Text 0 has to hold the two player labels, which are looked up by id on each call. The extra
    // score is added for display and the profile is left as it is: a score of 1200 with 300 extra
    // shows 1500.
    xuiControl* text = getText(0);
    if (text == nullptr || profile_ == nullptr) return;
    // The name is drawn as the player typed it, never read as a format.
    if (xuiLabel* name = findLabelIn(text, L"playerinfo_playername")) name->assignCaption(profile_->username);
    xuiLabel* score = findLabelIn(text, L"playerinfo_playerscore");
    const xuiLabel* format = getFormat(kTotalScoreLabel);
    if (score != nullptr && format != nullptr)
        score->setCaption(
            formatContentText(format->getCaption(), {formatNumber(profile_->score + extraScore)}).c_str());
}

void kaPda::showCounters(bool show, bool sceneItems) {
    // The two captions exclude each other: with show set, sceneItems picks which one stands beside
    // the shared number in kItemsData; without it both are hidden.
    setLabelShown(kItemsLeftLabel, show && !sceneItems);
    setLabelShown(kSceneItemsLabel, show && sceneItems);
    setLabelShown(kItemsData, show);
    setLabelShown(kLocksPickedLabel, true);
    setLabelShown(kLocksPickedData, true);
    setLabelShown(kRoundsLeftLabel, false);
    setLabelShown(kRoundsData, false);
    invalidateControl(this);
}

void kaPda::setTotalItemsVisible(bool visible) {
    setLabelShown(kTotalItemsLabel, visible);
    setLabelShown(kTotalItemsData, visible);
}

void kaPda::hideItemCounters() {
    for (int i = 0; i < kLockIcons; ++i) setLockIconVisible(false, i, false);
    // The lock counter labels remain shown, as showCounters turns them on whatever its arguments
    // are.
    showCounters(false, false);
    setTotalItemsVisible(false);
    invalidateRect(getRect(false));
}

// --- Clock and buttons ---

void kaPda::setClockPaused(bool paused) {
    if (clock_ == nullptr) return;
    if (paused) {
        // Frozen: still drawn, no longer counting.
        if (clock_->hasFlags(kNodeFrozenBits)) clock_->setFlagBits(kNodeFrozenBits, false);
        return;
    }
    // The frozen bits are set first, so that the render flag written after them has the last word.
    clock_->setFlagBits(kNodeFrozenBits, true);
    // A relaxed clock stays undrawn.
    clock_->setFlagBits(kNodeRender, !relaxed_);
}

void kaPda::setRelaxedMode(bool relaxed) {
    // Without a clock the mode is not stored either, and isRelaxed keeps its former answer.
    if (clock_ == nullptr) return;
    clock_->setRelaxed(relaxed);
    clock_->setFlagBits(kNodeRender, !relaxed);
    setLabelShown(kTimeLabel, !relaxed);
    setLabelShown(kRelaxedLabel, relaxed);
    // setClockPaused reads this when the clock resumes, to decide whether it is drawn.
    relaxed_ = relaxed;
}

void kaPda::setButtonEnabled(int i, bool enabled) {
    xuiButton* button = getButton(i);
    if (button == nullptr) return;
    // Must be read before setState changes it. One earlier state is kept per button, so disabling
    // a button twice in a row leaves false here. Hovered or pushed counts as enabled.
    rememberedEnabled_[i] = button->getState() != kButtonDisabled;
    button->setState(enabled ? kButtonNormal : kButtonDisabled);
    invalidateControl(button);
}

bool kaPda::wasButtonEnabled(int i) const { return i >= 0 && i < kButtons && rememberedEnabled_[i]; }

// --- Texts, bars and lock icons ---

void kaPda::showText(int t) {
    xuiControl* text = getText(t);
    // A null text is passed on as well, which is how kNoText empties the slot.
    if (textSlot_ != nullptr) textSlot_->setTarget(text);
    // Another text replaces a panel still sliding in; a lock icon's fade goes on.
    panelSliding_ = false;
    if (text != nullptr) text->show();
}

void kaPda::showTextPanel(int t) {
    // showText clears panelSliding_, so it has to come before the flag is set at the end.
    showText(t);
    forEachLabelChild(getText(t), [](xuiLabel& label) {
        label.setTextAlpha(0.0f);
        label.hide();
    });
    moveBar(0, kBarPanelY, kPanelSlideSeconds);
    slidingBar_ = 0;
    panelSliding_ = true;
}

void kaPda::moveBar(int i, int y, float seconds) {
    kaImage* bar = getSlideBar(i);
    if (bar == nullptr) return;
    // The bar keeps its x and moves vertically.
    bar->startMove(Point{bar->getRect(false).x, y}, seconds);
}

void kaPda::slideBarUp(int i, float seconds) {
    kaImage* bar = getSlideBar(i);
    if (bar == nullptr) return;
    bar->show();
    // With two bars, 1 - i is the other one: 0 gives 1 and 1 gives 0. A non-null bar has already
    // proved that i is in range.
    if (kaImage* other = getSlideBar(1 - i)) other->hide();
    // Larger y is lower on the screen. Bar 0 at 563 or at the panel position 507 rises to 494; at
    // 494 or higher no move is started.
    if (bar->getRect(false).y > kBarTop[i]) moveBar(i, kBarTop[i], seconds);
}

void kaPda::slideBarDown(int i, float seconds) {
    kaImage* bar = getSlideBar(i);
    if (bar == nullptr) return;
    // A bar resting at 563 is beyond the limit of 562, so a second call does not restart its
    // slide.
    if (bar->getRect(false).y <= kBarLowestUp) moveBar(i, kBarDownY, seconds);
}

void kaPda::setLockIconVisible(bool show, int i, bool playSound) {
    xuiImage* icon = getLockIcon(i);
    if (icon == nullptr) return;
    if (!show) {
        icon->hide();
        return;
    }
    // Shown again while fading, it starts again from transparent.
    icon->show();
    icon->setAlpha(0.0f);
    icon->setFadeTarget(1.0f);
    icon->setFadeDuration(kLockFadeSeconds);
    icon->setFadeElapsed(0.0f);
    icon->setFadeDelay(0.0f);
    // Nothing here waits for the fade: update watches the alpha of the icon named by
    // lockIconIndex_ from now on.
    lockFading_ = true;
    lockIconIndex_ = i;
    if (playSound && lockSound_ != nullptr) lockSound_->play();
}

void kaPda::updatePanelSlide() {
    // Without the bar there is nothing to wait for.
    kaImage* bar = getSlideBar(slidingBar_);
    invalidateControl(bar);
    // The slide counts as finished when y is exactly 507, so showTextPanel must send the bar to
    // this same constant; a different target would leave the labels hidden.
    if (bar != nullptr && bar->getRect(false).y != kBarPanelY) return;
    panelSliding_ = false;
    // Read from the slot now rather than remembered from the start, so the labels revealed belong
    // to the text in the slot.
    xuiControl* target = textSlot_ != nullptr ? textSlot_->getTarget() : nullptr;
    forEachLabelChild(target, [](xuiLabel& label) {
        // showTextPanel left the alpha at 0, so showing the label first causes no flash before the
        // fade.
        label.show();
        label.fadeTextAlpha(1.0f, kPanelSlideSeconds);
    });
}

void kaPda::updateLockFade() {
    xuiImage* icon = getLockIcon(lockIconIndex_);
    invalidateControl(icon);
    // The fade itself is not advanced here. A missing icon falls through and ends the wait, but
    // the host is then not told.
    if (icon != nullptr && icon->getAlpha() < 1.0f) return;
    // Cleared before the host is called, so a new fade started from inside showLockFound keeps its
    // flag.
    lockFading_ = false;
    if (icon != nullptr && host_ != nullptr) host_->showLockFound();
}

void kaPda::update(float dt) {
    (void)dt;
    // Both steps look at the current position or alpha of a node instead of counting time, which
    // is why dt is not needed.
    if (panelSliding_) updatePanelSlide();
    if (lockFading_) updateLockFade();
}

}  // namespace lum
