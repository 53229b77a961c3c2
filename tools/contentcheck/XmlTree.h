#pragma once
// A document read with Expat (16-bit build) into a plain tree of elements
// with their attributes in written order and their line numbers, in UTF-8.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace contentcheck {

struct Element {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;  // character data after the last child's start tag, as the strings reader keeps it
    std::vector<std::unique_ptr<Element>> children;
    Element* parent = nullptr;
    int line = 0;
    int order = 0;  // position in document order, from 0 (the index in XmlDocument::elements)

    Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    // Frees the subtree without recursing, so no nesting depth runs out of stack.
    ~Element();

    const std::string* attribute(const std::string& key) const;
    std::string get(const std::string& key) const;  // empty when missing
    bool has(const std::string& key) const { return attribute(key) != nullptr; }
};

struct XmlDocument {
    std::unique_ptr<Element> root;
    std::string error;                     // Expat's message and line when it failed
    std::vector<const Element*> elements;  // every element in document order
};

XmlDocument parseXml(const std::vector<uint8_t>& bytes);

}  // namespace contentcheck
