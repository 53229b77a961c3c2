#pragma once
// The game's dialog frame: nine textures of the document (corners, edges and
// a middle stretched to fill) plus four web decorations, sized to the
// control's rect. The textures are found by fixed ids, not attributes; with
// any of them missing nothing is drawn. The stretched middle is made again
// by the display driver on every drawing (frames are drawn only when dirty).
#include <memory>

#include "controls/xuiControl.h"

namespace lum {

class xuiTexture;

class kaDialogImage : public xuiControl {
public:
    enum Piece : int {
        kTopLeft,
        kTopMiddle,
        kTopRight,
        kLeft,
        kMiddle,
        kRight,
        kBottomLeft,
        kBottomMiddle,
        kBottomRight,
        kWebTopLeft,
        kWebTopRight,
        kWebBottomLeft,
        kWebBottomRight,
        kPieces
    };
    // Where the stretched middle is drawn, and how much smaller than the rect it is.
    static constexpr int kMiddleX = 24;
    static constexpr int kMiddleY = 30;
    static constexpr int kMiddleMarginW = 44;
    static constexpr int kMiddleMarginH = 63;

    kaDialogImage();
    ~kaDialogImage() override;
    kaDialogImage(const kaDialogImage&) = delete;
    kaDialogImage& operator=(const kaDialogImage&) = delete;

    bool isKindOf(int kind) const override;

    // The id of a piece's texture in the document; null out of range.
    static const wchar_t* pieceId(int piece);
    // The textures belong to the document; out-of-range pieces are ignored.
    void setPiece(int piece, xuiTexture* texture);
    xuiTexture* getPiece(int piece) const;
    bool hasAllPieces() const;
    // The middle as last stretched; null before the first drawing or when
    // the frame is too small for one.
    xuiTexture* getScaledMiddle() const { return scaledMiddle_.get(); }

    void render(RenderContext& ctx) override;

private:
    void drawMiddle(RenderContext& ctx, int w, int h);
    void drawWebs(RenderContext& ctx, int w, int h);
    void drawEdges(RenderContext& ctx, const Rect& r);
    void drawCorners(RenderContext& ctx, int w, int h);

    xuiTexture* pieces_[kPieces] = {};
    std::unique_ptr<xuiTexture> scaledMiddle_;
};

}  // namespace lum
