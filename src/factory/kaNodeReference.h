#pragma once
// The node an attribute names by id in this load's node cache, when it
// answers the kind it is used as and is of the class the reader keeps;
// otherwise (no attribute, an unknown id, another kind) null.
#include <string>
#include <string_view>

#include "tree/xuiNode.h"
#include "xml/xmlAttributeList.h"
#include "xml/xuiXMLNodeCache.h"

namespace lum {

template <class T>
T* findReference(const xmlAttributeList& attributes, const xuiXMLNodeCache& cache, std::wstring_view name, int kind) {
    if (!attributes.has(name)) return nullptr;
    xuiNode* node = cache.find(attributes.get(name));
    if (node == nullptr || !node->isKindOf(kind)) return nullptr;
    return dynamic_cast<T*>(node);
}

// An attribute that names one of a widget's numbered references.
struct IndexedAttribute {
    const wchar_t* name;
    int index;
};

// The node an attribute names, whatever its kind; null without the attribute
// or for an unknown id.
inline xuiNode* findAnyReference(const xmlAttributeList& attributes, const xuiXMLNodeCache& cache,
                                 std::wstring_view name) {
    return attributes.has(name) ? cache.find(attributes.get(name)) : nullptr;
}

}  // namespace lum
