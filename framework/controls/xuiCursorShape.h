#pragma once
// A software cursor picture read from a document: its name, its texture and
// the hot spot inside it. The loader hands it to the current cursor.
#include <string>

#include "base/Rect.h"
#include "tree/xuiNode.h"

namespace lum {

class xuiTexture;

class xuiCursorShape : public xuiNode {
public:
    xuiCursorShape() : xuiNode(kNodeCursorShape) {}

    // The name the shape is chosen by (not the node's id).
    const std::wstring& getShapeName() const { return shapeName_; }
    void setShapeName(const std::wstring& name) { shapeName_ = name; }
    xuiTexture* getTexture() const { return texture_; }
    void setTexture(xuiTexture* texture) { texture_ = texture; }
    Point getHotSpot() const { return hotSpot_; }
    void setHotSpot(Point hotSpot) { hotSpot_ = hotSpot; }

private:
    std::wstring shapeName_;
    xuiTexture* texture_ = nullptr;  // the document's
    Point hotSpot_;
};

}  // namespace lum
