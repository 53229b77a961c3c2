#pragma once
// The strip at the bottom of the final puzzles' pages that holds the objects
// not yet placed, shown small and side by side, as many as fit; the arrow
// buttons page through the rest. A press on an object takes it out and puts
// it in the player's hand.
#include <vector>

#include "application/kaNodeKinds.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaFinalPuzzle;
class kaFinalPuzzleObject;
class xuiButton;

class kaFinalPuzzleScrollItemBox : public xuiContainer {
public:
    static constexpr float kItemScale = 0.35f;
    // The room the arrows take at either end.
    static constexpr int kArrowRoom = 80;
    static constexpr int kTopMargin = 24;

    kaFinalPuzzleScrollItemBox() : xuiContainer(kKindFinalPuzzleScrollItemBox) {}
    kaFinalPuzzleScrollItemBox(const kaFinalPuzzleScrollItemBox&) = delete;
    kaFinalPuzzleScrollItemBox& operator=(const kaFinalPuzzleScrollItemBox&) = delete;

    bool isKindOf(int kind) const override;
    bool handleEvent(const InputEvent& event) override;

    void setOwner(kaFinalPuzzle* owner) { owner_ = owner; }
    kaFinalPuzzle* getOwner() const { return owner_; }
    void setArrows(xuiButton* left, xuiButton* right) {
        left_ = left;
        right_ = right;
    }
    xuiButton* getLeftArrow() const { return left_; }
    xuiButton* getRightArrow() const { return right_; }

    void addItem(kaFinalPuzzleObject* object);
    void returnItem(kaFinalPuzzleObject* object);
    // Every object goes back where it sat before it entered the box.
    void returnAll();
    void prepare();
    void layout();
    void removeFromRow(kaFinalPuzzleObject* object);
    void returnToRow(kaFinalPuzzleObject* object);
    // One item further left or right; false at that end or while busy.
    bool scrollLeft();
    bool scrollRight();

    const std::vector<kaFinalPuzzleObject*>& getVisible() const { return visible_; }
    int getFirstVisible() const { return firstVisible_; }
    void setFirstVisible(int index) { firstVisible_ = index; }
    int getWidest() const { return widest_; }
    bool isBusy() const { return busy_; }

private:
    bool takeAt(int x, int y);
    void updateArrows();

    kaFinalPuzzle* owner_ = nullptr;
    xuiButton* left_ = nullptr;
    xuiButton* right_ = nullptr;
    // Not owning: a taken object stays listed until it is placed or back.
    std::vector<kaFinalPuzzleObject*> visible_;
    int firstVisible_ = 0;
    int widest_ = 0;
    bool busy_ = false;
};

}  // namespace lum
