// The dialog frame on the real rendering pass: thirteen textures of distinct
// colours placed by pixels (corners, cut edge runs, the stretched middle and
// the web decorations), nothing without all of them, and frames too small or
// pieces without pictures that draw what they can.
#include <gtest/gtest.h>

#include "../controls/control_stage.h"
#include "application/kaNodeKinds.h"
#include "widgets/kaDialogImage.h"

namespace {

using namespace lum;
using controls_test::kBackground;
using controls_test::Stage;
using Piece = kaDialogImage::Piece;

struct PieceSpec {
    int w, h;
    uint32_t argb;
};

// Corners 30 x 30, edges 20 thick in 16-pixel tiles, a 10 x 10 middle, 4 x 4 webs.
constexpr PieceSpec kPieces[kaDialogImage::kPieces] = {
    {30, 30, 0xFF100000}, {16, 20, 0xFF200000}, {30, 30, 0xFF300000}, {20, 16, 0xFF400000}, {10, 10, 0xFF500000},
    {20, 16, 0xFF600000}, {30, 30, 0xFF700000}, {16, 20, 0xFF800000}, {30, 30, 0xFF900000}, {4, 4, 0xFFA00000},
    {4, 4, 0xFFB00000},   {4, 4, 0xFFC00000},   {4, 4, 0xFFD00000}};

// Drops the alpha byte, because the pixels read back from the stage are compared as plain RGB.
uint32_t rgbOf(Piece piece) { return kPieces[piece].argb & 0xFFFFFF; }

// Builds a 400 x 300 frame with all pieces set. The textures are remembered by piece index, so a
// test can take one out and put it back.
class DialogFrame : public testing::Test {
protected:
    // The frame stands at its container's origin, as dialogs place it.
    DialogFrame() : stage(Point{60, 60}) {
        // The backdrop goes in before the frame and so lies under it; where the frame draws
        // nothing, kBackground shows.
        stage.addBackdrop();
        auto made = std::make_unique<kaDialogImage>();
        for (int i = 0; i < kaDialogImage::kPieces; ++i) {
            textures[i] = stage.solid(kPieces[i].w, kPieces[i].h, kPieces[i].argb);
            made->setPiece(i, textures[i]);
        }
        // The top-right corner's left 10 columns and the bottom-left corner's
        // top 10 rows are clear, to show where the edge runs were cut.
        canvas::paint(*textures[Piece::kTopRight], Rect{0, 0, 10, 30}, 0);
        canvas::paint(*textures[Piece::kBottomLeft], Rect{0, 0, 30, 10}, 0);
        // The corners and edges reach past the rect, from (-5, -6) to x 404, and clipping would
        // cut those pixels off.
        made->setClip(false);
        frame = stage.add(std::move(made), Rect{0, 0, 400, 300});
    }

    // The screen is cleared first, or pixels of the previous drawing could pass for new ones where
    // the frame now draws nothing. Invalidating everything then makes the next frame draw the
    // whole document.
    void redraw() {
        stage.clearScreen();
        stage.document.invalidateAll();
        stage.frame();
    }

    Stage stage;
    xuiTexture* textures[kaDialogImage::kPieces] = {};
    kaDialogImage* frame = nullptr;
};

TEST_F(DialogFrame, NineSlicesAndWebsByPixels) {
    redraw();
    ASSERT_NE(frame->getScaledMiddle(), nullptr);
    // The middle fills what the borders leave: 400 - 44 = 356 wide and 300 - 63 = 237 high. From
    // its corner at (24, 30) it ends at x 24 + 356 - 1 = 379 and y 30 + 237 - 1 = 266.
    EXPECT_EQ(frame->getScaledMiddle()->getWidth(), 356);
    EXPECT_EQ(frame->getScaledMiddle()->getHeight(), 237);
    // The points count from the frame's top-left corner, so negative ones lie outside its rect but
    // still on the stage.
    struct Case {
        int x, y;
        uint32_t rgb;
        const char* what;
    };
    // The top run starts at 30 - 5 = 25. After 21 tiles of 16 it is at 361, and the last tile is
    // cut to 14 columns, because the top-right corner begins at 375. The left run starts at 30 - 6
    // = 24, reaches 264 after 15 tiles and keeps 6 rows of the last, up to the bottom-left corner
    // at 270.
    const Case cases[] = {
        {-5, -6, rgbOf(Piece::kTopLeft), "top-left corner, outside the rect"},
        {24, 23, rgbOf(Piece::kTopLeft), "top-left corner's last pixel"},
        {404, 0, rgbOf(Piece::kTopRight), "top-right corner reaches 5 right of the rect"},
        {385, 23, rgbOf(Piece::kTopRight), "top-right corner"},
        {0, 299, rgbOf(Piece::kBottomLeft), "bottom-left corner"},
        {399, 299, rgbOf(Piece::kBottomRight), "bottom-right corner"},
        {25, 0, rgbOf(Piece::kTopMiddle), "top run starts at top-left width - 5"},
        {374, 13, rgbOf(Piece::kTopMiddle), "top run's cut tile"},
        {375, 0, kBackground, "nothing of the top run under the top-right corner"},
        {200, 14, kBackground, "below the top run"},
        {200, 280, rgbOf(Piece::kBottomMiddle), "bottom run"},
        {374, 299, rgbOf(Piece::kBottomMiddle), "bottom run's end"},
        {-5, 24, rgbOf(Piece::kLeft), "left run starts at top-left height - 6"},
        {14, 269, rgbOf(Piece::kLeft), "left run's cut tile"},
        {0, 270, kBackground, "nothing of the left run under the bottom-left corner"},
        {390, 100, rgbOf(Piece::kRight), "right run at W - right width + 5"},
        {24, 30, rgbOf(Piece::kWebTopLeft), "web top left"},
        {305, 30, rgbOf(Piece::kWebTopRight), "web top right"},
        {20, 160, rgbOf(Piece::kWebBottomLeft), "web bottom left"},
        {306, 232, rgbOf(Piece::kWebBottomRight), "web bottom right"},
        {28, 30, rgbOf(Piece::kMiddle), "middle beside the web"},
        {200, 150, rgbOf(Piece::kMiddle), "middle"},
        {379, 266, rgbOf(Piece::kMiddle), "middle's last pixel"},
        {380, 150, kBackground, "right of the middle"},
        {200, 267, kBackground, "below the middle"},
    };
    for (const Case& c : cases) EXPECT_EQ(stage.pixel(c.x, c.y), c.rgb) << c.what << " at " << c.x << ", " << c.y;
}

TEST_F(DialogFrame, AnyMissingTextureDrawsNothing) {
    for (int i = 0; i < kaDialogImage::kPieces; ++i) {
        SCOPED_TRACE(testing::Message() << "without " << kaDialogImage::pieceId(i));
        frame->setPiece(i, nullptr);
        redraw();
        // One point each in a corner, the middle, the bottom run and the right run, all of which
        // are inked when the set is complete.
        for (Point p : {Point{0, 0}, Point{200, 150}, Point{200, 290}, Point{390, 100}})
            EXPECT_EQ(stage.pixel(p.x, p.y), kBackground);
        // Put back before the next round, so that exactly one piece is missing each time.
        frame->setPiece(i, textures[i]);
    }
}

TEST_F(DialogFrame, TooSmallForItsCornersSkipsOnlyTheMiddle) {
    // 40 x 50: the middle would be zoomed by (40 - 44) / 10 and (50 - 63) / 10.
    for (Rect r : {Rect{0, 0, 40, 50}, Rect{0, 0, 44, 200}, Rect{0, 0, 200, 63}}) {
        // The second and third sizes sit on the limit in one direction only: 44 - 44 = 0 and 63 -
        // 63 = 0. A zero in either is enough to drop the middle.
        SCOPED_TRACE(testing::Message() << r.w << " x " << r.h);
        frame->setRect(r.x, r.y, r.w, r.h, true);
        redraw();
        EXPECT_EQ(frame->getScaledMiddle(), nullptr);
        EXPECT_EQ(stage.pixel(0, 0), rgbOf(Piece::kTopLeft));
    }
}

TEST_F(DialogFrame, PiecesWithoutPicturesDrawTheRest) {
    // A texture that didn't load measures 0 x 0: no zoom of it, no endless run of empty tiles.
    xuiTexture empty;
    for (Piece piece : {Piece::kMiddle, Piece::kTopMiddle, Piece::kBottomMiddle, Piece::kLeft, Piece::kRight}) {
        SCOPED_TRACE(kaDialogImage::pieceId(piece));
        // Unlike a null piece, an empty texture counts as present, so the rest of the frame is
        // still drawn.
        frame->setPiece(piece, &empty);
        redraw();
        EXPECT_EQ(stage.pixel(0, 0), rgbOf(Piece::kTopLeft));
        EXPECT_EQ(stage.pixel(24, 30), rgbOf(Piece::kWebTopLeft));
        if (piece == Piece::kMiddle) {
            EXPECT_EQ(frame->getScaledMiddle(), nullptr);
            EXPECT_EQ(stage.pixel(200, 150), kBackground);
        } else {
            EXPECT_EQ(stage.pixel(200, 150), rgbOf(Piece::kMiddle));
        }
        // This also takes the frame's pointer off the local texture, which is destroyed before the
        // fixture and its frame.
        frame->setPiece(piece, textures[piece]);
    }
}

TEST(DialogFrameKinds, AnswersItsKindAndControlAndNamesItsPieces) {
    kaDialogImage frame;
    EXPECT_TRUE(frame.isKindOf(kKindDialogImage));
    EXPECT_TRUE(frame.isKindOf(kNodeControl));
    EXPECT_FALSE(frame.isKindOf(kNodeImage));
    EXPECT_STREQ(kaDialogImage::pieceId(Piece::kTopLeft), L"ro_diag_tleft");
    EXPECT_STREQ(kaDialogImage::pieceId(Piece::kWebBottomRight), L"diag_webbottomright2");
    // kPieces is one past the last index, and asking for it gives null instead of reading beyond
    // the names.
    EXPECT_EQ(kaDialogImage::pieceId(kaDialogImage::kPieces), nullptr);
}

}  // namespace
