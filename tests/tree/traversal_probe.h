/*
 * Records each traversal call as a line of text in a log shared by all the nodes of a tree, so a
 * test can compare the order, clip and coordinates of a whole walk with one equality. The same
 * recording template is laid over plain controls and containers, and a helper builds, places and
 * returns the nodes. Nodes keep a reference to the log, so it must outlive them.
 */
#pragma once
// Nodes that write down what the traversals do to them.
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "render/RenderContext.h"
#include "tree/xuiContainer.h"

namespace lum {

using Log = std::vector<std::string>;

inline std::string rectText(const Rect& r) {
    std::ostringstream out;
    out << r.x << "," << r.y << "," << r.w << "," << r.h;
    return out.str();
}

// The clip a render call runs under, in target coordinates.
inline Rect screenClip(const RenderContext& ctx) {
    // getClip is relative to the origin: a clip at 20,10 under origin 100,100 gives 120,110.
    Rect clip = ctx.getClip();
    return Rect{clip.x + ctx.getOrigin().x, clip.y + ctx.getOrigin().y, clip.w, clip.h};
}

template <class Base>
class Probe : public Base {
public:
    Probe(Log& log, std::string name) : log_(log), name_(std::move(name)) {}

    // The line is written before onUpdate runs, so a callback that changes the tree still leaves
    // this step in the log. The test for 0.5f can be exact because 0.5 has an exact binary form.
    void update(float seconds) override {
        log_.push_back("update " + name_ + (seconds == 0.5f ? "" : " (odd dt)"));
        if (onUpdate) onUpdate();
    }
    void render(RenderContext& ctx) override {
        log_.push_back("render " + name_ + " " + (ctx.isClippedOut() ? "out" : rectText(screenClip(ctx))));
    }
    bool handleEvent(const InputEvent& e) override {
        std::ostringstream out;
        out << "event " << name_;
        if (e.type == kInputButtonDown || e.type == kInputButtonUp) out << " " << e.button.x << "," << e.button.y;
        if (e.type == kInputMouseMotion) out << " " << e.motion.x << "," << e.motion.y;
        if (e.type == kInputKeyDown) out << " key " << e.key.key;
        log_.push_back(out.str());
        return consumes;
    }

    std::function<void()> onUpdate;
    bool consumes = false;

protected:
    Log& log_;
    std::string name_;
};

class ProbeControl : public Probe<xuiControl> {
public:
    using Probe::Probe;
};

class ProbeBox : public Probe<xuiContainer> {
public:
    ProbeBox(Log& log, std::string name) : Probe(log, std::move(name)) { setAutoGeometry(false, false, false, false); }
    void renderOverlay(RenderContext& ctx) override {
        log_.push_back("overlay " + name_ + " " + (ctx.isClippedOut() ? "out" : rectText(screenClip(ctx))));
    }
};

template <class T, class Parent>
T* addProbe(Parent* parent, Log& log, const std::string& name, Rect r) {
    // The parent owns the node; the returned pointer is valid only while the node lives.
    auto* node = parent->addChild(std::make_unique<T>(log, name));
    node->setRect(r.x, r.y, r.w, r.h, true);
    return node;
}

}  // namespace lum
