#pragma once
// One card of the memory pairs game: its picture and shadow, the covered
// face (normal or highlighted) drawn over the picture until it is revealed,
// its value and group for the pair rule, and its turn. A turn runs for a
// fixed number of frames, whatever their length, and toggles the revealed
// side when it ends.
#include <string_view>

#include "application/kaNodeKinds.h"
#include "controls/xuiControl.h"

namespace lum {

class xuiTexture;

class kaMatchTwoGameTile : public xuiControl {
public:
    enum Face : int { kNormal = 0, kHighlighted = 1, kUnused = 2 };
    enum Group : int { kNoGroup = 0, kFirst = 1, kSecond = 2, kThird = 3 };
    static constexpr float kFlipStep = 0.06f;

    kaMatchTwoGameTile() : xuiControl(kKindMatchTwoTile) {}

    bool isKindOf(int kind) const override { return kind == kKindMatchTwoTile || kind == kNodeControl; }
    void update(float dt) override;
    void render(RenderContext& ctx) override;

    // Shown, covered, still and not highlighted, as a fresh board has it.
    void reset();
    // Starts a turn; a tile already turning is left alone.
    void startFlip();
    // Ends a running turn at once, as its last frame would.
    void finishFlip();
    bool isFlipping() const { return flipping_; }
    float getFlipAmount() const { return flipAmount_; }
    bool isRevealed() const { return revealed_; }
    void setRevealed(bool revealed);

    int getFace() const { return face_; }
    void setFace(int face);
    void setFaces(xuiTexture* normal, xuiTexture* highlighted, xuiTexture* unused);
    xuiTexture* getFaceTexture(int face) const { return face >= 0 && face < 3 ? faces_[face] : nullptr; }
    xuiTexture* getImage() const { return image_; }
    void setImage(xuiTexture* image) { image_ = image; }
    xuiTexture* getShadow() const { return shadow_; }
    void setShadow(xuiTexture* shadow) { shadow_ = shadow; }
    int getValue() const { return value_; }
    void setValue(int value) { value_ = value; }
    int getGroup() const { return group_; }
    void setGroup(int group) { group_ = group; }

    // Equal values form a pair unless both tiles carry the same group.
    static bool formPair(int value, int group, int otherValue, int otherGroup) {
        return value == otherValue && (group == kNoGroup || group != otherGroup);
    }
    bool pairsWith(const kaMatchTwoGameTile& other) const {
        return formPair(value_, group_, other.value_, other.group_);
    }
    // "first", "second" and "third" (exact); any other word is no group.
    static int groupNamed(std::wstring_view word) {
        if (word == L"first") return kFirst;
        if (word == L"second") return kSecond;
        if (word == L"third") return kThird;
        return kNoGroup;
    }

private:
    void drawOver(RenderContext& ctx, xuiTexture* texture);

    int face_ = kNormal;
    bool revealed_ = false;
    xuiTexture* faces_[3] = {};
    xuiTexture* image_ = nullptr;
    xuiTexture* shadow_ = nullptr;
    int value_ = 0;
    int group_ = kNoGroup;
    bool flipping_ = false;
    float flipProgress_ = 0.0f;
    float flipAmount_ = 0.0f;
};

}  // namespace lum
