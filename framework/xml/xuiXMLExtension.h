#pragma once
// An element factory for one XML namespace prefix ("" for the engine's
// elements, "ka" for the game's). The document loader asks it for the node of
// each element and hands it every node it created in two passes: pass 0 right
// after the node is created and attached, pass 1 over the finished tree (when
// every id of the document is in the node cache).
//
// The init chain: an extension whose prefix or base prefix is not empty runs
// after the chain of the extension registered under its base prefix, so a
// game element (prefix "ka", base "") gets the engine's attributes first.
//
// Each element's node is created once, at its start tag. initNode must not
// delete or re-parent the node it is given.
#include <memory>
#include <string>

namespace lum {

class xmlAttributeList;
class xuiNode;
class xuiXMLNodeCache;

class xuiXMLExtension {
public:
    explicit xuiXMLExtension(std::wstring prefix, std::wstring basePrefix = std::wstring())
        : prefix_(std::move(prefix)), basePrefix_(std::move(basePrefix)) {}
    virtual ~xuiXMLExtension() = default;
    xuiXMLExtension(const xuiXMLExtension&) = delete;
    xuiXMLExtension& operator=(const xuiXMLExtension&) = delete;

    const std::wstring& prefix() const { return prefix_; }
    const std::wstring& basePrefix() const { return basePrefix_; }

    // The node of an element, or null when this extension doesn't know the name.
    virtual std::unique_ptr<xuiNode> createNode(const std::wstring& localName);
    // Reads the node's own attributes in the pass the reader needs. parent is
    // the node's parent, null for the document element.
    virtual void initNode(xuiNode* parent, xuiNode* node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                          int pass);
    // The kind an element name would create, 0 when unknown.
    virtual int getTypeId(const std::wstring& prefix, const std::wstring& localName);

private:
    std::wstring prefix_;
    std::wstring basePrefix_;
};

}  // namespace lum
