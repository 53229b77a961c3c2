#pragma once
// Fills an xmlStringTable from one section of a strings file:
//   <any root> <section name="main"> <text id="title">Brindlemoor</text> ... </section> </any root>
// Texts outside the wanted section are ignored; a section that occurs twice
// is read twice, the later text winning. The text of an element is the
// character data since the last start tag inside it, line breaks and blanks
// kept; the id is always the text element's own.
#include <string>

#include "xml/xmlParser.h"

namespace lum {

class xmlStringTable;

class xmlStringParser : public xmlParser {
public:
    explicit xmlStringParser(xmlStringTable& table) : table_(table) {}

    // False when the file can't be read or parsed (texts read before the fault stay in the table).
    bool load(const std::wstring& section, const std::wstring& fileName);

protected:
    void startElement(const std::wstring& name, const xmlAttributeList& attributes) override;
    void endElement(const std::wstring& name) override;
    void characterData(const std::wstring& text) override;

private:
    void endInSection(const std::wstring& name);

    std::wstring elementText_;
    xmlAttributeList elementAttributes_;  // of the text element being read
    std::wstring section_;
    bool inSection_ = false;
    xmlStringTable& table_;
};

}  // namespace lum
