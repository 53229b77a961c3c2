#pragma once
// The page from which the player enters a hidden-object scene. Its scene
// buttons stand in its container "scenes", one per scene. The map decides
// which of them are visible, splits them into pages, lays the current page
// out into one of nine prepared layouts ("map_1icons" to "map_9icons", one
// per number of icons on a page), shows the level's background, fades the
// page's icons in and marks every scene with the objects left to find there.
// In the unlimited modes two arrows page through the scenes.
//
// Every node it names belongs to the document; a missing one makes the step
// that needs it do nothing. The profile is the current player's, not owned.
#include <string>
#include <vector>

#include "tree/xuiContainer.h"

namespace lum {

class kaAllButton;
class kaLevel;
class kaLevels;
class kaMapHost;
class kaPlayerProfile;
class kaSceneButton;
class xuiSFX;

class kaMap : public xuiContainer {
public:
    static constexpr int kLargestPageSize = 8;
    static constexpr int kLayouts = 9;
    static constexpr int kSounds = 2;
    enum Sound : int { kTitleSound = 0, kIconsSound = 1 };
    enum Text : int { kClues2, kClues3, kBestScore, kTotalScore, kTotalScoreSeekFind, kTexts };
    // The reveal's icons start after this and take the background's time and this much more.
    static constexpr float kIconFadeDelay = 0.35f;
    static constexpr float kIconFadeExtra = 0.75f;
    // How long the application's reveals take: a level's, and one once an unlimited mode is finished.
    static constexpr float kRevealSeconds = 0.5f;
    static constexpr float kFinishedRevealSeconds = 0.1f;

    kaMap();

    bool isKindOf(int kind) const override;

    void setHost(kaMapHost* host) { host_ = host; }
    kaMapHost* getHost() const { return host_; }
    void setProfile(kaPlayerProfile* profile) { profile_ = profile; }
    kaPlayerProfile* getProfile() const { return profile_; }
    void setSound(int slot, xuiSFX* sound);
    xuiSFX* getSound(int slot) const;
    void setArrows(kaAllButton* left, kaAllButton* right);
    kaAllButton* getLeftArrow() const { return arrows_[0]; }
    kaAllButton* getRightArrow() const { return arrows_[1]; }
    void setText(int text, const std::wstring& value);
    const std::wstring& getText(int text) const;

    // --- Lookup and sounds ---
    // The first scene button directly in "scenes" that names the scene.
    kaSceneButton* findSceneButton(const std::wstring& name) const;
    // Its caption; empty without the button.
    std::wstring getSceneCaption(const std::wstring& name) const;
    void playSound(int slot);

    // --- Which scenes are shown ---
    // Every scene button disabled, hidden and reset.
    void resetSceneButtons();
    void showSceneButton(const std::wstring& name);
    // A campaign level shows its scenes and lays out its first page; an
    // unlimited location shows its own scene only.
    void showSceneGroup(const kaLevel* level, bool unlimited);
    void showScenes(const kaLevels* catalogue, bool unlimited);
    // The shown scene buttons become the visible scenes, hidden until their
    // page is laid out, and page 0 is laid out with its icons at alpha 0.
    void collectVisibleScenes(bool unlimited);
    // The page sizes for n visible scenes; every scene lies on exactly one page.
    void paginate(int n);
    void layoutPage(bool unlimited, bool fadeIn);
    void placeIcons(const std::wstring& layout, bool fadeIn);
    void updateArrows(bool unlimited, bool fadeIn);
    // The arrows' commands: one page on or back, laid out at full alpha.
    void showNextPage();
    void showPreviousPage();
    void hidePageIcons();

    // --- Progress, backgrounds and pausing ---
    void applySceneProgress(const std::wstring& name, int left);
    // The objects left in the level's scenes, each scene's button marked;
    // 0 without a profile.
    int applyProfileProgress(const kaLevel* level);
    void applyLevelProgress(int unlimitedIndex);
    void showLevelBackground(int mapbg, bool start);
    void revealLevelBackground(int mapbg, float seconds);
    // The pause hook: the scene buttons stop taking updates and clicks, and
    // only the enabled ones of the current page take them again.
    void setSceneButtonsActive(bool active);
    // Once the page's icons have faded in they take clicks.
    void update(float dt) override;

    int getFadingState() const { return fadingState_; }
    bool isStartBackground() const { return startBackground_; }
    int getPageIndex() const { return pageIndex_; }
    void setPageIndex(int index) { pageIndex_ = index; }
    int getPageCount() const { return pageCount_; }
    int getPageSize() const { return pageSize_; }
    const std::vector<int>& getPageCounts() const { return pageCounts_; }
    const std::vector<kaSceneButton*>& getVisibleScenes() const { return visibleScenes_; }
    // The buttons of the current page.
    std::vector<kaSceneButton*> getPageButtons() const;

private:
    xuiContainer* scenesContainer() const;
    xuiContainer* childContainer(const wchar_t* id) const;
    void markScene(kaSceneButton* button, int left);
    bool playsUnlimited() const;
    void forEachSceneButton(void (*visit)(kaSceneButton& button)) const;

    kaMapHost* host_ = nullptr;
    int fadingState_ = 0;
    bool startBackground_ = true;
    int pageIndex_ = 0;
    int pageCount_ = 0;
    int pageSize_ = kLargestPageSize;
    std::vector<int> pageCounts_;
    std::vector<kaSceneButton*> visibleScenes_;
    size_t pageBegin_ = 0;
    size_t pageEnd_ = 0;
    kaPlayerProfile* profile_ = nullptr;
    std::wstring texts_[kTexts];
    xuiSFX* sounds_[kSounds] = {};
    kaAllButton* arrows_[2] = {};
};

}  // namespace lum
