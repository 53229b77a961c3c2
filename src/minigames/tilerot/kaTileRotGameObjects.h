#pragma once
// A tile rotation level: the grid size, the mask every tile is cut with, the
// containers "objects" (the tiles go here) and "highlights" (child j belongs
// to cell j), and a first child holding the images "overlay" and "shadow"
// that fade out at the end. The rows and columns are bounded by the reader.
#include "application/kaNodeKinds.h"
#include "tree/xuiContainer.h"

namespace lum {

class xuiTexture;

class kaTileRotGameObjects : public xuiContainer {
public:
    // Rows and columns are read within 0..kMaxSide.
    static constexpr int kMaxSide = 16;

    kaTileRotGameObjects() : xuiContainer(kKindTileRotGameObjects) {}

    bool isKindOf(int kind) const override {
        return kind == kKindTileRotGameObjects || engineIsKindOf(kNodeContainer, kind);
    }

    int getRows() const { return rows_; }
    int getColumns() const { return columns_; }
    void setRows(int rows) { rows_ = rows; }
    void setColumns(int columns) { columns_ = columns; }
    xuiTexture* getMask() const { return mask_; }
    void setMask(xuiTexture* mask) { mask_ = mask; }

private:
    int rows_ = 0;
    int columns_ = 0;
    xuiTexture* mask_ = nullptr;
};

}  // namespace lum
