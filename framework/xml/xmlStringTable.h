#pragma once
// Texts of one section of a strings file, keyed by id. Attribute values of the
// form "@id" are replaced by the text of that id (see xmlAttributeList).
#include <map>
#include <string>
#include <string_view>

namespace lum {

class xmlStringTable {
public:
    // A later text for the same id replaces the earlier one.
    void set(const std::wstring& id, const std::wstring& text) { texts_[id] = text; }
    bool find(const std::wstring& id, std::wstring& text) const;
    // The text of an id, or null; valid until the id is set again.
    const std::wstring* lookup(std::wstring_view id) const;
    bool empty() const { return texts_.empty(); }

private:
    std::map<std::wstring, std::wstring, std::less<>> texts_;
};

}  // namespace lum
