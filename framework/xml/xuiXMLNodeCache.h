#pragma once
// The ids of one load: id -> node, a later node with the same id replacing
// the earlier one. find() tests no kind; callers test it. The pointers are
// valid while the loaded document lives.
//
// The ids are kept in a few large blocks of the cache's own rather than one
// string each: a document of thousands of nodes fills the cache at load time.
#include <memory>
#include <string_view>
#include <unordered_map>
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
    xuiNode* find(std::wstring_view id) const {
        auto found = nodes_.find(id);
        return found == nodes_.end() ? nullptr : found->second;
    }
    void clear();
    size_t size() const { return nodes_.size(); }

private:
    // A copy of id that lives until clear().
    std::wstring_view keep(std::wstring_view id);

    std::vector<std::unique_ptr<wchar_t[]>> blocks_;
    size_t used_ = 0;      // of the last block
    size_t capacity_ = 0;  // of the last block
    std::unordered_map<std::wstring_view, xuiNode*> nodes_;
};

}  // namespace lum
