// The viewer without a window: frames stepped, the screen written to a BMP.
#include "viewer_support.h"

using namespace viewer_test;
using testing_support::CommandResult;
using testing_support::runCommand;

namespace {

// Runs the viewer for a set number of frames without a window and judges it by exit status, error
// text and the BMP it writes. view builds the command line in the order tool, options, archive
// folder, document, and returns the result; Screenshot then loads the BMP, and looksLike compares
// single pixels with the expected colours. A StageArchive supplies both the folder the viewer
// reads and the path for the picture. The failure cases pass whole command lines to runCommand,
// because view can't leave out an argument.
CommandResult view(const StageArchive& archive, const std::vector<std::string>& options,
                   const std::string& document = "stage.xui") {
    std::vector<std::string> argv = {BRINDLEMOOR_VIEW_TOOL};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(archive.dir());
    argv.push_back(document);
    return runCommand(argv);
}

TEST(ViewerHeadless, DrawsTheDocumentAndStepsItsFrames) {
    StageArchive archive;
    // With the first frame at 0 ms and 40 ms for each later one, the four runs stop at 0, 40, 160
    // and 200 ms, which covers the change of image and its return.
    const struct {
        int frames;
        uint32_t imageColour;  // the first frame takes no time, then 40 ms each
    } kCases[] = {{1, kFrameA}, {2, kFrameB}, {5, kFrameA}, {6, kFrameB}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.frames);
        const std::string bmp = archive.file("screen.bmp");
        CommandResult result = view(archive, {"--frames", std::to_string(c.frames), "--bmp", bmp});
        // The status comes first: after a failed run, the BMP could be missing or left from the
        // previous case, as all cases write to the same path.
        ASSERT_EQ(result.status, 0) << result.err;
        Screenshot shot(bmp);
        ASSERT_TRUE(shot.loaded());
        ASSERT_EQ(shot.width(), 800);
        ASSERT_EQ(shot.height(), 600);
        EXPECT_TRUE(looksLike(shot.rgb(10, 10), 0x000000u));  // outside the page: the cleared screen
        EXPECT_TRUE(looksLike(shot.rgb(60, 50), kBackdrop));  // the page's backdrop frame
        EXPECT_TRUE(looksLike(shot.rgb(kButtonX + 5, kButtonY + 5), kButtonNormal));
        // This and the next check bracket the button's width: column 119 still belongs to it,
        // column 120 is backdrop.
        EXPECT_TRUE(looksLike(shot.rgb(kButtonX + 119, kButtonY + 39), kButtonNormal));  // sized from its textures
        EXPECT_TRUE(looksLike(shot.rgb(kButtonX + 120, kButtonY + 20), kBackdrop));
        EXPECT_TRUE(looksLike(shot.rgb(kBoxX + 20, kBoxY + 20), kBoxOff));
        EXPECT_TRUE(looksLike(shot.rgb(kImageX + 20, kImageY + 10), c.imageColour));
        EXPECT_TRUE(looksLike(shot.rgb(kImageX + 40, kImageY + 10), kBackdrop));
        // Three glyphs of 5, 7 and 6 columns from the label's left edge.
        EXPECT_TRUE(looksLike(shot.rgb(kLabelX + 2, kLabelY + 6), kInk));
        // 5 + 7 + 6 = 18, so column 17 is the last with ink and 18 the first without. Extra space
        // between the glyphs would push ink into column 18.
        EXPECT_TRUE(looksLike(shot.rgb(kLabelX + 17, kLabelY + 6), kInk));
        EXPECT_TRUE(looksLike(shot.rgb(kLabelX + 18, kLabelY + 6), kBackdrop));
        EXPECT_TRUE(looksLike(shot.rgb(kLabelX + 2, kLabelY + 12), kBackdrop));
    }
}

TEST(ViewerHeadless, ReadsADocumentFromTheDisk) {
    StageArchive archive;
    testing_support::TempDir dir;
    testing_support::writeFile(dir.file("loose.xui"),
                               "<xui><frame x=\"0\" y=\"0\" w=\"800\" h=\"600\" color=\"rgba(1,2,3,255)\"/></xui>");
    // The document is given by its path on the disk instead of a name in the archive, but the
    // archive folder is still passed.
    CommandResult result = view(archive, {"--frames", "1", "--bmp", archive.file("disk.bmp")}, dir.file("loose.xui"));
    ASSERT_EQ(result.status, 0) << result.err;
    Screenshot shot(archive.file("disk.bmp"));
    ASSERT_TRUE(shot.loaded());
    // The frame covers the whole screen with full alpha, so the middle pixel has exactly its
    // colour.
    EXPECT_TRUE(looksLike(shot.rgb(400, 300), 0x010203u));
}

TEST(ViewerHeadless, SaysWhatWentWrong) {
    // Three faulty documents beside the normal stage: one with unclosed elements, one without the
    // xui root, and one naming a texture that isn't there. absent.xui is left out on purpose.
    Files files = stageContent();
    files["open.xui"] = "<xui>\n<container>\n";
    files["nodoc.xui"] = "<container/>\n";
    files["missing.xui"] = "<xui><texture uri=\"gfx/none.png\"/></xui>\n";
    StageArchive archive(files);
    // Status 1 goes with a command line that was understood but couldn't be carried out, 2 with
    // one that was refused, which prints the usage text. A negative frame count belongs to the
    // second kind.
    const struct {
        std::vector<std::string> argv;
        int status;
        const char* message;
    } kCases[] = {
        {{BRINDLEMOOR_VIEW_TOOL, "--frames", "1", archive.dir(), "open.xui"}, 1, "open.xui: line"},
        {{BRINDLEMOOR_VIEW_TOOL, "--frames", "1", archive.dir(), "nodoc.xui"}, 1, "nodoc.xui: no document element"},
        {{BRINDLEMOOR_VIEW_TOOL, "--frames", "1", archive.dir(), "missing.xui"}, 1, "gfx/none.png"},
        {{BRINDLEMOOR_VIEW_TOOL, "--frames", "1", archive.dir(), "absent.xui"}, 1, "absent.xui"},
        {{BRINDLEMOOR_VIEW_TOOL, "--frames", "1", "/nonexistent", "stage.xui"}, 1, "no archive pair in /nonexistent"},
        {{BRINDLEMOOR_VIEW_TOOL, "--frames", "1", "--bmp", "/nonexistent/x.bmp", archive.dir(), "stage.xui"},
         1,
         "can't write /nonexistent/x.bmp"},
        {{BRINDLEMOOR_VIEW_TOOL, "--frames", "-3", archive.dir(), "stage.xui"}, 2, "usage"},
        {{BRINDLEMOOR_VIEW_TOOL, "--loud", archive.dir(), "stage.xui"}, 2, "usage"},
        {{BRINDLEMOOR_VIEW_TOOL, archive.dir()}, 2, "usage"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.argv.back());
        CommandResult result = runCommand(c.argv);
        EXPECT_EQ(result.status, c.status);
        // The message only has to occur somewhere in the error text, so the wording around it may
        // change.
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

}  // namespace
