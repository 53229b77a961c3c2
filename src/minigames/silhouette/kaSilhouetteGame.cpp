/*
 * Runs the game in which objects in a picture are found by their black copies waiting in a panel.
 * start() makes a hidden copy for each chosen object and fills the panel; a click on an object
 * whose copy is in the row marks the copy found and starts the object's animation. onObjectFound()
 * then frees the cell and lets the next copy in. Once all copies are done, update() waits for the
 * effects to end and informs the host.
 */
#include "minigames/silhouette/kaSilhouetteGame.h"

#include <algorithm>
#include <memory>

#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "minigames/picture/kaImageFrame.h"
#include "minigames/picture/kaPictureGameHost.h"
#include "minigames/picture/kaPicturePairs.h"
#include "minigames/picture/kaPictureRow.h"
#include "minigames/silhouette/kaSilhouetteGameObject.h"
#include "minigames/silhouette/kaSilhouetteGameObjects.h"
#include "scenes/kaEyeSpyAnimation.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum {
namespace {

constexpr int kCellColumns = 10;
constexpr int kCellHeightTrim = 5;
constexpr int kScreenWidth = 800;

void play(xuiSFX* sound) {
    if (sound != nullptr) sound->play();
}

}  // namespace

kaSilhouetteGame::~kaSilhouetteGame() = default;

void kaSilhouetteGame::bindAnimations() {
    animations_.bind(getChild(0), L"silhouetteanimhint", L"silhouetteanimsucess", L"silhouetteanimwrong");
}

xuiContainer* kaSilhouetteGame::objectsContainer() const {
    return dynamic_cast<xuiContainer*>(findNode(L"objects", kNodeContainer, const_cast<kaSilhouetteGame*>(this)));
}

// clear() comes first, so objects still flying from the last round are sent home before the
// picture is searched for eligible ones.
void kaSilhouetteGame::start(int count) {
    clear();
    std::vector<kaSilhouetteGameObject*> objects;
    auto* picture = objectsRoot_ != nullptr ? dynamic_cast<xuiContainer*>(objectsRoot_->getChild(0)) : nullptr;
    if (picture != nullptr) {
        for (int i = 0; i < picture->getChildCount(); ++i) {
            auto* object = dynamic_cast<kaSilhouetteGameObject*>(picture->getChild(i));
            if (object == nullptr || !object->isEligible()) continue;
            // Found in an earlier game (hidden): a new game shows the whole picture again.
            object->show();
            objects.push_back(object);
        }
    }
    // The indices are shuffled and the objects stay in child order: an order of {2, 0, 1} with a
    // count of 2 picks objects 2 and 0.
    std::vector<int> order(objects.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    shuffleIndices(order);
    count_ = std::max(0, std::min(count, static_cast<int>(objects.size())));
    xuiContainer* container = objectsContainer();
    // Without a container there is nowhere to put the copies, so the round has none.
    if (container == nullptr) count_ = 0;
    for (int i = 0; i < count_; ++i) {
        kaSilhouetteGameObject* object = objects[order[i]];
        object->setGame(this);
        auto copy = std::make_unique<kaSilhouetteGameObject>(*object);
        copy->setGame(this);
        object->setPartner(copy.get());
        // layoutPanel() takes a visible copy as one that has already entered, so each copy has to
        // start hidden.
        copy->hide();
        kaSilhouetteGameObject* raw = container->addChild(std::move(copy));
        const Rect r = object->getRect(true);
        // The copy first lies over its object at frame size; layoutPanel() moves it to a cell when
        // it enters.
        moveToScreen(*raw, r.x, r.y, imageFrameWidth(*raw), imageFrameHeight(*raw));
        silhouettes_.push_back(raw);
    }
    if (container != nullptr) container->invalidateRect(container->getRect(false));
    if (panel_ != nullptr) {
        const Rect r = panel_->getRect(true);
        cellWidth_ = (r.w - 2 * kRowMargin) / kCellColumns;
        cellHeight_ = r.h - kCellHeightTrim;
    }
    layoutPanel();
}

// The flying objects are gathered before any is sent home, so returnHome() may change the child
// list without making the index loop skip one.
void kaSilhouetteGame::bringObjectsHome() {
    std::vector<kaSilhouetteGameObject*> flying;
    for (int i = 0; i < getChildCount(); ++i) {
        if (auto* object = dynamic_cast<kaSilhouetteGameObject*>(getChild(i))) flying.push_back(object);
    }
    for (kaSilhouetteGameObject* object : flying) object->returnHome();
}

void kaSilhouetteGame::clear() {
    bringObjectsHome();
    for (kaSilhouetteGameObject* copy : silhouettes_) {
        if (kaSilhouetteGameObject* object = copy->getPartner()) {
            // Objects still in the picture lose their copy: one that is
            // clicked after this finds none.
            if (object->getPartner() == copy) object->setPartner(nullptr);
        }
        takeFromParent(copy);
    }
    silhouettes_.clear();
    panelList_.clear();
    animations_.clear();
    complete_ = false;
    count_ = 0;
}

// Counts over all copies of the round, so those still waiting for a cell are included: 10 chosen
// with 4 done leaves 6, however many the panel shows.
int kaSilhouetteGame::countRemaining() const {
    const int done = static_cast<int>(std::count_if(silhouettes_.begin(), silhouettes_.end(),
                                                    [](const kaSilhouetteGameObject* c) { return c->isDone(); }));
    return count_ - done;
}

// A found copy keeps its cell until onObjectFound() removes it, so the row doesn't shift when the
// click is made. The flag test keeps copies already in the row from entering twice.
void kaSilhouetteGame::layoutPanel() {
    if (panel_ == nullptr) return;
    layOutRow(
        silhouettes_, panelList_, *panel_, cellWidth_, cellHeight_, kPanelTop,
        [](kaSilhouetteGameObject* c) { return !c->isFound() && !c->isDone() && !c->hasFlags(kNodeRender); },
        [](kaSilhouetteGameObject* c, float scale) { c->setScaleValue(scale); }, [](kaSilhouetteGameObject*) {},
        [](kaSilhouetteGameObject* c, int x, int y) {
            moveToScreen(*c, x, y, c->getImageWidth(), c->getImageHeight());
        });
}

// Only objects whose copy is in the panel can be hit. A click on one whose copy is still waiting,
// or on one already found, counts as a miss unless another listed object lies under it. Clicks
// outside the picture area return before any scoring.
bool kaSilhouetteGame::handleEvent(const InputEvent& event) {
    if (event.type != kInputButtonDown || event.button.button != 1) return false;
    const int x = event.button.x;
    const int y = event.button.y;
    if (x >= kScreenWidth || y <= kClickTop || y >= kClickBottom) return false;
    for (kaSilhouetteGameObject* copy : panelList_) {
        if (copy->isFound()) continue;
        kaSilhouetteGameObject* object = copy->getPartner();
        if (object == nullptr || object->getTexture() == nullptr || !object->hitTest(x, y, true)) continue;
        playSuccessAnimation(object->getRect(true), kaAnimationClones::kEffectFrameSeconds);
        // Marked at once, so a second click during the animation can't score the same object
        // again.
        copy->setFound(true);
        object->startFoundAnimation();
        if (scorekeeper_ != nullptr) {
            const Rect r = object->getRect(true);
            scorekeeper_->scoreStdObjectFound(r.x, r.y);
        }
        return true;
    }
    if (scorekeeper_ != nullptr) scorekeeper_->scoreRandomClick(x, y);
    playWrongAnimation(x, y);
    return false;
}

void kaSilhouetteGame::playSuccessAnimation(const Rect& r, float frameSeconds) {
    if (kaEyeSpyAnimation* source = animations_.getTemplate(kaAnimationClones::kSuccess)) {
        // Set on the template before the effect is played from it. Without a template there is
        // neither effect nor sound.
        source->setFrameTime(frameSeconds);
        animations_.playCentredOn(kaAnimationClones::kSuccess, r);
        play(successSound_);
    }
}

void kaSilhouetteGame::playWrongAnimation(int x, int y) {
    if (animations_.getTemplate(kaAnimationClones::kWrong) == nullptr) return;
    animations_.playCentredAt(kaAnimationClones::kWrong, x, y);
    play(wrongSound_);
}

// The copy has to be marked done before this call: countRemaining() looks at that mark, and for
// the last copy complete_ would otherwise stay false.
void kaSilhouetteGame::onObjectFound(kaSilhouetteGameObject* copy) {
    panelList_.erase(std::remove(panelList_.begin(), panelList_.end(), copy), panelList_.end());
    layoutPanel();
    if (countRemaining() == 0) complete_ = true;
    if (host_ != nullptr) host_->onPictureObjectFound();
}

void kaSilhouetteGame::update(float) {
    // Finished effects are removed on every update, not just at the end of the round.
    const bool none = animations_.removeFinished();
    if (!complete_ || !none) return;
    // Cleared before the host is called, so the end is reported once and a round started from
    // inside the call isn't affected.
    complete_ = false;
    if (host_ != nullptr) host_->onPictureGameDone();
}

}  // namespace lum
