/*
 * Maps ids to nodes through a hash table whose slots index an array of entries, the id text
 * sitting in shared blocks. Adding makes room first, then probes, then either replaces the node of
 * a known id or copies the id and appends an entry. Ids are not removed singly; clearing drops
 * them all at once.
 */
#include "xml/xuiXMLNodeCache.h"

#include <algorithm>
#include <cwchar>

namespace lum {

namespace {
constexpr size_t kBlockCharacters = 8192;
constexpr size_t kFirstSlots = 256;
}  // namespace

uint32_t xuiXMLNodeCache::hashOf(std::wstring_view id) {
    // FNV-1a over the characters.
    uint32_t hash = 2166136261u;
    for (wchar_t c : id) {
        hash ^= static_cast<uint32_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

size_t xuiXMLNodeCache::slotOf(std::wstring_view id, uint32_t hash) const {
    const size_t mask = slots_.size() - 1;
    // Ends because add() keeps at least half the slots free; the mask wraps the walk from the last
    // slot to the first.
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.entry == 0) return at;
        if (slot.hash == hash && entries_[slot.entry - 1].id == id) return at;
    }
}

void xuiXMLNodeCache::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max(kFirstSlots, 2 * old.size()), Slot{});
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.entry == 0) continue;
        size_t at = slot.hash & mask;
        while (slots_[at].entry != 0) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

std::wstring_view xuiXMLNodeCache::keep(std::wstring_view id) {
    if (blocks_.empty() || capacity_ - used_ < id.size()) {
        capacity_ = std::max(kBlockCharacters, id.size());
        blocks_.push_back(std::make_unique<wchar_t[]>(capacity_));
        used_ = 0;
    }
    wchar_t* copy = blocks_.back().get() + used_;
    std::wmemcpy(copy, id.data(), id.size());
    used_ += id.size();
    return std::wstring_view(copy, id.size());
}

void xuiXMLNodeCache::add(std::wstring_view id, xuiNode* node) {
    // Growing comes before the probe because it moves the slots: once 128 ids are held, the next
    // add doubles 256 slots to 512.
    if (2 * (entries_.size() + 1) > slots_.size()) grow();
    const uint32_t hash = hashOf(id);
    Slot& slot = slots_[slotOf(id, hash)];
    if (slot.entry != 0) {
        entries_[slot.entry - 1].node = node;
        return;
    }
    entries_.push_back(Entry{keep(id), node});
    slot = Slot{static_cast<uint32_t>(entries_.size()), hash};
}

xuiNode* xuiXMLNodeCache::find(std::wstring_view id) const {
    // Before the first add there are no slots, and the mask in slotOf() would wrap around.
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[slotOf(id, hashOf(id))];
    return slot.entry == 0 ? nullptr : entries_[slot.entry - 1].node;
}

void xuiXMLNodeCache::clear() {
    entries_.clear();
    // The table and the first block keep their room for the next load.
    std::fill(slots_.begin(), slots_.end(), Slot{});
    if (blocks_.size() > 1) blocks_.resize(1);
    used_ = 0;
    // A longer first block counts as 8192 too, since it holds at least that many.
    capacity_ = blocks_.empty() ? 0 : kBlockCharacters;
}

}  // namespace lum
