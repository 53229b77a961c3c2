#pragma once
// The ids of one load: id -> node, a later node with the same id replacing
// the earlier one. find() tests no kind; callers test it. The pointers are
// valid while the loaded document lives.
//
// A document of thousands of nodes fills the cache at load time, so nothing
// here costs an allocation per id: the ids are kept in a few large blocks,
// the entries in one array and the look-up table is open addressing over it.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace lum {

class xuiNode;

class xuiXMLNodeCache {
public:
    xuiXMLNodeCache() = default;
    virtual ~xuiXMLNodeCache() = default;
    xuiXMLNodeCache(const xuiXMLNodeCache&) = delete;
    xuiXMLNodeCache& operator=(const xuiXMLNodeCache&) = delete;

    void add(std::wstring_view id, xuiNode* node);
    xuiNode* find(std::wstring_view id) const;
    void clear();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::wstring_view id;  // the cache's own copy
        xuiNode* node;
    };
    // A table slot: the entry's index + 1 (0 when free) and the id's hash.
    struct Slot {
        uint32_t entry = 0;
        uint32_t hash = 0;
    };

    static uint32_t hashOf(std::wstring_view id);
    // The slot holding id, or the free slot where it would go.
    size_t slotOf(std::wstring_view id, uint32_t hash) const;
    // Doubles the table (the first time: makes it), keeping it at most half full.
    void grow();
    // A copy of id that lives until clear().
    std::wstring_view keep(std::wstring_view id);

    std::vector<std::unique_ptr<wchar_t[]>> blocks_;
    size_t used_ = 0;      // of the last block
    size_t capacity_ = 0;  // of the last block
    std::vector<Entry> entries_;
    std::vector<Slot> slots_;  // a power of two long
};

}  // namespace lum
