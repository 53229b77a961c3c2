#pragma once
// A tile swap level: the grid size, and the containers "objects" (the tiles
// go here), "overlays" and "shadows" (child j of each belongs to grid
// position j). The rows and columns are bounded by the reader.
#include "application/kaNodeKinds.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaTileGameObjects : public xuiContainer {
public:
    // Rows and columns are read within 0..kMaxSide.
    static constexpr int kMaxSide = 16;

    kaTileGameObjects() : xuiContainer(kKindTileGameObjects) {}

    bool isKindOf(int kind) const override {
        return kind == kKindTileGameObjects || engineIsKindOf(kNodeContainer, kind);
    }

    int getRows() const { return rows_; }
    int getColumns() const { return columns_; }
    void setRows(int rows) { rows_ = rows; }
    void setColumns(int columns) { columns_ = columns; }

private:
    int rows_ = 0;
    int columns_ = 0;
};

}  // namespace lum
