#pragma once
// The picture games loaded through the game's element factory from small
// documents: 40 x 40 objects (opaque, or with a transparent left half),
// two-frame effect templates, a tray panel like the heads-up display's
// second slide bar (800 x 127 at y 473), played by mouse events through the
// real event traversal and 40 ms frames of the real passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../players/player_widget_stage.h"
#include "minigames/picture/kaPictureGameHost.h"
#include "test_pictures.h"
#include "tree/xuiContainer.h"

namespace lum::picturegames_test {

constexpr int kObject = 40;

class RecordingGameHost : public kaPictureGameHost {
public:
    void onPictureObjectPlaced() override { ++placed; }
    void onPictureObjectFound() override { ++found; }
    void onPlaceGameDone() override { ++placeDone; }
    void onSpotDiffComplete() override { ++spotComplete; }
    void onPictureGameDone() override { ++gameDone; }
    int placed = 0, found = 0, placeDone = 0, spotComplete = 0, gameDone = 0;
};

// An object element of the kind at (x, y); side "right" when asked.
inline std::string object(const std::string& element, const std::string& id, int x, int y, bool right = false,
                          const std::string& tex = "obj") {
    return "<ka:" + element + " id=\"" + id + "\" tex=\"" + tex + "\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" w=\"40\" h=\"40\"" + (right ? " side=\"right\"" : "") + "/>";
}

// The three effect templates, hidden until played.
inline std::string templates(const std::string& prefix) {
    std::string out;
    for (const char* name : {"hint", "sucess", "wrong"}) {
        out += "<ka:eyespyanimation id=\"" + prefix + name +
               "\" flags=\"traverse\" tex=\"anim\" w=\"16\" h=\"16\" framew=\"16\" frameh=\"16\" framedur=\"0.06\""
               " playtype=\"singleshot\"/>";
    }
    return out;
}

class PictureStage : public players_test::PlayerWidgetStage {
protected:
    PictureStage() {
        write("gfx/obj.png", testing_support::solidPng(kObject, kObject, 0xFFC02020));
        write("gfx/holey.png", testing_support::png(kObject, kObject, [](int x, int) {
                  return x < kObject / 2 ? 0x00000000u : 0xFF20C020u;
              }));
        write("gfx/anim.png", testing_support::solidPng(32, 16, 0xFFFFFF00));
        write("gfx/tray.png", testing_support::solidPng(800, 127, 0xFF303060));
        write("gfx/narrow.png", testing_support::solidPng(130, 127, 0xFF303060));
        write("gfx/flat.png", testing_support::solidPng(kObject, 1, 0xFF2020C0));
    }

    void openStage(const std::string& body) {
        // A stage opened again replaces the last one.
        doc.reset();
        archive_.reset();
        open(
            "<xui><group><texture id=\"obj\" uri=\"gfx/obj.png\"/><texture id=\"holey\" uri=\"gfx/holey.png\"/>"
            "<texture id=\"anim\" uri=\"gfx/anim.png\"/><texture id=\"tray\" uri=\"gfx/tray.png\"/>"
            "<texture id=\"narrow\" uri=\"gfx/narrow.png\"/><texture id=\"flat\" uri=\"gfx/flat.png\"/></group>"
            "<container id=\"page\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">"
            "<image id=\"traypanel\" tex=\"tray\" x=\"0\" y=\"473\" w=\"800\" h=\"127\"/>"
            "<image id=\"narrowpanel\" flags=\"traverse\" tex=\"narrow\" x=\"0\" y=\"473\" w=\"130\" h=\"127\"/>" +
            body + "</container></xui>");
    }

    // Frames until done() holds; false after max frames.
    template <class Done>
    bool runUntil(Done done, int max = 500) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    static Point centre(xuiControl* control) {
        const Rect r = control->getRect(true);
        return Point{r.x + r.w / 2, r.y + r.h / 2};
    }

    // Live children of a kind under a container.
    static int childrenOfKind(xuiContainer* container, int kind) {
        int count = 0;
        for (int i = 0; container != nullptr && i < container->getChildCount(); ++i) {
            if (container->getChild(i)->isKindOf(kind)) ++count;
        }
        return count;
    }

    RecordingGameHost gameHost;
};

}  // namespace lum::picturegames_test
