#pragma once
// A level catalogue: its kaLevel children in document order and the index of
// the current one. Mode 0 is the campaign's catalogue of a game set, mode 1
// the unlimited modes' catalogue of locations.
//
// It answers the container kind, so the loader hangs its levels under it,
// but not the control kind.
#include <string>

#include "tree/xuiContainer.h"

namespace lum {

class kaLevel;

class kaLevels : public xuiContainer {
public:
    enum Mode : int { kSeekFind = 0, kUnlimited = 1 };
    // The campaign's game sets, each its own catalogue: levels1.xui and levels2.xui.
    static constexpr int kFirstGameSet = 1;
    static constexpr int kLastGameSet = 2;

    kaLevels();

    bool isKindOf(int kind) const override;

    int getMode() const { return mode_; }
    void setMode(int mode) { mode_ = mode; }
    int getCurrentIndex() const { return currentIndex_; }
    void setCurrentIndex(int index) { currentIndex_ = index; }

    // The next child becomes current; past the last the index goes back to 0
    // and there is none.
    kaLevel* nextLevel();
    // Null when the index is outside the children.
    kaLevel* currentLevel() const;
    kaLevel* levelAt(int index) const;
    // The first level whose location is name (exact and case-sensitive).
    kaLevel* findByLocation(const std::wstring& name) const;

private:
    int mode_ = kSeekFind;
    int currentIndex_ = 0;
};

}  // namespace lum
