#include "xml/xuiXMLNodeCache.h"

#include <algorithm>
#include <cwchar>

namespace lum {

namespace {
constexpr size_t kBlockCharacters = 8192;
}  // namespace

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
    // One look-up: the copy is made first and given back when the id is known.
    std::wstring_view kept = keep(id);
    auto [at, added] = nodes_.emplace(kept, node);
    if (added) return;
    at->second = node;
    used_ -= kept.size();
}

void xuiXMLNodeCache::clear() {
    nodes_.clear();
    // The first block stays for the next load.
    if (blocks_.size() > 1) blocks_.resize(1);
    used_ = 0;
    capacity_ = blocks_.empty() ? 0 : kBlockCharacters;
}

}  // namespace lum
