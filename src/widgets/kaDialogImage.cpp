#include "widgets/kaDialogImage.h"

#include <algorithm>

#include "application/kaNodeKinds.h"
#include "driver/DisplayDriver.h"
#include "render/RenderContext.h"
#include "render/xuiTexture.h"

namespace lum {

namespace {

constexpr const wchar_t* kPieceIds[kaDialogImage::kPieces] = {
    L"ro_diag_tleft",    L"ro_diag_tmid",       L"ro_diag_tright",      L"ro_diag_left",   L"ro_diag_mid",
    L"ro_diag_right",    L"ro_diag_bleft",      L"ro_diag_bmid",        L"ro_diag_bright", L"diag_webtopleft",
    L"diag_webtopright", L"diag_webbottomleft", L"diag_webbottomright2"};

// The frame reaches this far left of and above its rect, and as far right.
constexpr int kOutsideX = 5;
constexpr int kOutsideY = 6;

void drawWhole(RenderContext& ctx, xuiTexture* texture, int x, int y) {
    ctx.drawTexture(Rect{0, 0, texture->getWidth(), texture->getHeight()}, texture, x, y);
}

// Tiles side by side from start while below end, the last one cut there; a
// tile of no width (a texture without a surface) draws nothing.
void tileAcross(RenderContext& ctx, xuiTexture* tile, int start, int end, int y, int h) {
    const int w = tile->getWidth();
    if (w <= 0 || h <= 0) return;
    for (int x = start; x < end; x += w) ctx.drawTexture(Rect{0, 0, std::min(w, end - x), h}, tile, x, y);
}

void tileDown(RenderContext& ctx, xuiTexture* tile, int start, int end, int x) {
    const int h = tile->getHeight();
    if (h <= 0) return;
    for (int y = start; y < end; y += h)
        ctx.drawTexture(Rect{0, 0, tile->getWidth(), std::min(h, end - y)}, tile, x, y);
}

}  // namespace

kaDialogImage::kaDialogImage() : xuiControl(kKindDialogImage) {}

kaDialogImage::~kaDialogImage() = default;

bool kaDialogImage::isKindOf(int kind) const { return kind == kKindDialogImage || kind == kNodeControl; }

const wchar_t* kaDialogImage::pieceId(int piece) { return piece >= 0 && piece < kPieces ? kPieceIds[piece] : nullptr; }

void kaDialogImage::setPiece(int piece, xuiTexture* texture) {
    if (piece >= 0 && piece < kPieces) pieces_[piece] = texture;
}

xuiTexture* kaDialogImage::getPiece(int piece) const {
    return piece >= 0 && piece < kPieces ? pieces_[piece] : nullptr;
}

bool kaDialogImage::hasAllPieces() const {
    return std::all_of(std::begin(pieces_), std::end(pieces_), [](const xuiTexture* t) { return t != nullptr; });
}

void kaDialogImage::drawMiddle(RenderContext& ctx, int w, int h) {
    // A frame too small for its corners, or a middle without a picture,
    // has no stretched middle: the driver is never asked for a zoom <= 0.
    scaledMiddle_.reset();
    xuiTexture* middle = pieces_[kMiddle];
    const int mw = middle->getWidth();
    const int mh = middle->getHeight();
    if (mw <= 0 || mh <= 0 || w <= kMiddleMarginW || h <= kMiddleMarginH) return;
    const float zoomX = static_cast<float>(w - kMiddleMarginW) / static_cast<float>(mw);
    const float zoomY = static_cast<float>(h - kMiddleMarginH) / static_cast<float>(mh);
    DriverSurface* scaled = driverZoomSurface(middle->getSurface(), zoomX, zoomY);
    if (scaled == nullptr) return;
    scaledMiddle_ = std::make_unique<xuiTexture>(scaled);
    drawWhole(ctx, scaledMiddle_.get(), kMiddleX, kMiddleY);
}

void kaDialogImage::drawWebs(RenderContext& ctx, int w, int h) {
    const int topRightW = pieces_[kTopRight]->getWidth();
    const int bottomLeftH = pieces_[kBottomLeft]->getHeight();
    drawWhole(ctx, pieces_[kWebTopLeft], kMiddleX, kMiddleY);
    drawWhole(ctx, pieces_[kWebTopRight], w - topRightW - 65, kMiddleY);
    drawWhole(ctx, pieces_[kWebBottomLeft], 20, h - bottomLeftH - 110);
    drawWhole(ctx, pieces_[kWebBottomRight], w - topRightW - 64, h - bottomLeftH - 38);
}

void kaDialogImage::drawEdges(RenderContext& ctx, const Rect& r) {
    const int topLeftW = pieces_[kTopLeft]->getWidth();
    const int topLeftH = pieces_[kTopLeft]->getHeight();
    const int topRightW = pieces_[kTopRight]->getWidth();
    const int bottomLeftH = pieces_[kBottomLeft]->getHeight();
    // 1-2. Top and bottom over one x range; the top's tiles stop above the bottom corners.
    const int left = r.x + topLeftW - kOutsideX;
    const int right = r.x + r.w - topRightW + kOutsideX;
    xuiTexture* top = pieces_[kTopMiddle];
    tileAcross(ctx, top, left, right, -kOutsideY, std::min(top->getHeight(), r.y + r.h - bottomLeftH));
    xuiTexture* bottom = pieces_[kBottomMiddle];
    tileAcross(ctx, bottom, left, right, r.h - bottom->getHeight(), bottom->getHeight());
    // 3-4. Left and right over one y range.
    const int upper = r.y + topLeftH - kOutsideY;
    const int lower = r.y + r.h - bottomLeftH;
    tileDown(ctx, pieces_[kLeft], upper, lower, -kOutsideX);
    tileDown(ctx, pieces_[kRight], upper, lower, r.w - pieces_[kRight]->getWidth() + kOutsideX);
}

void kaDialogImage::drawCorners(RenderContext& ctx, int w, int h) {
    const int rightX = w - pieces_[kTopRight]->getWidth() + kOutsideX;
    const int bottomY = h - pieces_[kBottomLeft]->getHeight();
    drawWhole(ctx, pieces_[kTopLeft], -kOutsideX, -kOutsideY);
    drawWhole(ctx, pieces_[kTopRight], rightX, -kOutsideY);
    drawWhole(ctx, pieces_[kBottomLeft], -kOutsideX, bottomY);
    drawWhole(ctx, pieces_[kBottomRight], rightX, bottomY);
}

void kaDialogImage::render(RenderContext& ctx) {
    if (!hasAllPieces()) return;
    // Drawn for a frame at its container's origin: the corners, the middle and
    // the decorations use only the size, the edge runs also the position.
    const Rect r = getRect(false);
    drawMiddle(ctx, r.w, r.h);
    drawWebs(ctx, r.w, r.h);
    drawEdges(ctx, r);
    drawCorners(ctx, r.w, r.h);
}

}  // namespace lum
