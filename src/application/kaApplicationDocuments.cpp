// The main document and its binding, the splash document, and the node
// searches the level loaders use.
#include "application/kaApplication.h"
#include "application/kaNodeKinds.h"
#include "application/kaScore.h"
#include "base/Exception.h"
#include "controls/xuiCursor.h"
#include "controls/xuiImage.h"
#include "factory/kaXMLExtension.h"
#include "render/xuiFont.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiContainer.h"
#include "xml/xuiXMLParser.h"

namespace lum {

std::unique_ptr<xuiDocument> kaApplication::loadDocument(const std::wstring& name) {
    if (name.empty()) return nullptr;
    xuiXMLParser parser;
    registerGameVocabulary(parser);
    parser.setStringTable(&strings_);
    return parser.load(name);
}

void kaApplication::loadSplashScreens() {
    splashDocument_ = loadDocument(L"splashscreens.xui");
    if (!splashDocument_) throw ArgumentNullException("missing or bad splash screens file!");
    xuiDocument* splash = splashDocument_.get();
    auto image = [splash](const wchar_t* id) { return static_cast<xuiImage*>(findNode(id, kNodeImage, splash)); };
    distributorSplash_ = image(L"distributor");
    publisherSplash_ = image(L"publisher");
    velmoraSplash_ = image(L"velmorasplash");
    titleBack_ = image(L"titleback");
    title_ = static_cast<xuiContainer*>(findNode(L"title", kNodeContainer, splash));
    titleAnimation_ = image(L"titleanim");
    // The title animation stands still on the root document until the title shows.
    if (titleAnimation_ != nullptr) {
        titleAnimation_->setFlagBits(kNodeUpdate, false);
        moveNode(titleAnimation_, &root_);
    }
    centreSplashPicture(distributorSplash_);
    centreSplashPicture(publisherSplash_);
}

void kaApplication::releaseSplashScreens() {}

void kaApplication::centreSplashPicture(xuiImage* image) const {
    if (image == nullptr || image->getTexture() == nullptr || image->getTexture()->getSurface() == nullptr) return;
    const xuiTexture* texture = image->getTexture();
    image->setPositionXY((windowWidth - texture->getWidth()) / 2, (windowHeight - texture->getHeight()) / 2);
}

void kaApplication::centerOnScreen(xuiControl*) const {}

void kaApplication::loadMainDocument() {
    bindMainDocument(mainDocumentName_.empty() ? std::wstring(L"envs.mse") : mainDocumentName_);
}

void kaApplication::bindMainDocument(const std::wstring& name) {
    unbindMainDocument();
    std::unique_ptr<xuiDocument> document = loadDocument(name);
    if (!document) return;
    setMainDocument(std::move(document));
    mainDocumentName_ = name;
}

void kaApplication::setMainDocument(std::unique_ptr<xuiDocument> document) {
    if (mainDocument_ != nullptr) unbindMainDocument();
    if (!document) return;
    mainDocument_ = root_.addChild(std::move(document));
    bindFirstOfKinds();
    bindDialogs();
    bindHandOvers();
}

void kaApplication::bindFirstOfKinds() {
    xuiDocument* main = mainDocument_;
    if (auto* cursor = static_cast<xuiCursor*>(xuiNodeSearchTraversal().findFirst(main, kNodeCursor))) {
        // Out of the tree: the hardware cursor is all the player sees of it.
        if (std::unique_ptr<xuiCursor> taken = takeFromParent(cursor)) cursor_ = std::move(taken);
    }
    minimize_ = static_cast<xuiImage*>(findNode(L"minimize", kNodeImage, main));
    versionFont_ = static_cast<xuiFont*>(findNode(L"fnt_debug", kNodeFont, main));
    map_ = dynamic_cast<xuiContainer*>(xuiNodeSearchTraversal().findFirst(main, kKindMap));
    score_ = dynamic_cast<kaScore*>(xuiNodeSearchTraversal().findFirst(main, kNodeScore));
    if (minimize_ != nullptr) minimize_->setFlagBits(kNodeRender, isFullScreenOpen());
}

void kaApplication::bindDialogs() {}

void kaApplication::bindHandOvers() {}

void kaApplication::unbindMainDocument() {
    if (mainDocument_ != nullptr) root_.removeChild(mainDocument_);
    mainDocument_ = nullptr;
    cursor_.reset();
    minimize_ = nullptr;
    distributorLogo_ = nullptr;
    versionFont_ = nullptr;
    map_ = nullptr;
    score_ = nullptr;
    dialogs_.clear();
    mainDocumentName_.clear();
    root_.invalidateAll();
}

std::vector<xuiNode*> kaApplication::findAllByType(int, xuiNode*) { return {}; }

xuiNode* kaApplication::findFirstByType(int kind, xuiNode* root) {
    return root == nullptr ? nullptr : xuiNodeSearchTraversal().findFirst(root, kind);
}

xuiNode* kaApplication::detachFirstOfType(xuiNode*, int) { return nullptr; }

xuiNode* kaApplication::detachJigSawPuzzle(xuiNode*) { return nullptr; }

kaLeaveDialog* kaApplication::getDialog(const std::wstring& id) const {
    for (const auto& [name, dialog] : dialogs_) {
        if (name == id) return dialog;
    }
    return nullptr;
}

}  // namespace lum
