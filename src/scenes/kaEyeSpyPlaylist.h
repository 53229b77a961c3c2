#pragma once
// The item list of a hidden-object scene. Its children are every set of the
// scene (the pool); ten are shown at a time in ten slots, two rows of five
// lines. A struck line is replaced in its slot by the successor queued for
// it. The list fills its slots at a scene's first visit and restores them
// from the saved list state at later visits.
//
// Random picks use the game's generator, seeded from the clock (the
// driver's tick count unless replaced) each time the pool is shuffled.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "application/kaNodeKinds.h"
#include "tree/xuiContainer.h"

namespace lum {

class kaEyeSpyArea;
class kaEyeSpySet;

class kaEyeSpyPlaylist : public xuiContainer {
public:
    static constexpr int kSlotCount = 10;
    static constexpr int kColumns = 5;
    using Clock = std::function<uint32_t()>;

    kaEyeSpyPlaylist();

    bool isKindOf(int kind) const override { return kind == kKindItemList || engineIsKindOf(kNodeContainer, kind); }
    void update(float dt) override;

    // Ten empty slots.
    void makeSlots();
    // First visit: the pool shuffled once per document, ten sets from the cursor.
    void fillSlots();
    // Slot from the number after the last ':' of the record text; out of
    // range changes nothing.
    void restoreSlot(const std::wstring& recordText, kaEyeSpySet* set);
    // The set takes the slot when one of its line texts is text exactly.
    bool placeSetByText(kaEyeSpySet* set, const std::wstring& text, int slot);
    // Later visits: entries are "text:slot" records of the shown lines.
    void restoreState(const std::vector<std::wstring>& entries, bool unlimited);
    // The set's queued successor takes its slot.
    void replaceSet(kaEyeSpySet* set);
    bool isShown(const kaEyeSpySet* set) const;
    // Callers make sure one exists (countAvailableSets() >= 1).
    kaEyeSpySet* findNextPoolSet();
    int countAvailableSets() const;
    void layoutSlots();
    void shufflePool();
    void onSetCleared(kaEyeSpySet* set);
    void setLinesHidden(bool hidden);

    kaEyeSpyArea* getArea() const { return area_; }
    void setArea(kaEyeSpyArea* area) { area_ = area; }
    int getInteractiveCount() const { return interactiveCount_; }
    int getCursor() const { return cursor_; }
    void setCursor(int cursor) { cursor_ = cursor; }
    std::vector<kaEyeSpySet*>& getSlots() { return slots_; }
    const std::vector<kaEyeSpySet*>& getSlots() const { return slots_; }
    kaEyeSpySet* getSlot(int i) const;
    void setClock(Clock clock) { clock_ = std::move(clock); }

private:
    kaEyeSpySet* poolSet(int position) const;
    // The set at a plain position, wrapped into the plain part of the pool.
    kaEyeSpySet* plainPoolSet(int position) const;
    int wrapPlainPosition(int position) const;
    bool isSettled(const kaEyeSpySet* set) const;
    bool isSlotInRange(int slot) const { return slot >= 0 && slot < static_cast<int>(slots_.size()); }

    kaEyeSpyArea* area_ = nullptr;
    int interactiveCount_ = 0;
    int cursor_ = 0;
    std::vector<kaEyeSpySet*> slots_;
    Clock clock_;
};

}  // namespace lum
