/*
 * Runs a jigsaw from its start to the end hooks. start finds the level's picture, collects the
 * image infos, then cuts and scatters the pieces; the final jigsaw joins in at preparePieces. In
 * play held_ is the one piece in hand, taken and put down by left presses, and a snapped piece
 * moves from pieces_ to completed_. When no piece is left in pieces_, update walks state_ through
 * two timed waits, fading the pieces and calling onCompleted after the first and onFinished after
 * the second. clear lets go of the puzzle and its pieces.
 */
#include "minigames/jigsaw/kaJigSawGame.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "application/kaNodeKinds.h"
#include "application/kaScore.h"
#include "audio/xuiSFX.h"
#include "base/Random.h"
#include "controls/xuiImage.h"
#include "driver/DisplayDriver.h"
#include "minigames/jigsaw/kaJigSawGamePiece.h"
#include "minigames/jigsaw/kaJigSawGamePuzzle.h"
#include "minigames/jigsaw/kaJigSawHost.h"
#include "minigames/jigsaw/kaJigSawImageInfo.h"
#include "render/xuiTexture.h"
#include "Text.h"
#include "traversal/xuiNodeSearchTraversal.h"
#include "tree/xuiDocument.h"

namespace lum {

namespace {

// Draws before the scatter settles for the best place found: content without
// room around the picture must not hang the game.
constexpr int kScatterDraws = 500;
constexpr float kTurnSeconds = 0.25f;

float unitRandom() { return static_cast<float>(gameRandom()) / 32767.0f; }

kaJigSawGamePiece* asPiece(xuiNode* node) {
    return node != nullptr && node->isKindOf(kKindJigSawPiece) ? static_cast<kaJigSawGamePiece*>(node) : nullptr;
}

// The area of a piece at (x, y) that lies over the picture, counting the
// picture's right and bottom edges as the touch test does.
long long overlap(int x, int y, int w, int h, const Rect& picture) {
    // The 1 counts the far edge: a piece at x 80, 20 wide, beside a picture starting at 100 gives
    // 101 - 100, so touching counts as one column of overlap and being clear takes a gap.
    const long long across = std::min(x + w + 1, picture.x + picture.w) - std::max(x, picture.x);
    const long long down = std::min(y + h + 1, picture.y + picture.h) - std::max(y, picture.y);
    return across > 0 && down > 0 ? across * down : 0;
}

}  // namespace

kaJigSawGame::kaJigSawGame() : xuiContainer(kKindJigSawGame) {}

kaJigSawGame::~kaJigSawGame() = default;

bool kaJigSawGame::isKindOf(int kind) const {
    return kind == kKindJigSawGame || kind == kNodeContainer || kind == kNodeControl;
}

void kaJigSawGame::setSound(int index, xuiSFX* sound) {
    if (index >= 0 && index < kSoundCount) sounds_[index] = sound;
}

xuiSFX* kaJigSawGame::getSound(int index) const { return index >= 0 && index < kSoundCount ? sounds_[index] : nullptr; }

void kaJigSawGame::playSound(int index) const {
    if (xuiSFX* sound = getSound(index)) sound->play();
}

void kaJigSawGame::setCursor(const wchar_t* shape) const {
    if (host_ != nullptr) host_->setJigSawCursor(shape);
}

xuiImage* kaJigSawGame::findImage(const wchar_t* id, xuiNode* under) const {
    return under != nullptr ? static_cast<xuiImage*>(findNode(id, kNodeImage, under)) : nullptr;
}

// --- Starting ---

void kaJigSawGame::start(const std::wstring& levelName, xuiDocument* document) {
    if (puzzle_ == nullptr) return;
    // A piece in hand goes back first, or held_ would still point at it while the pieces are set
    // up anew.
    dropHeldPiece();
    // 1. The level's picture, shown at the alpha it was drawn with.
    infos_.clear();
    if (picture_ != nullptr) {
        // The ending sets the picture's alpha to 0.95. Restoring its own alpha first matters when
        // the same picture is found again, since getAlpha below would otherwise take 0.95 as the
        // drawn value.
        picture_->setAlpha(pictureAlpha_);
        picture_->hide();
    }
    picture_ = findImage((L"jigsaw_" + levelName).c_str(), this);
    if (picture_ == nullptr) return;
    pictureAlpha_ = picture_->getAlpha();
    picture_->setFadeTarget(pictureAlpha_);
    picture_->setFadeDuration(0.0f);
    picture_->show();
    // 2-4. The infos, the cut and the scatter.
    collectImageInfos(document);
    preparePieces(CutRule{kPictureOrigin, Point{puzzle_->getMaskXOffset(), puzzle_->getMaskYOffset()},
                          Point{puzzle_->getXOffset(), puzzle_->getYOffset()}, true});
}

bool kaJigSawGame::collectImageInfos(xuiDocument* document) {
    // Emptied first, so a failed search leaves no infos of an earlier document behind. The map's
    // pointers stay valid only as long as the document keeps the infos.
    infos_.clear();
    xuiNode* holder = document != nullptr ? findNode(L"imageinfos", kNodeContainer, document) : nullptr;
    if (holder == nullptr) {
        std::fprintf(stderr, "jigsaw: no image infos: the pieces are not cut\n");
        return false;
    }
    // The infos are resources: the document keeps them, their parent link
    // names the container they were written in.
    for (int i = 0; i < document->getUnlinkedCount(); ++i) {
        xuiNode* node = document->getUnlinked(i);
        if (node->getParent() == holder && node->isKindOf(kKindJigSawImageInfo)) {
            infos_.emplace(node->getName(), static_cast<kaJigSawImageInfo*>(node));
        }
    }
    return true;
}

bool kaJigSawGame::preparePieces(const CutRule& rule) {
    pieces_ = static_cast<xuiContainer*>(findNode(L"pieces", kNodeContainer, puzzle_));
    completed_ = static_cast<xuiContainer*>(findNode(L"completed", kNodeContainer, puzzle_));
    if (pieces_ == nullptr || completed_ == nullptr) {
        // Both are dropped when one is missing, so no piece can be taken while there is nowhere to
        // place it.
        pieces_ = completed_ = nullptr;
        return false;
    }
    for (int i = 0; i < pieces_->getChildCount();) {
        kaJigSawGamePiece* piece = asPiece(pieces_->getChild(i));
        if (piece == nullptr) {
            ++i;
            continue;
        }
        preparePiece(*piece, rule);
        // A piece that could not be cut has left "pieces".
        if (piece->getParent() == pieces_) ++i;
    }
    scatterPieces();
    if (xuiDocument* document = findDocument()) document->invalidateAll();
    state_ = kPlaying;
    return true;
}

void kaJigSawGame::preparePiece(kaJigSawGamePiece& piece, const CutRule& rule) {
    piece.setGame(this);
    piece.setState(kaJigSawGamePiece::kLying);
    piece.setFadeDuration(0.0f);
    piece.setAlpha(1.0f);
    auto found = infos_.find(piece.getImageInfoName());
    const kaJigSawImageInfo* info = found != infos_.end() ? found->second : nullptr;
    xuiTexture* alpha = info != nullptr ? info->getAlpha() : nullptr;
    const bool complete = info != nullptr && alpha != nullptr && alpha->getSurface() != nullptr &&
                          info->getShadow() != nullptr && (!rule.emboss || info->getEmboss() != nullptr);
    if (!complete) {
        // Nothing to cut it with: out of play, so the rest can still be won.
        std::fprintf(stderr, "jigsaw: piece \"%s\" has no complete image info \"%s\": left out\n",
                     platform::toUtf8(piece.getName()).c_str(), platform::toUtf8(piece.getImageInfoName()).c_str());
        piece.hide();
        piece.setState(kaJigSawGamePiece::kPlaced);
        if (std::unique_ptr<xuiControl> owned = takeFromParent<xuiControl>(&piece)) {
            completed_->addChild(std::move(owned));
        }
        return;
    }
    piece.setEmboss(rule.emboss ? info->getEmboss() : nullptr);
    piece.setShadow(info->getShadow());
    // fadePieces hides the shadows at the end of a game, so they are shown again for the next.
    info->getShadow()->show();
    // The info's position is shifted into the picture: with an origin of (164, 87), a piece at
    // (200, 150) is cut from (36, 63) in the picture, at the size of its mask.
    const Rect source{info->getX() - rule.pictureOrigin.x, info->getY() - rule.pictureOrigin.y, alpha->getWidth(),
                      alpha->getHeight()};
    piece.cutFromPicture(alpha, picture_ != nullptr ? picture_->getTexture() : nullptr, source, rule.maskOffset.x,
                         rule.maskOffset.y);
    const Point home{info->getX() + rule.homeOffset.x, info->getY() + rule.homeOffset.y};
    piece.setHome(home);
    // The piece lies at home only until scatterPieces moves it; scatterPiece takes the width and
    // height set here.
    piece.setRect(home.x, home.y, alpha->getWidth(), alpha->getHeight(), true);
}

void kaJigSawGame::scatterPieces() {
    const Rect picture = picture_ != nullptr ? picture_->getRect(true) : Rect{};
    for (int i = 0; i < pieces_->getChildCount(); ++i) {
        if (kaJigSawGamePiece* piece = asPiece(pieces_->getChild(i))) scatterPiece(*piece, picture);
    }
}

// A first draw of 0.5 or more turns the piece, and a second picks the angle: 0.6 gives 2.4, cut to
// 2, so 180 degrees, while below 0.25 the angle is 0.
void kaJigSawGame::scatterPiece(kaJigSawGamePiece& piece, const Rect& picture) {
    // 1. Half of the pieces start turned by a quarter, a half or three quarters.
    if (unitRandom() >= 0.5f) piece.setRotation(static_cast<float>(static_cast<int>(4.0f * unitRandom()) * 90));
    // 2. A place clear of the picture, or the one that covers least of it.
    const Rect r = piece.getRect(false);
    Point best;
    long long bestOverlap = std::numeric_limits<long long>::max();
    // Stops at the first place that covers nothing. The first draw is below the starting maximum,
    // so best is set even when all draws overlap the picture.
    for (int draw = 0; draw < kScatterDraws && bestOverlap > 0; ++draw) {
        const int x = static_cast<int>(unitRandom() * static_cast<float>(kScatterArea.w)) + kScatterArea.x;
        const int y = static_cast<int>(unitRandom() * static_cast<float>(kScatterArea.h) + kScatterArea.y);
        const long long covered = overlap(x, y, r.w, r.h, picture);
        if (covered < bestOverlap) {
            bestOverlap = covered;
            best = Point{x, y};
        }
    }
    piece.moveTo(best.x, best.y);
    piece.setRest(best);
}

// --- Taking the pieces back ---

void kaJigSawGame::dropHeldPiece() {
    if (held_ == nullptr) return;
    held_->putBack();
    held_ = nullptr;
    setCursor(L"arrow");
}

// Forgetting completed_ makes later calls of returnPlacedPieces do nothing until preparePieces
// finds the container again; restorePieceOrder keeps it.
void kaJigSawGame::resetPieces() {
    returnPlacedPieces(false);
    completed_ = nullptr;
}

void kaJigSawGame::restorePieceOrder() { returnPlacedPieces(true); }

void kaJigSawGame::returnPlacedPieces(bool atPickedIndex) {
    if (completed_ == nullptr || pieces_ == nullptr) return;
    // Goes down from the end because pieces leave the list. If a piece at index 5 of six children
    // takes its shadow at 4 along, four remain, i is cut to 4 and the next step looks at 3, the
    // new last child.
    for (int i = completed_->getChildCount() - 1; i >= 0; --i) {
        kaJigSawGamePiece* piece = asPiece(completed_->getChild(i));
        if (piece == nullptr) continue;
        piece->returnTo(pieces_, atPickedIndex);
        // Its shadow may have left from below it.
        i = std::min(i, completed_->getChildCount());
    }
}

// The order matters: the pieces go back while pieces_ and completed_ are still known, and the
// picture is tested against puzzle_ before that is dropped. A picture outside the puzzle is kept,
// so that start can restore its alpha.
void kaJigSawGame::clear() {
    dropHeldPiece();
    resetPieces();
    // The final jigsaw's picture is the puzzle's own.
    if (picture_ != nullptr && puzzle_ != nullptr && picture_->isInside(puzzle_)) picture_ = nullptr;
    puzzle_ = nullptr;
    pieces_ = completed_ = nullptr;
    infos_.clear();
    state_ = kIdle;
}

// --- Play ---

bool kaJigSawGame::handleEvent(const InputEvent& event) {
    const Rect r = getRect(false);
    switch (event.type) {
    case kInputMouseMotion: return onMotion(event.motion.x - r.x, event.motion.y - r.y);
    case kInputButtonDown:
        if (event.button.button == 1) return onLeftPress(event.button.x - r.x, event.button.y - r.y);
        if (event.button.button == 4) return onRightPress();
        return false;
    default: return false;
    }
}

bool kaJigSawGame::onMotion(int x, int y) {
    // While a piece turns, update moves it instead.
    if (held_ == nullptr || held_->getState() != kaJigSawGamePiece::kHeld) return false;
    const int w = held_->drawnWidth();
    const int h = held_->drawnHeight();
    const int left = x - w / 2;
    const int top = y - h / 2;
    // The whole piece has to stay inside the carry area; otherwise the move is dropped and the
    // piece stays where it was. In an area from 0 to 800, a piece 100 wide may start at 699 but
    // not at 700.
    if (left < kCarryArea.x || left + w >= kCarryArea.x + kCarryArea.w || top <= kCarryArea.y ||
        top + h >= kCarryArea.y + kCarryArea.h) {
        return false;
    }
    held_->moveTo(left, top);
    return true;
}

bool kaJigSawGame::onRightPress() {
    // A press while the piece is still turning starts no second turn, yet counts as handled all
    // the same.
    if (held_ != nullptr && held_->getState() == kaJigSawGamePiece::kHeld) {
        held_->rotateTo(held_->getAngle() - 90.0f, kTurnSeconds);
    }
    setCursor(L"hand");
    return true;
}

bool kaJigSawGame::onLeftPress(int x, int y) {
    if (held_ == nullptr) {
        kaJigSawGamePiece* piece = pieceAt(x, y);
        if (piece == nullptr) return false;
        playSound(kClickedSound);
        setCursor(L"hand");
        piece->setHeld(true, false);
        held_ = piece;
        return true;
    }
    if (held_->getState() == kaJigSawGamePiece::kTurning) return false;
    setCursor(L"arrow");
    kaJigSawGamePiece* piece = held_;
    held_ = nullptr;
    const Rect drawn = piece->getRect(true);
    // The centre of the drawn piece on the screen, the point that the score and the picture's hit
    // test are given.
    const int cx = drawn.x + piece->drawnWidth() / 2;
    const int cy = drawn.y + piece->drawnHeight() / 2;
    if (piece->isSnapped()) {
        if (scoreKeeper_ != nullptr) scoreKeeper_->scoreJigsawPiece(cx, cy);
        playSound(kPlacedSound);
        // The piece must leave pieces_ before checkCompleted looks for remaining ones.
        piece->placeHome(completed_);
        checkCompleted();
    } else {
        piece->setHeld(false, picture_ != nullptr && picture_->hitTest(cx, cy, true));
    }
    return true;
}

kaJigSawGamePiece* kaJigSawGame::pieceAt(int x, int y) const {
    if (pieces_ == nullptr) return nullptr;
    // The point on the screen: the pieces' own rectangles are tested there.
    const Rect game = const_cast<kaJigSawGame*>(this)->getRect(true);
    // From the last child down, so where pieces overlap the later one is taken.
    for (int i = pieces_->getChildCount() - 1; i >= 0; --i) {
        kaJigSawGamePiece* piece = asPiece(pieces_->getChild(i));
        if (piece == nullptr || !piece->hasFlags(kNodeRender) || piece->isLocked() ||
            piece->getState() == kaJigSawGamePiece::kPlaced) {
            continue;
        }
        if (piece->hitTest(game.x + x, game.y + y, true)) return piece;
    }
    return nullptr;
}

void kaJigSawGame::checkCompleted() {
    // Pieces, not children: a shadow whose piece was left out never holds the game up.
    if (pieces_ == nullptr) return;
    for (int i = 0; i < pieces_->getChildCount(); ++i) {
        if (asPiece(pieces_->getChild(i)) != nullptr) return;
    }
    // The host hears of it at once; the timed ending starts with the next update, which finds
    // kAllPlaced.
    if (host_ != nullptr) host_->onJigSawAllPlaced();
    state_ = kAllPlaced;
}

void kaJigSawGame::fadePieces(float duration) {
    for (xuiContainer* holder : {pieces_, completed_}) {
        if (holder == nullptr) continue;
        for (int i = 0; i < holder->getChildCount(); ++i) {
            kaJigSawGamePiece* piece = asPiece(holder->getChild(i));
            if (piece == nullptr) continue;
            piece->fadeTo(0.0f, duration);
            if (piece->getShadow() != nullptr) piece->getShadow()->hide();
        }
    }
}

void kaJigSawGame::update(float dt) {
    switch (state_) {
    case kPlaying:
        if (held_ == nullptr) break;
        // The drawn size may change while a piece turns, so it is centred on the pointer again in
        // each update, even without a motion event. The game's origin is subtracted because moveTo
        // takes a position inside the game.
        if (held_->getState() == kaJigSawGamePiece::kTurning) {
            int mx = 0;
            int my = 0;
            driverCall(&DisplayDriver::getMouseState, &mx, &my);
            const Rect game = getRect(true);
            held_->moveTo(mx - game.x - held_->drawnWidth() / 2, my - game.y - held_->drawnHeight() / 2);
        }
        setCursor(L"hand");
        break;
    case kAllPlaced:
        stateTimer_ = 0.0f;
        stateLimit_ = 0.5f;
        state_ = kShortWait;
        break;
    case kShortWait:
        stateTimer_ += dt;
        if (stateTimer_ <= stateLimit_) break;
        fadePieces(0.5f);
        if (picture_ != nullptr) picture_->setAlpha(0.95f);
        stateTimer_ = 0.0f;
        stateLimit_ = 0.53f;
        state_ = kEndWait;
        // Called after the timer and limit are set, so an override can lengthen the wait, as the
        // final jigsaw does with 3 seconds.
        onCompleted();
        break;
    case kEndWait:
        stateTimer_ += dt;
        if (stateTimer_ <= stateLimit_) break;
        // Idle before the hook: what the application does next may unload the level.
        state_ = kIdle;
        onFinished();
        break;
    default: break;
    }
}

void kaJigSawGame::onFinished() {
    if (host_ != nullptr) host_->onJigSawFinished();
}

std::string kaJigSawGame::describe() const {
    std::string text = "jigsaw state " + std::to_string(state_);
    text += held_ != nullptr ? ", holding " + platform::toUtf8(held_->getName()) : ", nothing held";
    // A count of -1 means the container is not known, unlike 0 for an empty one. These are counts
    // of children, so shadows lying among the pieces are included.
    text += ", pieces left " + std::to_string(pieces_ != nullptr ? pieces_->getChildCount() : -1);
    text += ", placed " + std::to_string(completed_ != nullptr ? completed_->getChildCount() : -1);
    return text;
}

}  // namespace lum
