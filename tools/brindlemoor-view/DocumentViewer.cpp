#include "DocumentViewer.h"

#include <algorithm>
#include <cstdio>

#include "render/RenderContext.h"
#include "run/DrawFrame.h"
#include "Text.h"
#include "traversal/xuiEventTraversal.h"
#include "traversal/xuiInvalidateTraversal.h"
#include "traversal/xuiUpdateTraversal.h"
#include "xml/xuiXMLParser.h"
#include "elements/xuicmnXMLExtension.h"

namespace lum {

namespace {

constexpr float kHeadlessStep = 0.04f;  // one tick of 25 frames a second
constexpr float kLongestStep = 0.1f;

void complain(const std::string& text) { fprintf(stderr, "brindlemoor-view: %s\n", text.c_str()); }

}  // namespace

bool DocumentViewer::startUp() {
    // 1. The document, drawn whole on a black screen at the first frame.
    if (!loadDocument()) return false;
    RenderContext(screenTexture.get()).clearRect(Rect{0, 0, windowWidth, windowHeight}, 0);
    root_.invalidateAll();
    if (options_.frames < 0) return true;
    // 2. Headless: the frames (the first takes no time, as in the game),
    // the picture, and no main loop.
    for (int i = 0; i < options_.frames; ++i) step(i == 0 ? 0.0f : kHeadlessStep);
    writePicture();
    return false;
}

bool DocumentViewer::loadDocument() {
    xuiXMLParser parser;
    registerEngineVocabulary(parser);
    std::unique_ptr<xuiDocument> document = parser.load(options_.document);
    if (!document) {
        complain(parser.lastError());
        failed_ = true;
        return false;
    }
    root_.addChild(std::move(document));
    return true;
}

void DocumentViewer::onInputEvent(const InputEvent& event) { xuiEventTraversal(event).traverse(&root_); }

void DocumentViewer::tick() {
    // The first frame takes 0; a stall counts as one tenth of a second.
    const uint32_t now = driverCall(&DisplayDriver::getTicks);
    if (firstFrame_) previousTicks_ = now;
    firstFrame_ = false;
    const float seconds = std::clamp(static_cast<float>(now - previousTicks_) / 1000.0f, 0.0f, kLongestStep);
    previousTicks_ = now;
    step(seconds);
}

void DocumentViewer::step(float seconds) {
    xuiUpdateTraversal(seconds).traverse(&root_);
    xuiInvalidateTraversal().traverse(&root_);
    drawAndPresent(root_, screenTexture.get(), screen);
}

void DocumentViewer::writePicture() {
    if (options_.bmpPath.empty() || !screenTexture) return;
    if (driverCall(&DisplayDriver::saveBMP, screenTexture->getSurface(), options_.bmpPath.c_str())) return;
    complain("can't write " + platform::toUtf8(options_.bmpPath));
    failed_ = true;
}

void DocumentViewer::release() {
    if (options_.frames < 0 && root_.getChildCount() > 0) writePicture();
    // Textures go back to the driver before it quits.
    root_.removeAllChildren();
    screenTexture.reset();
}

}  // namespace lum
