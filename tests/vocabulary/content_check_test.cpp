// The content checker on a copy of the real staged content with one fault
// added at a time: each fault fails the check with a message naming it, and
// the unchanged copy passes.
#include <gtest/gtest.h>

#include <filesystem>

#include "content_tools.h"
#include "picture_files.h"
#include "test_support.h"

using testing_support::CommandResult;
using testing_support::readFile;
using testing_support::runCommand;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

namespace fs = std::filesystem;

const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xui>\n<group id=\"res\">\n"
    "<texture id=\"t\" uri=\"gfx/ui/checkbox_off.png\"/>\n"
    "<texture id=\"tstrip\" uri=\"gfx/fonts/small.png\"/>\n"
    "<font id=\"f\" tex=\"tstrip\" baseline=\"4\"/>\n"
    "<sfx id=\"s\" uri=\"sfx/toggle.wav\"/>\n"
    "</group>\n";

std::string document(const std::string& body) { return std::string(kHeader) + body + "\n</xui>\n"; }

class ContentCheck : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(content_tests::stageFolder(), tree(), fs::copy_options::recursive);
        writeFile(loose("config.txt"),
                  "distributorlink=\ndistributorname=Velmora Games\nfullscreen=0\nmusicvol=80\nsfxvol=70\n");
        writeFile(loose("music.txt"), "harbour=eyespy1\n");
    }
    std::string tree() const { return dir_.file("content"); }
    std::string loose(const std::string& name) const { return dir_.file("loose/" + name); }
    CommandResult check() const {
        return runCommand({content_tests::tool("contentcheck"), "--loose", dir_.file("loose"), tree()});
    }

    TempDir dir_;
};

TEST_F(ContentCheck, TheStagedContentPasses) {
    writeFile(tree() + "/case.xui", document("<image tex=\"t\" x=\"0\" y=\"0\"/>"));
    CommandResult r = check();
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(ContentCheck, AMatchThreeBoardWithFiveTypesAndLongBlastsPasses) {
    std::string types;
    for (int i = 0; i < 5; ++i) types += "<ka:matchthreegameitemtype id=\"item" + std::to_string(i) + "\"/>";
    writeFile(tree() + "/case.xui",
              document("<ka:matchthreegameboard rows=\"8\" cols=\"8\"><container id=\"itemtypes\">" + types +
                       "</container><image id=\"bombanim_down\" tex=\"t\" w=\"1\" h=\"13\" framew=\"1\" "
                       "frameh=\"13\"/></ka:matchthreegameboard>"));
    CommandResult r = check();
    EXPECT_EQ(r.status, 0) << r.err;
}

struct Fault {
    const char* name;
    std::string file;  // relative to the tree, or "loose/..." for the loose files
    std::string bytes;
    const char* message;
};

void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }

class ContentFault : public ContentCheck, public ::testing::WithParamInterface<Fault> {};

TEST_P(ContentFault, IsReported) {
    const Fault& fault = GetParam();
    bool isLoose = fault.file.rfind("loose/", 0) == 0;
    writeFile(isLoose ? dir_.file(fault.file) : tree() + "/" + fault.file, fault.bytes);
    CommandResult r = check();
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(fault.message), std::string::npos) << r.err;
}

const Fault kFaults[] = {
    {"FontAfterLabel", "case.xui", document("<label font=\"f2\" caption=\"x\"/><font id=\"f2\" tex=\"tstrip\"/>"),
     "defined after this element"},
    {"ReferenceOfTheWrongKind", "case.xui", document("<image tex=\"f\"/>"), "names a <font>, not a texture"},
    {"ResourceInsideAContainer", "case.xui", document("<container><sfx id=\"s2\" uri=\"sfx/toggle.wav\"/></container>"),
     "resources belong directly under xui"},
    {"ControlInsideAGroupInsideAContainer", "case.xui",
     document("<container><group><image tex=\"t\"/></group></container>"), "not linked into the document"},
    {"FlagsJoinedByAComma", "case.xui", document("<image tex=\"t\" flags=\"traverse,update\"/>"),
     "separate flag words with blanks"},
    {"FlagsWithoutTraverse", "case.xui", document("<image tex=\"t\" flags=\"render\"/>"), "without traverse"},
    {"FrameWiderThanItsTexture", "case.xui",
     document("<image tex=\"t\" w=\"40\" h=\"26\" framew=\"40\" frameh=\"26\"/>"), "bad texture width"},
    {"FrameWithoutItsSize", "case.xui", document("<image tex=\"t\" framew=\"13\" frameh=\"13\"/>"),
     "give w and h of one frame"},
    {"AnimationOfOneFrame", "case.xui", document("<image tex=\"t\" framedur=\"0.1\" playtype=\"singleshot\"/>"),
     "at least two frames"},
    {"MissingEntry", "case.xui", document("<texture id=\"t2\" uri=\"gfx/none.png\"/>"), "no such archive entry"},
    {"UpperCaseEntryName", "case.xui", document("<texture id=\"t2\" uri=\"GFX/ui/checkbox_off.png\"/>"), "lower-case"},
    {"OggAsASoundEffect", "case.xui", document("<sfx id=\"s2\" uri=\"music/mainmenu.ogg\"/>"), "WAV only"},
    {"MisspeltAttribute", "case.xui", document("<button texnromal=\"t\"/>"), "reads no such attribute"},
    {"FlagInCapitals", "case.xui", document("<button disabled=\"TRUE\"/>"), "only \"true\" is true"},
    {"RgbColour", "case.xui", document("<frame color=\"rgb(1,2,3)\"/>"), "the rgb form gives alpha 0"},
    {"CentreSpeltTheBritishWay", "case.xui", document("<label font=\"f\" halign=\"centre\"/>"),
     "halign is left, center or right"},
    {"FontBaselineNotMatchingItsStrip", "case.xui", document("<font id=\"f3\" tex=\"tstrip\" baseline=\"7\"/>"),
     "the strip's baseline is 4 rows above its bottom"},
    {"StripNotMatchingItsCharacterSet", "case.xui", document("<font id=\"f3\" tex=\"tstrip\" characterset=\"ABC\"/>"),
     "holds 94 glyphs where the font maps 3"},
    {"CaptionOutsideItsFont", "case.xui", document("<label font=\"f\" caption=\"caf\xC3\xA9\"/>"),
     "no glyph for \"\xC3\xA9\""},
    {"SharedTextureOfAFadedImage", "case.xui", document("<image tex=\"t\" alpha=\"0.5\"/><image tex=\"t\"/>"),
     "give this image its own texture"},
    {"TrackBeforeItsPlayer", "case.xui",
     document(
         "<audiostream id=\"a\" uri=\"music/mainmenu.ogg\"/><musictrack name=\"x\" audiostream=\"a\"/><musicplayer/>"),
     "a music track joins the music player before it"},
    {"StringReferenceWithoutATable", "case.xui", document("<label font=\"f\" caption=\"@btn_ok\"/>"),
     "without a string table"},
    {"TextInsideALeaveDialog", "case.xui", document("<ka:leavedialog id=\"d\"><label/></ka:leavedialog>"),
     "a leave dialog is no container"},
    {"UnknownElement", "case.xui", document("<lable/>"), "no engine element has this name"},
    {"OffsetBeyondAPosition", "case.xui", document("<button captionoffsetx=\"-40000\"/>"),
     "positions run from -32767 to 32767"},
    {"SizeBeyondItsRange", "case.xui", document("<container x=\"0\" y=\"0\" w=\"99999\"/>"),
     "sizes run from 0 to 32767"},
    {"CarriageReturns", "case.xui", "<xui>\r\n</xui>\r\n", "a carriage return in line 1"},
    {"NoLastLineFeed", "case.xui", "<xui>\n</xui>", "the last line has no LF"},
    {"MalformedXml", "case.xui", "<xui>\n<image>\n</xui>\n", "not well-formed XML"},
    {"FormatWithTheWrongConversions", "strings.xml",
     "<strings><section name=\"main\"><text id=\"hud_level\">Level %s</text></section></strings>\n",
     "is filled with %d"},
    {"SplashImageWithoutAPicture", "splashscreens.xui",
     "<xui><image id=\"distributor\"/><image id=\"publisher\"/><image id=\"velmorasplash\"/><image id=\"titleback\"/>"
     "<container id=\"title\"/><image id=\"titleanim\"/></xui>\n",
     "it needs a picture"},
    {"ConfigKeyInAComment", "loose/config.txt", "# musicvol=80\n", "write musicvol=VALUE alone"},
    {"ConfigValueStartingWithAKeyLetter", "loose/config.txt", "fullscreen=false\n", "begins with a letter of its key"},
    {"ConfigVolumeOutOfRange", "loose/config.txt", "musicvol=999\n", "a volume is a number from 0 to 100"},
    {"ConfigVolumeBelowZero", "loose/config.txt", "sfxvol=-5\n", "a volume is a number from 0 to 100"},
    {"ScoringKeyMissing", "scoring.txt", "kStdObjectFound=100\n", "no line for \"kHintPenalty\""},
    {"ScoringValueNotAnInteger", "scoring.txt", "kHintPenalty=ten\n", "write key=INTEGER alone"},
    {"ScoringKeyWithoutItsEquals", "scoring.txt", "kStdObjectFound 100\n", "write key=INTEGER alone"},
    {"ScoringKeyTwice", "scoring.txt", "kLockFound=250\nkLockFound=300\n", "key \"kLockFound\" given twice"},
    {"ScoringKeyUnknown", "scoring.txt", "kLockFind=250\n", "no scoring key \"kLockFind\""},
    {"MatchThreeBoardWithFourItemTypes", "case.xui",
     document("<ka:matchthreegameboard rows=\"8\" cols=\"8\"><container id=\"itemtypes\">"
              "<ka:matchthreegameitemtype id=\"item0\"/><ka:matchthreegameitemtype id=\"item1\"/>"
              "<ka:matchthreegameitemtype id=\"item2\"/><ka:matchthreegameitemtype id=\"item3\"/>"
              "</container></ka:matchthreegameboard>"),
     "needs at least five item types (it has 4)"},
    {"MatchThreeBlastTooShort", "case.xui",
     document("<ka:matchthreegameboard rows=\"8\" cols=\"9\"><image id=\"bombanim_up\" tex=\"t\" w=\"13\" "
              "h=\"13\" framew=\"13\" frameh=\"13\"/></ka:matchthreegameboard>"),
     "needs more than 15 frames (it has 4)"},
    {"MusicTableWithSpaces", "loose/music.txt", "harbour = eyespy1\n", "no spaces"},
};

INSTANTIATE_TEST_SUITE_P(Content, ContentFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Pictures the engine would leave empty, referenced by a texture.
struct PictureFault {
    const char* name;
    const char* uri;
    std::string bytes;
    const char* message;
};

void PrintTo(const PictureFault& fault, std::ostream* os) { *os << fault.name; }

std::vector<PictureFault> pictureFaults() {
    using testing_support::pngChunk;
    using testing_support::pngStart;
    return {
        {"CutPng", "gfx/cut.png", pngStart(2, 1) + std::string("\0\0\0\x10tEXt", 8), "cut short"},
        {"CmykJpeg", "gfx/cmyk.jpg", testing_support::jpegBytes(8, 8, {0, 255, 255, 0}), "a CMYK JPEG"},
        {"PngTooLarge", "gfx/huge.png", pngStart(20000, 20000) + pngChunk("IEND", ""), "declares 20000 x 20000 pixels"},
        {"UndecodablePng", "gfx/damaged.png", pngStart(2, 1) + pngChunk("IDAT", "no data") + pngChunk("IEND", ""),
         "damaged"},
        {"NotAPicture", "gfx/text.png", "hello\n", "neither a PNG nor a JPEG"},
    };
}

class ContentPictureFault : public ContentCheck, public ::testing::WithParamInterface<PictureFault> {};

TEST_P(ContentPictureFault, IsReported) {
    const PictureFault& fault = GetParam();
    writeFile(tree() + "/" + fault.uri, fault.bytes);
    writeFile(tree() + "/case.xui", document(std::string("<texture id=\"bad\" uri=\"") + fault.uri + "\"/>"));
    CommandResult r = check();
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(fault.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the texture stays empty"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Content, ContentPictureFault, ::testing::ValuesIn(pictureFaults()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentCheck, CopiesTheLooseFilesBesideTheGameOnlyWhenTheCheckPasses) {
    std::string game = dir_.file("game");
    fs::create_directories(game);
    auto checkAndCopy = [&] {
        return runCommand(
            {content_tests::tool("contentcheck"), "--loose", dir_.file("loose"), "--copy-to", game, tree()});
    };
    writeFile(loose("config.txt"), "musicvol=999\n");
    EXPECT_EQ(checkAndCopy().status, 1);
    EXPECT_FALSE(fs::exists(game + "/config.txt"));
    EXPECT_FALSE(fs::exists(game + "/music.txt"));

    writeFile(loose("config.txt"), "musicvol=80\n");
    CommandResult r = checkAndCopy();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(game + "/config.txt"), "musicvol=80\n");
    EXPECT_EQ(readFile(game + "/music.txt"), "harbour=eyespy1\n");
}

TEST_F(ContentCheck, ReadsAPackedArchiveAsWellAsAFolder) {
    writeFile(tree() + "/case.xui", document("<image tex=\"nothing\"/>"));
    TempDir packed;
    testing_support::packArchive(tree(), packed.path());
    CommandResult r = runCommand({content_tests::tool("contentcheck"), packed.path()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("case.xui:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no element of this document has this id"), std::string::npos) << r.err;
}

}  // namespace
