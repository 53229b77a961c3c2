/*
 * Keeps objects as its own children and shows an unbroken run of them as a row, from firstVisible_
 * on, listed in visible_. The calls go addItem for each object, then prepare to measure and
 * shuffle, then layout to place the row; scrolling moves firstVisible_ by one and lays out again.
 * A press that hits a shown object picks it up and sets busy_, which blocks presses and scrolling
 * until the object is placed or comes back. returnAll takes the objects out again.
 */
#include "minigames/finalpuzzle/kaFinalPuzzleScrollItemBox.h"

#include <algorithm>

#include "base/Random.h"
#include "controls/xuiButton.h"
#include "minigames/finalpuzzle/kaFinalPuzzle.h"
#include "minigames/finalpuzzle/kaFinalPuzzleObject.h"
#include "render/xuiTexture.h"

namespace lum {
namespace {

constexpr int kLeftButton = 1;

// Moves the object out of whatever holds it into the container at index (the
// end when index is past it); false when nothing held it.
bool moveInto(xuiContainer& container, kaFinalPuzzleObject* object, int index) {
    std::unique_ptr<xuiControl> owned = takeFromParent<xuiControl>(object);
    if (owned == nullptr) return false;
    // The count is read after the object has left its parent, so a move within the same container
    // is clamped to the shortened list. With 5 children left, index 9 becomes 5, the end.
    const int at = std::clamp(index, 0, container.getChildCount());
    std::unique_ptr<xuiControl> refused = container.insertChild(std::move(owned), at);
    if (refused != nullptr) container.addChild(std::move(refused));
    return true;
}

void setArrowEnabled(xuiButton* arrow, bool enabled) {
    if (arrow == nullptr) return;
    if (!enabled) {
        arrow->setState(kButtonDisabled);
    } else if (arrow->getState() == kButtonDisabled) {
        arrow->setState(0);
    }
}

}  // namespace

bool kaFinalPuzzleScrollItemBox::isKindOf(int kind) const {
    return kind == kKindFinalPuzzleScrollItemBox || kind == kNodeContainer || kind == kNodeControl;
}

void kaFinalPuzzleScrollItemBox::addItem(kaFinalPuzzleObject* object) {
    if (object == nullptr) return;
    // The home is noted before the move, because afterwards the parent is this box and the old
    // index is lost. returnAll relies on both; an object without a container parent gets index -1.
    auto* home = dynamic_cast<xuiContainer*>(object->getParent());
    object->setHome(home, home != nullptr ? home->indexOf(object) : -1);
    if (!moveInto(*this, object, getChildCount())) return;
    object->selectTexture(kaFinalPuzzleObject::kItemTexture);
    object->hide();
    object->setState(kaFinalPuzzleObject::kInBox);
    object->setScale(kItemScale, kItemScale);
    object->setAngle(0.0f);
}

void kaFinalPuzzleScrollItemBox::returnItem(kaFinalPuzzleObject* object) {
    if (object == nullptr) return;
    const int index = !visible_.empty() && object->getBoxIndex() >= 0 ? object->getBoxIndex() : getChildCount();
    if (object->getParent() != this) moveInto(*this, object, index);
    object->selectTexture(kaFinalPuzzleObject::kItemTexture);
    object->hide();
    object->setState(kaFinalPuzzleObject::kInBox);
    const Rect box = getRect(false);
    const Rect slot = object->getSlotRect();
    object->setPositionXY(slot.x, slot.y - box.y);
}

void kaFinalPuzzleScrollItemBox::returnAll() {
    // Runs from the last child down, since each object that goes leaves the list and so shifts
    // only children already visited.
    for (int i = getChildCount() - 1; i >= 0; --i) {
        kaFinalPuzzleObject* object = asFinalPuzzleObject(getChild(i));
        if (object == nullptr) continue;
        xuiContainer* home = object->getHomeContainer();
        if (home == nullptr || object->getHomeIndex() < 0) {
            // Nowhere to go back to: it must not outlive the level it came with.
            removeChild(object);
            continue;
        }
        moveInto(*home, object, object->getHomeIndex());
        object->hide();
    }
    visible_.clear();
    busy_ = false;
}

// Must run after the last addItem and before the first layout, which reserves widest_ for each
// object: at 0 the running total would not grow and the row would never count as full.
void kaFinalPuzzleScrollItemBox::prepare() {
    widest_ = 0;
    for (int i = 0; i < getChildCount(); ++i) {
        kaFinalPuzzleObject* object = asFinalPuzzleObject(getChild(i));
        if (object == nullptr || object->isPlaced()) continue;
        if (xuiTexture* item = object->getTextureSlot(kaFinalPuzzleObject::kItemTexture))
            widest_ = std::max(widest_, item->getWidth());
    }
    const int n = getChildCount();
    if (n >= 2) {
        // Each place i swaps with itself or a later one: with 5 children and i at 2, r is 0 to 2,
        // so the partner is child 2, 3 or 4.
        for (int i = 0; i + 1 < n; ++i) {
            const int r = gameRandom() % (n - i);
            if (r != 0) swapChildren(i, i + r);
        }
    }
    visible_.clear();
    firstVisible_ = 0;
}

void kaFinalPuzzleScrollItemBox::layout() {
    const Rect box = getRect(false);
    const int usable = box.w - 2 * kArrowRoom;
    for (kaFinalPuzzleObject* object : visible_) object->hide();
    visible_.clear();
    int total = 0;
    // Takes children until the next would not fit. A box 800 wide leaves 640; with widest_ at 200
    // and pictures 150 wide the sums tested are 150, 350, 550 and 750, so three are shown, each in
    // a step of 213.
    for (int i = std::max(firstVisible_, 0); i < getChildCount() && total < usable; ++i) {
        kaFinalPuzzleObject* object = asFinalPuzzleObject(getChild(i));
        // Stops rather than skips, so visible_ stays an unbroken run of children and firstVisible_
        // plus its size is the index just after the row.
        if (object == nullptr || object->isPlaced()) break;
        if (total + object->getImageWidth() >= usable) break;
        object->setFlagBits(kNodeEvents, false);
        object->setFlagBits(kNodeUpdate | kNodeRender, true);
        total += widest_;
        visible_.push_back(object);
    }
    const int step = visible_.empty() ? 0 : usable / static_cast<int>(visible_.size());
    int x = box.x + kArrowRoom;
    for (kaFinalPuzzleObject* object : visible_) {
        const int iw = object->getImageWidth();
        const int ih = object->getImageHeight();
        const int ox = x + (step - iw) / 2;
        const int oy = (box.h - ih - kTopMargin) / 2 + kTopMargin;
        object->setRect(ox, oy, iw, ih, true);
        object->setHomeRect(Rect{ox, oy + box.y, iw, ih});
        x += step;
    }
    updateArrows();
}

void kaFinalPuzzleScrollItemBox::updateArrows() {
    setArrowEnabled(left_, firstVisible_ >= 1);
    setArrowEnabled(right_, firstVisible_ + static_cast<int>(visible_.size()) < getChildCount());
}

void kaFinalPuzzleScrollItemBox::removeFromRow(kaFinalPuzzleObject* object) {
    // The object has already left the children but still counts in visible_. With six objects and
    // the last three shown, 3 plus 3 reaches the remaining 5, so the row starts one earlier and
    // stays full.
    if (firstVisible_ > 0 && firstVisible_ + static_cast<int>(visible_.size()) >= getChildCount()) --firstVisible_;
    // Erased before layout, which hides everything still listed and would hide the object just
    // placed in the scene.
    visible_.erase(std::remove(visible_.begin(), visible_.end(), object), visible_.end());
    layout();
    busy_ = false;
}

void kaFinalPuzzleScrollItemBox::returnToRow(kaFinalPuzzleObject* object) {
    returnItem(object);
    if (object != nullptr) {
        object->setScale(kItemScale, kItemScale);
        object->setAngle(0.0f);
        object->setFlagBits(kNodeUpdate | kNodeRender, true);
    }
    busy_ = false;
}

bool kaFinalPuzzleScrollItemBox::scrollLeft() {
    // While an object is in hand the child count is one short, so the row must not move.
    if (busy_ || left_ == nullptr || firstVisible_ <= 0) return false;
    --firstVisible_;
    layout();
    return true;
}

bool kaFinalPuzzleScrollItemBox::scrollRight() {
    if (busy_ || right_ == nullptr || firstVisible_ + static_cast<int>(visible_.size()) >= getChildCount())
        return false;
    ++firstVisible_;
    layout();
    return true;
}

bool kaFinalPuzzleScrollItemBox::handleEvent(const InputEvent& event) {
    if (busy_ || event.type != kInputButtonDown || event.button.button != kLeftButton) return false;
    const int x = event.button.x;
    const int y = event.button.y;
    if (getRect(false).contains(x, y)) return takeAt(x, y);
    // The last stage judges its own presses.
    if (owner_ == nullptr || owner_->getStage() == kaFinalPuzzle::kStage3) return false;
    // A press on the motor in the scene is the motor's own, and so is any
    // press while the motor is in hand: its drop is no miss.
    if (kaFinalPuzzleObject* motor = owner_->getMotor()) {
        const int state = motor->getState();
        if (state == kaFinalPuzzleObject::kHeld || state == kaFinalPuzzleObject::kFlyingBack ||
            state == kaFinalPuzzleObject::kBeingPlaced)
            return false;
        if (state == kaFinalPuzzleObject::kClickable) {
            const Point origin = containerOriginOf(motor);
            const Point here = containerOriginOf(this);
            if (motor->isOpaqueAt(x + here.x - origin.x, y + here.y - origin.y)) return false;
        }
    }
    owner_->playSound(kaFinalPuzzle::kMissPlacedSound);
    return false;
}

bool kaFinalPuzzleScrollItemBox::takeAt(int x, int y) {
    const Rect box = getRect(false);
    for (kaFinalPuzzleObject* object : visible_) {
        if (object->getParent() != this || object->isPlaced()) continue;
        if (!object->isOpaqueAt(x - box.x, y - box.y)) continue;
        // Noted while the object is still a child here; pickUp leads to its leaving the box, and
        // returnItem needs the index to put it back.
        object->setBoxIndex(indexOf(object));
        const Point screen = containerOriginOf(this);
        object->pickUp();
        // The owner has moved it into the scene; it centres in its new container.
        const Point origin = containerOriginOf(object);
        object->moveCentredTo(x + screen.x - origin.x, y + screen.y - origin.y);
        busy_ = true;
        return true;
    }
    return false;
}

}  // namespace lum
