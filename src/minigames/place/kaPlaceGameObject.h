#pragma once
// An object of a place-the-objects picture, and the movable copy the game
// makes of it for the tray. A copy remembers the picture object it stands
// for (its source), where that object sits on the screen (home) and its slot
// in the tray; it flies back to the slot, shrinking to its tray scale, when
// it is dropped in the wrong place.
#include "application/kaNodeKinds.h"
#include "base/Rect.h"
#include "controls/xuiImage.h"

namespace lum {

class kaPlaceGameObject : public xuiImage {
public:
    static constexpr float kReturnSeconds = 0.5f;

    kaPlaceGameObject() : xuiImage(kKindPlaceObject) {}
    // The copy of an object: the move start, home and tray slot start cleared.
    kaPlaceGameObject(const kaPlaceGameObject& other);

    bool isKindOf(int kind) const override { return kind == kKindPlaceObject || engineIsKindOf(kNodeImage, kind); }

    int getSide() const { return side_; }
    void setSide(int side) { side_ = side; }
    bool isPlaced() const { return placed_; }
    bool isMoving() const { return moving_ != 0; }
    kaPlaceGameObject* getSource() const { return source_; }
    void setSource(kaPlaceGameObject* source) { source_ = source; }
    const Rect& getHome() const { return home_; }
    Point getTraySlot() const { return traySlot_; }
    float getTrayScale() const { return scaleTo_; }

    // The tray scale on both axes, the transformed image rebuilt.
    void setTrayScale(float scale);
    // Home = where the source sits on the screen.
    void rememberHome();
    // The point of the screen becomes the tray slot and the copy moves there.
    void moveToSlot(int x, int y);
    // Full size at its place, for carrying.
    void pickUp();
    // Moves so that its frame's centre is at the point.
    void carryTo(int x, int y);
    // Put at home, marked placed and hidden; the source shows in the picture.
    void place();
    // Flies back to its slot from where it is.
    void returnToTray();

    void update(float dt) override;

private:
    void applyScale(float scale);

    bool placed_ = false;
    int moving_ = 0;
    int side_ = 0;
    float moveDuration_ = 0.0f;
    float moveElapsed_ = 0.0f;
    float scale_ = 1.0f;
    float scaleFrom_ = 1.0f;
    float scaleTo_ = 1.0f;
    Point moveStart_{};
    Rect home_{};
    Point traySlot_{};
    kaPlaceGameObject* source_ = nullptr;  // the object in the picture, not owned
};

}  // namespace lum
