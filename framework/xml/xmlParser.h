#pragma once
// Expat (16-bit build) behind an event interface: subclasses override the
// three element events. Main thread only; one parse at a time per object.
//
// Names: a document name holding a colon or starting with "/" is a file on
// disk; any other name is read through the virtual file system.
//
// Failures: parse() returns false for an empty name, a file that can't be
// read (a folder included), malformed XML, or a document a subclass refused
// (lastError() names the document and says where). An exception thrown by an
// event handler stops Expat and leaves parse() once Expat has returned; an
// encoding Expat doesn't know throws Exception "<document>: line L: unknown
// encoding ..."; a missing archive entry throws the file system's IOException.
//
// External entities are followed only while reading a document from an
// archive, and only to entries of an archive; a missing or malformed entity
// is skipped.
#include <exception>
#include <string>
#include <vector>

#include "xml/xmlAttributeList.h"

struct XML_ParserStruct;  // Expat's parser

namespace lum {

class xmlStringTable;

class xmlParser {
public:
    xmlParser() = default;
    virtual ~xmlParser() = default;
    xmlParser(const xmlParser&) = delete;
    xmlParser& operator=(const xmlParser&) = delete;

    // Parses one whole file; characterData is called only when wantText is set.
    bool parse(const std::wstring& fileName, bool wantText);

    // Handed to every attribute list; not owned, may be null.
    void setStringTable(const xmlStringTable* table) { stringTable_ = table; }
    const xmlStringTable* stringTable() const { return stringTable_; }

    // "<document>: line L: what" for the last failed parse, empty otherwise.
    const std::string& lastError() const { return lastError_; }

    static bool isDiskName(const std::wstring& fileName);

protected:
    virtual void startElement(const std::wstring& name, const xmlAttributeList& attributes);
    // A subclass that keeps what a start tag carries takes it here without a
    // copy; by default it goes on to startElement.
    virtual void startElementTaking(const std::wstring& name, xmlAttributeList&& attributes);
    virtual void endElement(const std::wstring& name);
    // Expat may deliver one run of text in several calls.
    virtual void characterData(const std::wstring& text);

    // Stops the running parse from inside an event: parse() then returns
    // false with "<document>: line L: why" as the last error.
    void refuse(const std::string& why);
    // "<document>: line L: what" at the parser's current line.
    std::string describe(const std::string& what) const;
    void setLastError(const std::string& error) { lastError_ = error; }

private:
    struct Handlers;
    struct Source {
        std::vector<unsigned char> bytes;
        bool fromArchive = false;
        bool folder = false;  // a name of the file system's disk mount that is a folder
    };

    static Source readFile(const std::wstring& fileName);
    static std::string diskPath(const std::wstring& fileName);

    std::wstring text_;  // character data being delivered
    std::wstring name_;  // the element name being delivered
    const xmlStringTable* stringTable_ = nullptr;
    std::string lastError_;

    // State of the running parse.
    XML_ParserStruct* active_ = nullptr;  // the parser whose handlers run now
    std::exception_ptr pending_;          // thrown by a handler, rethrown after Expat returns
    std::wstring document_;               // the name being parsed
    std::string refusal_;                 // why a subclass stopped the parse
    bool followEntities_ = false;
};

}  // namespace lum
