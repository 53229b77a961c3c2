#pragma once
// The jigsaw page's controller. Its puzzle (the level's, put into the page by
// the application) holds the pieces; start cuts each piece out of the
// picture along its image info's mask, scatters the pieces around the
// picture and lets the player carry, turn and drop them. A piece dropped
// upright near its home is placed; the last one placed fades the pieces out
// over the full picture and ends the game (onFinished).
//
// Coordinates: the game, its puzzle and the puzzle's containers stand at the
// page's origin (the content checker holds the level files to it), so the
// pieces' positions, their homes and the infos' positions are all screen
// positions.
#include <map>
#include <string>

#include "base/Rect.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaJigSawGamePiece;
class kaJigSawGamePuzzle;
class kaJigSawHost;
class kaJigSawImageInfo;
class kaScore;
class xuiDocument;
class xuiImage;
class xuiSFX;

class kaJigSawGame : public xuiContainer {
public:
    enum State : int {
        kIdle = 0,
        kPlaying = 1,
        kAllPlaced = 2,
        kShortWait = 3,
        kEndWait = 4,
    };
    enum Sound : int {
        kPlacedSound = 0,
        kClickedSound = 1,
        kCompletedSound = 2,
        kSoundCount = 3,
    };
    // Picture rows past this one are never cut (the panel covers them).
    static constexpr int kPictureRows = 468;
    // Where a carried piece may go (exclusive bounds).
    static constexpr Rect kCarryArea{0, 29, 750, 555 - 29};
    // The screen corner the level's picture is cut from, and where the
    // scatter draws a piece's corner.
    static constexpr Point kPictureOrigin{248, 75};
    static constexpr Rect kScatterArea{0, 50, 700, 400};

    kaJigSawGame();
    ~kaJigSawGame() override;
    kaJigSawGame(const kaJigSawGame&) = delete;

    bool isKindOf(int kind) const override;

    // The picture "jigsaw_" + levelName under the game; the image infos from
    // the document's container "imageinfos". Nothing without a puzzle.
    void start(const std::wstring& levelName, xuiDocument* document);
    // Every placed piece (and its shadow) back into "pieces".
    virtual void resetPieces();
    // The placed pieces back at the places they were picked up from.
    void restorePieceOrder();
    virtual void onCompleted() {}
    virtual void onFinished();
    // Before the level's content leaves the page: a held piece goes back into
    // the puzzle, the placed ones into "pieces", and the game forgets the
    // puzzle and the infos (both about to be deleted).
    void clear();

    bool handleEvent(const InputEvent& event) override;
    void update(float dt) override;

    void setHost(kaJigSawHost* host) { host_ = host; }
    kaJigSawHost* getHost() const { return host_; }
    void setSound(int index, xuiSFX* sound);
    xuiSFX* getSound(int index) const;
    xuiNode* getClock() const { return clock_; }
    void setClock(xuiNode* clock) { clock_ = clock; }
    kaScore* getScoreKeeper() const { return scoreKeeper_; }
    void setScoreKeeper(kaScore* score) { scoreKeeper_ = score; }
    kaJigSawGamePuzzle* getPuzzle() const { return puzzle_; }
    void setPuzzle(kaJigSawGamePuzzle* puzzle) { puzzle_ = puzzle; }
    xuiContainer* getPieces() const { return pieces_; }
    xuiContainer* getCompleted() const { return completed_; }
    xuiImage* getPicture() const { return picture_; }
    kaJigSawGamePiece* getHeldPiece() const { return held_; }
    int getState() const { return state_; }
    float getStateLimit() const { return stateLimit_; }
    void setStateLimit(float seconds) { stateLimit_ = seconds; }
    const std::map<std::wstring, kaJigSawImageInfo*>& getImageInfos() const { return infos_; }
    // The state, the held piece and the pieces left, for failure messages.
    std::string describe() const;

protected:
    explicit kaJigSawGame(int type) : xuiContainer(type) {}
    // How start places the cut: the picture's screen corner, the mask
    // offsets, the home offsets, and whether pieces take the info's emboss.
    struct CutRule {
        Point pictureOrigin;
        Point maskOffset;
        Point homeOffset;
        bool emboss = true;
    };
    void setPicture(xuiImage* picture) { picture_ = picture; }
    void playSound(int index) const;
    // The infos of the document's "imageinfos"; false (and a line on stderr)
    // when the document has none.
    bool collectImageInfos(xuiDocument* document);
    // Cuts every piece, scatters them and starts play; false without
    // "pieces" and "completed".
    bool preparePieces(const CutRule& rule);
    xuiImage* findImage(const wchar_t* id, xuiNode* under) const;

private:
    void preparePiece(kaJigSawGamePiece& piece, const CutRule& rule);
    void scatterPieces();
    void scatterPiece(kaJigSawGamePiece& piece, const Rect& picture);
    void dropHeldPiece();
    // Every piece of "completed", last first, back into "pieces" with its shadow.
    void returnPlacedPieces(bool atPickedIndex);
    void fadePieces(float duration);
    void checkCompleted();
    bool onMotion(int x, int y);
    bool onLeftPress(int x, int y);
    bool onRightPress();
    kaJigSawGamePiece* pieceAt(int x, int y) const;
    void setCursor(const wchar_t* shape) const;

    kaJigSawHost* host_ = nullptr;
    xuiSFX* sounds_[kSoundCount] = {};
    xuiNode* clock_ = nullptr;
    kaScore* scoreKeeper_ = nullptr;
    int state_ = kIdle;
    float stateTimer_ = 0.0f;
    float stateLimit_ = 0.0f;
    float pictureAlpha_ = 1.0f;
    // Nodes of the page and of the level content, not owned.
    xuiImage* picture_ = nullptr;
    kaJigSawGamePuzzle* puzzle_ = nullptr;
    xuiContainer* pieces_ = nullptr;
    xuiContainer* completed_ = nullptr;
    std::map<std::wstring, kaJigSawImageInfo*> infos_;
    kaJigSawGamePiece* held_ = nullptr;
};

}  // namespace lum
