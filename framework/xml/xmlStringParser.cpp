#include "xml/xmlStringParser.h"

#include "xml/xmlStringTable.h"

namespace lum {

bool xmlStringParser::load(const std::wstring& section, const std::wstring& fileName) {
    section_ = section;
    inSection_ = false;
    elementText_.clear();
    elementAttributes_ = xmlAttributeList();
    return parse(fileName, true);
}

void xmlStringParser::startElement(const std::wstring& name, const xmlAttributeList& attributes) {
    if (name == L"section" && attributes.get(L"name") == section_) inSection_ = true;
    // A child element inside a text clears the text before it but not its id.
    if (name == L"text") elementAttributes_ = attributes;
    elementText_.clear();
}

void xmlStringParser::endElement(const std::wstring& name) {
    if (inSection_) endInSection(name);
}

void xmlStringParser::characterData(const std::wstring& text) { elementText_ += text; }

void xmlStringParser::endInSection(const std::wstring& name) {
    if (name == L"text") {
        table_.set(elementAttributes_.get(L"id"), elementText_);
    } else if (name == L"section") {
        inSection_ = false;  // the first end of any section ends the collection
    }
}

}  // namespace lum
