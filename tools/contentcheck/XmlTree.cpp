/*
 * Builds an element tree from XML bytes through Expat callbacks. parseXml hands a Builder to the
 * parser; its start, characters and end callbacks move the current pointer down and up the tree as
 * tags open and close. Parents own their children, while the document's element list and the
 * parent links are plain pointers, usable only as long as the document lives.
 */
#include "XmlTree.h"

#include <expat.h>

#include "Text.h"

namespace contentcheck {

const std::string* Element::attribute(const std::string& key) const {
    for (const auto& [name, value] : attributes) {
        if (name == key) return &value;
    }
    return nullptr;
}

Element::~Element() {
    // Each popped element hands its children to this heap-allocated list before it is destroyed,
    // so its own destructor finds nothing left to do.
    std::vector<std::unique_ptr<Element>> pending = std::move(children);
    while (!pending.empty()) {
        std::unique_ptr<Element> last = std::move(pending.back());
        pending.pop_back();
        for (auto& child : last->children) pending.push_back(std::move(child));
        // Moving the children out leaves null pointers in the vector. Without this clear, the
        // element's destructor would take them over and dereference one.
        last->children.clear();
    }
}

std::string Element::get(const std::string& key) const {
    const std::string* value = attribute(key);
    return value ? *value : std::string();
}

namespace {

std::string utf8(const XML_Char* text) {
    size_t length = 0;
    while (text[length]) ++length;
    return platform::toUtf8(platform::fromUtf16(reinterpret_cast<const char16_t*>(text), length));
}

struct Builder {
    XML_Parser parser;
    XmlDocument* document;
    Element* current = nullptr;
    int count = 0;

    static void start(void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* self = static_cast<Builder*>(data);
        auto element = std::make_unique<Element>();
        element->name = utf8(name);
        for (int i = 0; attributes[i]; i += 2)
            element->attributes.emplace_back(utf8(attributes[i]), utf8(attributes[i + 1]));
        element->line = static_cast<int>(XML_GetCurrentLineNumber(self->parser));
        element->order = self->count++;
        element->parent = self->current;
        Element* raw = element.get();
        self->document->elements.push_back(raw);
        if (self->current) {
            // A child's start tag discards the parent's text so far: "a<b/>c" leaves the parent
            // with "c".
            self->current->text.clear();
            self->current->children.push_back(std::move(element));
        } else {
            self->document->root = std::move(element);
        }
        self->current = raw;
    }

    static void characters(void* data, const XML_Char* text, int length) {
        auto* self = static_cast<Builder*>(data);
        if (!self->current) return;
        // Expat may deliver one run of text in several calls, hence the append. The text isn't
        // null-terminated, so the length is needed.
        self->current->text += platform::toUtf8(platform::fromUtf16(reinterpret_cast<const char16_t*>(text), length));
    }

    static void end(void* data, const XML_Char*) {
        auto* self = static_cast<Builder*>(data);
        self->current = self->current->parent;
    }
};

}  // namespace

XmlDocument parseXml(const std::vector<uint8_t>& bytes) {
    XmlDocument document;
    // Naming an encoding here overrides the one in the document's XML declaration.
    XML_Parser parser = XML_ParserCreate(reinterpret_cast<const XML_Char*>(u"UTF-8"));
    Builder builder{parser, &document};
    XML_SetUserData(parser, &builder);
    XML_SetElementHandler(parser, &Builder::start, &Builder::end);
    XML_SetCharacterDataHandler(parser, &Builder::characters);
    if (XML_Parse(parser, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), 1) ==
        XML_STATUS_ERROR) {
        // The elements read before the error stay in the document, so callers must check error
        // before relying on the tree.
        document.error = "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " +
                         std::string(XML_ErrorString(XML_GetErrorCode(parser)));
    }
    XML_ParserFree(parser);
    return document;
}

}  // namespace contentcheck
