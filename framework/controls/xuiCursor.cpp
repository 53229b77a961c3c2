/*
 * Shows the mouse pointer in two independent ways: as driver cursors built from text images and
 * chosen by setShape(), and as a textured control drawn from the list of added shapes. For the
 * latter, update() moves the control to the mouse position less the hot spot and queues its whole
 * rectangle, and render() draws it. setShape() doesn't affect which textured shape is current.
 */
#include "controls/xuiCursor.h"

#include <cstdio>
#include <cstring>

#include "driver/DisplayDriver.h"
#include "render/RenderContext.h"
#include "controls/xuiCursorImages.h"
#include "render/xuiTexture.h"

namespace lum {

namespace {

// One bit per pixel, so the image size has to be a multiple of 8.
constexpr int kBytesPerRow = kCursorImageSize / 8;

}  // namespace

// Turns a text image into two bit planes: 'X' sets data and mask, '.' sets the mask only, and
// other characters leave both clear. The caller must release the result through freeCursor.
DriverCursor* createCursorFromImage(const char* const* lines) {
    uint8_t data[kCursorImageSize * kBytesPerRow] = {};
    uint8_t mask[kCursorImageSize * kBytesPerRow] = {};
    for (int row = 0; row < kCursorImageSize; ++row) {
        const char* pixels = lines[kCursorImageFirstRow + row];
        const size_t length = std::strlen(pixels);
        // The length test stops at the end of a short row, whose remaining pixels stay clear.
        for (int column = 0; column < kCursorImageSize && static_cast<size_t>(column) < length; ++column) {
            // The leftmost pixel takes the highest bit: column 10 goes to the row's second byte
            // (10 / 8 = 1) as 0x80 >> 2 = 0x20.
            const int byte = row * kBytesPerRow + column / 8;
            const auto bit = static_cast<uint8_t>(0x80 >> (column % 8));
            if (pixels[column] == 'X') {
                data[byte] |= bit;
                mask[byte] |= bit;
            } else if (pixels[column] == '.') {
                mask[byte] |= bit;
            }
        }
    }
    int hotX = 0;
    int hotY = 0;
    // A line with just one readable number has already changed hotX, so both are reset.
    if (std::sscanf(lines[kCursorImageHotSpotLine], "%d,%d", &hotX, &hotY) != 2) hotX = hotY = 0;
    return driverCall(&DisplayDriver::createCursor, data, mask, kCursorImageSize, kCursorImageSize, hotX, hotY);
}

Point getMousePosition() {
    Point p;
    if (displayDriver().getMouseState == nullptr) return p;
    driverCall(&DisplayDriver::getMouseState, &p.x, &p.y);
    return p;
}

xuiCursor::xuiCursor() : xuiControl(kNodeCursor) {
    hardware_[kArrow] = createCursorFromImage(kArrowCursorImage);
    hardware_[kHand] = createCursorFromImage(kHandCursorImage);
    hardware_[kIBeam] = createCursorFromImage(kIBeamCursorImage);
}

xuiCursor::~xuiCursor() {
    for (DriverCursor* cursor : hardware_) {
        if (cursor != nullptr) driverCall(&DisplayDriver::freeCursor, cursor);
    }
}

void xuiCursor::setShape(const wchar_t* name) {
    const std::wstring shape = name != nullptr ? name : L"";
    // The arrow is set up first, so a null or unknown name ends as the arrow and is recorded as
    // such.
    DriverCursor* cursor = hardware_[kArrow];
    shapeName_ = L"arrow";
    if (shape == L"hand" || shape == L"ibeam") {
        cursor = hardware_[shape == L"hand" ? kHand : kIBeam];
        shapeName_ = shape;
    }
    if (cursor != nullptr) driverCall(&DisplayDriver::setCursor, cursor);
}

void xuiCursor::addShape(const std::wstring& name, Point hotSpot, xuiTexture* texture) {
    shapes_.push_back(CursorShape{name, texture, hotSpot});
}

Point xuiCursor::hotSpotAdjust(int x, int y) const {
    // Without a valid current shape the point comes back unchanged. With a hot spot of 4, 2, a
    // mouse at 100, 80 puts the texture at 96, 78.
    if (current_ < 0 || current_ >= static_cast<int>(shapes_.size())) return Point{x, y};
    const Point hot = shapes_[static_cast<size_t>(current_)].hotSpot;
    return Point{x - hot.x, y - hot.y};
}

void xuiCursor::update(float seconds) {
    (void)seconds;
    const Point mouse = getMousePosition();
    const Point at = hotSpotAdjust(mouse.x, mouse.y);
    const Rect r = getRect(false);
    // Moving invalidates the old and new areas and notifies the parent, so a resting mouse skips
    // it.
    if (at.x != r.x || at.y != r.y) setPositionXY(at.x, at.y);
    // Queued on every update, moved or not, and after the move, since addToUpdateRegion() clips to
    // the current rectangle.
    Region whole;
    whole.addRect(getRect(false));
    addToUpdateRegion(whole);
}

void xuiCursor::render(RenderContext& ctx) {
    if (current_ < 0 || current_ >= static_cast<int>(shapes_.size())) return;
    xuiTexture* texture = shapes_[static_cast<size_t>(current_)].texture;
    if (texture == nullptr) return;
    const Rect r = getRect(false);
    // The pointer is never cut by the dirty rectangle being redrawn.
    ctx.saveClip();
    ctx.setClipRect(Rect{0, 0, Region::kScreenWidth, Region::kScreenHeight});
    ctx.applyClip();
    // The texture's own size is used here; the control's rectangle gives only the position.
    ctx.drawTexture(Rect{0, 0, texture->getWidth(), texture->getHeight()}, texture, r.x, r.y);
    ctx.popClip();
    ctx.applyClip();
}

}  // namespace lum
