#pragma once
// The controller of the hidden-object play mode: a container whose first
// child holds the scene's pieces. It judges each left click in the play
// field against the pieces of the shown list lines (every unfound piece
// under the point is found by the same click), scores finds and misses,
// plays the find, miss and hint animations as copies of its templates,
// reminds an idle player of the hint and reports the scene complete once.
//
// Modes: 0 idle, 1 waiting for the heads-up panel's bar, 3 list fading in,
// 4 playing. Every reference is a plain pointer to a node owned by its
// document; a missing one is skipped (no scoring, no report, no sound).
#include <memory>
#include <string>
#include <vector>

#include "application/kaNodeKinds.h"
#include "base/Rect.h"
#include "controls/xuiLabel.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaClock;
class kaEyeSpyAnimation;
class kaEyeSpyHost;
class kaEyeSpyImage;
class kaEyeSpyPlaylist;
class kaEyeSpySet;
class kaInteractiveStartItem;
class kaPda;
class kaPlayerProfile;
class kaScore;
class xuiFont;
class xuiSFX;

class kaEyeSpyArea : public xuiContainer {
public:
    enum Mode : int { kModeIdle = 0, kModeWaitingForPanel = 1, kModeListFading = 3, kModePlaying = 4 };
    enum Sound : int { kSoundFound, kSoundNotFound, kSoundPickUp, kSoundClue, kSoundFill, kSoundCount };
    enum Animation : int { kAnimHint, kAnimSuccess, kAnimMiniSuccess, kAnimWrong, kAnimCount };
    static constexpr int kFontCount = 3;
    static constexpr int kFieldTop = 28;
    static constexpr int kFieldBottom = 511;  // exclusive
    static constexpr int kFieldRight = 800;   // exclusive
    static constexpr int kPanelBarUpY = 494;
    static constexpr float kIdleSeconds = 30.0f;
    // A found-object record's rectangle at the find.
    static constexpr int kRecordWidth = 100;
    static constexpr int kRecordHeight = 10;

    kaEyeSpyArea();
    ~kaEyeSpyArea() override;
    kaEyeSpyArea(const kaEyeSpyArea&) = delete;
    kaEyeSpyArea& operator=(const kaEyeSpyArea&) = delete;

    bool isKindOf(int kind) const override { return kind == kKindEyeSpyArea || engineIsKindOf(kNodeContainer, kind); }
    void update(float dt) override;
    bool handleEvent(const InputEvent& event) override;

    // The templates and the item list, looked up under the first child
    // unless all are bound.
    void bindAnimations();
    // Live animations gone, hint template finished, strike lines hidden.
    void reset();
    // Every piece of the scene back in place; idle timer again.
    void resetPieces();
    void setSceneName(const std::wstring& name, bool unlimited);
    const std::wstring& getSceneName() const { return sceneName_; }

    void showHint();
    void playHintAnimationAt(const Rect& r);
    void playSuccessAnimation(const Rect& r);
    void playMiniSuccessAnimation(const Rect& r);
    void playWrongAnimation(int x, int y);
    void playSound(int i);
    void setPaused(bool paused);

    void clearListSlots();
    int countRemainingSets() const;
    int countPendingSets() const;
    // One "text:slot" entry per shown set still to finish, in slot order:
    // the line it shows now and where; the list comes back from them.
    void getListState(std::vector<std::wstring>& out) const;
    bool hasCompleteSet() const;
    bool areAllSetsComplete() const;

    // --- Found-object records ---
    // "line (scene:games,levels,level):slot['piece']" with the find's point.
    void addPickedRecord(const std::wstring& lineText, int x, int y, int slot, const std::wstring& pieceName,
                         bool unlimited);
    void clearPickedRecords(bool unlimited);
    // At set-up: the records of this visit mark their pieces done and put
    // their sets back in their slots; an older visit's sets leave the list
    // when enough others remain, else the older records go.
    void applyPickedRecords(bool unlimited);
    std::vector<xuiLabel>& getPickedRecords(bool unlimited) { return records_[unlimited ? 1 : 0]; }
    const std::vector<xuiLabel>& getPickedRecords(bool unlimited) const { return records_[unlimited ? 1 : 0]; }
    // A carried item dropped on its end item.
    void completeInteractivePair(kaInteractiveStartItem* startItem);

    // --- References ---
    kaEyeSpyPlaylist* getList() const { return list_; }
    void setList(kaEyeSpyPlaylist* list) { list_ = list; }
    kaClock* getClock() const { return clock_; }
    void setClock(kaClock* clock) { clock_ = clock; }
    kaPda* getPda() const { return pda_; }
    void setPda(kaPda* pda) { pda_ = pda; }
    kaScore* getScore() const { return score_; }
    void setScore(kaScore* score) { score_ = score; }
    xuiSFX* getSound(int i) const { return i >= 0 && i < kSoundCount ? sounds_[i] : nullptr; }
    void setSound(int i, xuiSFX* sound);
    xuiFont* getFont(int i) const { return i >= 0 && i < kFontCount ? fonts_[i] : nullptr; }
    void setFont(int i, xuiFont* font);
    kaEyeSpyAnimation* getTemplate(int i) const { return i >= 0 && i < kAnimCount ? templates_[i] : nullptr; }
    void setTemplate(int i, kaEyeSpyAnimation* animation);
    kaEyeSpyHost* getHost() const { return host_; }
    void setHost(kaEyeSpyHost* host) { host_ = host; }
    kaPlayerProfile* getProfile() const { return profile_; }
    void setProfile(kaPlayerProfile* profile) { profile_ = profile; }

    // --- State ---
    int getMode() const { return mode_; }
    void setMode(int mode) { mode_ = mode; }
    bool isClicked() const { return clicked_; }
    bool isSceneComplete() const { return sceneComplete_; }
    void raiseSceneComplete() { sceneComplete_ = true; }
    bool isHintUsed() const { return hintUsed_; }
    int getFindCount() const { return findCount_; }
    float getIdleTimer() const { return idleTimer_; }
    int countLiveAnimations() const { return static_cast<int>(live_.size()); }

private:
    // The pieces found at (x, y), area coordinates; false when none.
    bool findPiecesAt(int x, int y, int screenX, int screenY);
    void onPieceHit(kaEyeSpySet* set, kaEyeSpyImage* piece, int slot, int screenX, int screenY);
    // The keys' and the locks' passes; true when one of them took the click.
    bool offerToKeysAndLocks(const InputEvent& event);
    bool playingUnlimited() const;
    // " (scene:games,levels,level)": the part of a record naming this visit.
    std::wstring visitPart() const;
    void playAnimation(int which, int x, int y);
    void removeFinishedAnimations();
    void removeLiveAnimation(kaEyeSpyAnimation* animation);

    kaEyeSpyPlaylist* list_ = nullptr;
    kaClock* clock_ = nullptr;
    kaPda* pda_ = nullptr;
    kaScore* score_ = nullptr;
    xuiSFX* sounds_[kSoundCount] = {};
    xuiFont* fonts_[kFontCount] = {};
    kaEyeSpyAnimation* templates_[kAnimCount] = {};
    kaEyeSpyHost* host_ = nullptr;
    kaPlayerProfile* profile_ = nullptr;
    // Normal play, unlimited play.
    std::vector<xuiLabel> records_[2];
    // Copies playing; each lives in its template's parent, or here when
    // the template has none.
    std::vector<kaEyeSpyAnimation*> live_;
    std::vector<std::unique_ptr<kaEyeSpyAnimation>> unparented_;
    bool clicked_ = false;
    bool sceneComplete_ = false;
    bool hintUsed_ = false;
    int findCount_ = 0;
    float idleTimer_ = kIdleSeconds;
    int mode_ = kModeIdle;
    std::wstring sceneName_;
};

}  // namespace lum
