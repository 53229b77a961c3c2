/*
 * Runs the puzzle in two stages, each begun by a start call that looks up the level's nodes by id.
 * In stage 2 the objects report being picked, placed or returned, and those callbacks bring in the
 * motor, redirect the gas and count what is placed. In stage 3 the presses arrive here instead:
 * handleEvent changes a dial or a switch, and update polls the result and steps through delay,
 * throttle and end of mission. The node pointers are borrowed from the level, so resetObjects has
 * to run before that content goes.
 */
#include "minigames/finalpuzzle/kaFinalPuzzle.h"

#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "base/Numbers.h"
#include "controls/xuiImage.h"
#include "controls/xuiUse.h"
#include "minigames/finalpuzzle/kaFinalPuzzleHost.h"
#include "minigames/finalpuzzle/kaFinalPuzzleObject.h"
#include "minigames/finalpuzzle/kaFinalPuzzleScrollItemBox.h"
#include "render/xuiTexture.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum {
namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 4;
constexpr float kDegreesPerUnit = 6.0f;
constexpr float kAllRightDegrees = -90.0f;

const wchar_t* const kDialIds[kaFinalPuzzle::kDials] = {L"dial1", L"dial2", L"dial3", L"dial4", L"dial5"};
// The position is the face number kept in Dial::shown and Dial::target. Face 0 is where each dial
// starts and is not drawn as a target.
const wchar_t* const kFaceIds[kaFinalPuzzle::kFaces] = {L"dialdown", L"dialleft", L"dialup", L"dialright"};
// The symbol hints of each dial: left for a target of 1, right for 3.
const wchar_t* const kHintIds[kaFinalPuzzle::kDials][2] = {
    {L"moonleft", L"moonright"},     {L"squareleft", L"squareright"}, {L"starleft", L"starright"},
    {L"circleleft", L"circleright"}, {L"heartleft", L"heartright"},
};

// A null root gives null, so a missing stage simply makes the lookups below it come back null. The
// cast also gives null when the node found is of another class.
template <class T>
T* findIn(xuiNode* root, const wchar_t* id, int kind) {
    return root != nullptr ? dynamic_cast<T*>(findNode(id, kind, root)) : nullptr;
}

// Whether the object's selected picture is opaque at a screen point.
bool selectedOpaqueAt(kaFinalPuzzleObject* object, Point screen) {
    const xuiTexture* selected = object->getTextureSlot(kaFinalPuzzleObject::kSelectedTexture);
    if (selected == nullptr) return false;
    const Rect r = object->getRect(true);
    return r.contains(screen.x, screen.y) && selected->getPixelAlpha(screen.x - r.x, screen.y - r.y) != 0;
}

}  // namespace

kaFinalPuzzle::kaFinalPuzzle(int type) : xuiContainer(type) {}

bool kaFinalPuzzle::isKindOf(int kind) const {
    return kind == kKindFinalPuzzle || kind == kNodeContainer || kind == kNodeControl;
}

void kaFinalPuzzle::setSound(int i, xuiSFX* sound) {
    if (i >= 0 && i < kSounds) sounds_[i] = sound;
}

void kaFinalPuzzle::playSound(int i) {
    if (xuiSFX* sound = getSound(i)) sound->play();
}

// The search starts at the parent, so a box standing beside the puzzle is found; without a parent
// only the puzzle's own tree is searched. A failed lookup clears box_, and the box calls elsewhere
// test for that.
kaFinalPuzzleScrollItemBox* kaFinalPuzzle::bindItemBox(const std::wstring& id) {
    xuiNode* root = getParent() != nullptr ? getParent() : this;
    box_ = findIn<kaFinalPuzzleScrollItemBox>(root, id.c_str(), kKindFinalPuzzleScrollItemBox);
    if (box_ != nullptr) box_->setOwner(this);
    return box_;
}

void kaFinalPuzzle::showPanel(xuiContainer* under, xuiControl* panel) {
    if (auto* use = findIn<xuiUse>(under, L"usecontrol", kNodeUse)) use->setTarget(panel);
}

// --- Stage 2 ---

void kaFinalPuzzle::startStage2(xuiControl* panel) {
    bindItemBox(L"finalpuzzlescrollitembox");
    stage2_ = findIn<xuiContainer>(this, L"stage2", kNodeContainer);
    if (stage2_ != nullptr) {
        stage2_->show();
        showPanel(stage2_, panel);
    }
    // A null motor_ means the motor has not come into play yet; onObjectPlaced relies on it to
    // introduce the motor again on a new start.
    motor_ = nullptr;
    stage_ = kStage2;
    step_ = kPlaying;
    auto* objects = findIn<xuiContainer>(this, L"objects", kNodeContainer);
    if (objects == nullptr || box_ == nullptr) return;
    // Both are looked up before the loop hands the items to the box, because the search covers
    // only what stands under "objects".
    propeller_ = findIn<kaFinalPuzzleObject>(objects, L"propeller", kKindFinalPuzzleObject);
    gas_ = findIn<kaFinalPuzzleObject>(objects, L"gas", kKindFinalPuzzleObject);
    // Counting down keeps the remaining indices valid if addItem takes the child out of this
    // container.
    for (int i = objects->getChildCount() - 1; i >= 0; --i) {
        kaFinalPuzzleObject* object = asFinalPuzzleObject(objects->getChild(i));
        if (object == nullptr || !object->isItem()) continue;
        object->setOwner(this);
        box_->addItem(object);
    }
    box_->layout();
}

// Called by the object before it takes its drag texture and the held state, so the move to stage 2
// comes first. placedInStage2 depends on this move: it searches only under stage2_.
void kaFinalPuzzle::onObjectPicked(kaFinalPuzzleObject* object) {
    playSound(kPickedSound);
    // Carried in the scene, so it is drawn over it.
    if (object->isItem() && stage2_ != nullptr) moveNode(object, stage2_);
    // Gas placed while the motor was waiting to be picked up has its image showing; it must not
    // stay behind when the motor is carried off.
    if (object == motor_ && gas_ != nullptr && gas_->getPlacedImage() != nullptr) gas_->getPlacedImage()->hide();
}

// Runs when the object's fade-out has ended, not at the press. The order matters: the row closes
// first, then the motor may appear, then the gas may get a new target, and only then are the
// placed objects counted.
void kaFinalPuzzle::onObjectPlaced(kaFinalPuzzleObject* object) {
    if (object->isItem() && box_ != nullptr) box_->removeFromRow(object);
    if (motor_ == nullptr && propeller_ != nullptr && propeller_->isPlaced() && gas_ != nullptr) {
        motor_ = findIn<kaFinalPuzzleObject>(this, L"motor", kKindFinalPuzzleObject);
        if (motor_ != nullptr) {
            motor_->setOwner(this);
            motor_->show();
            motor_->setState(kaFinalPuzzleObject::kClickable);
            // The motor does not come from the box, so its slot is the place where it stands now.
            // The rectangle is absolute because flyBack's target is kept in screen coordinates.
            motor_->setHomeRect(motor_->getRect(true));
            if (auto* cradle = findIn<xuiImage>(this, L"placed_motor1", kNodeImage)) cradle->hide();
            if (gas_->getPlacedImage() != nullptr) gas_->getPlacedImage()->hide();
            if (propeller_->getPlacedImage() != nullptr) propeller_->getPlacedImage()->hide();
        }
    }
    // With the motor in its final place, gas still to be placed must be dropped on the image
    // there. Gas that is already placed keeps its old image.
    if (object == motor_ && motor_->isPlaced() && gas_ != nullptr && !gas_->isPlaced()) {
        if (auto* onMotor = findIn<xuiImage>(this, L"placed_gas2", kNodeImage)) gas_->setPlacedImage(onMotor);
    }
    // The step test lets the stage complete a single time, as onStageComplete moves step_ on.
    if (stage_ == kStage2 && step_ == kPlaying && placedInStage2() >= kStage2Objects) onStageComplete();
}

void kaFinalPuzzle::onObjectReturned(kaFinalPuzzleObject* object) {
    if (object->isItem() && box_ != nullptr) box_->returnToRow(object);
    // The flight ends in kInBox, a state that ignores presses. The motor lies in the scene and
    // must be made clickable again.
    if (object == motor_) motor_->setState(kaFinalPuzzleObject::kClickable);
}

int kaFinalPuzzle::placedInStage2() const {
    int placed = 0;
    for (xuiNode* node : xuiNodeSearchTraversal().findAll(stage2_, kKindFinalPuzzleObject)) {
        if (node != stage2_ && asFinalPuzzleObject(node) != nullptr && asFinalPuzzleObject(node)->isPlaced()) ++placed;
    }
    return placed;
}

// Stage 2 only reaches kComplete and waits for the application to start stage 3. Stage 3 also adds
// the score, and its kComplete step is picked up by updateStage3, which waits for the dialog to
// close.
void kaFinalPuzzle::onStageComplete() {
    if (stage_ == kStage2) {
        step_ = kComplete;
        if (host_ != nullptr) host_->showFinalPuzzleStage2Complete();
        if (stage2_ != nullptr) stage2_->hide();
        if (box_ != nullptr) box_->returnAll();
        return;
    }
    if (host_ != nullptr) host_->showFinalPuzzleStage3Complete();
    if (scorekeeper_ != nullptr)
        scorekeeper_->setScore(scorekeeper_->getScore() + scorekeeper_->getConstant(ScoreConstant::FinalePuzzle));
    step_ = kComplete;
}

// --- Stage 3 ---

void kaFinalPuzzle::startStage3(xuiControl* panel) {
    // A resumed game comes here without stage 2: the box still needs its owner.
    bindItemBox(L"finalpuzzlescrollitembox");
    if (stage2_ == nullptr) stage2_ = findIn<xuiContainer>(this, L"stage2", kNodeContainer);
    if (stage2_ != nullptr) stage2_->hide();
    stage3_ = findIn<xuiContainer>(this, L"stage3", kNodeContainer);
    if (stage3_ != nullptr) {
        stage3_->show();
        showPanel(stage3_, panel);
    }
    bindStage3();
    // The targets must be drawn before the hints and dials are set, since both read them. After
    // the loop all dials show face 0 and the total is 0; no target is 0, so the stage cannot begin
    // solved.
    chooseDialTargets();
    showSymbolHints();
    for (int d = 0; d < kDials; ++d) setDial(d, 0, false);
    checkDials();
    stage_ = kStage3;
    step_ = kPlaying;
    timer_ = 0.0f;
    // Undone in updateStage3 when everything is right, so a restarted stage needs it switched on
    // again.
    setFlagBits(kNodeEvents, true);
}

void kaFinalPuzzle::bindStage3() {
    for (int d = 0; d < kDials; ++d) dialNodes_[d] = findIn<xuiContainer>(stage3_, kDialIds[d], kNodeContainer);
    switches_ = findIn<xuiContainer>(stage3_, L"switches", kNodeContainer);
    needle_ = findIn<xuiImage>(stage3_, L"needle", kNodeImage);
    throttle_ = findIn<xuiImage>(stage3_, L"finalethrottle", kNodeImage);
    if (throttle_ != nullptr) throttle_->setPlayType(kPlayStopped);
}

// Gives each dial a target face from 1 to 3 worth twice its number, and other faces distinct
// values from 2 to 7. With target 2 the right value is 4, so the faces draw from 2, 3, 5, 6 and 7,
// and then face 2 is overwritten with 4. Face 0 is worth 0.
void kaFinalPuzzle::chooseDialTargets() {
    for (Dial& dial : dials_) {
        // The remainder keeps the result in range even if randomUnit should return exactly 1: 3 %
        // 3 + 1 is 1.
        dial.target = static_cast<int>(3.0f * randomUnit()) % 3 + 1;
        const int right = 2 * dial.target;
        dial.values[0] = 0;
        for (int face = 1; face < kFaces; ++face) {
            int value;
            bool taken;
            do {
                // Six values are possible, and at most the right one and two earlier faces are
                // excluded, so a free value remains and the loop can end.
                value = static_cast<int>(6.0f * randomUnit()) % 6 + 2;
                taken = value == right;
                for (int before = 1; before < face; ++before) taken = taken || dial.values[before] == value;
            } while (taken);
            dial.values[face] = value;
        }
        dial.values[dial.target] = right;
    }
}

void kaFinalPuzzle::showSymbolHints() {
    for (int d = 0; d < kDials; ++d) {
        for (int side = 0; side < 2; ++side) {
            auto* hint = findIn<xuiImage>(stage3_, kHintIds[d][side], kNodeImage);
            if (hint == nullptr) continue;
            // A target of 2 shows neither hint, which is itself the clue that the dial belongs
            // upwards.
            hint->setFlagBits(kNodeShownBits, dials_[d].target == (side == 0 ? 1 : 3));
        }
    }
}

kaFinalPuzzleObject* kaFinalPuzzle::shownFace(int dial) const {
    if (dial < 0 || dial >= kDials) return nullptr;
    const int face = dials_[dial].shown;
    return findIn<kaFinalPuzzleObject>(dialNodes_[dial], kFaceIds[face], kKindFinalPuzzleObject);
}

// Changes only the picture, the shown face and the total; callers follow it with checkDials to
// move the needle and the light. The face is recorded even when the dial's container is missing.
void kaFinalPuzzle::setDial(int dial, int face, bool withSound) {
    if (dial < 0 || dial >= kDials || face < 0 || face >= kFaces) return;
    if (xuiContainer* faces = dialNodes_[dial]) {
        for (int i = 0; i < faces->getChildCount(); ++i) {
            if (kaFinalPuzzleObject* object = asFinalPuzzleObject(faces->getChild(i))) object->hide();
        }
        if (auto* shown = findIn<kaFinalPuzzleObject>(faces, kFaceIds[face], kKindFinalPuzzleObject)) {
            if (withSound) shown->playPlacedSound();
            shown->selectTexture(kaFinalPuzzleObject::kSelectedTexture);
            shown->show();
        }
    }
    dials_[dial].shown = face;
    // Summed afresh over all dials, so the total cannot drift from the faces shown.
    dialTotal_ = 0;
    for (const Dial& each : dials_) dialTotal_ += each.values[each.shown];
}

bool kaFinalPuzzle::allDialsRight() const {
    for (const Dial& dial : dials_) {
        if (dial.shown != dial.target) return false;
    }
    return true;
}

// Without a switch container the dials alone decide. A switch counts as on while its selected
// texture is shown; there is no separate flag.
bool kaFinalPuzzle::allSwitchesOn() const {
    if (switches_ == nullptr) return true;
    for (int i = 0; i < switches_->getChildCount(); ++i) {
        kaFinalPuzzleObject* object = asFinalPuzzleObject(switches_->getChild(i));
        if (object == nullptr || object->getTextureIndex() != kaFinalPuzzleObject::kSelectedTexture) return false;
    }
    return true;
}

void kaFinalPuzzle::checkDials() {
    auto* light = findIn<xuiImage>(stage3_, L"greenlight", kNodeImage);
    if (!allDialsRight()) {
        // Six degrees for each unit of the total: 10 turns the needle to -60 and 15 to -90, so the
        // needle alone does not prove the dials right.
        turnNeedle(-(static_cast<float>(dialTotal_) * kDegreesPerUnit));
        if (light != nullptr) light->hide();
        return;
    }
    // The right total depends on the drawn targets, from 10 to 30, so the solved position is a
    // fixed angle and not computed.
    turnNeedle(kAllRightDegrees);
    if (light != nullptr) light->show();
    // Fixing the faces makes pressDial skip them, so solved dials stay solved while the player
    // still sets the switches.
    for (int d = 0; d < kDials; ++d) {
        if (kaFinalPuzzleObject* face = shownFace(d)) {
            face->setState(kaFinalPuzzleObject::kFixed);
            face->setFlagBits(kNodeUpdate | kNodeEvents, false);
        }
    }
}

void kaFinalPuzzle::turnNeedle(float degrees) {
    if (needle_ == nullptr || needle_->getTexture() == nullptr) return;
    needle_->setAngle(degrees);
    const int w = needle_->getTexture()->getWidth();
    const int h = needle_->getTexture()->getHeight();
    const int tw = needle_->getImageWidth();
    const int th = needle_->getImageHeight();
    // The turned picture may be larger than the texture, so it moves left and up by half the
    // growth to keep its centre. With a width of 20 grown to 60, x becomes 462 - 20 = 442, and the
    // centre stays at 472. The image size is read after setAngle for this reason.
    needle_->setRect(kNeedleCentreX - (tw - w) / 2, kNeedleCentreY - (th - h) / 2, tw, th, true);
}

bool kaFinalPuzzle::handleEvent(const InputEvent& event) {
    if (stage_ != kStage3 || host_ == nullptr || event.type != kInputButtonDown) return false;
    const int button = event.button.button;
    if (button != kLeftButton && button != kRightButton) return false;
    // The event is in the container's coordinates, while the opacity tests use absolute
    // rectangles.
    const Point origin = containerOriginOf(this);
    const int x = event.button.x + origin.x;
    const int y = event.button.y + origin.y;
    if (pressDial(x, y, button)) return true;
    // The right button only turns dials; it neither throws a switch nor sounds a miss.
    if (button != kLeftButton) return false;
    if (pressSwitch(x, y)) return true;
    playSound(kMissPlacedSound);
    return false;
}

bool kaFinalPuzzle::pressDial(int x, int y, int button) {
    for (int d = 0; d < kDials; ++d) {
        kaFinalPuzzleObject* face = shownFace(d);
        if (face == nullptr || face->getState() == kaFinalPuzzleObject::kFixed) continue;
        if (!selectedOpaqueAt(face, Point{x, y})) continue;
        const int shown = dials_[d].shown;
        // Left goes forward and right goes back, both wrapping: from face 3 forward is 0, and from
        // 0 back is (0 + 3) % 4 = 3. Adding kFaces - 1 avoids a negative remainder.
        setDial(d, button == kLeftButton ? (shown + 1) % kFaces : (shown + kFaces - 1) % kFaces, true);
        checkDials();
        return true;
    }
    return false;
}

bool kaFinalPuzzle::pressSwitch(int x, int y) {
    if (switches_ == nullptr) return false;
    for (int i = 0; i < switches_->getChildCount(); ++i) {
        kaFinalPuzzleObject* object = asFinalPuzzleObject(switches_->getChild(i));
        if (object == nullptr || !selectedOpaqueAt(object, Point{x, y})) continue;
        object->playPlacedSound();
        const bool on = object->getTextureIndex() == kaFinalPuzzleObject::kSelectedTexture;
        object->selectTexture(on ? kaFinalPuzzleObject::kNoTexture : kaFinalPuzzleObject::kSelectedTexture);
        return true;
    }
    return false;
}

void kaFinalPuzzle::update(float dt) {
    if (stage_ == kStage3) updateStage3(dt);
}

// Takes at most one step per call, so the delay starts counting with the update after the one that
// found everything right.
void kaFinalPuzzle::updateStage3(float dt) {
    switch (step_) {
    case kPlaying:
        if (!allDialsRight() || !allSwitchesOn()) return;
        playSound(kCompletedSound);
        // Stops further presses from changing a switch during the closing sequence.
        setFlagBits(kNodeEvents, false);
        limit_ = kThrottleDelaySeconds;
        timer_ = 0.0f;
        step_ = kAllRight;
        return;
    case kAllRight:
        timer_ += dt;
        if (timer_ < limit_) return;
        // Without a throttle the stage ends without its animation.
        if (throttle_ != nullptr) {
            throttle_->setCurrentFrame(0);
            throttle_->setPlayCount(1);
            throttle_->setPlayType(kPlaySingleShot);
        }
        step_ = kThrottle;
        return;
    case kThrottle:
        // The single-shot animation is over when the throttle reports itself stopped.
        if (throttle_ == nullptr || throttle_->getPlayType() == kPlayStopped) onStageComplete();
        return;
    case kComplete:
        if (host_ == nullptr || host_->isFinalPuzzleStage3DialogOpen()) return;
        host_->showEndMission();
        step_ = kEnded;
        return;
    default: return;
    }
}

// --- Unloading ---

void kaFinalPuzzle::bringHome(xuiContainer* holder) {
    if (holder == nullptr) return;
    // Moving a child out shortens the list, so it is walked from the end. Objects without a
    // recorded home, or already in it, stay where they are.
    for (int i = holder->getChildCount() - 1; i >= 0; --i) {
        kaFinalPuzzleObject* object = asFinalPuzzleObject(holder->getChild(i));
        if (object == nullptr || object->getHomeContainer() == nullptr || object->getHomeIndex() < 0) continue;
        if (object->getHomeContainer() == holder) continue;
        moveNode(object, object->getHomeContainer());
    }
}

void kaFinalPuzzle::resetObjects() {
    for (xuiNode* node : xuiNodeSearchTraversal().findAll(this, kKindFinalPuzzleObject)) {
        kaFinalPuzzleObject* object = asFinalPuzzleObject(node);
        if (object == nullptr) continue;
        object->setPlaced(false);
        // Also ends a flight or a fade in progress, as the object's update acts only in those two
        // states. Fixed dial faces are released the same way.
        object->setState(kaFinalPuzzleObject::kAvailable);
    }
    // The box takes its items back while the level's nodes are still known; the pointers are
    // dropped last.
    if (box_ != nullptr) box_->returnAll();
    forgetLevelNodes();
}

void kaFinalPuzzle::forgetLevelNodes() {
    stage2_ = stage3_ = switches_ = nullptr;
    for (xuiContainer*& dial : dialNodes_) dial = nullptr;
    needle_ = throttle_ = nullptr;
    propeller_ = gas_ = motor_ = nullptr;
    // Back at stage 2, update and handleEvent do nothing until stage 3 starts again. The box,
    // host, sounds and score belong to no level and are kept.
    stage_ = kStage2;
    step_ = kPlaying;
}

}  // namespace lum
