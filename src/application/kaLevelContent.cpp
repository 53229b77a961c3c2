#include "application/kaLevelContent.h"

#include "application/kaApplication.h"
#include "tree/xuiContainer.h"

namespace lum {

xuiNode* kaLevelContent::swapIn(std::unique_ptr<xuiDocument> document, xuiNode* placeholder, int kind) {
    clear();
    document_ = std::move(document);
    if (!document_ || placeholder == nullptr) return nullptr;
    auto* page = dynamic_cast<xuiContainer*>(placeholder->getParent());
    auto* standIn = dynamic_cast<xuiControl*>(placeholder);
    xuiNode* found = kaApplication::findFirstByType(kind, document_.get());
    auto* content = dynamic_cast<xuiControl*>(found);
    if (page == nullptr || standIn == nullptr || content == nullptr) return nullptr;
    std::unique_ptr<xuiControl> taken = takeFromParent(content);
    if (!taken) return nullptr;
    placeholder_ = page->replaceChild(standIn, std::move(taken));
    content_ = content;
    return content_;
}

void kaLevelContent::clear() {
    if (content_ != nullptr && placeholder_) {
        if (auto* page = dynamic_cast<xuiContainer*>(content_->getParent())) {
            // The content comes back out and goes with this scope.
            std::unique_ptr<xuiControl> content = page->replaceChild(content_, std::move(placeholder_));
        }
    }
    // A content that lost its page (the page's document went first) is no
    // longer reachable from here and went with that document.
    placeholder_.reset();
    content_ = nullptr;
    document_.reset();
}

}  // namespace lum
