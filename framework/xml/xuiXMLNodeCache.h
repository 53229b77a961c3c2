#pragma once
// The ids of one load: id -> node, a later node with the same id replacing
// the earlier one. find() tests no kind; callers test it. The pointers are
// valid while the loaded document lives.
#include <string>
#include <unordered_map>

namespace lum {

class xuiNode;

class xuiXMLNodeCache {
public:
    virtual ~xuiXMLNodeCache() = default;

    void add(const std::wstring& id, xuiNode* node) { nodes_[id] = node; }
    xuiNode* find(const std::wstring& id) const {
        auto found = nodes_.find(id);
        return found == nodes_.end() ? nullptr : found->second;
    }
    void clear() { nodes_.clear(); }
    size_t size() const { return nodes_.size(); }

private:
    std::unordered_map<std::wstring, xuiNode*> nodes_;
};

}  // namespace lum
