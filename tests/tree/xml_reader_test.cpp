// The XML reader on real files: archive entries through the packer, disk
// files by absolute name, string tables and "@" references.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>

#include "base/Exception.h"
#include "test_support.h"
#include "Text.h"
#include "xml/xmlParser.h"
#include "xml/xmlStringParser.h"
#include "xml/xmlStringTable.h"

using namespace lum;
using testing_support::MountedArchive;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// Writes every event as text: "<name", "/name", "'text" (runs of text joined).
class RecordingParser : public xmlParser {
public:
    // Events and attributes grow together but not in step: attributes gets one list per start tag,
    // so attributes[0] belongs to the first element.
    std::vector<std::wstring> events;
    std::vector<xmlAttributeList> attributes;
    // Empty means never throw, since an XML element can't have an empty name.
    std::wstring throwAt;  // element name whose start tag throws

protected:
    void startElement(const std::wstring& name, const xmlAttributeList& list) override {
        // The check comes before anything is recorded, so the element that throws leaves no event.
        if (name == throwAt) throw std::runtime_error("reader failed");
        events.push_back(L"<" + name);
        attributes.push_back(list);
    }
    void endElement(const std::wstring& name) override { events.push_back(L"/" + name); }
    // The parser may hand over one run of text in several calls. A piece that follows another is
    // appended, so the expected events don't depend on how the text was split. The first character
    // tells the kinds apart, and no event is ever an empty string.
    void characterData(const std::wstring& text) override {
        if (!events.empty() && events.back()[0] == L'\'') {
            events.back() += text;
        } else {
            events.push_back(L"'" + text);
        }
    }
};

class XmlReader : public ::testing::Test {
protected:
    // The files are written first, because the archive is made from the folder's contents.
    void mount(const std::map<std::string, std::string>& files) {
        for (const auto& [name, bytes] : files) writeFile(source_.file(name), bytes);
        archive_ = std::make_unique<MountedArchive>(source_.path());
    }
    // Returns the full disk name, in the wide form that parse takes.
    std::wstring diskFile(const std::string& name, const std::string& bytes) {
        writeFile(disk_.file(name), bytes);
        return platform::fromUtf8(disk_.file(name));
    }

    // Two folders keep the disk files out of the archive. archive_ is declared last, so it is
    // destroyed before the folder it was made from.
    TempDir source_, disk_;
    std::unique_ptr<MountedArchive> archive_;
};

std::vector<std::wstring> events(std::initializer_list<const wchar_t*> list) { return {list.begin(), list.end()}; }

// Both files are called doc.xml, and only the root element shows which one was read. A drive
// letter or a leading slash marks a disk name; a relative path goes to the archive.
TEST_F(XmlReader, DiskNamesAndArchiveNamesReadTheirOwnFiles) {
    mount({{"doc.xml", "<archive/>"}});
    std::wstring onDisk = diskFile("doc.xml", "<disk/>");

    RecordingParser fromArchive;
    EXPECT_TRUE(fromArchive.parse(L"doc.xml", false));
    EXPECT_EQ(fromArchive.events, events({L"<archive", L"/archive"}));

    RecordingParser fromDisk;
    EXPECT_TRUE(fromDisk.parse(onDisk, false));
    EXPECT_EQ(fromDisk.events, events({L"<disk", L"/disk"}));

    EXPECT_TRUE(xmlParser::isDiskName(L"C:\\data\\save1.mse"));
    EXPECT_TRUE(xmlParser::isDiskName(L"/home/player/save1.mse"));
    EXPECT_FALSE(xmlParser::isDiskName(L"menus/main.xui"));
}

// A missing disk file gives false, while a missing archive entry throws IOException. One parser
// object goes through all the failures, so a failed parse must not spoil the next.
TEST_F(XmlReader, UnreadableOrMalformedFilesGiveFalse) {
    mount({{"broken.xml", "<a><b></a>"}, {"unclosed.xml", "<a><b/>"}});
    RecordingParser parser;
    EXPECT_FALSE(parser.parse(L"", false));
    EXPECT_FALSE(parser.parse(diskFile("empty.xml", ""), false));
    EXPECT_FALSE(parser.parse(platform::fromUtf8(disk_.file("missing.xml")), false));
    EXPECT_FALSE(parser.parse(L"broken.xml", false));
    EXPECT_NE(parser.lastError().find("line 1"), std::string::npos) << parser.lastError();
    EXPECT_FALSE(parser.parse(L"unclosed.xml", false));
    EXPECT_THROW(parser.parse(L"missing.xml", false), IOException);
}

TEST_F(XmlReader, FailuresNameTheDocument) {
    mount({{"broken.xml", "<a>\n<b></a>"}});
    RecordingParser parser;
    EXPECT_FALSE(parser.parse(L"broken.xml", false));
    EXPECT_EQ(parser.lastError(), "broken.xml: line 2: mismatched tag");
    // A folder opens like a file but holds no document.
    std::wstring folder = platform::fromUtf8(disk_.path());
    EXPECT_FALSE(parser.parse(folder, false));
    EXPECT_EQ(parser.lastError(), disk_.path() + ": a folder, not a document");
    std::wstring empty = diskFile("empty.xml", "");
    EXPECT_FALSE(parser.parse(empty, false));
    EXPECT_EQ(parser.lastError(), platform::toUtf8(empty) + ": can't read it, or it is empty");
}

// The second argument of parse switches text on or off. The elements arrive in the same order
// either way.
TEST_F(XmlReader, CharacterDataOnlyWhenWanted) {
    mount({{"t.xml", "<a>one<b/>two</a>"}});
    RecordingParser withText, withoutText;
    ASSERT_TRUE(withText.parse(L"t.xml", true));
    EXPECT_EQ(withText.events, events({L"<a", L"'one", L"<b", L"/b", L"'two", L"/a"}));
    ASSERT_TRUE(withoutText.parse(L"t.xml", false));
    EXPECT_EQ(withoutText.events, events({L"<a", L"<b", L"/b", L"/a"}));
}

TEST_F(XmlReader, TextCrossesIntoWideCharacters) {
    // The same kind of text comes in three encodings: UTF-8 without a declaration, ISO-8859-1 by
    // declaration, and UTF-16 with a byte order mark. The last needs its length spelled out, 2
    // bytes for the mark and 4 characters of 2 bytes, because a C string would end at the first
    // zero byte.
    mount({{"utf8.xml", "<a name=\"Zo\xc3\xab \xf0\x9f\x90\x9f\">\xe2\x82\xac</a>"},
           {"latin1.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a name=\"Zo\xeb\">\xe9</a>"},
           {"utf16.xml", std::string("\xff\xfe<\0a\0/\0>\0", 10)}});
    RecordingParser utf8, latin1, utf16;
    ASSERT_TRUE(utf8.parse(L"utf8.xml", true));
    EXPECT_EQ(utf8.attributes[0].get(L"name"), L"Zo\u00eb \U0001F41F");
    EXPECT_EQ(utf8.events[1], L"'\u20ac");
    ASSERT_TRUE(latin1.parse(L"latin1.xml", true));
    EXPECT_EQ(latin1.attributes[0].get(L"name"), L"Zo\u00eb");
    EXPECT_EQ(latin1.events[1], L"'\u00e9");
    ASSERT_TRUE(utf16.parse(L"utf16.xml", false));
    EXPECT_EQ(utf16.events, events({L"<a", L"/a"}));
}

TEST_F(XmlReader, UnknownEncodingThrowsNamingTheDocumentAndLine) {
    mount({{"odd.xml", "<?xml version=\"1.0\" encoding=\"x-brindle\"?>\n<a/>"}});
    RecordingParser parser;
    // The try block is used instead of EXPECT_THROW so that the fields can be read. what() holds
    // just the class name; the document, its line and the encoding are in message(), and line() is
    // not the document's line.
    try {
        parser.parse(L"odd.xml", false);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Exception");
        EXPECT_EQ(e.message(), "odd.xml: line 1: unknown encoding \"x-brindle\"");
        EXPECT_STREQ(e.file(), "xmlParser");
        EXPECT_EQ(e.line(), 374);
    }
    // The exception comes before the first start tag is reported.
    EXPECT_TRUE(parser.events.empty());
}

TEST_F(XmlReader, HandlerExceptionStopsTheParseAndLeavesAfterIt) {
    mount({{"t.xml", "<a><b/><c/></a>"}});
    RecordingParser parser;
    parser.throwAt = L"b";
    EXPECT_THROW(parser.parse(L"t.xml", false), std::runtime_error);
    EXPECT_EQ(parser.events, events({L"<a"}));  // nothing after the throw

    // The recorder never clears its events, so the test does it before parsing again. The 6 events
    // are a start and an end for each of a, b and c.
    parser.throwAt.clear();
    parser.events.clear();
    EXPECT_TRUE(parser.parse(L"t.xml", false));  // the object parses again
    EXPECT_EQ(parser.events.size(), 6u);
}

const char kEntityDocument[] = "<!DOCTYPE a [<!ENTITY part SYSTEM \"%s\">]><a>&part;</a>";

// The two characters "%s" are replaced as plain text, not by printf, so a target with percent
// signs goes in unchanged.
std::string entityDocument(const std::string& target) {
    std::string text = kEntityDocument;
    return text.replace(text.find("%s"), 2, target);
}

// An entity is read only when both the document and its target are in the archive. A refused or
// missing one doesn't fail the parse: the reference just yields no events. The disk document names
// part.xml, which exists in both places, and neither "<fromdisk" nor "<part" may turn up.
TEST_F(XmlReader, ExternalEntitiesOnlyFromTheArchiveToTheArchive) {
    std::wstring diskPart = diskFile("part.xml", "<fromdisk/>");
    mount({{"part.xml", "<part/>"},
           {"self.xml", "<s>&self;</s>"},
           {"toarchive.xml", entityDocument("part.xml")},
           {"todisk.xml", entityDocument(platform::toUtf8(diskPart))},
           {"tomissing.xml", entityDocument("nowhere.xml")},
           {"toself.xml", "<!DOCTYPE a [<!ENTITY self SYSTEM \"self.xml\">]><a>&self;</a>"}});
    std::wstring fromDisk = diskFile("doc.xml", entityDocument("part.xml"));

    // In the toself case, self.xml opens s and then refers to itself. Reading of the entity ends
    // there, so no "/s" follows, yet the outer document goes on to "/a".
    struct Case {
        std::wstring document;
        std::vector<std::wstring> events;
    } cases[] = {
        {L"toarchive.xml", events({L"<a", L"<part", L"/part", L"/a"})},
        {L"todisk.xml", events({L"<a", L"/a"})},
        {L"tomissing.xml", events({L"<a", L"/a"})},
        {L"toself.xml", events({L"<a", L"<s", L"/a"})},  // the entity stops at its reference to itself
        {fromDisk, events({L"<a", L"/a"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.document));
        // A new parser for each case keeps its events apart from the last one's.
        RecordingParser parser;
        EXPECT_TRUE(parser.parse(c.document, false)) << parser.lastError();
        EXPECT_EQ(parser.events, c.events);
    }
}

// The exception has to pass from the entity's parse through the outer one to the caller. Neither
// "/part" nor "/a" is recorded, so the outer document doesn't go on after it.
TEST_F(XmlReader, ExceptionInsideAnEntityStopsTheDocument) {
    mount({{"part.xml", "<part><boom/></part>"}, {"doc.xml", entityDocument("part.xml")}});
    RecordingParser parser;
    parser.throwAt = L"boom";
    EXPECT_THROW(parser.parse(L"doc.xml", false), std::runtime_error);
    EXPECT_EQ(parser.events, events({L"<a", L"<part"}));
}

TEST(XmlAttributes, AtReferencesResolveOnlyAsAWholeKnownValue) {
    xmlStringTable table;
    // Setting an id again replaces its text, so "first" must never come out. Attribute lists work
    // the other way round: the first pair of a name wins.
    table.set(L"title", L"first");
    table.set(L"title", L"Brindlemoor");
    // The empty id is a key like the others, so a lone "@" resolves to this text.
    table.set(L"", L"empty id");
    xmlAttributeList list(
        {{L"a", L"@title"}, {L"b", L"@missing"}, {L"c", L"mail@title"}, {L"d", L"@"}, {L"e", L""}, {L"a", L"second a"}},
        &table);
    struct Case {
        const wchar_t* name;
        const wchar_t* resolved;
        const wchar_t* raw;
    } cases[] = {
        {L"a", L"Brindlemoor", L"@title"},  // the first pair of a name counts
        {L"b", L"@missing", L"@missing"},  {L"c", L"mail@title", L"mail@title"},
        {L"d", L"empty id", L"@"},         {L"e", L"", L""},
        {L"A", L"default", L"default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.name));
        // get resolves a value that starts with "@" when the rest is a known id, and otherwise
        // returns it as written. getRaw never resolves. Names are case-sensitive, so "A" falls
        // back to the default in both.
        EXPECT_EQ(list.get(c.name, L"default"), c.resolved);
        EXPECT_EQ(list.getRaw(c.name, L"default"), c.raw);
    }
    // has tells an attribute with an empty value from one that is absent.
    EXPECT_TRUE(list.has(L"e"));
    EXPECT_FALSE(list.has(L"A"));

    xmlAttributeList withoutTable({{L"a", L"@title"}}, nullptr);
    EXPECT_EQ(withoutTable.get(L"a"), L"@title");
}

TEST_F(XmlReader, ParserHandsItsTableToEveryAttributeList) {
    mount({{"t.xml", "<a label=\"@title\"><b label=\"@title\"/></a>"}});
    // The lists resolve references when they are read, which here is after the parse, so the table
    // must outlive them. Declared before the parser that stores the lists, it is destroyed after
    // them.
    xmlStringTable table;
    table.set(L"title", L"Brindlemoor");
    RecordingParser parser;
    parser.setStringTable(&table);
    ASSERT_TRUE(parser.parse(L"t.xml", false));
    ASSERT_EQ(parser.attributes.size(), 2u);
    for (const xmlAttributeList& list : parser.attributes) {
        EXPECT_EQ(list.get(L"label"), L"Brindlemoor");
        EXPECT_EQ(list.getRaw(L"label"), L"@title");
    }
}

// The section main occurs twice, and the later "twice" replaces the earlier one. Text outside a
// section is ignored. In "child", what stands before the inner tag is dropped, and what stands in
// and after it is kept.
const char kStrings[] =
    "<strings>\n"
    "<text id=\"outside\">not read</text>\n"
    "<section name=\"main\">\n"
    "  <text id=\"title\">Brindlemoor</text>\n"
    "  <text id=\"twice\">first</text>\n"
    "  <text id=\"lines\">one\n  two </text>\n"
    "  <text id=\"child\">lost<b>kept</b> too</text>\n"
    "  <text id=\"empty\"/>\n"
    "  <text id=\"accent\">Zo\xc3\xab &amp; co</text>\n"
    "</section>\n"
    "<section name=\"wordsearch\"><text id=\"title\">other</text></section>\n"
    "<section name=\"main\"><text id=\"twice\">second</text></section>\n"
    "</strings>\n";

TEST_F(XmlReader, StringTableReadsOneSection) {
    mount({{"strings.xml", kStrings}});
    xmlStringTable table;
    xmlStringParser parser(table);
    ASSERT_TRUE(parser.load(L"main", L"strings.xml"));
    // Line breaks and spaces inside a text are kept as they are, and "&amp;" becomes "&". The
    // element without content is still stored, as an empty string, so find succeeds for it.
    struct Case {
        const wchar_t* id;
        const wchar_t* text;
    } cases[] = {
        {L"title", L"Brindlemoor"}, {L"twice", L"second"}, {L"lines", L"one\n  two "},
        {L"child", L"kept too"},    {L"empty", L""},       {L"accent", L"Zo\u00eb & co"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.id));
        std::wstring text;
        ASSERT_TRUE(table.find(c.id, text));
        EXPECT_EQ(text, c.text);
    }
    std::wstring ignored;
    EXPECT_FALSE(table.find(L"outside", ignored));

    // A separate table shows that loading wordsearch takes nothing from main: title has its own
    // text there, and "twice" isn't found.
    xmlStringTable other;
    xmlStringParser otherParser(other);
    ASSERT_TRUE(otherParser.load(L"wordsearch", L"strings.xml"));
    ASSERT_TRUE(other.find(L"title", ignored));
    EXPECT_EQ(ignored, L"other");
    EXPECT_FALSE(other.find(L"twice", ignored));
}

TEST_F(XmlReader, StringTableFromAMalformedFileFails) {
    // The text element is complete, but section and s are never closed. load must report the
    // failure even though a usable entry came first. What the table holds afterwards is left open
    // here.
    mount({{"bad.xml", "<s><section name=\"main\"><text id=\"a\">x</text>"}});
    xmlStringTable table;
    xmlStringParser parser(table);
    EXPECT_FALSE(parser.load(L"main", L"bad.xml"));
}

}  // namespace
