#pragma once
// A stand-in for the application's side of a hidden-object scene: counts
// every report and, like unlimited play, queues the next pool set as the
// successor of each cleared line.
#include <vector>

#include "scenes/kaEyeSpyHost.h"
#include "scenes/kaEyeSpyPlaylist.h"
#include "scenes/kaEyeSpySet.h"

namespace scene_test {

class RecordingHost : public lum::kaEyeSpyHost {
public:
    void onEyeSpySetFound(lum::kaEyeSpySet* set) override { found.push_back(set); }
    void onEyeSpySetCleared(lum::kaEyeSpySet* set) override {
        cleared.push_back(set);
        lum::kaEyeSpyPlaylist* list = set->getList();
        if (!queueSuccessors || list == nullptr || list->countAvailableSets() < 1) return;
        lum::kaEyeSpySet* next = list->findNextPoolSet();
        set->setNextSet(next);
        next->setTaken(true);
    }
    void onEyeSpyListReady() override { ++listReady; }
    void onEyeSpySceneComplete() override { ++complete; }
    void showEyeSpyHint() override { ++reminders; }
    void resetHintRecharge() override { ++recharges; }
    int getDialogEffectState() override { return dialogEffectState; }
    void onLockFound(lum::kaLock*) override {}
    void onLockCollected(lum::kaLock*, bool) override {}

    bool queueSuccessors = true;
    int dialogEffectState = 0;
    std::vector<lum::kaEyeSpySet*> found;
    std::vector<lum::kaEyeSpySet*> cleared;
    int listReady = 0;
    int complete = 0;
    int reminders = 0;
    int recharges = 0;
};

}  // namespace scene_test
