// Textures over driver surfaces, and what the render context asks of the driver.
#include <gtest/gtest.h>

#include "render/RenderContext.h"
#include "texture_fake_driver.h"
#include "render/xuiTexture.h"

namespace lum {
namespace {

class TextureTest : public ::testing::Test {
protected:
    // A 32-bit surface with alpha in the top byte: shift 24, and loss 0 because all eight bits are
    // there. It comes with one reference, which the caller must hand on or keep.
    DriverSurface* argb(int w, int h) { return driver.makeSurface(w, h, 32, kTextureAlphaMask, 24, 0); }
    // Belongs to the base fixture so that it is installed before a derived fixture's textures
    // exist and outlives them; they give their surfaces back through it.
    FakeDriver driver;
};

TEST_F(TextureTest, MissingImageLeavesNoSurface) {
    xuiTexture texture;
    // The fake driver loads no image at all, so any name takes the failure path. Size and alpha
    // must then read as 0 without touching a surface.
    texture.load(L"missing.png");
    EXPECT_EQ(texture.getSurface(), nullptr);
    EXPECT_EQ(texture.getWidth(), 0);
    EXPECT_EQ(texture.getHeight(), 0);
    EXPECT_EQ(texture.getPixelAlpha(0, 0), 0);
    EXPECT_EQ(texture.getTypeId(), kNodeTexture);
    EXPECT_EQ(texture.getFlags(), kNodeTraverse);
}

TEST_F(TextureTest, CreateKeepsOrReplacesTheImage) {
    xuiTexture texture;
    // A size with a zero side creates nothing here, and further down it leaves the existing image
    // in place.
    texture.create(100, 0);
    EXPECT_EQ(texture.getSurface(), nullptr);
    texture.create(4, 3);
    DriverSurface* first = texture.getSurface();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->bitsPerPixel, 32);
    // Marks one pixel, so the test can tell a kept image from a fresh one of the same size.
    driver.setPixel32(first, 1, 1, 0x80FFFFFF);

    texture.create(4, 3);  // same size: same pixels
    EXPECT_EQ(texture.getSurface(), first);
    EXPECT_EQ(texture.getPixelAlpha(1, 1), 0x80);
    texture.create(100, 0);
    EXPECT_EQ(texture.getSurface(), first);

    texture.create(5, 3);  // another size: a blank image, the old one let go
    EXPECT_NE(texture.getSurface(), nullptr);
    EXPECT_EQ(texture.getWidth(), 5);
    EXPECT_EQ(texture.getPixelAlpha(1, 1), 0);
    // Counting live surfaces shows the old image was released and not just forgotten.
    EXPECT_EQ(driver.liveSurfaces(), 1);
}

TEST_F(TextureTest, OneReferenceHeldAndGivenBack) {
    {
        xuiTexture adopted(argb(2, 2));  // takes over the creation reference
        EXPECT_EQ(adopted.getSurface()->refCount, 1);
    }
    EXPECT_EQ(driver.liveSurfaces(), 0);

    DriverSurface* screen = argb(8, 8);  // kept by someone else
    {
        xuiTexture view;
        // Sharing adds a reference of the texture's own, unlike the constructor above, which takes
        // over the existing one. The destructor gives back one in both cases, so the outside
        // owner's reference survives.
        view.shareSurface(screen);
        EXPECT_EQ(screen->refCount, 2);
        view.shareSurface(screen);  // already held: nothing changes
        EXPECT_EQ(screen->refCount, 2);
    }
    EXPECT_EQ(screen->refCount, 1);
    EXPECT_EQ(driver.liveSurfaces(), 1);
}

TEST_F(TextureTest, PixelAlphaOfEachDepth) {
    // 24 bits without an alpha mask: opaque inside, 0 outside.
    xuiTexture rgb(driver.makeSurface(3, 2, 24, 0, 0, 8));
    EXPECT_EQ(rgb.getPixelAlpha(0, 0), 255);
    EXPECT_EQ(rgb.getPixelAlpha(2, 1), 255);
    EXPECT_EQ(rgb.getPixelAlpha(3, 0), 0);
    EXPECT_EQ(rgb.getPixelAlpha(0, 2), 0);
    EXPECT_EQ(rgb.getPixelAlpha(-1, 0), 0);

    // 16 bits with 4-bit alpha in the top nibble.
    xuiTexture argb4444(driver.makeSurface(2, 1, 16, 0xF000, 12, 4));
    // A pixel takes two bytes, so pixel 1 is bytes 2 and 3, low byte first. The value is 0xA000,
    // its alpha nibble 0xA, and widening repeats the nibble to 0xAA.
    static_cast<unsigned char*>(argb4444.getSurface()->pixels)[3] = 0xA0;  // pixel 1, high byte
    EXPECT_EQ(argb4444.getPixelAlpha(1, 0), 0xAA);
    EXPECT_EQ(argb4444.getPixelAlpha(0, 0), 0);

    // 8 bits with a 2-bit alpha.
    xuiTexture small(driver.makeSurface(1, 1, 8, 0xC0, 6, 6));
    // The top two bits of 0x80 are binary 10. Repeating them over eight bits gives 10101010, which
    // is 0xAA.
    static_cast<unsigned char*>(small.getSurface()->pixels)[0] = 0x80;
    EXPECT_EQ(small.getPixelAlpha(0, 0), 0xAA);
}

TEST_F(TextureTest, PixelAlphaWidensLikeTheDriverFormat) {
    struct Case {
        uint32_t mask;
        uint8_t shift, loss;
        uint32_t value;
        int alpha;
    };
    // Each row runs mask, then shift, then widening. For 0x0400 under mask 0x7C00 the alpha is 1,
    // and (1 << 3) + (1 >> 2) = 8; for 0x1000 the nibble 1 becomes 0x11. A zero mask means no
    // alpha, so the value is ignored and the answer is 255.
    const Case cases[] = {
        {0xFF000000, 24, 0, 0x7F123456, 0x7F},
        {0xFF000000, 24, 0, 0x00FFFFFF, 0},
        {0xF000, 12, 4, 0xF000, 0xFF},
        {0xF000, 12, 4, 0x1000, 0x11},
        {0x7C00, 10, 3, 0x7C00, 0xFF},  // 5 bits: (a << 3) + (a >> 2)
        {0x7C00, 10, 3, 0x0400, 0x08},
        {0x8000, 15, 7, 0x8000, 0xFF},  // 1-bit alpha: fully opaque, no negative shift
        {0x8000, 15, 7, 0x0000, 0},
        {0, 0, 8, 0x12345678, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // No size or pixels are needed: the calculation gets the pixel value directly and takes
        // just its layout from the surface.
        DriverSurface format;
        format.aMask = c.mask;
        format.aShift = c.shift;
        format.aLoss = c.loss;
        EXPECT_EQ(xuiTexture::pixelAlpha(format, c.value), c.alpha);
    }
}

class ContextTest : public TextureTest {
protected:
    // Both textures adopt the surfaces made here, so the fixture has no references of its own to
    // release.
    ContextTest() : target(argb(800, 600)), image(argb(64, 32)) {}
    xuiTexture target;
    xuiTexture image;
};

TEST_F(ContextTest, FreshContextDrawsNothingUntilAClipIsApplied) {
    RenderContext ctx(&target);
    EXPECT_EQ(ctx.getClip(), (Rect{0, 0, 800, 600}));
    // The clip rectangle already covers the target, but nothing has told the driver yet. The
    // context counts as clipped out until applyClip, so drawing can't run under a clip left by
    // someone else.
    EXPECT_TRUE(ctx.isClippedOut());
    ctx.drawTexture(Rect{0, 0, 64, 32}, &image, 0, 0);
    ctx.fillRect(Rect{0, 0, 10, 10});
    EXPECT_TRUE(driver.draws.empty());

    ctx.applyClip();
    EXPECT_FALSE(ctx.isClippedOut());
    ASSERT_EQ(driver.clips.size(), 1u);
    EXPECT_EQ(driver.clips[0].target, target.getSurface());
    EXPECT_EQ(driver.clips[0].clip, (Rect{0, 0, 800, 600}));
    EXPECT_EQ(driver.target, nullptr);  // the previous target is back
    ctx.drawTexture(Rect{0, 0, 64, 32}, &image, 0, 0);
    EXPECT_EQ(driver.draws.size(), 1u);
}

TEST_F(ContextTest, PushClipNarrowsAndPopRestores) {
    RenderContext ctx(&target);
    ctx.setOrigin(100, 50);
    ctx.setClipRect(Rect{0, 0, 200, 200});
    // This is the entry popClip returns to. pushClip narrows the current clip without stacking it,
    // which is why one pop below undoes every push and leaves depth 0.
    ctx.saveClip();
    ctx.pushClip(Rect{10, 20, 300, 30});
    // The pushed right edge, 10 + 300 = 310, is cut to 200, leaving 200 - 10 = 190. The clip stays
    // relative to the origin; the offset is added on the way to the driver.
    EXPECT_EQ(ctx.getClip(), (Rect{10, 20, 190, 30}));
    EXPECT_EQ(driver.clips.back().clip, (Rect{110, 70, 190, 30}));  // moved by the origin

    // An empty rectangle changes nothing, not even the driver's clip.
    size_t applied = driver.clips.size();
    // Empty is judged on the pushed rectangle alone. The disjoint one further down has a real size
    // and becomes empty through the intersection, so it does clip everything out.
    ctx.pushClip(Rect{50, 50, 0, 10});
    ctx.pushClip(Rect{50, 50, 10, -1});
    EXPECT_EQ(ctx.getClip(), (Rect{10, 20, 190, 30}));
    EXPECT_EQ(driver.clips.size(), applied);

    // A disjoint rectangle clips everything out; drawing stops, clearing doesn't.
    ctx.pushClip(Rect{500, 500, 10, 10});
    EXPECT_EQ(ctx.getClip().w, 0);
    EXPECT_TRUE(ctx.isClippedOut());
    ctx.drawTexture(Rect{0, 0, 64, 32}, &image, 0, 0);
    ctx.fillRect(Rect{0, 0, 10, 10});
    EXPECT_TRUE(driver.draws.empty());
    ctx.clearRect(Rect{0, 0, 10, 10}, 0xFF000000);
    EXPECT_EQ(driver.draws.size(), 1u);

    // Popping applies the restored clip: the driver no longer clips to the last push.
    ctx.popClip();
    EXPECT_EQ(ctx.getClip(), (Rect{0, 0, 200, 200}));
    EXPECT_EQ(ctx.getClipDepth(), 0);
    EXPECT_FALSE(ctx.isClippedOut());
    EXPECT_EQ(driver.clips.back().clip, (Rect{100, 50, 200, 200}));
    applied = driver.clips.size();
    ctx.popClip();  // empty stack: nothing
    EXPECT_EQ(ctx.getClip(), (Rect{0, 0, 200, 200}));
    EXPECT_EQ(driver.clips.size(), applied);
}

TEST_F(ContextTest, DrawTextureIsOneTexturedRectangle) {
    RenderContext ctx(&target);
    ctx.applyClip();
    ctx.setOrigin(10, 20);
    // The surface's own alpha travels as the vertex colour, so it has to show up as 200 in the
    // recorded draw.
    image.getSurface()->alpha = 200;
    ctx.drawTexture(Rect{4, 2, 16, 8}, &image, 30, 40);
    ASSERT_EQ(driver.draws.size(), 1u);
    const FakeDraw& d = driver.draws[0];
    EXPECT_EQ(d.primitive.kind, kPrimitiveRectangle);
    EXPECT_EQ(d.target, target.getSurface());
    EXPECT_EQ(d.texture, image.getSurface());
    EXPECT_TRUE(d.flags & kDrawBlendAlpha);
    // The target corner is origin plus position, 10 + 30 = 40 and 20 + 40 = 60, and the far corner
    // adds the source size: 56 and 68. Texture coordinates stay in texels, from (4, 2) to (20,
    // 10), far edge exclusive.
    EXPECT_FLOAT_EQ(d.primitive.v[0].x, 40);
    EXPECT_FLOAT_EQ(d.primitive.v[0].y, 60);
    EXPECT_FLOAT_EQ(d.primitive.v[0].u, 4);
    EXPECT_FLOAT_EQ(d.primitive.v[0].v, 2);
    EXPECT_FLOAT_EQ(d.primitive.v[1].x, 56);
    EXPECT_FLOAT_EQ(d.primitive.v[1].y, 68);
    EXPECT_FLOAT_EQ(d.primitive.v[1].u, 20);
    EXPECT_FLOAT_EQ(d.primitive.v[1].v, 10);
    EXPECT_EQ(d.primitive.v[0].colour, 200u);
    EXPECT_EQ(driver.texture, nullptr);
    EXPECT_EQ(driver.target, nullptr);
    EXPECT_TRUE(driver.flags & kDrawBlendAlpha);  // stays set

    xuiTexture empty;
    ctx.drawTexture(Rect{0, 0, 1, 1}, &empty, 0, 0);
    ctx.drawTexture(Rect{0, 0, 1, 1}, nullptr, 0, 0);
    EXPECT_EQ(driver.draws.size(), 1u);
}

TEST_F(ContextTest, FillAndClearCoverTheSamePixels) {
    RenderContext ctx(&target);
    ctx.applyClip();
    ctx.setOrigin(5, 5);
    // The first argument lands in the top byte, so the four make 0x11223344.
    ctx.setFillColor(0x11, 0x22, 0x33, 0x44);
    // Starts with texturing on, so the test shows that the fill turns it off for its own draw and
    // puts it back afterwards.
    driver.flags = kDrawTextured | kDrawNoScaling;
    ctx.fillRect(Rect{10, 20, 30, 40});
    ctx.clearRect(Rect{10, 20, 30, 40}, 0xAABBCCDD);
    ASSERT_EQ(driver.draws.size(), 2u);
    const FakeDraw& fill = driver.draws[0];
    const FakeDraw& clear = driver.draws[1];
    // The blended fill names its far corner inclusive, the copy fill exclusive.
    EXPECT_EQ(fill.flags & (kDrawBlendFill | kDrawTextured), kDrawBlendFill);
    EXPECT_FLOAT_EQ(fill.primitive.v[0].x, 15);
    // Inclusive: 5 + 10 + 30 - 1 = 44, and 5 + 20 + 40 - 1 = 64 down. The clear below ends one
    // further at 45 and 65 for the same pixels.
    EXPECT_FLOAT_EQ(fill.primitive.v[1].x, 44);
    EXPECT_FLOAT_EQ(fill.primitive.v[1].y, 64);
    EXPECT_EQ(fill.primitive.v[0].colour, 0x11223344u);
    EXPECT_TRUE(clear.flags & kDrawCopyFill);
    EXPECT_FLOAT_EQ(clear.primitive.v[0].x, 15);
    EXPECT_FLOAT_EQ(clear.primitive.v[1].x, 45);
    EXPECT_FLOAT_EQ(clear.primitive.v[1].y, 65);
    EXPECT_EQ(clear.primitive.v[0].colour, 0xAABBCCDDu);
    // Both leave the flags and the target as they found them.
    EXPECT_EQ(driver.flags, kDrawTextured | kDrawNoScaling);
    EXPECT_EQ(driver.target, nullptr);

    // An empty rectangle fills nothing (its inclusive corner would lie before its start).
    ctx.fillRect(Rect{10, 20, 0, 40});
    ctx.fillRect(Rect{10, 20, 30, -1});
    EXPECT_EQ(driver.draws.size(), 2u);
}

TEST_F(ContextTest, ATargetWithoutSurfaceNeverReachesTheScreen) {
    // Covers both ways to have no surface: no texture at all, and a texture that was given no
    // image. Deleting the null one does nothing.
    for (xuiTexture* nowhere : {static_cast<xuiTexture*>(nullptr), new xuiTexture()}) {
        RenderContext ctx(nowhere);
        EXPECT_EQ(ctx.getClip(), (Rect{0, 0, 0, 0}));
        // Even an explicit clip of full size must not make the context usable. A null target could
        // otherwise reach the driver, where it would mean no redirection.
        ctx.setClipRect(Rect{0, 0, 800, 600});
        ctx.applyClip();
        ctx.pushClip(Rect{0, 0, 10, 10});
        ctx.clearRect(Rect{0, 0, 800, 600}, 0xFF000000);
        ctx.fillRect(Rect{0, 0, 10, 10});
        ctx.drawTexture(Rect{0, 0, 64, 32}, &image, 0, 0);
        delete nowhere;
    }
    EXPECT_TRUE(driver.clips.empty());
    EXPECT_TRUE(driver.draws.empty());
}

}  // namespace
}  // namespace lum
