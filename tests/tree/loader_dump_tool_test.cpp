// The document dumper, run as content authors run it.
#include <gtest/gtest.h>

#include "test_support.h"

using testing_support::CommandResult;
using testing_support::packArchive;
using testing_support::runCommand;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// Holds the cases the dump has to tell apart: a node before the document element, a container with
// only x given, a texture straight in a container and another inside a group.
const char kMenu[] =
    "<wrapper><texture id=\"early\"/>\n"
    "<xui id=\"menu\">\n"
    "  <container id=\"panel\" x=\"5\" flags=\"traverse render\">\n"
    "    <container id=\"inner\" x=\"10\" y=\"10\" w=\"100\" h=\"50\"/>\n"
    "    <texture id=\"bg\"/>\n"
    "    <group id=\"sounds\"><texture id=\"click\"/></group>\n"
    "  </container>\n"
    "</xui></wrapper>\n";

// The panel keeps its x of 5 and takes the rest from its child: 10 + 100 = 110 wide, 10 + 50 = 60
// high. "click" isn't marked unlinked because its group holds it, while "bg" and the group itself
// are, as the container doesn't take them.
const char kMenuTree[] =
    "xui (15) id=\"menu\" flags=\"traverse update render events\"\n"
    "  container (5) id=\"panel\" rect=(5,0,110,60) auto=y,w,h flags=\"traverse render\"\n"
    "    container (5) id=\"inner\" rect=(10,10,100,50) flags=\"traverse update render events\"\n"
    "    texture (23) id=\"bg\" flags=\"traverse\" unlinked\n"
    "    group (14) id=\"sounds\" flags=\"traverse update render events\" unlinked\n"
    "      texture (23) id=\"click\" flags=\"traverse\"\n"
    "outside the document:\n"
    "  texture (23) id=\"early\" flags=\"traverse\" unlinked\n";

TEST(DumpTool, PrintsTheTreeOfADocumentInAnArchiveOrOnDisk) {
    TempDir source, pair;
    writeFile(source.file("menus/main.xui"), kMenu);
    // The same file is read packed and loose, so both runs must print the same tree.
    packArchive(source.path(), pair.path());

    CommandResult fromArchive = runCommand({BRINDLEMOOR_DUMP_TOOL, pair.path(), "menus/main.xui"});
    EXPECT_EQ(fromArchive.status, 0) << fromArchive.err;
    EXPECT_EQ(fromArchive.out, kMenuTree);

    CommandResult fromDisk = runCommand({BRINDLEMOOR_DUMP_TOOL, source.file("menus/main.xui")});
    EXPECT_EQ(fromDisk.status, 0) << fromDisk.err;
    EXPECT_EQ(fromDisk.out, kMenuTree);
}

TEST(DumpTool, SaysWhyADocumentDoesNotLoad) {
    TempDir dir;
    writeFile(dir.file("open.xui"), "<xui>\n<container>\n");
    CommandResult unclosed = runCommand({BRINDLEMOOR_DUMP_TOOL, dir.file("open.xui")});
    EXPECT_EQ(unclosed.status, 1);
    EXPECT_NE(unclosed.err.find("line 3"), std::string::npos) << unclosed.err;

    // The folder exists but holds only open.xui, so the failure is about the archive and not the
    // document.
    CommandResult noPair = runCommand({BRINDLEMOOR_DUMP_TOOL, dir.path(), "main.xui"});
    EXPECT_EQ(noPair.status, 1);
    EXPECT_NE(noPair.err.find("no archive pair"), std::string::npos) << noPair.err;

    // Wrong usage exits with 2, apart from the 1 of a document that doesn't load.
    EXPECT_EQ(runCommand({BRINDLEMOOR_DUMP_TOOL}).status, 2);
}

}  // namespace
