// A glyph strip as a font element loads it: the picture through the
// driver's picture loader, its columns scanned into glyphs, then every
// character the font can map measured and drawn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Text.h"
#include "fuzz_support.h"
#include "render/RenderContext.h"
#include "render/xuiFont.h"
#include "render/xuiTexture.h"

namespace {

using namespace lum;

void measureAndDraw(xuiFont& font, RenderContext& ctx) {
    int x = 0;
    for (wchar_t c = L' '; c < xuiFont::kFirstCodeGlyph + xuiFont::kMaxGlyphs + 2; ++c) {
        int w = 0, h = 0;
        font.getGlyphSize(c, &w, &h);
        font.drawGlyph(ctx, c, x % 800, 40, kGlyphBaseline);
        x += font.getAdvance(c);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::startSampleContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::wstring path = L"std:" + platform::fromUtf8(fuzzing::scratchFolder() + "/strip.png");
    fuzzing::writeInput(platform::toUtf8(path.substr(4)), data, size);
    xuiTexture strip;
    strip.load(path.c_str());
    xuiFont font;
    font.setStrip(&strip);
    font.rebuildGlyphs();
    xuiTexture target;
    target.create(800, 80);
    RenderContext ctx(&target);
    ctx.setClipRect(Rect{0, 0, 800, 80});
    ctx.applyClip();
    measureAndDraw(font, ctx);
    return 0;
}
