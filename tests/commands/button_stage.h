#pragma once
// A game document loaded with both vocabularies from a real archive pair and
// run as the application runs its frames: the real update, invalidate and
// rendering passes into the dummy driver's screen, mouse input offered
// through the real event traversal in screen coordinates, the pointer's
// resting position set for what reads it from the driver, and a host that
// records what the buttons ask of the application.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_document.h"
#include "driver/DisplayDriver.h"
#include "driver/InputEvent.h"
#include "pointer_at.h"
#include "render/xuiTexture.h"
#include "run/DrawFrame.h"
#include "test_screen.h"
#include "traversal/xuiEventTraversal.h"
#include "traversal/xuiInvalidateTraversal.h"
#include "traversal/xuiUpdateTraversal.h"
#include "widgets/kaButtonHost.h"

namespace lum::commands_test {

// Every call, in order: "button <command>", "pause", "resume", "scene <name>".
class RecordingHost : public kaButtonHost {
public:
    void onButton(const std::wstring& command) override { calls.push_back(L"button " + command); }
    void pauseGame() override { calls.push_back(L"pause"); }
    void resumeGame() override { calls.push_back(L"resume"); }
    void startScene(const std::wstring& scene) override { calls.push_back(L"scene " + scene); }
    std::vector<std::wstring> calls;
};

using testing_support::PointerAt;

class ButtonStage : public shell_test::GameDocument {
protected:
    ButtonStage() : screen_(testing_support::openScreen()) {
        if (screen_ != nullptr) screenTexture_.shareSurface(screen_->surface);
    }

    // Loads the document and draws it once.
    void open(const std::string& xml) {
        doc = load(xml);
        ASSERT_TRUE(doc) << parser_.lastError();
        ASSERT_NE(screen_, nullptr) << "no screen on the dummy video driver";
        doc->invalidateAll();
        frame();
    }
    xuiNode* node(const wchar_t* id) const { return parser_.nodeCache().find(id); }

    void update(float seconds = 0.04f) { xuiUpdateTraversal(seconds).traverse(doc.get()); }
    void render() {
        xuiInvalidateTraversal().traverse(doc.get());
        drawAndPresent(*doc, &screenTexture_, screen_);
    }
    void frame(float seconds = 0.04f) {
        update(seconds);
        render();
    }

    bool offer(const InputEvent& e) {
        xuiEventTraversal traversal(e);
        traversal.traverse(doc.get());
        return traversal.wasConsumed();
    }
    bool move(int x, int y) {
        InputEvent e;
        e.type = kInputMouseMotion;
        e.motion.x = static_cast<int16_t>(x);
        e.motion.y = static_cast<int16_t>(y);
        return offer(e);
    }
    bool press(int x, int y, int type = kInputButtonDown, int button = 1) {
        InputEvent e;
        e.type = type;
        e.button.button = static_cast<uint8_t>(button);
        e.button.x = static_cast<int16_t>(x);
        e.button.y = static_cast<int16_t>(y);
        return offer(e);
    }
    bool release(int x, int y) { return press(x, y, kInputButtonUp); }
    // Hover, press, a frame, release: the click waits for its drawing.
    void click(int x, int y) {
        move(x, y);
        press(x, y);
        frame();
        release(x, y);
    }
    // The two frames after a release: the released button drawn, then its click.
    void deliverClick() {
        frame();
        frame();
    }

    RecordingHost host;
    std::unique_ptr<xuiDocument> doc;

private:
    DriverScreen* screen_;
    xuiTexture screenTexture_;
};

}  // namespace lum::commands_test
