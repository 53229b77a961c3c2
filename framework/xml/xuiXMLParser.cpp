#include "xml/xuiXMLParser.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <functional>
#include <iterator>
#include <string_view>

#include "Text.h"
#include "tree/ChildWalk.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"
#include "tree/xuiGroup.h"
#include "tree/xuiNode.h"

namespace lum {

namespace {

bool isBlank(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

}  // namespace

xuiXMLParser::xuiXMLParser() = default;

xuiXMLParser::~xuiXMLParser() { endLoad(); }

void xuiXMLParser::registerExtension(std::unique_ptr<xuiXMLExtension> extension) {
    if (!extension) return;
    for (std::unique_ptr<xuiXMLExtension>& known : extensions_) {
        if (known->prefix() == extension->prefix()) {
            known = std::move(extension);
            return;
        }
    }
    extensions_.push_back(std::move(extension));
}

xuiXMLExtension* xuiXMLParser::findExtension(const std::wstring& prefix) const {
    for (const std::unique_ptr<xuiXMLExtension>& known : extensions_) {
        if (known->prefix() == prefix) return known.get();
    }
    return nullptr;
}

std::unique_ptr<xuiNode> xuiXMLParser::createNode(const std::wstring& prefix, const std::wstring& localName) {
    xuiXMLExtension* extension = findExtension(prefix);
    return extension ? extension->createNode(localName) : nullptr;
}

int xuiXMLParser::getTypeId(const std::wstring& prefix, const std::wstring& localName) {
    xuiXMLExtension* extension = findExtension(prefix);
    return extension ? extension->getTypeId(prefix, localName) : 0;
}

std::pair<std::wstring, std::wstring> xuiXMLParser::splitQualifiedName(const std::wstring& name) {
    size_t colon = name.find(L':');
    if (colon == std::wstring::npos) return {std::wstring(), name};
    return {name.substr(0, colon), name.substr(colon + 1)};
}

int xuiXMLParser::parseNodeFlags(std::wstring_view text) {
    static const struct {
        const wchar_t* word;
        int bit;
    } kWords[] = {{L"traverse", kNodeTraverse},
                  {L"update", kNodeUpdate},
                  {L"render", kNodeRender},
                  {L"events", kNodeEvents}};
    constexpr size_t kLongestWord = 10;
    int flags = 0;
    size_t at = 0;
    while (at < text.size() && isBlank(text[at])) ++at;
    while (at < text.size()) {
        size_t end = at;
        while (end < text.size() && end - at < kLongestWord && !isBlank(text[end])) ++end;
        std::wstring_view word(text.data() + at, end - at);
        for (const auto& known : kWords) {
            if (word == known.word) flags |= known.bit;
        }
        at = end;
        while (at < text.size() && (isBlank(text[at]) || text[at] == L',')) ++at;
    }
    return flags;
}

std::unique_ptr<xuiDocument> xuiXMLParser::load(const std::wstring& fileName) {
    endLoad();
    cache_.clear();
    if (fileName.empty()) return nullptr;
    bool parsed = false;
    try {
        parsed = parse(fileName, false);
    } catch (...) {
        endLoad();
        cache_.clear();
        throw;
    }
    std::unique_ptr<xuiDocument> document = parsed ? takeDocument() : nullptr;
    if (parsed && !document) setLastError(platform::toUtf8(fileName) + ": no document element");
    endLoad();
    if (!document) cache_.clear();  // its nodes are gone
    return document;
}

void xuiXMLParser::splitIntoBuffers(const std::wstring& qualifiedName) {
    size_t colon = qualifiedName.find(L':');
    if (colon == std::wstring::npos) {
        prefix_.clear();
        localName_.assign(qualifiedName);
    } else {
        prefix_.assign(qualifiedName, 0, colon);
        localName_.assign(qualifiedName, colon + 1, std::wstring::npos);
    }
}

void xuiXMLParser::startElementTaking(const std::wstring& qualifiedName, xmlAttributeList&& attributes) {
    // Walks over the tree and its destructors recurse once per level.
    if (openElements_.size() >= kDeepestNesting) {
        refuse("elements nested deeper than " + std::to_string(kDeepestNesting) + " levels");
        openElements_.push_back(EndAction::none);  // Expat may still deliver its end tag
        return;
    }
    // 1. The nearest open container or group.
    xuiNode* parent = parents_.empty() ? nullptr : parents_.back();
    // 2. An element no extension knows creates nothing; its children join parent.
    splitIntoBuffers(qualifiedName);
    std::unique_ptr<xuiNode> node = createNode(prefix_, localName_);
    if (!node) {
        openElements_.push_back(EndAction::none);
        return;
    }
    // 3. Keep what pass 1 needs, then attach.
    EndAction action = node->isKindOf(kNodeDocument)                                  ? EndAction::closeDocument
                       : node->isKindOf(kNodeGroup) || node->isKindOf(kNodeContainer) ? EndAction::closeParent
                                                                                      : EndAction::none;
    openElements_.push_back(action);
    recorded_.push_back(Recorded{node.get(), findExtension(prefix_), std::move(attributes)});
    attachNode(prefix_, parent, std::move(node), recorded_.back().attributes);
}

void xuiXMLParser::attachNode(const std::wstring& prefix, xuiNode* parent, std::unique_ptr<xuiNode> owned,
                              const xmlAttributeList& attributes) {
    xuiNode* node = owned.get();
    // 1. Link it, or keep it unlinked with its parent link set.
    link(parent, std::move(owned));
    // A new document is drawn whole the first time; marking all of it dirty
    // now also makes every invalidation of the load a covered rectangle, where
    // thousands of overlapping controls would otherwise fragment the region.
    if (!parent && node->isKindOf(kNodeDocument)) static_cast<xuiDocument*>(node)->invalidateAll();
    // 2. The id, the flags, a control's geometry and a container's auto flags.
    readSharedAttributes(node, attributes);
    // 3. Containers and groups take the elements inside them.
    if (node->isKindOf(kNodeContainer) || node->isKindOf(kNodeGroup)) parents_.push_back(node);
    // 4. Pass 0.
    if (xuiXMLExtension* extension = findExtension(prefix)) runInitChain(extension, parent, node, attributes, 0);
}

void xuiXMLParser::link(xuiNode* parent, std::unique_ptr<xuiNode> node) {
    if (parent && parent->isKindOf(kNodeContainer) && isContainerChildKind(node.get())) {
        static_cast<xuiContainer*>(parent)->addChild(
            std::unique_ptr<xuiControl>(static_cast<xuiControl*>(node.release())));
    } else if (parent && parent->isKindOf(kNodeGroup)) {
        static_cast<xuiGroup*>(parent)->addChild(std::move(node));
    } else {
        if (parent) node->setParent(parent);
        unlinked_.push_back(std::move(node));
    }
}

void xuiXMLParser::readSharedAttributes(xuiNode* node, const xmlAttributeList& attributes) {
    using namespace std::string_view_literals;  // names of known length: no measuring at each read
    if (const wchar_t* id = attributes.resolved(L"id"sv)) {
        node->setName(id);
        if (*id) cache_.add(node->getName(), node);
    }
    if (const wchar_t* flags = attributes.resolved(L"flags"sv)) node->setFlags(parseNodeFlags(flags));

    if (node->isKindOf(kNodeContainer)) {
        // A missing or empty position or size follows the children.
        auto missing = [&](std::wstring_view name) {
            const wchar_t* value = attributes.resolved(name);
            return !value || !*value;
        };
        static_cast<xuiContainer*>(node)->setAutoGeometry(missing(L"x"sv), missing(L"y"sv), missing(L"w"sv),
                                                          missing(L"h"sv));
    }
    if (node->isKindOf(kNodeControl)) {
        auto* control = static_cast<xuiControl*>(node);
        control->setRect(attributes.getPosition(L"x"sv), attributes.getPosition(L"y"sv), attributes.getSize(L"w"sv),
                         attributes.getSize(L"h"sv), true);
        if (const wchar_t* clip = attributes.resolved(L"clip"sv)) control->setClip(std::wcscmp(clip, L"true") == 0);
    }
}

void xuiXMLParser::runInitChain(xuiXMLExtension* extension, xuiNode* parent, xuiNode* node,
                                const xmlAttributeList& attributes, int pass, const ChainLink* above) {
    ChainLink link{extension, above};
    if (!extension->prefix().empty() || !extension->basePrefix().empty()) {
        xuiXMLExtension* base = findExtension(extension->basePrefix());
        // An extension based on itself, or a ring of them, runs once.
        if (base && !link.holds(base)) runInitChain(base, parent, node, attributes, pass, &link);
    }
    extension->initNode(parent, node, attributes, cache_, pass);
}

void xuiXMLParser::endElement(const std::wstring&) {
    if (openElements_.empty()) return;
    EndAction action = openElements_.back();
    openElements_.pop_back();
    if (action == EndAction::none || parents_.empty()) return;
    // A document nested in another closes like a group: the load ends once,
    // with the outermost one, so pass 1 runs once over the whole tree.
    bool finishing = action == EndAction::closeDocument && parents_.size() == 1;
    if (finishing) result_ = parents_.front();
    parents_.pop_back();
    if (finishing) {
        byNode_.clear();
        byNode_.reserve(recorded_.size());
        for (size_t i = 0; i < recorded_.size(); ++i) byNode_.emplace_back(recorded_[i].node, i);
        // A node freed in pass 0 may share its address with a later one: the
        // later record sorts last.
        std::sort(byNode_.begin(), byNode_.end(), [](const auto& a, const auto& b) {
            return std::less<>()(a.first, b.first) || (a.first == b.first && a.second < b.second);
        });
        runPassOne(result_);
        recorded_.clear();
        byNode_.clear();
    }
}

void xuiXMLParser::runPassOne(xuiNode* node) {
    // A node a reader built in code has no record: no name, no attributes.
    static const xmlAttributeList kNoAttributes;
    const Recorded* record = recordOf(node);
    xuiXMLExtension* extension = record ? record->extension : findExtension(std::wstring());
    const xmlAttributeList& attributes = record ? record->attributes : kNoAttributes;
    if (extension) runInitChain(extension, node->getParent(), node, attributes, 1);
    // A reader may take children out or add some: see walkChildren.
    auto visit = [this](xuiNode* child) {
        runPassOne(child);
        return true;
    };
    if (node->isKindOf(kNodeContainer)) {
        walkChildren(*static_cast<xuiContainer*>(node), WalkOrder::firstToLast, visit);
    } else if (node->isKindOf(kNodeGroup)) {
        walkChildren(*static_cast<xuiGroup*>(node), WalkOrder::firstToLast, visit);
    }
}

const xuiXMLParser::Recorded* xuiXMLParser::recordOf(const xuiNode* node) const {
    auto after = std::upper_bound(byNode_.begin(), byNode_.end(), node,
                                  [](const xuiNode* n, const auto& entry) { return std::less<>()(n, entry.first); });
    if (after == byNode_.begin() || std::prev(after)->first != node) return nullptr;
    return &recorded_[std::prev(after)->second];
}

std::unique_ptr<xuiDocument> xuiXMLParser::takeDocument() {
    auto isResult = [this](const std::unique_ptr<xuiNode>& node) { return node.get() == result_; };
    auto found = std::find_if(unlinked_.begin(), unlinked_.end(), isResult);
    if (found == unlinked_.end() || !dynamic_cast<xuiDocument*>(found->get())) return nullptr;
    std::unique_ptr<xuiDocument> document(static_cast<xuiDocument*>(found->release()));
    unlinked_.erase(found);
    // Other nodes may point at the unlinked ones: they live as long as the document.
    for (std::unique_ptr<xuiNode>& node : unlinked_) document->keepUnlinked(std::move(node));
    unlinked_.clear();
    return document;
}

void xuiXMLParser::endLoad() {
    result_ = nullptr;
    parents_.clear();
    openElements_.clear();
    recorded_.clear();
    byNode_.clear();
    // Newest first: a node goes before the nodes it was built inside.
    while (!unlinked_.empty()) unlinked_.pop_back();
}

}  // namespace lum
