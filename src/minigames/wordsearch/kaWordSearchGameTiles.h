#pragma once
// The word search's level root: the grid size, the letters' fonts, the tile
// and stroke textures and the word list, with the containers "tiles" (the
// grid, which owns the tiles) and "lines" (the strokes drawn over it).
#include <string>

#include "application/kaNodeKinds.h"
#include "tree/xuiContainer.h"

namespace lum {

class xuiFont;
class xuiTexture;

class kaWordSearchGameTiles : public xuiContainer {
public:
    static constexpr int kBackgrounds = 7;
    enum Stroke : int { kStrokeNS = 0, kStrokeWE = 1, kStrokeSE = 2, kStrokeSW = 3, kStrokes = 4 };

    kaWordSearchGameTiles() : xuiContainer(kKindWordSearchTiles) {}

    bool isKindOf(int kind) const override {
        return kind == kKindWordSearchTiles || kind == kNodeContainer || kind == kNodeControl;
    }

    int getRows() const { return rows_; }
    int getColumns() const { return columns_; }
    void setGridSize(int rows, int columns) {
        rows_ = rows;
        columns_ = columns;
    }
    xuiFont* getFont1() const { return font1_; }
    void setFont1(xuiFont* font) { font1_ = font; }
    xuiFont* getFont2() const { return font2_; }
    void setFont2(xuiFont* font) { font2_ = font; }
    // index 0..6; out of range answers null and sets nothing.
    xuiTexture* getBackground(int index) const { return validBackground(index) ? backgrounds_[index] : nullptr; }
    void setBackground(int index, xuiTexture* texture) {
        if (validBackground(index)) backgrounds_[index] = texture;
    }
    xuiTexture* getSelectedTexture() const { return selected_; }
    void setSelectedTexture(xuiTexture* texture) { selected_ = texture; }
    xuiTexture* getLockedTexture() const { return locked_; }
    void setLockedTexture(xuiTexture* texture) { locked_ = texture; }
    xuiTexture* getStroke(int stroke) const { return validStroke(stroke) ? strokes_[stroke] : nullptr; }
    void setStroke(int stroke, xuiTexture* texture) {
        if (validStroke(stroke)) strokes_[stroke] = texture;
    }
    // The words, separated by commas.
    const std::wstring& getText() const { return text_; }
    void setText(const std::wstring& text) { text_ = text; }

private:
    static bool validBackground(int index) { return index >= 0 && index < kBackgrounds; }
    static bool validStroke(int stroke) { return stroke >= 0 && stroke < kStrokes; }

    int rows_ = 0;
    int columns_ = 0;
    xuiFont* font1_ = nullptr;
    xuiFont* font2_ = nullptr;
    xuiTexture* backgrounds_[kBackgrounds] = {};
    xuiTexture* selected_ = nullptr;
    xuiTexture* locked_ = nullptr;
    xuiTexture* strokes_[kStrokes] = {};
    std::wstring text_;
};

}  // namespace lum
