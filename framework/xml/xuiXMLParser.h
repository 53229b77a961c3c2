#pragma once
// The document loader: one XML document (a .xui file, a level, scene or save
// file) becomes a tree of nodes. Element extensions, registered by namespace
// prefix, create the nodes and read their own attributes; the loader links
// them, records their ids and reads what every node, control and container
// shares:
//
//   id          every node      the name; a non-empty id enters the node cache
//   flags       every node      when present: the flag words (parseNodeFlags)
//   x y w h     controls        setRect, missing or empty giving 0
//   clip        controls        when present: on for "true", else off
//   x y w h     containers      a missing or empty one sets that auto flag
//
// Linking: a control inside a container element becomes the container's
// child, any node inside a group element the group's child. Anything else (a
// texture inside a container) keeps the parent link but is nobody's child: it
// is found through the node cache, gets no pass 1, and the document keeps it
// until it is deleted. Only containers and groups become parents, so an
// element inside a plain control's element joins the nearest container or
// group. Unknown elements create nothing; their children join the same parent.
//
// Numbers: positions read as -32767..32767 and sizes as 0..32767, so sums of
// a few of them never overflow.
//
// Passes: pass 0 runs for each node right after it is attached, pass 1 in
// document order over the finished tree once the outermost document element
// has closed, when every id of the document is in the cache.
//
// Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xml/xmlParser.h"
#include "xml/xuiXMLExtension.h"
#include "xml/xuiXMLNodeCache.h"

namespace lum {

class xuiDocument;
class xuiNode;

class xuiXMLParser : public xmlParser {
public:
    xuiXMLParser();
    ~xuiXMLParser() override;

    // The extension for its prefix from now on, replacing an earlier one.
    void registerExtension(std::unique_ptr<xuiXMLExtension> extension);
    xuiXMLExtension* findExtension(const std::wstring& prefix) const;

    // The document, or null for an empty name, a file that can't be read or
    // parsed, one nested deeper than kDeepestNesting elements, or one whose
    // outermost node isn't a document (lastError says which); a failed load
    // keeps no node. Throws what the reading or an extension throws (the
    // nodes built so far are freed). The cache stays filled until the next load.
    std::unique_ptr<xuiDocument> load(const std::wstring& fileName);
    const xuiXMLNodeCache& nodeCache() const { return cache_; }

    // The extension's node for the element, or null.
    virtual std::unique_ptr<xuiNode> createNode(const std::wstring& prefix, const std::wstring& localName);
    virtual int getTypeId(const std::wstring& prefix, const std::wstring& localName);

    // Split at the first colon: (prefix, local name); no colon gives an empty prefix.
    static std::pair<std::wstring, std::wstring> splitQualifiedName(const std::wstring& name);
    // Words of up to 10 non-blank characters, blanks and commas skipped after
    // each: "traverse" 1, "update" 2, "render" 4, "events" 8, others nothing.
    // A comma right after a word is part of it: "traverse,update" sets nothing.
    static int parseNodeFlags(std::wstring_view text);

    // Deeper documents are refused: load gives null and lastError says where.
    static constexpr size_t kDeepestNesting = 256;

protected:
    // Links the node under parent (or keeps it unlinked), reads the shared
    // attributes, makes containers and groups open parents, then runs pass 0.
    virtual void attachNode(const std::wstring& prefix, xuiNode* parent, std::unique_ptr<xuiNode> node,
                            const xmlAttributeList& attributes);

    void startElementTaking(const std::wstring& name, xmlAttributeList&& attributes) override;
    void endElement(const std::wstring& name) override;

private:
    enum class EndAction { none, closeParent, closeDocument };
    struct Recorded {
        xuiNode* node = nullptr;
        xuiXMLExtension* extension = nullptr;  // of the element's prefix
        xmlAttributeList attributes;
    };

    void link(xuiNode* parent, std::unique_ptr<xuiNode> node);
    void readSharedAttributes(xuiNode* node, const xmlAttributeList& attributes);
    // The extensions whose chain is running, innermost first.
    struct ChainLink {
        const xuiXMLExtension* extension;
        const ChainLink* above;
        bool holds(const xuiXMLExtension* e) const {
            for (const ChainLink* at = this; at; at = at->above) {
                if (at->extension == e) return true;
            }
            return false;
        }
    };
    void runInitChain(xuiXMLExtension* extension, xuiNode* parent, xuiNode* node, const xmlAttributeList& attributes,
                      int pass, const ChainLink* above = nullptr);
    void runPassOne(xuiNode* node);
    const Recorded* recordOf(const xuiNode* node) const;
    std::unique_ptr<xuiDocument> takeDocument();
    // Splits a qualified name into prefix_ and localName_, which keep their room.
    void splitIntoBuffers(const std::wstring& qualifiedName);
    void endLoad();

    std::vector<std::unique_ptr<xuiXMLExtension>> extensions_;  // a few, one per prefix
    xuiXMLNodeCache cache_;

    // State of the running load.
    xuiNode* result_ = nullptr;
    std::vector<xuiNode*> parents_;        // open containers and groups
    std::vector<EndAction> openElements_;  // what each open element does at its end tag
    // For pass 1, in creation order.
    std::vector<Recorded> recorded_;
    // Each record's node and index, sorted for pass 1 to find a node's record.
    std::vector<std::pair<const xuiNode*, size_t>> byNode_;
    std::vector<std::unique_ptr<xuiNode>> unlinked_;  // built, nobody's child, in creation order
    std::wstring prefix_, localName_;                 // of the element being started
};

}  // namespace lum
