#pragma once
// The hint, success and miss effects of a picture game: three templates found
// by id under the game's first child, and the copies of them still on screen.
// A copy is added to its template's parent, which owns it; this keeps only
// where it is and takes it out again once it has finished or on clear.
#include <vector>

#include "base/Rect.h"

namespace lum {

class kaEyeSpyAnimation;
class xuiNode;

class kaAnimationClones {
public:
    enum Template : int { kHint = 0, kSuccess = 1, kWrong = 2, kCount = 3 };
    static constexpr float kHintFrameSeconds = 0.14f;
    static constexpr float kEffectFrameSeconds = 0.09f;

    kaAnimationClones() = default;
    kaAnimationClones(const kaAnimationClones&) = delete;
    kaAnimationClones& operator=(const kaAnimationClones&) = delete;

    // Each template found under root gets its frame time and one play.
    void bind(xuiNode* root, const wchar_t* hintId, const wchar_t* successId, const wchar_t* wrongId);
    kaEyeSpyAnimation* getTemplate(int which) const;

    // A copy of the template centred on r (or on the point), shown; false
    // when the template is missing or has no parent to hold the copy.
    bool playCentredOn(int which, const Rect& r);
    bool playCentredAt(int which, int x, int y);
    // The hint template itself, restarted and centred on r.
    bool showHintOn(const Rect& r);

    // Finished copies out of their parents; true when none is left.
    bool removeFinished();
    // Every copy out, finished or not; the hint template hidden.
    void clear();
    int liveCount() const { return static_cast<int>(live_.size()); }

private:
    bool playAt(int which, int x, int y);

    kaEyeSpyAnimation* templates_[kCount] = {};
    std::vector<kaEyeSpyAnimation*> live_;  // owned by the templates' parents
};

}  // namespace lum
