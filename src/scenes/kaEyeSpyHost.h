#pragma once
// What the hidden-object scene reports to the application: finds, cleared
// lines, the list ready, the scene complete, the idle reminder, the hint
// button's recharge, and the locks found and collected. The application
// implements it and hands itself over when it binds the scene area.
namespace lum {

class kaEyeSpySet;
class kaLock;

class kaEyeSpyHost {
public:
    virtual ~kaEyeSpyHost() = default;

    // Every find in a plain set.
    virtual void onEyeSpySetFound(kaEyeSpySet* set) = 0;
    // A line's strike-through has ended; the host may queue a successor.
    virtual void onEyeSpySetCleared(kaEyeSpySet* set) = 0;
    // Every shown line has faded in.
    virtual void onEyeSpyListReady() = 0;
    // Reported once per completion.
    virtual void onEyeSpySceneComplete() = 0;
    // The player has been idle: remind them of the hint.
    virtual void showEyeSpyHint() = 0;
    // Every second find recharges the hint at once.
    virtual void resetHintRecharge() = 0;
    // 0 while no dialog effect runs; the scene completes only then.
    virtual int getDialogEffectState() = 0;
    // A lock was picked: the host gives it a slot and a target.
    virtual void onLockFound(kaLock* lock) = 0;
    // A lock arrived at its icon (or is counted while still flying).
    virtual void onLockCollected(kaLock* lock, bool showDialogs) = 0;
};

}  // namespace lum
