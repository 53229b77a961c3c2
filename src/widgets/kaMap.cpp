/*
 * Sorts scene buttons into pages and lends the current page's buttons the pictures and labels of a
 * prepared layout. Showing a button selects it; collectVisibleScenes gathers the selected ones in
 * child order, hides them, sizes the pages and calls layoutPage, which fills pageBegin_ and
 * pageEnd_ when the list is paged. Progress, backgrounds and pausing then act on the buttons so
 * placed, so they belong after the layout. revealLevelBackground starts the fades and sets
 * fadingState_, and update waits for the icons' alpha before it lets them take clicks.
 */
#include "widgets/kaMap.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <numeric>
#include <string>

#include "application/kaLevel.h"
#include "application/kaLevels.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "audio/xuiSFX.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaAllButton.h"
#include "widgets/kaMapHost.h"
#include "widgets/kaSceneButton.h"

namespace lum {

namespace {

// The page sizes tried, in order, when n has no divisor from 2 to 8.
constexpr int kFallbackPageSizes[] = {7, 6, 5, 4};
// A fallback size is accepted when the remainder is below this. As n % 4 is at most 3, the last
// size fits any n, so the search always ends with a size.
constexpr int kFallbackRemainder = 4;

// A slot's children by index.
enum SlotChild : int { kSlotCountLabel = 4, kSlotNameLabel = 5, kSlotHighlightLabel = 6 };

// Accepts null, so the result of getChild can be passed straight in. Both the kind and the C++
// type must match, otherwise the result is null.
kaSceneButton* asSceneButton(xuiControl* node) {
    return node != nullptr && node->isKindOf(kKindSceneButton) ? dynamic_cast<kaSceneButton*>(node) : nullptr;
}

xuiContainer* asContainer(xuiNode* node) {
    return node != nullptr && node->isKindOf(kNodeContainer) ? dynamic_cast<xuiContainer*>(node) : nullptr;
}

template <class T>
T* childAs(xuiContainer& parent, int index, int kind) {
    xuiControl* child = parent.getChild(index);
    return child != nullptr && child->isKindOf(kind) ? dynamic_cast<T*>(child) : nullptr;
}

// A background's name: the prefix and the number with at least two digits.
std::wstring backgroundName(const wchar_t* prefix, int number) {
    // Sixteen characters hold the longest int with its sign and terminator. 3 gives "03", 12 gives
    // "12" and 123 stays "123".
    wchar_t digits[16];
    std::swprintf(digits, sizeof digits / sizeof digits[0], L"%02d", number);
    return prefix + std::wstring(digits);
}

// Drops the button's references to slot nodes; the nodes themselves stay in their layout for the
// next button.
void clearParts(kaSceneButton& button) {
    for (int i = 0; i < kaSceneButton::kImages; ++i) button.setImage(i, nullptr);
    for (int i = 0; i < kaSceneButton::kLabels; ++i) button.setLabel(i, nullptr);
}

// The parts are children of a layout slot, not of the button, so they get their own alpha. This
// must run while the button still holds them, that is before clearParts.
void hideIcon(kaSceneButton& button) {
    button.hide();
    button.setPartsAlpha(0.0f);
}

}  // namespace

kaMap::kaMap() : xuiContainer(kKindMap) {}

bool kaMap::isKindOf(int kind) const { return kind == kKindMap || engineIsKindOf(kNodeContainer, kind); }

void kaMap::setSound(int slot, xuiSFX* sound) {
    if (slot >= 0 && slot < kSounds) sounds_[slot] = sound;
}

xuiSFX* kaMap::getSound(int slot) const { return slot >= 0 && slot < kSounds ? sounds_[slot] : nullptr; }

void kaMap::setArrows(kaAllButton* left, kaAllButton* right) {
    arrows_[0] = left;
    arrows_[1] = right;
}

void kaMap::setText(int text, const std::wstring& value) {
    if (text >= 0 && text < kTexts) texts_[text] = value;
}

const std::wstring& kaMap::getText(int text) const {
    // Static because the method returns a reference, which must outlive the call when the index is
    // out of range.
    static const std::wstring kNone;
    return text >= 0 && text < kTexts ? texts_[text] : kNone;
}

xuiContainer* kaMap::childContainer(const wchar_t* id) const {
    // The search starts at the map itself. findNode is given a non-const root, hence the cast in a
    // const method; nothing is changed here.
    return asContainer(findNode(id, kNodeContainer, const_cast<kaMap*>(this)));
}

xuiContainer* kaMap::scenesContainer() const { return childContainer(L"scenes"); }

bool kaMap::playsUnlimited() const { return profile_ != nullptr && profile_->playingUnlimited; }

// Takes a plain function pointer, so a lambda passed here cannot capture anything.
void kaMap::forEachSceneButton(void (*visit)(kaSceneButton& button)) const {
    xuiContainer* scenes = scenesContainer();
    if (scenes == nullptr) return;
    for (int i = 0; i < scenes->getChildCount(); ++i) {
        if (kaSceneButton* button = asSceneButton(scenes->getChild(i))) visit(*button);
    }
}

// --- Lookup and sounds ---

kaSceneButton* kaMap::findSceneButton(const std::wstring& name) const {
    // The container is looked up again on each call rather than cached, so a replaced or missing
    // "scenes" needs no extra handling.
    xuiContainer* scenes = scenesContainer();
    if (scenes == nullptr) return nullptr;
    for (int i = 0; i < scenes->getChildCount(); ++i) {
        kaSceneButton* button = asSceneButton(scenes->getChild(i));
        if (button != nullptr && button->isScene(name)) return button;
    }
    return nullptr;
}

std::wstring kaMap::getSceneCaption(const std::wstring& name) const {
    const kaSceneButton* button = findSceneButton(name);
    return button != nullptr ? button->getCaption() : std::wstring();
}

void kaMap::playSound(int slot) {
    if (xuiSFX* sound = getSound(slot)) sound->play();
}

// --- Which scenes are shown ---

void kaMap::resetSceneButtons() {
    // Clears the previous selection. Without it, buttons still shown from an earlier page would be
    // collected together with the newly shown ones.
    forEachSceneButton([](kaSceneButton& button) {
        button.setState(kButtonDisabled);
        button.hide();
        button.reset(false);
    });
}

void kaMap::showSceneButton(const std::wstring& name) {
    kaSceneButton* button = findSceneButton(name);
    if (button == nullptr) return;
    // The normal state matters later: setSceneButtonsActive gives updates and clicks back only to
    // buttons in exactly this state.
    button->setState(kButtonNormal);
    button->show();
    button->setActive(true);
}

void kaMap::showSceneGroup(const kaLevel* level, bool unlimited) {
    if (level == nullptr) return;
    // An unlimited location returns before any collecting, so showScenes can add one scene per
    // location and build the pages once after its loop.
    if (unlimited) {
        showSceneButton(level->location);
        return;
    }
    for (const std::wstring& scene : level->getScenes()) showSceneButton(scene);
    collectVisibleScenes(false);
}

void kaMap::showScenes(const kaLevels* catalogue, bool unlimited) {
    if (catalogue == nullptr) return;
    for (int i = 0; i < catalogue->getChildCount(); ++i) showSceneGroup(catalogue->levelAt(i), unlimited);
    collectVisibleScenes(unlimited);
}

void kaMap::collectVisibleScenes(bool unlimited) {
    visibleScenes_.clear();
    if (xuiContainer* scenes = scenesContainer()) {
        for (int i = 0; i < scenes->getChildCount(); ++i) {
            kaSceneButton* button = asSceneButton(scenes->getChild(i));
            // Being shown is what selects a button. placeIcons shows just the current page's
            // buttons again, so collecting a second time without showing the scenes anew narrows a
            // list of several pages to that page.
            if (button == nullptr || !button->hasFlags(kNodeShownBits)) continue;
            visibleScenes_.push_back(button);
            button->hide();
        }
    }
    pageIndex_ = 0;
    const int n = static_cast<int>(visibleScenes_.size());
    // A campaign list of up to eight skips paginate, and layoutPage keeps the range set here. With
    // no scene, pageCount_ is 0 and pageCounts_ becomes empty.
    if (!unlimited && n <= kLargestPageSize) {
        // One page holding the whole list.
        pageCount_ = n > 0 ? 1 : 0;
        pageCounts_.assign(pageCount_, n);
        pageBegin_ = 0;
        pageEnd_ = visibleScenes_.size();
    } else {
        paginate(n);
    }
    layoutPage(unlimited, true);
}

void kaMap::paginate(int n) {
    pageCounts_.clear();
    pageSize_ = kLargestPageSize;
    if (n <= 0) {
        // No scene, no page.
        pageCount_ = 0;
        return;
    }
    // The largest divisor of n up to 8.
    while (n % pageSize_ > 0) --pageSize_;
    // Size 1 means no divisor from 2 to 8, as with 1, 11 or 13. For 12 the loop above stops at 6,
    // giving two pages of six. For 11, 7 leaves 4 and 6 leaves 5, both too much, while 5 leaves 1
    // and is taken.
    if (pageSize_ < 2) {
        pageSize_ = kFallbackPageSizes[std::size(kFallbackPageSizes) - 1];
        for (int d : kFallbackPageSizes) {
            if (n % d < kFallbackRemainder) {
                pageSize_ = d;
                break;
            }
        }
    }
    // Rounds up, then shares the scenes evenly over that many pages. For 11 with size 5 this is 15
    // / 5 = 3 pages and q = 3.
    pageCount_ = (n + pageSize_ - 1) / pageSize_;
    const int q = n / pageCount_;
    // Page 0 takes what the others leave, so every scene lies on one page.
    pageCounts_.assign(pageCount_, q);
    // 11 scenes become 5, 3 and 3. Page 0 can exceed pageSize_: 29 scenes with size 7 make five
    // pages, q is 5, and page 0 gets 29 - 20 = 9.
    pageCounts_[0] = n - q * (pageCount_ - 1);
}

void kaMap::layoutPage(bool unlimited, bool fadeIn) {
    // 1. The old page's icons go, and every button gives its parts back to the slots.
    hidePageIcons();
    // All visible buttons are cleared, not just the old page's. Two pages of six share
    // "map_6icons", so a button that kept its references would go on changing the pictures now
    // lent to another one.
    for (kaSceneButton* button : visibleScenes_) clearParts(*button);
    // 2. The range of the current page.
    int n = static_cast<int>(visibleScenes_.size());
    // The same split as in collectVisibleScenes: a short campaign list keeps its single range, and
    // the other lists get theirs from pageCounts_.
    if (unlimited || n > kLargestPageSize) {
        if (pageCount_ <= 0) {
            pageIndex_ = 0;
            pageBegin_ = pageEnd_ = 0;
            n = 0;
        } else {
            // setPageIndex stores any number, so the index is brought into range before it is used
            // on pageCounts_.
            pageIndex_ = std::clamp(pageIndex_, 0, pageCount_ - 1);
            // The page begins after the sum of the earlier pages. With 5, 3 and 3, page 2 begins
            // at 8 and ends at 11.
            pageBegin_ = static_cast<size_t>(std::accumulate(pageCounts_.begin(), pageCounts_.begin() + pageIndex_, 0));
            n = pageCounts_[pageIndex_];
            pageEnd_ = std::min(pageBegin_ + static_cast<size_t>(n), visibleScenes_.size());
        }
    }
    // 3. Its layout; a page no layout fits shows none.
    if (n >= 1 && n <= kLayouts) {
        // The layout is chosen by the number of icons on this page, not by pageSize_, so a first
        // page of five uses "map_5icons".
        placeIcons(L"map_" + std::to_wstring(n) + L"icons", fadeIn);
    } else if (xuiContainer* layouts = childContainer(L"map_icons")) {
        for (int i = 0; i < layouts->getChildCount(); ++i) {
            if (xuiContainer* layout = asContainer(layouts->getChild(i))) layout->hide();
        }
    }
    // 4.
    updateArrows(unlimited, fadeIn);
}

void kaMap::placeIcons(const std::wstring& layoutName, bool fadeIn) {
    xuiContainer* layouts = childContainer(L"map_icons");
    xuiContainer* layout = asContainer(findNode(layoutName, kNodeContainer, this));
    // Checked before anything is hidden, so a missing layout leaves the layouts as they were,
    // while the page's buttons stay hidden.
    if (layouts == nullptr || layout == nullptr) return;
    // 1. Only this layout shows.
    for (int i = 0; i < layouts->getChildCount(); ++i) {
        if (xuiContainer* other = asContainer(layouts->getChild(i))) other->hide();
    }
    layout->show();
    // 2. The k-th button of the page takes the k-th slot.
    const std::vector<kaSceneButton*> page = getPageButtons();
    for (size_t k = 0; k < page.size(); ++k) {
        xuiContainer* slot = childAs<xuiContainer>(*layout, static_cast<int>(k), kNodeContainer);
        // The button takes its rectangle from the normal image: a slot without one is no slot.
        auto* normal = slot != nullptr ? childAs<xuiImage>(*slot, kaSceneButton::kNormalImage, kNodeImage) : nullptr;
        // The button is skipped without being shown, and the following buttons still take the
        // slots of their own index.
        if (normal == nullptr) continue;
        kaSceneButton& button = *page[k];
        // 2.1 The pictures, one frame each.
        for (int i = 0; i < kaSceneButton::kImages; ++i) {
            auto* image = childAs<xuiImage>(*slot, i, kNodeImage);
            if (image == nullptr) continue;
            image->setTexture(button.getIcon(i));
            image->getFrameCount();
            const Rect r = image->getRect(false);
            // The picture keeps the slot's position but takes the size of one frame of the texture
            // just set, so the texture has to be set first.
            image->setRect(r.x, r.y, image->getFrameWidth(), image->getFrameHeight(), true);
            button.setImage(i, image);
        }
        // 2.2 and 2.3 The labels.
        if (auto* count = childAs<xuiLabel>(*slot, kSlotCountLabel, kNodeLabel)) {
            button.setLabel(kaSceneButton::kCountLabel, count);
            // Sets the count to its present value once the label is attached, because nothing else
            // here writes the number for the new label.
            button.setCount(button.getCount());
        }
        // The two arrays run in parallel: the slot's child index and the button part it becomes.
        // Pictures need no such table, as their child index equals the image index.
        const int names[] = {kSlotNameLabel, kSlotHighlightLabel};
        const int parts[] = {kaSceneButton::kNameLabel, kaSceneButton::kHighlightLabel};
        for (int i = 0; i < 2; ++i) {
            auto* label = childAs<xuiLabel>(*slot, names[i], kNodeLabel);
            if (label == nullptr) continue;
            button.setLabel(parts[i], label);
            label->setCaption(button.getCaption().c_str());
        }
        // 2.4 Where the normal image lies.
        const Rect r = normal->getRect(false);
        button.setPositionOffset(Point{r.x, r.y});
        button.setRect(r.x, r.y, r.w, r.h, true);
        // 2.5
        button.setActive(true);
        button.show();
        button.setPartsAlpha(fadeIn ? 0.0f : 1.0f);
    }
}

void kaMap::updateArrows(bool unlimited, bool fadeIn) {
    kaAllButton* left = arrows_[0];
    kaAllButton* right = arrows_[1];
    // Both arrows are needed; with one missing, the other is left untouched.
    if (left == nullptr || right == nullptr) return;
    for (kaAllButton* arrow : arrows_) {
        if (unlimited) {
            arrow->show();
        } else {
            arrow->hide();
        }
    }
    if (!unlimited) return;
    // The flag means disabled, despite the lambda's name. Just the disabled state is lifted, so an
    // arrow in another state, such as one being pressed, keeps it.
    auto enable = [](kaAllButton* arrow, bool disabled) {
        if (disabled) {
            arrow->setState(kButtonDisabled);
        } else if (arrow->getState() == kButtonDisabled) {
            arrow->setState(kButtonNormal);
        }
    };
    enable(left, pageIndex_ <= 0);
    // With no pages this compares 0 with -1, so both arrows end up disabled.
    enable(right, pageIndex_ >= pageCount_ - 1);
    for (kaAllButton* arrow : arrows_) arrow->setAlpha(fadeIn ? 0.0f : 1.0f);
}

void kaMap::showNextPage() {
    if (arrows_[1] == nullptr || pageIndex_ >= pageCount_ - 1) return;
    ++pageIndex_;
    // Paging always lays out as an unlimited mode, which keeps the arrows shown and takes the
    // range from pageCounts_.
    layoutPage(true, false);
}

void kaMap::showPreviousPage() {
    if (arrows_[0] == nullptr || pageIndex_ <= 0) return;
    --pageIndex_;
    layoutPage(true, false);
}

void kaMap::hidePageIcons() {
    for (kaSceneButton* button : visibleScenes_) hideIcon(*button);
}

std::vector<kaSceneButton*> kaMap::getPageButtons() const {
    // Both ends are limited to the list, so a range left from a longer list cannot reach past it.
    // The result is a copy, unaffected by later layouts.
    const size_t end = std::min(pageEnd_, visibleScenes_.size());
    const size_t begin = std::min(pageBegin_, end);
    return std::vector<kaSceneButton*>(visibleScenes_.begin() + begin, visibleScenes_.begin() + end);
}

// --- Progress ---

void kaMap::markScene(kaSceneButton* button, int left) {
    if (button == nullptr) return;
    button->setCount(left);
    // Zero disables the button, but another count does not enable it again; that is left to
    // showSceneButton.
    if (left == 0) button->setState(kButtonDisabled);
    // A button has this picture just while it holds a slot's parts, so the mark is set for buttons
    // already laid out. Others get the count and state alone.
    if (xuiImage* played = button->getImage(kaSceneButton::kPlayedImage)) {
        if (left == 0) {
            played->show();
        } else {
            played->hide();
        }
    }
}

void kaMap::applySceneProgress(const std::wstring& name, int left) { markScene(findSceneButton(name), left); }

int kaMap::applyProfileProgress(const kaLevel* level) {
    if (profile_ == nullptr || level == nullptr) return 0;
    int sum = 0;
    for (const std::wstring& scene : level->getScenes()) {
        const int left = profile_->countSceneItems(scene, false);
        markScene(findSceneButton(scene), left);
        // Added whether or not the scene has a button on the map, so the sum covers the whole
        // level.
        sum += left;
    }
    return sum;
}

void kaMap::applyLevelProgress(int unlimitedIndex) {
    if (profile_ == nullptr || unlimitedIndex < 0 || unlimitedIndex > 1) return;
    for (const auto& [key, left] : profile_->setsInLocations[unlimitedIndex]) {
        const size_t underscore = key.find(L'_');
        // Cuts at the first underscore: "a_b_c" names the location "b_c", and a key without one is
        // used whole.
        const std::wstring location = underscore == std::wstring::npos ? key : key.substr(underscore + 1);
        markScene(findSceneButton(location), left);
    }
}

// --- Backgrounds ---

void kaMap::showLevelBackground(int mapbg, bool start) {
    // Recorded even when the backgrounds container is missing.
    startBackground_ = start;
    if (xuiContainer* backgrounds = childContainer(L"mapbackgrounds")) {
        for (int i = 0; i < backgrounds->getChildCount(); ++i) {
            xuiControl* child = backgrounds->getChild(i);
            if (child->isKindOf(kNodeImage)) child->hide();
        }
        // A start picture is searched for inside the backgrounds container, an end picture in the
        // whole map, as in revealLevelBackground. Number 3 gives "mapbgstart03" or "mapbgend03".
        xuiNode* root = start ? static_cast<xuiNode*>(backgrounds) : this;
        const std::wstring name = backgroundName(start ? L"mapbgstart" : L"mapbgend", mapbg);
        if (auto* image = dynamic_cast<xuiImage*>(findNode(name, kNodeImage, root))) {
            image->show();
            image->setAlpha(1.0f);
        }
        // Drawn, neither updated nor clickable, until revealed.
        for (kaSceneButton* button : getPageButtons()) {
            button->setFlagBits(kNodeRender, true);
            button->setPartsAlpha(0.0f);
        }
    }
    if (playsUnlimited()) {
        for (kaAllButton* arrow : arrows_) {
            if (arrow == nullptr) continue;
            // An arrow at alpha 0 must not react to clicks; update turns its events on again after
            // the reveal.
            arrow->setFlagBits(kNodeEvents, false);
            arrow->setAlpha(0.0f);
        }
    }
}

void kaMap::revealLevelBackground(int mapbg, float seconds) {
    // 1. The end background fades in.
    if (auto* image = dynamic_cast<xuiImage*>(findNode(backgroundName(L"mapbgend", mapbg), kNodeImage, this))) {
        image->show();
        image->setAlpha(0.0f);
        image->setFadeTarget(1.0f);
        image->setFadeDuration(seconds);
        image->setFadeElapsed(0.0f);
        image->setFadeDelay(0.0f);
    }
    // 2. The page's icons fade in a little later and a little slower.
    for (kaSceneButton* button : getPageButtons()) {
        button->setFlagBits(kNodeUpdate | kNodeRender, true);
        button->setPartsAlpha(0.0f);
        ButtonFade& fade = button->fade();
        fade.startAlpha = button->getAlpha();
        fade.endAlpha = 1.0f;
        // With seconds at 0.5 the background is done at 0.5, while the icons start at 0.35 and run
        // for 1.25, ending at about 1.6. Clicks therefore wait for the icons, not for the
        // background.
        fade.duration = seconds + kIconFadeExtra;
        fade.elapsed = 0.0f;
        fade.delay = kIconFadeDelay;
        button->reset(true);
    }
    // 3. The arrows of the unlimited modes with the background.
    if (playsUnlimited()) {
        for (kaAllButton* arrow : arrows_) {
            if (arrow == nullptr) continue;
            arrow->setFlagBits(kNodeEvents, false);
            arrow->setAlpha(0.0f);
            ButtonFade& fade = arrow->fade();
            fade.startAlpha = arrow->getAlpha();
            fade.endAlpha = 1.0f;
            fade.duration = seconds;
            fade.elapsed = 0.0f;
            fade.delay = 0.0f;
        }
    }
    // 4. and 5.
    playSound(kIconsSound);
    // Arms the check in update; until this is set, finished fades have no effect on clicks.
    fadingState_ = 1;
}

// --- Pausing and the frame ---

void kaMap::setSceneButtonsActive(bool active) {
    // Freezes all scene buttons first, including those of other pages, so that resuming can wake a
    // chosen few.
    if (xuiContainer* scenes = scenesContainer()) {
        for (int i = 0; i < scenes->getChildCount(); ++i) {
            if (kaSceneButton* button = asSceneButton(scenes->getChild(i))) button->setFlagBits(kNodeFrozenBits, false);
        }
    }
    if (!active) return;
    for (kaSceneButton* button : getPageButtons()) {
        // Scenes with nothing left were disabled by markScene and therefore stay frozen.
        if (button->getState() == kButtonNormal) button->setFlagBits(kNodeFrozenBits, true);
    }
}

void kaMap::update(float dt) {
    // Runs first, so the alphas tested below are those reached in this frame.
    xuiContainer::update(dt);
    if (fadingState_ != 1) return;
    // 1. Clickable once the last icon of the page has faded in.
    const std::vector<kaSceneButton*> page = getPageButtons();
    // An empty page passes this test at once, so the arrows and the finish dialog are still
    // handled.
    if (!std::all_of(page.begin(), page.end(), [](kaSceneButton* b) { return b->getAlpha() >= 1.0f; })) return;
    // Cleared before the host is called, so the steps below run once per reveal and a reveal
    // started from that call is not cancelled.
    fadingState_ = 0;
    for (kaSceneButton* button : page) button->setFlagBits(kNodeEvents, true);
    // 2. The arrows take clicks in the unlimited modes only.
    for (kaAllButton* arrow : arrows_) {
        if (arrow != nullptr) arrow->setFlagBits(kNodeEvents, playsUnlimited());
    }
    // 3. A finished unlimited mode says so.
    if (profile_ != nullptr && host_ != nullptr && (profile_->isunlimitedsaffinish || profile_->isunlimitedbonusfinish))
        host_->showFinishUnlimited();
}

}  // namespace lum
