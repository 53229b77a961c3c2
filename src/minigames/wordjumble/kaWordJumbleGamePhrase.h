#pragma once
// One phrase the word jumble may pick, as the level file gives it.
#include <string>

#include "application/kaNodeKinds.h"
#include "controls/xuiControl.h"

namespace lum {

class kaWordJumbleGamePhrase : public xuiControl {
public:
    kaWordJumbleGamePhrase() : xuiControl(kKindWordJumblePhrase) {}

    bool isKindOf(int kind) const override { return kind == kKindWordJumblePhrase || kind == kNodeControl; }

    const std::wstring& getPhrase() const { return phrase_; }
    void setPhrase(const std::wstring& phrase) { phrase_ = phrase; }

private:
    std::wstring phrase_;
};

}  // namespace lum
