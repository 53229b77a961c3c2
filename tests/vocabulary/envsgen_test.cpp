// The main document's generator on small layouts: each dialog line becomes
// its frame, its overlay (floor, panel with the dialog image at its origin,
// texts, buttons, the dialog's fragments) and its empty dialog element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_tools.h"
#include "test_support.h"

using testing_support::CommandResult;
using testing_support::readFile;
using testing_support::runCommand;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// Runs the envsgen tool on a layout of fragment, dialog table and fragment, and checks the
// document it writes. A test first writes any dialog fragments it needs, then calls run with its
// table lines; run writes the remaining inputs, starts the tool and keeps the result in out_.
// After that, expectInOrder and plain searches examine out_, which is filled only when the tool
// exits with 0. The test framework builds a new fixture for each test, so files and text don't
// carry over.
class EnvsGen : public ::testing::Test {
protected:
    // Writes the layout (a fragment, the table, another fragment) and runs the generator.
    CommandResult run(const std::string& table) {
        writeFile(dir_.file("top.xml"), "<image id=\"first\"/>\n");
        writeFile(dir_.file("last.xml"), "<image id=\"last\"/>\n");
        writeFile(dir_.file("dialogs.tsv"), "# id\tpanel\tunderlay\ttexts\tbuttons\tsettings\n" + table);
        writeFile(dir_.file("layout.txt"), "# order\ntop.xml\ndialogs.tsv\nlast.xml\n");
        CommandResult r = runCommand({content_tests::tool("envsgen"), dir_.file("out.mse"), dir_.file("layout.txt")});
        // A failed run leaves out_ as it was, so check the status before looking at the text.
        if (r.status == 0) out_ = readFile(dir_.file("out.mse"));
        return r;
    }
    // Each piece appears, after the one before it.
    void expectInOrder(const std::vector<std::string>& pieces) {
        // The end of the previous match. Searching on from here enforces the order and lets a
        // repeated piece such as </container> match its next occurrence.
        size_t at = 0;
        for (const std::string& piece : pieces) {
            size_t found = out_.find(piece, at);
            // A failed ASSERT leaves this helper but not the calling test. It also keeps npos from
            // entering the sum below.
            ASSERT_NE(found, std::string::npos) << "missing or out of order: " << piece << "\n" << out_;
            at = found + piece.size();
        }
    }

    TempDir dir_;
    std::string out_;
};

TEST_F(EnvsGen, WritesEachDialogAsItsFrameOverlayAndEmptyDialogElementBetweenTheFragments) {
    // The fragment has to exist before run starts the tool. A .panel.xml fragment lands inside the
    // panel, before its closing tag.
    writeFile(dir_.file("dialogs/askDlg.panel.xml"), "<label id=\"extra\"/>\n");
    // A size alone is centred: (800 - 480) / 2 = 160 and (600 - 240) / 2 = 180. Four numbers are
    // taken as position and size. A bare text name gets a caption made from the dialog's id, as in
    // askDlg_title, while title=toast_title names its own.
    ASSERT_EQ(run("askDlg\t480x240\tmainmenucontrols\ttitle text\tyesBtn:btn_yes noBtn:btn_no\t-\n"
                  "toastDlg\t20,30,400,150\t-\ttitle=toast_title\t-\tfloor=no time=2.5\n")
                  .status,
              0);
    // The two buttons are 150 wide with 16 between them, 316 in all, so the row starts at (800 -
    // 316) / 2 = 242 and the second button at 242 + 150 + 16 = 408.
    expectInOrder({
        "<xui>",
        "<image id=\"first\"/>",
        "<frame id=\"askDlg_frame\" flags=\"traverse\" x=\"0\" y=\"0\" w=\"800\" h=\"600\" "
        "color=\"rgba(16,12,32,150)\"/>",
        "<container id=\"askDlg_ov\" flags=\"traverse\" x=\"0\" y=\"0\" w=\"800\" h=\"600\">",
        "<button id=\"askDlg_floor\" x=\"0\" y=\"0\" w=\"800\" h=\"600\"/>",
        // Centred on the screen.
        "<container id=\"askDlg_panel\" x=\"160\" y=\"180\" w=\"480\" h=\"240\">",
        "<ka:dialogimg x=\"0\" y=\"0\" w=\"480\" h=\"240\"/>",
        "caption=\"@askDlg_title\"",
        "caption=\"@askDlg_text\"",
        "<label id=\"extra\"/>",
        "</container>",
        // A centred row along the panel's bottom, in screen coordinates.
        "<ka:allbutton id=\"yesBtn\" value=\"yesBtn\" x=\"242\" y=\"352\" w=\"150\" h=\"42\"",
        "caption=\"@btn_yes\"",
        "<ka:allbutton id=\"noBtn\" value=\"noBtn\" x=\"408\" y=\"352\"",
        "</container>",
        "<ka:leavedialog id=\"askDlg\" frame=\"askDlg_frame\" overlay=\"askDlg_ov\" underlay=\"mainmenucontrols\" "
        "opendialogsfx=\"sfx_dlgopen\" closedialogsfx=\"sfx_dlgclose\"/>",
        "<frame id=\"toastDlg_frame\"",
        "<container id=\"toastDlg_panel\" x=\"20\" y=\"30\" w=\"400\" h=\"150\">",
        "caption=\"@toast_title\"",
        "<ka:leavedialog id=\"toastDlg\" frame=\"toastDlg_frame\" overlay=\"toastDlg_ov\" "
        "opendialogsfx=\"sfx_dlgopen\" "
        "closedialogsfx=\"sfx_dlgclose\" time=\"2.5\"/>",
        "<image id=\"last\"/>",
        "</xui>",
    });
    // The ordered search proves only what is present, so the floor left out by floor=no needs a
    // search of its own.
    EXPECT_EQ(out_.find("toastDlg_floor"), std::string::npos) << "a toast takes no clicks";
}

TEST_F(EnvsGen, PutsTheButtonsWhereTheDialogsFragmentSaysOrBeforeIt) {
    // The marker sits between two elements, so a button placed before or after the whole fragment
    // would show up as out of order.
    writeFile(dir_.file("dialogs/placedDlg.xml"), "<ka:editbox id=\"before\"/>\n<?buttons?>\n<label id=\"after\"/>\n");
    writeFile(dir_.file("dialogs/plainDlg.xml"), "<ka:slider id=\"slider\"/>\n");
    ASSERT_EQ(
        run("placedDlg\t400x300\t-\ttitle\tokBtn:btn_ok\t-\nplainDlg\t400x300\t-\ttitle\tdoneBtn:btn_done\t-\n").status,
        0);
    expectInOrder({"id=\"placedDlg_panel\"", "<ka:editbox id=\"before\"/>", "value=\"okBtn\"", "<label id=\"after\"/>",
                   "id=\"plainDlg_panel\"", "value=\"doneBtn\"", "<ka:slider id=\"slider\"/>"});
    // The marker is replaced by the buttons and must not reach the document.
    EXPECT_EQ(out_.find("<?buttons?>"), std::string::npos);
}

TEST_F(EnvsGen, LeavesAWholeOverlayToTheDialogsFragment) {
    writeFile(
        dir_.file("dialogs/bookDlg.xml"),
        "<container id=\"book\" flags=\"traverse\">\n  <frame id=\"bookframe\" flags=\"traverse\"/>\n</container>\n");
    // Here frame and overlay name elements that the fragment itself defines, and the dialog
    // element must refer to those ids.
    ASSERT_EQ(run("bookDlg\t800x600\t-\t-\t-\tframe=bookframe overlay=book\n").status, 0);
    expectInOrder({"<container id=\"book\" flags=\"traverse\">", "<frame id=\"bookframe\" flags=\"traverse\"/>",
                   "<ka:leavedialog id=\"bookDlg\" frame=\"bookframe\" overlay=\"book\""});
    // With both supplied, the generator must not add a frame or overlay under its usual names.
    EXPECT_EQ(out_.find("bookDlg_frame"), std::string::npos);
    EXPECT_EQ(out_.find("bookDlg_ov"), std::string::npos);
}

TEST_F(EnvsGen, RefusesATableLineItCannotReadNamingIt) {
    // Each line has one fault and is otherwise close to a line the tool accepts, so a refusal
    // points to that fault.
    const std::string bad[] = {
        "oneDlg\t480x240\t-\ttitle\tokBtn:btn_ok\n",               // five fields
        "oneDlg\t480\t-\ttitle\tokBtn:btn_ok\t-\n",                // no panel size
        "oneDlg\t480x240\t-\ttitle\tokBtn\t-\n",                   // a button without caption
        "oneDlg\t480x240\t-\ttitle\tokBtn:btn_ok\tfloor=maybe\n",  // an unknown floor
        "oneDlg\t480x80\t-\ttitle text\tokBtn:btn_ok\t-\n",        // no room for the text
        "oneDlg\t480x240\t-\t-\t-\toverlay=elsewhere\n",           // an overlay nobody wrote
    };
    for (const std::string& line : bad) {
        // Names the table line in any failure, since all of them go through the same checks.
        SCOPED_TRACE(line);
        CommandResult r = run(line);
        EXPECT_EQ(r.status, 1);
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_NE(run(bad[0]).err.find("dialogs.tsv:2"), std::string::npos);
}

}  // namespace
