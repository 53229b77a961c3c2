/*
 * Shows a single clue out of a container that holds the nodes of many. prepare hides everything
 * and keeps pointers to the chosen clue's nodes, show starts the reveal, and update moves it on by
 * one state per call. prepare must therefore run before show, or the reveal works with the nodes
 * of an earlier clue, or with none.
 */
#include "scenes/kaCluesFoundContainer.h"

#include <cwchar>

#include "audio/xuiSFX.h"
#include "controls/xuiFrame.h"
#include "controls/xuiImage.h"
#include "controls/xuiLabel.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "widgets/kaAllButton.h"
#include "widgets/kaImageFade.h"

namespace lum {
namespace {

template <class T>
T* under(xuiNode* root, const std::wstring& id, int kind) {
    // A null root gives null, so a lookup inside a container that was itself not found needs no
    // check of its own.
    return root == nullptr ? nullptr : dynamic_cast<T*>(findNode(id, kind, root));
}

std::wstring numbered(const wchar_t* prefix, int n) {
    wchar_t text[32];
    // The number is padded to two digits: clue 3 gives "clue03", clue 12 "clue12".
    std::swprintf(text, 32, L"%ls%02d", prefix, n);
    return text;
}

void hideNode(xuiNode* node) {
    if (node != nullptr) node->hide();
}

// Every child of the container that is a T is hidden.
template <class T>
void hideChildren(xuiContainer* container) {
    if (container == nullptr) return;
    for (int i = 0; i < container->getChildCount(); ++i) {
        if (dynamic_cast<T*>(container->getChild(i)) != nullptr) container->getChild(i)->hide();
    }
}

void fadeImageIn(xuiImage* image, float seconds) {
    if (image == nullptr) return;
    image->show();
    // The image starts fully transparent, so the fade runs over the whole range whatever alpha an
    // earlier showing left behind.
    image->setAlpha(0.0f);
    fadeImageTo(*image, 1.0f, seconds);
}

void fadeTextIn(xuiLabel* label, float seconds) {
    if (label == nullptr) return;
    label->show();
    label->setTextAlpha(0.0f);
    label->fadeTextAlpha(1.0f, seconds);
}

}  // namespace

kaCluesFoundContainer::kaCluesFoundContainer() : xuiContainer(kKindCluesFoundContainer) {}

bool kaCluesFoundContainer::isKindOf(int kind) const {
    return kind == kKindCluesFoundContainer || kind == kNodeContainer || kind == kNodeControl;
}

void kaCluesFoundContainer::prepare(int clue) {
    hideNode(this);
    auto* clues = under<xuiContainer>(this, L"cluefoundclues", kNodeContainer);
    // All the pictures are hidden first, because the previously prepared clue may have left its
    // own visible. The same holds for the item labels below.
    hideChildren<xuiImage>(clues);
    cluePicture_ = under<xuiImage>(clues, numbered(L"clue", clue), kNodeImage);
    auto* items = under<xuiContainer>(this, L"cluefounditemlabels", kNodeContainer);
    hideChildren<xuiLabel>(items);
    itemLabel_ = under<xuiLabel>(items, numbered(L"clueitem", clue), kNodeLabel);
    dialogPicture_ = under<xuiImage>(this, L"cluedlg", kNodeImage);
    if (dialogPicture_ != nullptr) {
        dialogPicture_->setCurrentFrame(0);
        dialogPicture_->setAlpha(0.0f);
        dialogPicture_->hide();
    }
    headline1_ = under<xuiLabel>(this, L"cluefoundlabel1", kNodeLabel);
    headline2_ = under<xuiLabel>(this, L"cluefoundlabel2", kNodeLabel);
    hideNode(headline1_);
    hideNode(headline2_);
    okButton_ = under<kaAllButton>(this, L"cluefoundokbutton", kKindAllButton);
    if (okButton_ != nullptr) {
        okButton_->setCaptionAlpha(0.0f);
        okButton_->setAlpha(0.0f);
        okButton_->hide();
    }
    hideNode(under<xuiFrame>(this, L"clueframe", kNodeFrame));
    state_ = kPrepared;
}

void kaCluesFoundContainer::show() {
    xuiContainer::show();
    // The frame is searched for from the parent, so it may also be a sibling of this container.
    if (auto* frame = under<xuiFrame>(getParent(), L"clueframe", kNodeFrame)) {
        frame->show();
        frame->setAlpha(0);
    }
    state_ = kShown;
}

void kaCluesFoundContainer::update(float dt) {
    xuiContainer::update(dt);
    // The else-if lets only one step run per update, which puts the texts one update behind the
    // pictures. kTextsFading matches neither branch, so the sequence runs once until show is
    // called again.
    if (state_ == kShown) {
        fadeImageIn(dialogPicture_, kDialogPictureSeconds);
        fadeImageIn(cluePicture_, kCluePictureSeconds);
        if (sound_ != nullptr) sound_->play();
        state_ = kPicturesFading;
    } else if (state_ == kPicturesFading) {
        state_ = kTextsFading;
        fadeTextIn(headline1_, kTextSeconds);
        fadeTextIn(headline2_, kTextSeconds);
        fadeTextIn(itemLabel_, kTextSeconds);
        if (okButton_ != nullptr) {
            okButton_->show();
            okButton_->setCaptionAlpha(0.0f);
            okButton_->setAlpha(0.0f);
            // The button's fade is filled in field by field; elapsed goes back to zero so that a
            // second reveal does not continue the earlier fade.
            ButtonFade& fade = okButton_->fade();
            fade.delay = 0.0f;
            fade.startAlpha = 0.0f;
            fade.endAlpha = 1.0f;
            fade.duration = kTextSeconds;
            fade.elapsed = 0.0f;
        }
    }
}

}  // namespace lum
