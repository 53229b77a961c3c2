/*
 * Runs the game in which copies of hidden picture objects are carried from a tray back to their
 * places. start() chooses the objects, makes the copies and fills the tray; after that, button
 * presses move the state between waiting and carrying. A correct drop frees a cell for the next
 * copy, and the last one sets the state that update() watches before telling the host. copies_
 * lists all copies of the round, while tray_ holds those in the row, including the one being
 * carried.
 */
#include "minigames/place/kaPlaceGame.h"

#include <algorithm>
#include <memory>

#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "base/Random.h"
#include "minigames/picture/kaImageFrame.h"
#include "minigames/picture/kaPictureGameHost.h"
#include "minigames/picture/kaPicturePairs.h"
#include "minigames/picture/kaPictureRow.h"
#include "minigames/place/kaPlaceGameObject.h"
#include "minigames/place/kaPlaceGameObjects.h"
#include "traversal/xuiNodeSearchTraversal.h"

namespace lum {
namespace {

constexpr int kCellColumns = 10;
constexpr int kCellHeightTrim = 55;
constexpr int kPickTop = 500;
constexpr int kPickBottom = 600;
constexpr int kScreenWidth = 800;
constexpr int kDoorTop = 43;

}  // namespace

kaPlaceGame::~kaPlaceGame() = default;

void kaPlaceGame::setSound(int slot, xuiSFX* sound) {
    if (slot >= 0 && slot < kSoundCount) sounds_[slot] = sound;
}

xuiSFX* kaPlaceGame::getSound(int slot) const { return slot >= 0 && slot < kSoundCount ? sounds_[slot] : nullptr; }

void kaPlaceGame::playSound(int slot) {
    if (xuiSFX* sound = getSound(slot)) sound->play();
}

void kaPlaceGame::bindAnimations() {
    animations_.bind(getChild(0), L"eyespyanimhint", L"eyespyanimsucess", L"eyespyanimwrong");
}

xuiContainer* kaPlaceGame::trayContainer() const {
    xuiControl* first = getChild(0);
    return first != nullptr ? dynamic_cast<xuiContainer*>(findNode(L"poguicontainer", kNodeContainer, first)) : nullptr;
}

int kaPlaceGame::placedCount() const {
    return static_cast<int>(std::count_if(copies_.begin(), copies_.end(), [](auto* c) { return c->isPlaced(); }));
}

// A root without "left" returns before clear(), so the round in progress stays as it was.
// Otherwise the old copies go first, and showObjects() brings back the objects that an earlier
// round left hidden.
void kaPlaceGame::start(int count) {
    const kaPicturePairs pairs = kaPicturePairs::find(objectsRoot_);
    if (pairs.left == nullptr) return;
    clear();
    std::vector<int> indices = pairs.showObjects(kKindPlaceObject);
    shuffleIndices(indices);
    // A request for 12 with 8 usable pairs gives 8, and a negative request gives none.
    count_ = std::min(count, static_cast<int>(indices.size()));
    indices.resize(std::max(count_, 0));
    for (int k : indices) {
        auto* left = dynamic_cast<kaPlaceGameObject*>(pairs.leftAt(k));
        auto* right = dynamic_cast<kaPlaceGameObject*>(pairs.rightAt(k));
        const float u = static_cast<float>(gameRandom()) / 32767.0f;
        // The right object is taken only when the random draw is at least 0.5 and its x is at
        // least kMirrorOffset; in all other cases the left one is taken.
        kaPlaceGameObject* source = u >= 0.5f && right->getRect(false).x >= kMirrorOffset ? right : left;
        // Hidden before the copy is made: layoutTray() admits only copies whose kNodeRender flag
        // is clear.
        source->hide();
        xuiContainer* tray = trayContainer();
        if (tray == nullptr) continue;
        auto copy = std::make_unique<kaPlaceGameObject>(*source);
        copy->setSource(source);
        // Reads the rectangle of the source, so the source has to be set first.
        copy->rememberHome();
        kaPlaceGameObject* raw = tray->addChild(std::move(copy));
        moveToScreen(*raw, raw->getHome().x, raw->getHome().y, raw->getHome().w, raw->getHome().h);
        copies_.push_back(raw);
    }
    // Counts the copies really made, since drop() compares this number with the placed ones to
    // detect the end.
    count_ = static_cast<int>(copies_.size());
    pairs.showPictures();
    placeDoors();
    if (trayPanel_ != nullptr) {
        const Rect panel = trayPanel_->getRect(true);
        // The cell size must be known before layoutTray() runs. A panel 800 wide leaves 700
        // between the margins, so ten cells of 70.
        cellWidth_ = (panel.w - 2 * kRowMargin) / kCellColumns;
        cellHeight_ = panel.h - kCellHeightTrim;
    }
    tray_.clear();
    layoutTray();
    state_ = kWaitingForPick;
    invalidateRect(getRect(false));
}

void kaPlaceGame::placeDoors() {
    xuiControl* first = getChild(0);
    if (first == nullptr) return;
    const struct {
        const wchar_t* id;
        int x;
    } doors[] = {{L"pog_doorleftside", 397},
                 {L"pog_doorleftseam", 393},
                 {L"pog_doorrightside", 380},
                 {L"pog_doorrightseam", 398}};
    // Each door gets a fixed position but keeps its width and height. Alpha and fade target are
    // both 1, so the door starts opaque with no fade towards another value. A door that isn't
    // found is skipped.
    for (const auto& d : doors) {
        auto* door = dynamic_cast<xuiImage*>(findNode(d.id, kNodeImage, first));
        if (door == nullptr) continue;
        door->show();
        door->setAlpha(1.0f);
        door->setFadeTarget(1.0f);
        door->setFadeDuration(0.0f);
        const Rect r = door->getRect(false);
        door->setRect(d.x, kDoorTop, r.w, r.h, true);
    }
}

// tray_ and dragged_ point at the same copies as copies_, so all of them are reset together once
// the copies have left their container. The source objects stay as they are, hidden or shown.
void kaPlaceGame::clear() {
    for (kaPlaceGameObject* copy : copies_) {
        copy->setTexture(nullptr);
        takeFromParent(copy);
    }
    copies_.clear();
    tray_.clear();
    dragged_ = nullptr;
    animations_.clear();
    state_ = kIdle;
}

// Can be called repeatedly: copies already in the row are only centred again, and new ones join at
// the end. With 700 available and nine cells of 70 used, a copy 69 wide still enters but one 70
// wide doesn't, because the sum has to stay below 700.
void kaPlaceGame::layoutTray() {
    if (trayPanel_ == nullptr) return;
    layOutRow(
        copies_, tray_, *trayPanel_, cellWidth_, cellHeight_, kTrayTop,
        [](kaPlaceGameObject* c) { return !c->isPlaced() && !c->hasFlags(kNodeRender); },
        [](kaPlaceGameObject* c, float scale) { c->setTrayScale(scale); },
        [](kaPlaceGameObject* c) { c->rememberHome(); },
        [](kaPlaceGameObject* c, int x, int y) { c->moveToSlot(x, y); });
}

bool kaPlaceGame::handleEvent(const InputEvent& event) {
    if (state_ == kWaitingForPick) return pickFromTray(event);
    if (state_ == kCarrying) return dragOrDrop(event);
    return false;
}

// A press picks the copy up and the next press drops it; releasing the button plays no part. The
// row is searched from its end, so where copies overlap the later one wins.
bool kaPlaceGame::pickFromTray(const InputEvent& event) {
    if (event.type != kInputButtonDown || event.button.button != 1) return false;
    const int x = event.button.x;
    const int y = event.button.y;
    if (x >= kScreenWidth || y < kPickTop || y >= kPickBottom) return false;
    for (auto it = tray_.rbegin(); it != tray_.rend(); ++it) {
        kaPlaceGameObject* copy = *it;
        if (copy->isPlaced() || !copy->hitTest(x, y, true)) continue;
        playSound(kPickUpSound);
        copy->pickUp();
        dragged_ = copy;
        state_ = kCarrying;
        return true;
    }
    return false;
}

bool kaPlaceGame::dragOrDrop(const InputEvent& event) {
    if (dragged_ == nullptr) return false;
    if (event.type == kInputMouseMotion) {
        dragged_->carryTo(event.motion.x, event.motion.y);
        return true;
    }
    if (event.type != kInputButtonDown) return false;
    // Other buttons are swallowed while a copy is carried, and the copy stays in hand.
    if (event.button.button != 1) return true;
    drop(event.button.x, event.button.y);
    return true;
}

// The pointer decides, not the outline of the copy: a home 100 wide at x = 200 accepts x from
// about 195 to 305. State and dragged_ are reset before the test, so a miss also leads back to
// picking.
void kaPlaceGame::drop(int x, int y) {
    state_ = kWaitingForPick;
    kaPlaceGameObject* copy = dragged_;
    dragged_ = nullptr;
    const Rect home = copy->getHome();
    const Rect target{home.x - kDropMargin, home.y - kDropMargin, home.w + 2 * kDropMargin, home.h + 2 * kDropMargin};
    if (!target.contains(x, y)) {
        copy->returnToTray();
        playSound(kMisplacedSound);
        return;
    }
    copy->place();
    playSound(kPlacedSound);
    playSuccessAnimation(home);
    Rect mirror = home;
    // The effect also plays at the same spot in the other picture: for side 1 a home at x = 450 is
    // mirrored to 50, for other sides 50 becomes 450.
    mirror.x += copy->getSide() == 1 ? -kMirrorOffset : kMirrorOffset;
    playSuccessAnimation(mirror);
    if (scorekeeper_ != nullptr) scorekeeper_->scoreStdObjectFound(home.x, home.y);
    if (host_ != nullptr) host_->onPictureObjectPlaced();
    // The copy has to leave the row before the layout, or its cell would still count as used and
    // hold back the next copy.
    tray_.remove(copy);
    layoutTray();
    // Every copy placed, not merely an empty tray while some are still to come.
    if (placedCount() == count_ && count_ > 0) state_ = kAllPlaced;
}

void kaPlaceGame::playSuccessAnimation(const Rect& r) {
    if (animations_.getTemplate(kaAnimationClones::kWrong) == nullptr) return;
    if (!animations_.getTemplate(kaAnimationClones::kSuccess)) return;
    animations_.playCentredOn(kaAnimationClones::kSuccess, r);
    playSound(kPlacedSound);
}

// An empty tray returns before the modulo, which would otherwise divide by zero, and before a hint
// is charged. The effect goes to the home of a random copy in the row, thus to where the object
// belongs.
void kaPlaceGame::showHint() {
    if (tray_.empty()) return;
    auto it = tray_.begin();
    std::advance(it, gameRandom() % static_cast<int>(tray_.size()));
    if (scorekeeper_ != nullptr) scorekeeper_->scoreHintUsed();
    animations_.showHintOn((*it)->getHome());
}

void kaPlaceGame::update(float) {
    if (state_ != kAllPlaced) return;
    if (!animations_.removeFinished() || host_ == nullptr) return;
    // Set before the call, so that a new round started by the host from inside it keeps its own
    // state.
    state_ = kIdle;
    host_->onPlaceGameDone();
}

}  // namespace lum
