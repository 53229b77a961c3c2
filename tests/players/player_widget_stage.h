#pragma once
// The edit box and the list box loaded from a small game document with a
// real glyph font (90 glyphs "!" .. "z", each 4 pixels wide, space 5) and
// driven by key and mouse events through the real event traversal, each
// followed by a frame of the real update, invalidate and rendering passes.
#include <SDL/SDL.h>

#include <cstdint>
#include <string>

#include "../commands/button_stage.h"
#include "widgets/kaKeys.h"

namespace lum::players_test {

constexpr int kGlyphs = 90;
constexpr int kGlyphWidth = 4;

class PlayerWidgetStage : public commands_test::ButtonStage {
protected:
    PlayerWidgetStage() {
        std::vector<std::pair<int, int>> glyphs;
        for (int i = 0; i < kGlyphs; ++i) glyphs.push_back({5 * i, kGlyphWidth});
        write("gfx/font.png", testing_support::stripPng(5 * kGlyphs, 10, glyphs));
    }

    // The font "f" and the texture "dot" (a 2 x 16 red bar), then body.
    void openWith(const std::string& body) {
        write("gfx/dot.png", testing_support::solidPng(2, 16, 0xFFFF0000));
        open(
            "<xui><group><texture id=\"strip\" uri=\"gfx/font.png\"/><font id=\"f\" tex=\"strip\"/>"
            "<texture id=\"dot\" uri=\"gfx/dot.png\"/></group>"
            "<container id=\"page\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">" +
            body + "</container></xui>");
    }

    bool keyEvent(int type, int key, int modifiers, uint8_t character) {
        InputEvent e;
        e.type = type;
        e.key.key = key;
        e.key.modifiers = modifiers;
        e.key.character = character;
        return offer(e);
    }
    // A key pressed and released, then a frame.
    bool key(int key, int modifiers = 0, uint8_t character = 0) {
        const bool consumed = keyEvent(kInputKeyDown, key, modifiers, character);
        keyEvent(kInputKeyUp, key, modifiers, character);
        frame();
        return consumed;
    }
    // Each character typed as its own key, without modifiers.
    void type(const std::wstring& text) {
        for (wchar_t c : text) key(static_cast<int>(c), 0, static_cast<uint8_t>(c));
    }
    // Nothing in these documents paints a background: blacks the screen out
    // and draws the whole document again.
    void redrawOnBlack() {
        if (SDL_Surface* s = SDL_GetVideoSurface()) SDL_FillRect(s, nullptr, 0);
        doc->invalidateAll();
        render();
    }
    // The screen's pixel as 0xRRGGBB, as the last frame left it.
    static uint32_t screenRgb(int x, int y) {
        SDL_Surface* s = SDL_GetVideoSurface();
        if (s == nullptr) return 0;
        const int bpp = s->format->BytesPerPixel;
        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * bpp;
        uint32_t value = 0;
        for (int i = 0; i < bpp; ++i) value |= static_cast<uint32_t>(p[i]) << (8 * i);
        Uint8 r, g, b;
        SDL_GetRGB(value, s->format, &r, &g, &b);
        return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
    }
    bool drag(int x, int y) {
        InputEvent e;
        e.type = kInputMouseMotion;
        e.motion.state = 1;
        e.motion.x = static_cast<int16_t>(x);
        e.motion.y = static_cast<int16_t>(y);
        return offer(e);
    }
};

}  // namespace lum::players_test
