#pragma once
// A draggable object of the final puzzles: it waits in the item box, is
// carried to its place in the scene and, dropped on its placed image, fades
// out while the placed image fades in. Dropped elsewhere it flies back to
// its slot in the box. Stage-3 dials and switches are objects too; they
// only show their selected texture.
#include "application/kaNodeKinds.h"
#include "controls/xuiImage.h"
#include "base/Rect.h"

namespace lum {

class kaFinalPuzzle;
class xuiContainer;
class xuiControl;
class xuiNode;
class xuiCursor;
class xuiSFX;
class xuiTexture;

class kaFinalPuzzleObject : public xuiImage {
public:
    enum State : int {
        kDisabled = 0,
        kAvailable = 1,
        kInBox = 2,
        kClickable = 3,
        kHeld = 4,
        kFlyingBack = 5,
        kBeingPlaced = 6,
        kFixed = 7,
    };
    enum TextureIndex : int { kItemTexture = 0, kDragTexture = 1, kSelectedTexture = 2, kNoTexture = 4 };
    static constexpr float kFlySeconds = 0.25f;
    static constexpr float kPlaceFadeSeconds = 0.25f;

    kaFinalPuzzleObject() : kaFinalPuzzleObject(kKindFinalPuzzleObject) {}
    kaFinalPuzzleObject(const kaFinalPuzzleObject&) = delete;
    kaFinalPuzzleObject& operator=(const kaFinalPuzzleObject&) = delete;

    bool isKindOf(int kind) const override;
    bool handleEvent(const InputEvent& event) override;
    void update(float dt) override;

    virtual void pickUp();
    virtual void moveCentredTo(int x, int y);
    // The hand over an object still in play; false leaves the cursor alone.
    bool applyCursor(xuiCursor* cursor) const;
    void selectTexture(int index);

    // --- Set by the reader ---
    void setTextureSlot(int index, xuiTexture* texture);
    xuiTexture* getTextureSlot(int index) const;
    void setItem(bool item) { item_ = item; }
    bool isItem() const { return item_; }
    void setPlacedSound(xuiSFX* sound) { placedSound_ = sound; }
    xuiSFX* getPlacedSound() const { return placedSound_; }
    void setPlacedImage(xuiImage* image) { placedImage_ = image; }
    xuiImage* getPlacedImage() const { return placedImage_; }
    void setValue(float value) { value_ = value; }
    float getValue() const { return value_; }
    void setFlyStart(Point p) { flyStart_ = p; }
    Point getFlyStart() const { return flyStart_; }
    void setDelta(const Rect& r) { delta_ = r; }
    const Rect& getDelta() const { return delta_; }
    void setHitRect(const Rect& r) { hitRect_ = r; }
    const Rect& getHitRect() const { return hitRect_; }
    bool hasHitRect() const { return hitRect_.w > 0 && hitRect_.h > 0; }

    // --- The puzzle's and the box's ---
    void setOwner(kaFinalPuzzle* owner) { owner_ = owner; }
    kaFinalPuzzle* getOwner() const { return owner_; }
    void setState(int state) { state_ = state; }
    int getState() const { return state_; }
    int getTextureIndex() const { return textureIndex_; }
    void setPlaced(bool placed) { placed_ = placed; }
    bool isPlaced() const { return placed_; }
    void setHomeRect(const Rect& r) { slot_ = r; }
    const Rect& getSlotRect() const { return slot_; }
    void setHome(xuiContainer* container, int index) {
        home_ = container;
        homeIndex_ = index;
    }
    xuiContainer* getHomeContainer() const { return home_; }
    int getHomeIndex() const { return homeIndex_; }
    void setBoxIndex(int index) { boxIndex_ = index; }
    int getBoxIndex() const { return boxIndex_; }
    // True when the drawn picture (the turned or scaled copy, else the
    // texture) is opaque at (x, y) of the object's container.
    bool isOpaqueAt(int x, int y) const;
    void playPlacedSound();

protected:
    explicit kaFinalPuzzleObject(int type);
    // The pick-up without the return to scale 1 and angle 0.
    void takeInHand();

private:
    void onPress(int x, int y);
    void place();
    void flyBack();
    // The point in the coordinates the absolute rectangles use.
    Point toAbsolute(int x, int y);

    kaFinalPuzzle* owner_ = nullptr;
    int state_ = kDisabled;
    int textureIndex_ = kNoTexture;
    xuiImage* placedImage_ = nullptr;
    xuiSFX* placedSound_ = nullptr;
    xuiContainer* home_ = nullptr;
    int homeIndex_ = -1;
    Point flyStart_{};
    Rect delta_{};
    Rect hitRect_{};
    Rect slot_{};
    int boxIndex_ = -1;
    bool placed_ = false;
    bool item_ = false;
    float flyDuration_ = 0.0f;
    float flyTimer_ = 0.0f;
    float value_ = 0.0f;
    xuiTexture* textures_[3] = {nullptr, nullptr, nullptr};
};

// The node as a final-puzzle object of either kind, or null.
kaFinalPuzzleObject* asFinalPuzzleObject(xuiNode* node);
// Where the control's container puts its origin on the screen.
Point containerOriginOf(xuiControl* control);

}  // namespace lum
