#include "xml/xmlParser.h"

#include <expat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>

#include "base/Exception.h"
#include "Text.h"
#include "vfs/tzvfs.h"

namespace lum {

namespace {

struct ExpatFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using ExpatPtr = std::unique_ptr<XML_ParserStruct, ExpatFree>;

// Expat's UTF-16 to wide characters, written from out on; a lone surrogate
// becomes the replacement character. Returns the end of what it wrote, which
// is at most length characters (a surrogate pair makes one).
wchar_t* widen(wchar_t* out, const XML_Char* text, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        char32_t c = text[i];
        if ((c & 0xF800) == 0xD800) {
            if (c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
                ++i;
            } else {
                c = 0xFFFD;
            }
        }
        *out++ = static_cast<wchar_t>(c);
    }
    return out;
}

size_t lengthOf(const XML_Char* text) {
    size_t length = 0;
    while (text[length]) ++length;
    return length;
}

// Replaces out by the text.
void assignWide(std::wstring& out, const XML_Char* text, size_t length) {
    out.resize(length);
    out.resize(static_cast<size_t>(widen(&out[0], text, length) - out.data()));
}

std::wstring wide(const XML_Char* text, size_t length) {
    std::wstring out;
    assignWide(out, text, length);
    return out;
}

std::wstring wide(const XML_Char* text) { return wide(text, lengthOf(text)); }

// Converted straight into the list, so a list costs one allocation.
xmlAttributeList attributeList(const XML_Char** attributes, const xmlStringTable* table) {
    xmlAttributeList list(table);
    int pairs = 0;
    size_t characters = 0;
    for (const XML_Char** at = attributes; at[0] && at[1]; at += 2, ++pairs) {
        characters += lengthOf(at[0]) + lengthOf(at[1]);
    }
    {
        xmlAttributeList::Builder builder(list, pairs, characters);
        for (const XML_Char** at = attributes; at[0] && at[1]; at += 2) {
            for (const XML_Char* text : {at[0], at[1]}) builder.end(widen(builder.next(), text, lengthOf(text)));
        }
    }  // trimmed here, before the list is handed on
    return list;
}

std::vector<unsigned char> readDiskFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return bytes;
    long length = fseek(file, 0, SEEK_END) == 0 ? ftell(file) : -1;
    if (length > 0 && fseek(file, 0, SEEK_SET) == 0) {
        bytes.resize(static_cast<size_t>(length));
        // A short read gives nothing rather than half a document.
        if (fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) bytes.clear();
    }
    fclose(file);
    return bytes;
}

bool parseBytes(XML_Parser parser, const std::vector<unsigned char>& bytes) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return false;
    return XML_Parse(parser, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), XML_TRUE) ==
           XML_STATUS_OK;
}

}  // namespace

// Expat's callbacks. Each one catches whatever the event handlers throw,
// stops Expat and keeps the exception for parse() to rethrow: an exception
// must never unwind through Expat's C frames.
struct xmlParser::Handlers {
    static xmlParser& self(void* data) { return *static_cast<xmlParser*>(data); }

    // The name of the element being delivered, converted into one buffer.
    static const std::wstring& elementName(xmlParser& parser, const XML_Char* name) {
        assignWide(parser.name_, name, lengthOf(name));
        return parser.name_;
    }

    template <typename Event>
    static void guarded(xmlParser& parser, Event&& event) {
        if (parser.pending_) return;
        try {
            event();
        } catch (...) {
            parser.pending_ = std::current_exception();
            XML_StopParser(parser.active_, XML_FALSE);
        }
    }

    static void XMLCALL start(void* data, const XML_Char* name, const XML_Char** attributes) {
        xmlParser& parser = self(data);
        guarded(parser, [&] {
            xmlAttributeList list = attributeList(attributes, parser.stringTable_);
            parser.startElementTaking(elementName(parser, name), std::move(list));
        });
    }

    static void XMLCALL end(void* data, const XML_Char* name) {
        xmlParser& parser = self(data);
        guarded(parser, [&] { parser.endElement(elementName(parser, name)); });
    }

    static void XMLCALL text(void* data, const XML_Char* characters, int length) {
        xmlParser& parser = self(data);
        guarded(parser, [&] {
            assignWide(parser.text_, characters, static_cast<size_t>(length));
            parser.characterData(parser.text_);
        });
    }

    static int XMLCALL unknownEncoding(void* data, const XML_Char* name, XML_Encoding*) {
        xmlParser& parser = self(data);
        if (!parser.pending_) {
            std::string what = "unknown encoding \"" + platform::toUtf8(wide(name)) + "\"";
            parser.pending_ = std::make_exception_ptr(Exception("xmlParser", 374, parser.describe(what)));
        }
        return XML_STATUS_ERROR;
    }

    // Success for every entity that is skipped, so a missing one is ignored;
    // failure only to stop the document after a handler threw.
    static int XMLCALL entity(XML_Parser parser, const XML_Char* context, const XML_Char*, const XML_Char* systemId,
                              const XML_Char*) {
        void* data = XML_GetUserData(parser);
        if (!data || !systemId) return XML_STATUS_OK;
        xmlParser& owner = self(data);
        if (owner.pending_) return XML_STATUS_ERROR;
        if (!owner.followEntities_) return XML_STATUS_OK;
        try {
            readEntity(owner, parser, context, wide(systemId));
        } catch (...) {
            owner.pending_ = std::current_exception();
        }
        return owner.pending_ ? XML_STATUS_ERROR : XML_STATUS_OK;
    }

    static void readEntity(xmlParser& owner, XML_Parser parser, const XML_Char* context, const std::wstring& name) {
        if (isDiskName(name)) return;
        Source source;
        try {
            source = readFile(name);
        } catch (const IOException&) {
            return;  // a missing entry
        }
        if (!source.fromArchive || source.bytes.empty()) return;
        ExpatPtr child(XML_ExternalEntityParserCreate(parser, context, nullptr));
        if (!child) return;
        XML_Parser outer = owner.active_;
        owner.active_ = child.get();
        // A malformed entity keeps what it delivered. Expat refuses an entity
        // that refers to itself, directly or through others.
        parseBytes(child.get(), source.bytes);
        owner.active_ = outer;
    }
};

bool xmlParser::isDiskName(const std::wstring& fileName) {
    return fileName.find(L':') != std::wstring::npos || (!fileName.empty() && fileName[0] == L'/');
}

std::string xmlParser::diskPath(const std::wstring& fileName) {
    std::wstring path = fileName;
    std::replace(path.begin(), path.end(), L'\\', L'/');
    return platform::toUtf8(path);
}

xmlParser::Source xmlParser::readFile(const std::wstring& fileName) {
    Source source;
    if (isDiskName(fileName)) {
        source.bytes = readDiskFile(diskPath(fileName));
        return source;
    }
    VfsStreamPtr stream(vfsOpen(fileName));
    if (!stream) return source;
    source.bytes = vfsReadAll(stream.get());
    source.fromArchive = stream->kind == kVfsArchive;
    source.folder = stream->error == EISDIR;
    return source;
}

bool xmlParser::parse(const std::wstring& fileName, bool wantText) {
    lastError_.clear();
    refusal_.clear();
    if (fileName.empty()) {
        lastError_ = "no file name";
        return false;
    }
    const std::string name = platform::toUtf8(fileName);
    std::error_code ignored;
    const bool diskFolder = isDiskName(fileName) && std::filesystem::is_directory(diskPath(fileName), ignored);
    Source source;
    if (!diskFolder) source = readFile(fileName);
    if (diskFolder || source.folder) {
        lastError_ = name + ": a folder, not a document";
        return false;
    }
    if (source.bytes.empty()) {
        lastError_ = name + ": can't read it, or it is empty";
        return false;
    }

    // No encoding from outside: the document's declaration decides (UTF-8
    // when it has none), so an encoding Expat doesn't know reaches the handler.
    ExpatPtr parser(XML_ParserCreate(nullptr));
    if (!parser) throw std::bad_alloc();
    XML_SetUserData(parser.get(), this);
    XML_SetElementHandler(parser.get(), Handlers::start, Handlers::end);
    XML_SetExternalEntityRefHandler(parser.get(), Handlers::entity);
    XML_SetUnknownEncodingHandler(parser.get(), Handlers::unknownEncoding, this);
    if (wantText) XML_SetCharacterDataHandler(parser.get(), Handlers::text);

    active_ = parser.get();
    pending_ = nullptr;
    document_ = fileName;
    followEntities_ = source.fromArchive;
    bool parsed = parseBytes(parser.get(), source.bytes);
    if (!parsed) lastError_ = refusal_.empty() ? describe(XML_ErrorString(XML_GetErrorCode(parser.get()))) : refusal_;
    active_ = nullptr;
    parser.reset();
    if (pending_) std::rethrow_exception(std::exchange(pending_, nullptr));
    return parsed;
}

void xmlParser::refuse(const std::string& why) {
    if (!active_ || !refusal_.empty()) return;
    refusal_ = describe(why);
    XML_StopParser(active_, XML_FALSE);
}

std::string xmlParser::describe(const std::string& what) const {
    std::string where = platform::toUtf8(document_);
    if (active_) where += ": line " + std::to_string(XML_GetCurrentLineNumber(active_));
    return where + ": " + what;
}

void xmlParser::startElementTaking(const std::wstring& name, xmlAttributeList&& attributes) {
    startElement(name, attributes);
}

void xmlParser::startElement(const std::wstring&, const xmlAttributeList&) {}
void xmlParser::endElement(const std::wstring&) {}
void xmlParser::characterData(const std::wstring&) {}

}  // namespace lum
