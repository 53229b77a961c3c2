#pragma once
// The heads-up panel of the play pages: five buttons, the scorekeeper, the
// clock, a text slot that shows one of several text containers, seventeen
// labels refreshed from the player profile, two lock icons and two slide
// bars that glide up and down with the panel's pages. Every node it acts on
// belongs to the document; a missing one is null and its step is skipped.
//
// Two things run over several frames and keep separate states, so one
// starting while the other runs loses neither: a text panel waits for bar 0
// to reach y 507 before its labels fade in, and a lock icon fades in before
// the host hears that the lock has arrived.
#include <memory>

#include "controls/xuiLabel.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaClock;
class kaImage;
class kaPdaHost;
class kaPlayerProfile;
class kaScore;
class xuiButton;
class xuiImage;
class xuiSFX;
class xuiUse;

class kaPda : public xuiContainer {
public:
    enum Button : int { kHintButton, kMenuButton, kMapButton, kShuffleButton, kPauseButton, kButtons };
    enum Label : int {
        kLevelLabel,
        kUnlimitedLevelLabel,
        kLocksPickedLabel,
        kLocksPickedData,
        kSceneItemsLabel,
        kTotalItemsLabel,
        kTotalItemsData,
        kItemsLeftLabel,
        kItemsData,
        kRoundsLeftLabel,
        kRoundsData,
        kUnusedLabel,
        kFinalPuzzleLabel,
        kBonusGameLabel,
        kTimeLabel,
        kRelaxedLabel,
        kTotalScoreLabel,
        kLabels,
        kAllLabels = kLabels  // refreshLabel: every label
    };
    static constexpr int kTexts = 19;  // 17 and 18 are the lock icons
    static constexpr int kFirstLockIcon = 17;
    static constexpr int kNoText = 16;  // a text the panel never defines: the slot shows nothing
    static constexpr int kLockIcons = 2;
    static constexpr int kSlideBars = 2;
    static constexpr int kBarTop[kSlideBars] = {494, 473};
    static constexpr int kBarPanelY = 507;  // bar 0 while a text panel shows
    static constexpr int kBarDownY = 563;
    static constexpr int kBarLowestUp = 562;  // a bar at most this high slides down
    static constexpr int kMapPage = 2;
    static constexpr float kPanelSlideSeconds = 0.25f;
    static constexpr float kLockFadeSeconds = 0.4f;

    kaPda();
    ~kaPda() override;
    kaPda(const kaPda&) = delete;
    kaPda& operator=(const kaPda&) = delete;

    bool isKindOf(int kind) const override;

    // --- References (set by the reader and the application's binding) ---
    void setHost(kaPdaHost* host) { host_ = host; }
    kaPdaHost* getHost() const { return host_; }
    void setProfile(kaPlayerProfile* profile) { profile_ = profile; }
    kaPlayerProfile* getProfile() const { return profile_; }
    // Out-of-range indexes are ignored by the setters and give null.
    void setButton(int i, xuiButton* button);
    xuiButton* getButton(int i) const;
    void setScore(kaScore* score) { score_ = score; }
    kaScore* getScore() const { return score_; }
    void setClock(kaClock* clock) { clock_ = clock; }
    kaClock* getClock() const { return clock_; }
    void setLockSound(xuiSFX* sound) { lockSound_ = sound; }
    xuiSFX* getLockSound() const { return lockSound_; }
    void setTextSlot(xuiUse* slot) { textSlot_ = slot; }
    xuiUse* getTextSlot() const { return textSlot_; }
    void setText(int t, xuiContainer* text);
    void setLockIcon(int i, xuiImage* icon);
    xuiControl* getText(int t) const;
    xuiImage* getLockIcon(int i) const;
    void setLabel(int i, xuiLabel* label);
    xuiLabel* getLabel(int i) const;
    // The label as stored by storeLabelFormats; null before.
    const xuiLabel* getFormat(int i) const;
    void setSlideBar(int i, kaImage* bar);
    kaImage* getSlideBar(int i) const;

    // --- Operations ---
    // Keeps a copy of every present label: its caption is the label's format.
    void storeLabelFormats();
    // Refills label i from the profile (kAllLabels: every label in turn).
    void refreshLabel(int i);
    void setClockPaused(bool paused);
    void setRelaxedMode(bool relaxed);
    bool isRelaxed() const { return relaxed_; }
    void setButtonEnabled(int i, bool enabled);
    // Whether button i was enabled before its last setButtonEnabled.
    bool wasButtonEnabled(int i) const;
    void showText(int t);
    void slideBarUp(int i, float seconds);
    void slideBarDown(int i, float seconds);
    // Shows text t with its labels hidden; they fade in once bar 0 has slid
    // to the panel position.
    void showTextPanel(int t);
    void setPlayerInfo(int extraScore);
    void showCounters(bool show, bool sceneItems);
    void setLabelShown(int i, bool shown);
    void setTotalItemsVisible(bool visible);
    // A mini-game's panel: no lock icons, item counters or total items.
    void hideItemCounters();
    void setLockIconVisible(bool show, int i, bool playSound);

    bool isPanelSliding() const { return panelSliding_; }
    bool isLockFading() const { return lockFading_; }
    int getLockIconIndex() const { return lockIconIndex_; }

    void update(float dt) override;

private:
    // Format i's caption, or the label's own when no format was stored.
    std::wstring formatOf(int i) const;
    void setLabelText(int i, const std::wstring& text);
    void moveBar(int i, int y, float seconds);
    void updatePanelSlide();
    void updateLockFade();

    kaPdaHost* host_ = nullptr;
    kaPlayerProfile* profile_ = nullptr;
    xuiButton* buttons_[kButtons] = {};
    kaScore* score_ = nullptr;
    kaClock* clock_ = nullptr;
    xuiSFX* lockSound_ = nullptr;
    xuiUse* textSlot_ = nullptr;
    xuiControl* texts_[kTexts] = {};
    xuiLabel* labels_[kLabels] = {};
    std::unique_ptr<xuiLabel> formats_[kLabels];
    kaImage* slideBars_[kSlideBars] = {};
    int slidingBar_ = 0;
    bool panelSliding_ = false;
    bool lockFading_ = false;
    int lockIconIndex_ = 0;
    bool rememberedEnabled_[kButtons] = {};
    bool relaxed_ = false;
};

}  // namespace lum
