#pragma once
// The mouse pointer. Three hardware cursors (arrow, hand, I-beam) built from
// text images and chosen by name every frame, and software shapes: the
// current one is drawn at the pointer, never clipped to the dirty rectangle
// being redrawn, and the node redraws its area every frame.
#include <memory>
#include <string>
#include <vector>

#include "controls/xuiControl.h"

namespace lum {

struct DriverCursor;
class xuiTexture;

struct CursorShape {
    std::wstring name;
    xuiTexture* texture = nullptr;  // the document's
    Point hotSpot;
};

// A driver cursor from a text image in the layout of xuiCursorImages.h:
// "X" black (data and mask bits), "." white (mask bit), anything else
// transparent; eight pixels a byte, most significant bit first. Null when
// the driver can't make cursors.
DriverCursor* createCursorFromImage(const char* const* lines);

// The pointer's position; (0, 0) when the driver can't tell.
Point getMousePosition();

class xuiCursor : public xuiControl {
public:
    xuiCursor();
    ~xuiCursor() override;
    xuiCursor(const xuiCursor&) = delete;

    // "hand" and "ibeam" (exactly) pick those cursors, any other name the
    // arrow, which becomes the driver's cursor when it exists. The software
    // shape is not changed.
    void setShape(const wchar_t* name);
    // "arrow", "hand" or "ibeam": the hardware cursor last chosen.
    const std::wstring& getShapeName() const { return shapeName_; }
    void addShape(const std::wstring& name, Point hotSpot, xuiTexture* texture);
    const std::vector<CursorShape>& getShapes() const { return shapes_; }
    int getCurrentShape() const { return current_; }

    // (x, y) minus the current shape's hot spot; unchanged without a shape.
    Point hotSpotAdjust(int x, int y) const;

    // Follows the pointer and asks for its area to be redrawn.
    void update(float seconds) override;
    void render(RenderContext& ctx) override;

private:
    enum HardwareCursor { kArrow, kHand, kIBeam, kHardwareCursors };

    std::vector<CursorShape> shapes_;
    std::wstring shapeName_ = L"arrow";
    int current_ = 0;
    DriverCursor* hardware_[kHardwareCursors] = {};
};

}  // namespace lum
