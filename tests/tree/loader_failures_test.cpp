// Loads that fail keep no node; documents from the disk load too.
#include "loader_extensions.h"

#include "base/Exception.h"
#include "Text.h"
#include "vfs/tzvfs.h"

using namespace lum;
using namespace loader_test;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// The probe is shared by all the cases, so a node leaked by one would keep the count above zero
// for those after it as well. Several cases fail only after nodes were built, some of them
// textures that their container doesn't hold and that must be freed by another owner.
TEST_F(LoaderTest, FailedLoadsGiveNullAndFreeEverythingTheyBuilt) {
    struct Case {
        const char* name;
        const char* xml;
    } cases[] = {
        {"never closes", "<xui><container><control id=\"a\"/><texture id=\"t\"/>"},
        {"mismatched tags", "<xui><container><control id=\"a\"></container></xui>"},
        {"trailing text after the root", "<xui><control id=\"a\"/></xui><control/>"},
        {"no document element", "<container id=\"c\"><control id=\"a\"/><texture id=\"t\"/></container>"},
        {"document inside a container", "<container><xui><control id=\"a\"/></xui></container>"},
        {"nothing known", "<nothing><other/></nothing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loadText(c.xml), nullptr);
        EXPECT_EQ(probe_.live, 0);
        EXPECT_EQ(parser_->nodeCache().size(), 0u);
    }
}

// The root counts as a level, so both loops start at 1: nested(1) is a bare xui, and nested(3)
// holds two containers one inside the other.
std::string nested(size_t levels) {
    std::string xml = "<xui>";
    for (size_t i = 1; i < levels; ++i) xml += "<container>";
    for (size_t i = 1; i < levels; ++i) xml += "</container>";
    return xml + "</xui>";
}

// Tries the limit itself, one level more, and a depth far beyond it that must end in the same
// message.
TEST_F(LoaderTest, DocumentsNestedBeyondTheLimitAreRefusedNamingTheDocument) {
    auto deepest = loadText(nested(xuiXMLParser::kDeepestNesting));
    EXPECT_TRUE(deepest) << parser_->lastError();
    // The accepted tree has to go first, or its nodes would still count in probe_.live below.
    deepest.reset();
    for (size_t levels : {xuiXMLParser::kDeepestNesting + 1, size_t{100000}}) {
        SCOPED_TRACE(levels);
        EXPECT_EQ(loadText(nested(levels)), nullptr);
        EXPECT_EQ(parser_->lastError(), "doc.xui: line 1: elements nested deeper than 256 levels");
        EXPECT_EQ(probe_.live, 0);
    }
    // Unknown elements count too.
    std::string unknown = "<xui>";
    // 300 unknown elements and the root make 301 levels but only one node, so the limit must go by
    // elements and not by nodes built.
    for (int i = 0; i < 300; ++i) unknown += "<other>";
    for (int i = 0; i < 300; ++i) unknown += "</other>";
    EXPECT_EQ(loadText(unknown + "</xui>"), nullptr);
}

TEST_F(LoaderTest, ADocumentWithoutADocumentElementSaysSo) {
    EXPECT_EQ(loadText("<container/>"), nullptr);
    EXPECT_EQ(parser_->lastError(), "doc.xui: no document element");
}

// An empty name and a missing absolute path both give null, but a plain name that the mounted
// archive lacks throws. Callers of load() have to expect both ways of failing.
TEST_F(LoaderTest, NamesThatLeadNowhere) {
    mount({{"doc.xui", "<xui/>"}});
    EXPECT_EQ(parser_->load(L""), nullptr);
    TempDir disk;
    EXPECT_EQ(parser_->load(platform::fromUtf8(disk.file("missing.xui"))), nullptr);
    EXPECT_THROW(parser_->load(L"missing.xui"), IOException);
}

// By its absolute name or through the disk mount (a name without a colon,
// the disk mount the default), a folder is named as what it is.
TEST_F(LoaderTest, AFolderIsNoDocumentByEitherName) {
    TempDir disk;
    writeFile(disk.file("Scenes/Harbour.xui"), "<xui/>");
    EXPECT_EQ(parser_->load(platform::fromUtf8(disk.file("Scenes"))), nullptr);
    // The message repeats the name as it was passed: the full path here, just "Scenes" through the
    // mount below.
    EXPECT_EQ(parser_->lastError(), disk.file("Scenes") + ": a folder, not a document");

    testing_support::InFolder inside(disk.path());
    vfsAddMount(vfsCreateDiskMount(L"std"));
    vfsSetDefaultMount(L"std");
    EXPECT_EQ(parser_->load(L"Scenes"), nullptr);
    EXPECT_EQ(parser_->lastError(), "Scenes: a folder, not a document");
    // A document inside the folder still loads, which shows that the refusals above were about the
    // folder and not about the mount.
    auto harbour = parser_->load(L"Scenes/Harbour.xui");
    EXPECT_TRUE(harbour) << parser_->lastError();
    // The mount belongs to no object of this test, so it has to be taken out by hand before the
    // folder goes away.
    vfsUnmount(L"std");
}

// A throw in pass 0 comes while the tree is half built, before "after" exists; one in pass 1 comes
// when every node stands. The texture is there because its container doesn't link it, so freeing
// the linked tree alone would leave it alive.
TEST_F(LoaderTest, AReaderThatThrowsInEitherPassLeavesNothingBehind) {
    for (const char* pass : {"0", "1"}) {
        SCOPED_TRACE(pass);
        std::string xml = std::string("<xui><container><texture id=\"t\"/><control id=\"a\"/><control throw=\"") +
                          pass + "\"/><control id=\"after\"/></container></xui>";
        EXPECT_THROW(loadText(xml), std::runtime_error);
        EXPECT_EQ(probe_.live, 0);
        EXPECT_EQ(parser_->nodeCache().size(), 0u);
    }
    // The parser loads again afterwards.
    auto doc = loadText("<xui><control id=\"a\"/></xui>");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->getChildCount(), 1);
}

// An absolute path goes past the mounted archive, and the plain name afterwards still finds the
// archive's document. The name also has to keep its accent, blank and apostrophe on the way, and
// its ending isn't .xui.
TEST_F(LoaderTest, ANameWithARootSlashIsReadFromTheDisk) {
    mount({{"doc.xui", "<xui id=\"archive\"/>"}});
    TempDir disk;
    writeFile(disk.file("Zoë's save.mse"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xui id=\"disk\"/>\n");
    auto fromDisk = parser_->load(platform::fromUtf8(disk.file("Zoë's save.mse")));
    ASSERT_TRUE(fromDisk);
    EXPECT_EQ(fromDisk->getName(), L"disk");
    auto fromArchive = parser_->load(L"doc.xui");
    ASSERT_TRUE(fromArchive);
    EXPECT_EQ(fromArchive->getName(), L"archive");
}

// The first document is still alive during the second load, so "one" is missing afterwards because
// the load emptied the cache, not because its node was destroyed.
TEST_F(LoaderTest, TheCacheLastsUntilTheNextLoad) {
    mount({{"one.xui", "<xui><control id=\"one\"/></xui>"}, {"two.xui", "<xui><control id=\"two\"/></xui>"}});
    auto one = parser_->load(L"one.xui");
    ASSERT_TRUE(one);
    EXPECT_EQ(parser_->nodeCache().find(L"one"), one->getChild(0));
    auto two = parser_->load(L"two.xui");
    ASSERT_TRUE(two);
    EXPECT_EQ(parser_->nodeCache().find(L"one"), nullptr);
    EXPECT_EQ(parser_->nodeCache().find(L"two"), two->getChild(0));
}

}  // namespace
