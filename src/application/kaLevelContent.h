#pragma once
// The content one mini-game took from its level file: the level document and
// the node that stands in the page in place of the game's placeholder. The
// placeholder is held here while the content stands in its place, so that
// taking the content out again puts back exactly the node that left and
// deletes exactly the node that came, never another child of the page.
#include <memory>

#include "controls/xuiControl.h"
#include "tree/xuiDocument.h"

namespace lum {

class kaLevelContent {
public:
    kaLevelContent() = default;
    // Leaves the page alone: a content still standing there goes with it.
    ~kaLevelContent() = default;
    kaLevelContent(const kaLevelContent&) = delete;
    kaLevelContent& operator=(const kaLevelContent&) = delete;

    // Keeps the document and moves its first node of the kind into the page
    // in the placeholder's place. Answers that node, or null when there is
    // no document, no such node, or the placeholder stands in no container
    // (the node then stays in the document). Anything loaded before is
    // cleared first.
    xuiNode* swapIn(std::unique_ptr<xuiDocument> document, xuiNode* placeholder, int kind);
    // The placeholder back in its place; the content and the document deleted.
    void clear();

    xuiNode* content() const { return content_; }
    xuiDocument* document() const { return document_.get(); }
    bool isLoaded() const { return document_ != nullptr; }

private:
    std::unique_ptr<xuiDocument> document_;
    xuiControl* content_ = nullptr;  // owned by the page while it stands there
    std::unique_ptr<xuiControl> placeholder_;
};

}  // namespace lum
