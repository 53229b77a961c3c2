// The content checker on a copy of the real staged content with one fault
// added at a time: each fault fails the check with a message naming it, and
// the unchanged copy passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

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

// The ids t, tstrip, f and s are what the case bodies refer to. The font follows the strip it
// draws from, since a reference must name something defined earlier. A case that needs another
// resource gives it a new id such as t2, f2 or s2, so that it does not collide with these.
const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xui>\n<group id=\"res\">\n"
    "<texture id=\"t\" uri=\"gfx/ui/checkbox_off.png\"/>\n"
    "<texture id=\"tstrip\" uri=\"gfx/fonts/small.png\"/>\n"
    "<font id=\"f\" tex=\"tstrip\" baseline=\"4\"/>\n"
    "<sfx id=\"s\" uri=\"sfx/toggle.wav\"/>\n"
    "</group>\n";

// The body lands directly under xui, after the resource group, so it may both use the header's ids
// and declare resources of its own. The text ends with a line feed because the checker reports a
// last line without one, which would add a second fault to each case.
std::string document(const std::string& body) { return std::string(kHeader) + body + "\n</xui>\n"; }

// A main document holding nothing but body: the smallest one that shows a fault of its own.
std::string mainDocument(const std::string& body) { return "<xui>\n" + body + "\n</xui>\n"; }

// A count of zero or less gives an empty string. The callers use it to miss a required count by
// one, for example 7 objects where 8 are needed.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Splits at white space, and runs of blanks count as one separator: "map  eyespyarea" gives two
// names, and an empty string gives none. The order of the names is kept, which is also the order
// in which the elements are written.
std::vector<std::string> names(const std::string& spaced) {
    std::vector<std::string> out;
    std::istringstream in(spaced);
    for (std::string name; in >> name;) out.push_back(name);
    return out;
}

// The pieces of this literal are joined with nothing between them, so each piece but the last must
// end with a blank. Without it the last name of one piece and the first of the next would become
// one unknown name. minimalMainDocument() writes a frame, an overlay and a dialog for each name
// here, so a dialog the checker newly requires has to be added to this list.
const char* kDialogs =
    "mainOverlayDlg1 mainOverlayDlg2 mainOverlayDlg3 mainOverlayDlg4 helpDlg1 helpDlg2 helpDlg4 helpDlg5 helpDlg6 "
    "helpDlg6a helpDlg7 helpDlg8 helpDlg9 helpDlg10 helpDlg10a helpDlg11 helpDlg13 helpDlg14 helpDlg15 helpDlg16 "
    "helpDlg17 howToPlayGameDlg continueMissionDlg beginLevelDlg howToPlayISpyDlg howToPlayTileGameDlg "
    "howToPlayTileRotGameDlg howToPlaySTDGameDlg howToPlayPlaceGameDlg howToPlayFinalSTDGameDlg howToPlayJigSawDlg "
    "howToPlayMatchOneGameDlg howToPlayMatchTwoGameDlg howToPlayWordSearchGameDlg howToPlayFinalPuzzleDlg1 "
    "howToPlayFinalPuzzleDlg2 howToPlayFinalPuzzleDlg3 mainOptionsDlg inGameOptionsDlg newPlayerDlg selectPlayerDlg "
    "deleteDlg spotDiffGameDoneDlg tileGameWonDlg leaveGameDlg firstTimeRestartGameDlg restartGameDlg "
    "restartUnlimitedDlg restartUnlimitedBonusGameDlg eyeSpyHintDlg allObjectsPickedDlg allObjectsPickedUnlimitedDlg "
    "allObjectsFoundUnlimitedDlg findHiddenLocksDlg unlockedBonusGameDlg lockFoundDlg nextBonusGameLevelDlg "
    "allLocksFoundDlg iSpyCompleteDlg randomClickingDlg gameLostDlg finalPuzzleLostDlg timeWarningDlg menuDialog "
    "nextLocationDlg perfectSearchBonusDlg finalJigSawGameCompleteDlg finalPuzzleCompleteStage1Dlg "
    "finalPuzzleCompleteStage2Dlg finalPuzzleCompleteStage3Dlg finalPuzzleTryAgainDlg "
    "finalPuzzleOutOfTimeTryAgainDlg finalPuzzleCorrectDlg rankUpDlg finishUnlimitedDlg finishBonusGameDlg "
    "levelSummaryDlg clueFoundDlg highScoreDlg startMissionDlg endMissionDlg";

// These names must match the checker's list letter for letter, odd spellings included:
// "menuIntructionsBtn" is the accepted form, and the case CommandMisspelt shows that
// "menuInstructionsBtn" is refused. The blank at the end of each piece is needed here as well,
// because names() splits the joined text.
const char* kCommands =
    "newPlayerOkBtn selectPlayerDeleteBtn selectPlayerOkBtn selectPlayerCancelBtn deletePlayerYesBtn selectPlayerBtn "
    "deletePlayerNoBtn newPlayerCancelBtn adventureBtn unlimitedBtn unlimitedBonusBtn viewHighScoresBtn "
    "firstTimeRestartGameOkBtn restartGameYesBtn restartGameNoBtn restartUnlimitedYesBtn restartUnlimitedNoBtn "
    "restartBonusGameYesBtn restartBonusGameNoBtn nextBonusGameYesBtn nextBonusGameNoBtn pdaMenuBtn optionsBtn "
    "optionsOkBtn optionsCancelBtn pdaMapBtn pdaShuffleBtn spotDiffGameDoneOkBtn gameLostOkBtn finalPuzzleLostOkBtn "
    "timeWarningOkBtn tileGameWonOkBtn nextLocationOkBtn jigSawGameWonOkBtn eyeSpyHintOkBtn findHiddenLocksOkBtn "
    "foundLockOkBtn unlockedBonusGameOkBtn allLocksFoundOkBtn randomClickingOkBtn allObjectsPickedOkBtn "
    "iSpyCompleteBtn allObjectsPickedUnlimitedOkBtn pdaSolveBtn placeObjectsFoundOkBtn leaveGameYesBtn "
    "leaveGameNoBtn menuMainMenuBtn menuOptionsBtn inGameOptionsOkBtn inGameOptionsCancelBtn menuIntructionsBtn "
    "menuNormalModeBtn menuPlaceModeBtn menuSpotDifferenceModeBtn menuResumeGameBtn howToPlayMapOkBtn "
    "howToPlayISpyOkBtn howToPlayTileGameOkBtn howToPlayTileRotGameOkBtn howToPlaySTDGameOkBtn howToPlayPogGameOkBtn "
    "howToPlayJigSawGameOkBtn howToPlayMatchOneGameOkBtn howToPlayMatchTwoGameOkBtn howToPlayWordSearchGameOkBtn "
    "howToPlayFinalPuzzle1OkBtn howToPlayFinalPuzzle2OkBtn howToPlayFinalPuzzle3OkBtn listBoxUpArrow "
    "listBoxDownArrow levelSummaryBtnOk clueFoundBtnOk endMissionMainMenuBtn beginLevelOkBtn highScoreCloseBtn "
    "highScoreArrowUpBtn highScoreArrowDownBtn finishUnlimitedMainMenuBtn finishBonusGameMainMenuBtn "
    "unlimitedMapArrowLeft unlimitedMapArrowRight finalPuzzleCompleteStage1Btn finalPuzzleCompleteStage2Btn "
    "match3Help2OkBtn finalSilhouettePuzzleArrowLeft finalSilhouettePuzzleArrowRight "
    "instructionsBtn1 nextInstructionsBtn1 nextInstructionsBtn2 nextInstructionsBtn3 prevInstructionsBtn1 "
    "prevInstructionsBtn2 prevInstructionsBtn3 mainOverlayDoneBtn1 mainOverlayDoneBtn2 mainOverlayDoneBtn3 "
    "mainOverlayDoneBtn4 helpDoneBtn1 helpDoneBtn2 helpDoneBtn4 helpDoneBtn5 helpDoneBtn6 helpDoneBtn6a "
    "helpDoneBtn7 helpDoneBtn8 helpDoneBtn9 helpDoneBtn10 helpDoneBtn10a helpDoneBtn11 helpDoneBtn13 helpDoneBtn14 "
    "helpDoneBtn15 helpDoneBtn16 helpDoneBtn17 nextHelpBtn1 nextHelpBtn2 nextHelpBtn4 nextHelpBtn6 nextHelpBtn6a "
    "prevHelpBtn2 prevHelpBtn4 prevHelpBtn6a prevHelpBtn11";

// The least a main document holds: every node the game binds or looks up, each
// page hidden, every dialog with its frame and overlay, every command on a button.
std::string minimalMainDocument() {
    // Order matters from here on. The strip comes before its font and the stream before the tracks
    // that name it. The music player stands before the tracks too, because a track joins the
    // player written before it, as the case TrackBeforeItsPlayer shows.
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xui>\n<group id=\"res\">\n"
        "<texture id=\"tstrip\" uri=\"gfx/fonts/small.png\"/>\n<font id=\"fnt_debug\" tex=\"tstrip\" baseline=\"4\"/>\n"
        "<audiostream id=\"as\" uri=\"music/mainmenu.ogg\"/>\n</group>\n<musicplayer id=\"music\"/>\n";
    // The tracks share the one stream "as": the checker asks for a track under each theme name,
    // not for a different recording behind each. Leaving out a name brings the message tested by
    // ThemeTrackMissing.
    for (const std::string& track : names("mainmenu eyespy1 eyespy2 minigametheme bonusgame"))
        xml += "<musictrack name=\"" + track + "\" audiostream=\"as\"/>\n";
    // The pause button is written here, well before the pause overlay further down; the case
    // PauseOverlayBeforeThePauseButton shows that the reverse order is reported. The hint button
    // must be a ka:rohint, since its id is looked up as that kind.
    xml +=
        "<cursor id=\"cursor\" shape=\"arrow\"/>\n"
        "<ka:pda id=\"pda\"><ka:pausebutton id=\"pausebutton\"/><ka:rohint id=\"hintbutton\"/></ka:pda>\n";
    // Children that certain pages must hold, keyed by page name. The two final containers and the
    // match-two board are left empty on purpose: the checker wants them to start that way, as
    // FinalContainerNotEmpty and MemoryBoardNotEmpty show. A page without an entry here needs no
    // children.
    std::map<std::string, std::string> inside = {
        {"jswgame", "<ka:jswgamepuzzle id=\"jswgamepuzzle\"/>"},
        {"matchonegame",
         "<container><container id=\"matchtiles\"/><ka:eyespyanimation id=\"tileanim\" "
         "flags=\"traverse\"/></container>"},
        {"matchtwogame", "<ka:matchtwogameboard id=\"m2board\"/>"},
        {"finaljswgame", "<ka:jswgamepuzzle id=\"finaljswgamepuzzle\"/>"},
        {"finalpuzzle", "<container id=\"finalpuzzlestages\"/>"},
        {"finalsilhouettepuzzle", "<container id=\"finalsilhouettepuzzlelevel\"/>"},
    };
    // The element name and the id are the same word, so the page "map" becomes <ka:map id="map"
    // flags="traverse"></ka:map>.
    for (const std::string& page :
         names("map eyespyarea spotdiffgame tilegame tilerotgame placegame silhouettegame jswgame wordsearchgame "
               "wordjumblegame matchonegame matchtwogame matchthreegame finaljswgame finalpuzzle "
               "finalsilhouettepuzzle mainmenu")) {
        // The sample's bonus levels are there.
        const std::string bonus = page == "matchthreegame" ? " numbonuslevels=\"2\"" : "";
        // The flags hold traverse but not render, which makes the page start hidden; adding render
        // would bring "a page starts hidden". For a page missing from the map, inside[page]
        // inserts an empty string and returns it, so nothing is written between the tags. This use
        // of [] is also why the map cannot be const.
        xml += "<ka:" + page + " id=\"" + page + "\" flags=\"traverse\"" + bonus + ">" + inside[page] + "</ka:" + page +
               ">\n";
    }
    // The mission summary counts as a page and so carries the same hidden flags. The pause overlay
    // has to be a ka:container, not an engine container. The high score table is written empty,
    // and its presence makes the checker ask for highscore.mse, so a test using this document
    // needs that file in the tree.
    xml +=
        "<container id=\"missionsummary\" flags=\"traverse\"><ka:wincontainer id=\"wincontainer2\"/></container>\n"
        "<ka:container id=\"pauseoverlay\" flags=\"traverse\"/>\n<container id=\"named\">"
        "<ka:wincontainer id=\"wincontainer\"/><ka:missiondialog id=\"startmissiondlg\"/>"
        "<ka:missiondialog id=\"endmissiondlg\"/><label id=\"missionplayername\"/>"
        "<label id=\"endmissionplayername\"/><ka:hscoretable id=\"hstable\"/>\n";
    // One button for each command is enough; the container "named" merely holds them. A command
    // without a button is reported, as the case CommandWithoutAButton shows.
    for (const std::string& command : names(kCommands)) xml += "<ka:allbutton value=\"" + command + "\"/>\n";
    xml += "</container>\n";
    for (const std::string& dialog : names(kDialogs)) {
        // The new-player dialog is the exception among the dialogs, as its overlay is read by
        // child position. Counted from 0, the six buttons are children 0 to 5 and the labels are 6
        // and 7. The case NewPlayerWarningNotALabel puts a button at 7 and is reported for it.
        std::string overlay = dialog == "newPlayerDlg" ? "<button/><button/><button/><button/><button/><button/>"
                                                         "<label/><label/>"
                                                       : "";
        // Frame and overlay come before the dialog that names them, because references reach
        // backwards only. For rankUpDlg this writes rankUpDlg_frame, then rankUpDlg_ov, then the
        // dialog itself with both names in its attributes.
        xml += "<frame id=\"" + dialog + "_frame\" flags=\"traverse\"/><container id=\"" + dialog +
               "_ov\" flags=\"traverse\">" + overlay + "</container><ka:leavedialog id=\"" + dialog + "\" frame=\"" +
               dialog + "_frame\" overlay=\"" + dialog + "_ov\"/>\n";
    }
    // The image "minimize" is looked up by id, so even the smallest document needs it. Here it has
    // no texture, which the checker accepts.
    return xml + "<image id=\"minimize\" flags=\"traverse update\"/>\n</xui>\n";
}

// The checker compares a row with a fixed written form, so the leading tab, the attributes and
// their order have to stay as they are. A row indented with four blanks and holding only name and
// score is refused in HighScoreRowNotAsWritten. Name and score vary because the order of the rows
// is tested through them.
std::string highScoreRow(const std::string& name, int score) {
    return "\t<ka:hscorerow x=\"0\" y=\"0\" w=\"800\" h=\"50\" name=\"" + name + "\" score=\"" + std::to_string(score) +
           "\" time=\"7200.000000\" locks=\"18\" string=\"@ID_HSCORE_DATA\" gender=\"female\" />\n";
}

// The declaration and the version comment are part of the required header, as
// HighScoresWithoutTheirHeader shows. The rows are inserted as given: the caller puts them in
// falling order of score, and an empty string makes the file without rows that
// HighScoresWithoutRows needs.
std::string highScores(const std::string& rows) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- V1.0.0.0 -->\n<xui>\n" + rows + "</xui>\n";
}

// Base of the plain tests and of the three parameterised fixtures below. GoogleTest builds a new
// fixture object for each test and each parameter, so SetUp gives every case its own copy of the
// content. A test then alters that copy, calls check() and looks at the exit status and the error
// text.
class ContentCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests overwrite and delete files under tree(), so they work on a copy and leave the
        // staged folder as it was. The recursive option is needed to bring along the subfolders
        // such as gfx, sfx and music.
        fs::copy(content_tests::stageFolder(), tree(), fs::copy_options::recursive);
        // A set of values the checker accepts: an empty link is allowed, and both volumes lie
        // within 0 to 100. Cases for the loose files replace one of the two files and leave the
        // other valid.
        writeFile(loose("config.txt"),
                  "distributorlink=\ndistributorname=Velmora Games\nfullscreen=0\nmusicvol=80\nsfxvol=70\n");
        // The form is scene=theme without blanks. The copy test further down compares the copied
        // file with exactly this text, so a change here must be made there too.
        writeFile(loose("music.txt"), "harbour=eyespy1\n");
    }
    std::string tree() const { return dir_.file("content"); }
    // The loose files lie in a folder beside the tree, not inside it, because the checker takes
    // them through an option of their own.
    std::string loose(const std::string& name) const { return dir_.file("loose/" + name); }
    // Runs the checker as a separate process. It answers with status 0 when the content passes and
    // 1 when it reports something, and its messages arrive in err. Altered files are seen only if
    // they are written before this call.
    CommandResult check() const {
        return runCommand({content_tests::tool("contentcheck"), "--loose", dir_.file("loose"), tree()});
    }

    TempDir dir_;
};

TEST_F(ContentCheck, TheStagedContentPasses) {
    // The body here has nothing wrong in it, so a pass also proves that kHeader and document()
    // bring no fault of their own. The fault cases rely on this when they take status 1 as the
    // answer to their body.
    writeFile(tree() + "/case.xui", document("<image tex=\"t\" x=\"0\" y=\"0\"/>"));
    CommandResult r = check();
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(ContentCheck, AMatchThreeBoardWithFiveTypesAndLongBlastsPasses) {
    // Five types, item0 to item4, is the smallest number accepted; the case
    // MatchThreeBoardWithFourItemTypes covers one fewer.
    std::string types;
    for (int i = 0; i < 5; ++i) types += "<ka:matchthreegameitemtype id=\"item" + std::to_string(i) + "\"/>";
    // The blast frames are 1 px wide to get many of them out of a small texture. At 13 x 13 the
    // same texture gives 4 frames, as MatchThreeBlastTooShort reports, so at 1 x 13 it gives at
    // least 4 times 13, which is 52. The 8 x 9 board of that case needs more than 15.
    writeFile(tree() + "/case.xui",
              document("<ka:matchthreegameboard rows=\"8\" cols=\"8\"><container id=\"itemtypes\">" + types +
                       "</container><image id=\"bombanim_down\" tex=\"t\" w=\"1\" h=\"13\" framew=\"1\" "
                       "frameh=\"13\"/></ka:matchthreegameboard>"));
    CommandResult r = check();
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(ContentCheck, AMinimalMainDocumentWithItsHighScoresPasses) {
    // This overwrites the sample's main document, so the pass shows that the lists and pages above
    // are sufficient by themselves. If the checker starts to require a further node, this test
    // fails until minimalMainDocument() writes it.
    writeFile(tree() + "/envs.mse", minimalMainDocument());
    // The scores fall from 42000 to 9000; the reverse order is the case HighScoresOutOfOrder.
    writeFile(tree() + "/highscore.mse", highScores(highScoreRow("Tamsin", 42000) + highScoreRow("Pip", 9000)));
    CommandResult r = check();
    EXPECT_EQ(r.status, 0) << r.err;
}

// A tile swap level: its grid and how many overlays and shadows it holds.
std::string tileSwapLevel(const std::string& grid, int overlays, int shadows) {
    // The image counts are separate from the grid so that a case can make them disagree. A grid of
    // 2 rows and 1 column has 2 tiles, and with 1 overlay and 2 shadows only the overlays are
    // reported: 1 image for 2 tiles. A count of 0 leaves the container in place but empty.
    std::string xml = "<ka:tilegameobjects " + grid + "><container id=\"shadows\">";
    for (int i = 0; i < shadows; ++i) xml += "<image tex=\"t\"/>";
    xml += "</container><container id=\"objects\"/><container id=\"overlays\">";
    for (int i = 0; i < overlays; ++i) xml += "<image tex=\"t\"/>";
    return document(xml + "</container></ka:tilegameobjects>");
}

// A tile rotation level, cut from the main document's 362 px harbour picture.
std::string tileRotationLevel(const std::string& grid, const std::string& mask, int highlights) {
    // The mask texture is declared ahead of the level that names it and directly under xui, where
    // resources belong. The mask is an argument so that a case can pass "f", the header's font,
    // and get the message about the wrong kind. A 3 x 3 grid has 9 tiles and needs 9 highlights,
    // so the case with 8 breaks that rule alone.
    std::string xml = "<texture id=\"tmask\" uri=\"gfx/tiles/tilerot_mask.png\"/><ka:tilerotgameobjects " + grid +
                      " mask=\"" + mask +
                      "\"><container id=\"deco\"><image id=\"overlay\" tex=\"t\"/><image id=\"shadow\" tex=\"t\"/>"
                      "</container><container id=\"objects\"/><container id=\"highlights\">";
    for (int i = 0; i < highlights; ++i) xml += "<image tex=\"t\"/>";
    return document(xml + "</container></ka:tilerotgameobjects>");
}

// One row of the tables kFaults and kLevelFaults. The bytes become the whole content of the file,
// whether it exists in the copy or is new, so a case that replaces a sample file loses everything
// else that file held.
struct Fault {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique within its table.
    const char* name;
    std::string file;  // relative to the tree, or "loose/..." for the loose files
    std::string bytes;
    // A part of the expected message, not the whole: it is searched for anywhere in the error
    // text.
    const char* message;
    const char* removed = nullptr;  // an entry of the tree taken away as well
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the struct. Without it, a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }

// Used by two suites, Content and Levels, which differ only in their tables. The copied content
// and check() come from ContentCheck.
class ContentFault : public ContentCheck, public ::testing::WithParamInterface<Fault> {};

TEST_P(ContentFault, IsReported) {
    const Fault& fault = GetParam();
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test.
    // "loose/config.txt" is then taken relative to the test's folder and lands beside the tree,
    // while "case.xui" goes into the tree.
    bool isLoose = fault.file.rfind("loose/", 0) == 0;
    writeFile(isLoose ? dir_.file(fault.file) : tree() + "/" + fault.file, fault.bytes);
    // One case can both write a file and lose another. HighScoreFileMissing writes a main document
    // with a high score table and takes away highscore.mse, so the table is left without its file.
    if (fault.removed) fs::remove(tree() + "/" + fault.removed);
    CommandResult r = check();
    // The status has to be exactly 1, so a checker that ends in some other way does not count as
    // having reported the fault.
    EXPECT_EQ(r.status, 1) << r.err;
    // Further messages beside the expected one are allowed. Several cases need this:
    // LookedUpIdMissing, DialogMissing, PageMissing, CommandWithoutAButton and ThemeTrackMissing
    // write the same empty main document, which lacks many things at once, and each looks for a
    // different message.
    EXPECT_NE(r.err.find(fault.message), std::string::npos) << r.err;
}

// Many rows sit one step past a limit, so that a limit moved by one is noticed: ten objects where
// stage 2 takes nine, seven silhouettes where eight are needed, 17 columns where 16 is the
// largest, -5 below the lowest volume. Rows for case.xui add a document to otherwise valid
// content; rows for envs.mse or strings.xml replace the sample's own. The expected texts repeat
// the checker's wording, so a reworded message must be changed here too.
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
    {"FinalSilhouettePuzzleWithSevenObjects", "case.xui",
     document("<ka:finalsilhouettepuzzle><container id=\"objects\">" +
              repeated("<ka:finalsilhouettepuzzleobject isitem=\"true\"/>", 7) +
              "</container></ka:finalsilhouettepuzzle>"),
     "needs exactly 8 objects (it has 7)"},
    {"FinalPuzzleStage2WithTenObjects", "case.xui",
     document("<ka:finalpuzzle><container id=\"stage2\" flags=\"traverse\"><container id=\"objects\">" +
              repeated("<ka:finalpuzzleobject isitem=\"true\"/>", 10) +
              "</container></container><container id=\"stage3\" flags=\"traverse\"/></ka:finalpuzzle>"),
     "stage 2 needs exactly 9 objects (it has 10)"},
    {"FinalPuzzleDialWithoutAFace", "case.xui",
     document("<ka:finalpuzzle><container id=\"stage2\" flags=\"traverse\"/><container id=\"stage3\" "
              "flags=\"traverse\"><container id=\"dial1\"><ka:finalpuzzleobject id=\"dialdown\"/>"
              "</container></container></ka:finalpuzzle>"),
     "\"dialleft\" is missing"},
    {"MatchThreeBlastTooShort", "case.xui",
     document("<ka:matchthreegameboard rows=\"8\" cols=\"9\"><image id=\"bombanim_up\" tex=\"t\" w=\"13\" "
              "h=\"13\" framew=\"13\" frameh=\"13\"/></ka:matchthreegameboard>"),
     "needs more than 15 frames (it has 4)"},
    {"CampaignLevelWithoutItsTime", "case.xui",
     document("<ka:levels mode=\"seekfind\"><ka:level scenes=\"harbour\" clue=\"1\"/></ka:levels>"),
     "a campaign level needs a time above 0 seconds"},
    {"MusicTableWithSpaces", "loose/music.txt", "harbour = eyespy1\n", "no spaces"},
    {"MusicTableWithAnUnknownTheme", "loose/music.txt", "harbour=eyespy3\n", "none of the game's themes"},
    {"MusicTableSceneTwice", "loose/music.txt", "harbour=eyespy1\nharbour=eyespy2\n", "scene \"harbour\" given twice"},
    {"ConfigKeyTwice", "loose/config.txt", "musicvol=80\nmusicvol=90\n", "musicvol given twice"},
    {"ConfigCompanyNameWithASlash", "loose/config.txt", "distributorname=Velmora/Games\n", "no \"/\""},
    {"UnknownGameElement", "case.xui", document("<ka:leavedailog id=\"d\"/>"), "no game element has this name"},
    {"ReferenceToAGameElementOfTheWrongKind", "case.xui", document("<ka:roimage id=\"r\"/><image tex=\"r\"/>"),
     "names a <ka:roimage>, not a texture"},
    {"DialogFrameOfTheWrongKind", "case.xui",
     document("<container id=\"c\"/><ka:leavedialog frame=\"c\" overlay=\"c\"/>"), "names a <container>, not a frame"},
    {"DialogOverlayUnknown", "case.xui", document("<frame id=\"fr\"/><ka:leavedialog frame=\"fr\" overlay=\"none\"/>"),
     "no element of this document has this id"},
    {"ScoreFontOfTheWrongKind", "case.xui", document("<ka:score scorefont=\"t\"/>"), "names a <texture>, not a font"},
    {"HighScoreTableWithChildren", "case.xui", document("<ka:hscoretable><ka:hscorerow/></ka:hscoretable>"),
     "write it empty"},
    {"KindBoundOnlyOnce", "envs.mse",
     mainDocument("<ka:mainmenu id=\"a\" flags=\"traverse\"/><ka:mainmenu id=\"b\" flags=\"traverse\"/>"),
     "the game binds only the first <ka:mainmenu>"},
    {"LookedUpIdMissing", "envs.mse", mainDocument(""), "the code looks up <image id=\"minimize\">: missing"},
    {"LookedUpIdOfTheWrongKind", "envs.mse", mainDocument("<label id=\"hintbutton\"/>"),
     "the code looks this id up as <ka:rohint id=\"hintbutton\">"},
    {"DialogMissing", "envs.mse", mainDocument(""), "the code looks up <ka:leavedialog id=\"endMissionDlg\">: missing"},
    {"DialogWithoutItsFrame", "envs.mse",
     mainDocument("<container id=\"o\"/><ka:leavedialog id=\"rankUpDlg\" overlay=\"o\"/>"), "a dialog needs its frame"},
    {"PageMissing", "envs.mse", mainDocument(""), "the game switches to a <ka:mainmenu> page: there is none"},
    {"PageVisible", "envs.mse", mainDocument("<ka:map id=\"map\" flags=\"traverse render\"/>"), "a page starts hidden"},
    {"MissionSummaryVisible", "envs.mse", mainDocument("<container id=\"missionsummary\"/>"), "a page starts hidden"},
    {"PauseOverlayAnEngineContainer", "envs.mse", mainDocument("<ka:pausebutton/><container id=\"pauseoverlay\"/>"),
     "the pause overlay is a <ka:container>"},
    {"PauseOverlayBeforeThePauseButton", "envs.mse",
     mainDocument("<ka:container id=\"pauseoverlay\" flags=\"traverse\"/><ka:pausebutton/>"),
     "the pause overlay follows the pause button"},
    {"CommandMisspelt", "envs.mse", mainDocument("<ka:allbutton value=\"menuInstructionsBtn\"/>"),
     "no command has this name"},
    {"CommandWithoutAButton", "envs.mse", mainDocument(""), "no <ka:allbutton value=\"menuIntructionsBtn\">"},
    {"NewPlayerWarningNotALabel", "envs.mse",
     mainDocument("<frame id=\"f\"/><container id=\"o\"><button/><button/><button/><button/><button/><button/><label/>"
                  "<button/></container><ka:leavedialog id=\"newPlayerDlg\" frame=\"f\" overlay=\"o\"/>"),
     "child 7 of the new-player dialog's overlay must be a label"},
    {"MemoryBoardNotEmpty", "envs.mse",
     mainDocument("<ka:matchtwogameboard><ka:matchtwogametile/></ka:matchtwogameboard>"),
     "starts empty: leaving a level"},
    {"FinalContainerNotEmpty", "envs.mse", mainDocument("<container id=\"finalpuzzlestages\"><image/></container>"),
     "starts empty: the final puzzle"},
    {"ThemeTrackMissing", "envs.mse", mainDocument(""), "the game plays the music track \"bonusgame\""},
    {"HighScoreFileMissing", "envs.mse", mainDocument("<ka:hscoretable/>"), "highscore.mse at the first start: missing",
     "highscore.mse"},
    {"HighScoresWithoutRows", "highscore.mse", highScores(""), "no row"},
    {"HighScoreRowNotAsWritten", "highscore.mse", highScores("    <ka:hscorerow name=\"Pip\" score=\"9000\"/>\n"),
     "a row is a tab and"},
    {"HighScoresOutOfOrder", "highscore.mse", highScores(highScoreRow("Pip", 9000) + highScoreRow("Tamsin", 42000)),
     "rows go by falling score"},
    {"HighScoresWithoutTheirHeader", "highscore.mse", "<xui>\n</xui>\n", "write <?xml version"},
    {"TileSwapGridOfOneTile", "tg_attic.tgl", tileSwapLevel("rows=\"1\" columns=\"1\"", 1, 1),
     "a grid of one tile cannot be played"},
    {"TileSwapWithoutRows", "tg_attic.tgl", tileSwapLevel("rows=\"0\" columns=\"3\"", 0, 0), "from 1 to 16"},
    {"TileSwapGridBeyondTheLargest", "tg_attic.tgl", tileSwapLevel("rows=\"2\" columns=\"17\"", 34, 34),
     "from 1 to 16"},
    {"TileSwapOverlayMissing", "tg_attic.tgl", tileSwapLevel("rows=\"2\" columns=\"1\"", 1, 2),
     "\"overlays\" holds 1 images for 2 tiles"},
    {"TileRotationHighlightMissing", "tr_harbour.trg", tileRotationLevel("rows=\"3\" columns=\"3\"", "tmask", 8),
     "\"highlights\" holds 8 images for 9 tiles"},
    {"TileRotationMaskSmallerThanACell", "tr_harbour.trg", tileRotationLevel("rows=\"2\" columns=\"3\"", "tmask", 6),
     "is smaller than a cell of tilerotgame_harbour"},
    {"TileRotationGridWithoutTheBorder", "tr_harbour.trg", tileRotationLevel("rows=\"3\" columns=\"2\"", "tmask", 6),
     "leaves no 2 px border for this grid"},
    {"TileRotationMaskOfTheWrongKind", "tr_harbour.trg", tileRotationLevel("rows=\"3\" columns=\"3\"", "f", 9),
     "names a <font>, not a texture"},
    // Picture games
    {"PlaceObjectWithoutItsPartner", "place_test.pog",
     "<xui><ka:placegameobjects><container id=\"left\"><container id=\"leftside\"><ka:placegameobject x=\"10\"/>"
     "</container><container id=\"rightside\"><image/></container></container></ka:placegameobjects></xui>",
     "is not its partner: objects pair by child index"},
    {"PlaceRightObjectInTheLeftPicture", "place_test.pog",
     "<xui><ka:placegameobjects><container id=\"left\"><container id=\"leftside\"><ka:placegameobject x=\"10\"/>"
     "</container><container id=\"rightside\"><ka:placegameobject x=\"300\"/></container></container>"
     "</ka:placegameobjects></xui>",
     "x 400 or more"},
    {"SpotPicturesMissing", "spot_test.std",
     "<xui><ka:spotdiffobjects><container id=\"left\"/></ka:spotdiffobjects></xui>",
     "holding \"leftside\" and \"rightside\""},
    {"SilhouettesMissing", "sl_test.ssl",
     "<xui><ka:silhouettegameobjects><container><image/></container></ka:silhouettegameobjects></xui>",
     "holds no silhouette object"},
};

// The last argument names each test after its row, giving
// Content/ContentFault.IsReported/FontAfterLabel instead of a number. A single case can then be
// picked with a filter, and adding a row does not rename the others.
INSTANTIATE_TEST_SUITE_P(Content, ContentFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Pictures the engine would leave empty, referenced by a texture.
struct PictureFault {
    const char* name;
    // Serves twice: as the path under the tree where the bytes are written and as the uri of the
    // texture that refers to them. It must therefore be lower-case, like any entry name.
    const char* uri;
    std::string bytes;
    const char* message;
};

// Keeps the picture's bytes out of the test output, where they would be unreadable.
void PrintTo(const PictureFault& fault, std::ostream* os) { *os << fault.name; }

// Each picture is wrong in a different place, so that the checker's separate tests of a picture
// are reached one by one: the end of the file, the colour model, the declared size, the compressed
// data and the file type.
std::vector<PictureFault> pictureFaults() {
    using testing_support::pngChunk;
    using testing_support::pngStart;
    // The length 8 must be given because the text begins with zero bytes and would otherwise be
    // taken as empty. Those bytes announce a PNG chunk of 16 bytes, 0x10, and its type, and then
    // the file ends. The huge picture declares 20000 x 20000, or 400 million pixels, in its header
    // and carries no image data. The damaged one has whole chunks, but "no data" is not a
    // compressed stream.
    return {
        {"CutPng", "gfx/cut.png", pngStart(2, 1) + std::string("\0\0\0\x10tEXt", 8), "cut short"},
        {"CmykJpeg", "gfx/cmyk.jpg", testing_support::jpegBytes(8, 8, {0, 255, 255, 0}), "a CMYK JPEG"},
        {"PngTooLarge", "gfx/huge.png", pngStart(20000, 20000) + pngChunk("IEND", ""), "declares 20000 x 20000 pixels"},
        {"UndecodablePng", "gfx/damaged.png", pngStart(2, 1) + pngChunk("IDAT", "no data") + pngChunk("IEND", ""),
         "damaged"},
        {"NotAPicture", "gfx/text.png", "hello\n", "neither a PNG nor a JPEG"},
    };
}

// A fixture of its own because a GoogleTest fixture has one parameter type, and this one takes
// PictureFault.
class ContentPictureFault : public ContentCheck, public ::testing::WithParamInterface<PictureFault> {};

TEST_P(ContentPictureFault, IsReported) {
    const PictureFault& fault = GetParam();
    // Both files are needed: the picture itself, and a document whose texture names it, since the
    // message is about what becomes of that texture.
    writeFile(tree() + "/" + fault.uri, fault.bytes);
    writeFile(tree() + "/case.xui", document(std::string("<texture id=\"bad\" uri=\"") + fault.uri + "\"/>"));
    CommandResult r = check();
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(fault.message), std::string::npos) << r.err;
    // The common second half of these messages. The line above tells the picture faults apart;
    // this one makes sure that each is reported with its effect on the texture.
    EXPECT_NE(r.err.find("the texture stays empty"), std::string::npos) << r.err;
}

// ValuesIn copies the rows, so the vector returned by pictureFaults() may be a temporary.
INSTANTIATE_TEST_SUITE_P(Content, ContentPictureFault, ::testing::ValuesIn(pictureFaults()),
                         [](const auto& info) { return std::string(info.param.name); });

// The same folder is used for a failing run and then a passing one. The failing run has to come
// first: after a successful copy, the two checks for absent files would say nothing.
TEST_F(ContentCheck, CopiesTheLooseFilesBesideTheGameOnlyWhenTheCheckPasses) {
    std::string game = dir_.file("game");
    fs::create_directories(game);
    // Adds --copy-to and its target to the call that check() makes. The file names are fixed, so a
    // change to a loose file between two calls is picked up by the second.
    auto checkAndCopy = [&] {
        return runCommand(
            {content_tests::tool("contentcheck"), "--loose", dir_.file("loose"), "--copy-to", game, tree()});
    };
    // 999 lies above the highest volume, 100. Only config.txt is at fault, yet music.txt must not
    // be copied either: the copy is all or nothing.
    writeFile(loose("config.txt"), "musicvol=999\n");
    EXPECT_EQ(checkAndCopy().status, 1);
    EXPECT_FALSE(fs::exists(game + "/config.txt"));
    EXPECT_FALSE(fs::exists(game + "/music.txt"));

    // Other settings are absent now, and the check still passes, so a key may be left out of
    // config.txt.
    writeFile(loose("config.txt"), "musicvol=80\n");
    CommandResult r = checkAndCopy();
    // Fatal, because the comparisons below make sense only after a successful run.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(game + "/config.txt"), "musicvol=80\n");
    EXPECT_EQ(readFile(game + "/music.txt"), "harbour=eyespy1\n");
}

TEST_F(ContentCheck, ReadsAPackedArchiveAsWellAsAFolder) {
    // Written before the packing below, so that the faulty document goes into the archive. No
    // element has the id "nothing", which gives one known message to look for.
    writeFile(tree() + "/case.xui", document("<image tex=\"nothing\"/>"));
    // A second temporary folder keeps the archive apart from the tree it was made from. Otherwise
    // the checker might find the document as a plain file, and the test would say nothing about
    // reading archives.
    TempDir packed;
    testing_support::packArchive(tree(), packed.path());
    // The checker is given the folder, not the archive's files, and runs without --loose, which
    // shows that the option may be omitted.
    CommandResult r = runCommand({content_tests::tool("contentcheck"), packed.path()});
    EXPECT_EQ(r.status, 1);
    // A message names the archive entry in the same way as a file in a folder.
    EXPECT_NE(r.err.find("case.xui:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no element of this document has this id"), std::string::npos) << r.err;
}

}  // namespace

// The sample's jigsaw level or main document with one text replaced.
struct JigSawFault {
    // One row of the three tables for this fixture: the jigsaw, word search and sample faults. As
    // in the other tables, it ends up in the test's name and so is limited to letters, digits and
    // underscores.
    const char* name;
    const char* file;
    // Only the first place where this text occurs is replaced, so it must be long enough to hit
    // the intended one. That is why some rows quote an id or a neighbouring attribute along with
    // the value they change.
    const char* from;
    // May be empty, which deletes the text; NoLines removes a whole container that way.
    const char* to;
    const char* message;
};

// Outside the unnamed namespace because JigSawFault is too: GoogleTest looks for PrintTo in the
// namespace of the type it prints.
void PrintTo(const JigSawFault& fault, std::ostream* os) { *os << fault.name; }

// Differs from ContentFault in that it edits a sample file instead of replacing it. The rest of
// the file stays valid, so rules that need a complete level can be tested with one changed
// attribute.
class ContentJigSawFault : public ContentCheck, public ::testing::WithParamInterface<JigSawFault> {};

TEST_P(ContentJigSawFault, IsReported) {
    const JigSawFault& fault = GetParam();
    const std::string path = tree() + "/" + fault.file;
    std::string text = readFile(path);
    const size_t at = text.find(fault.from);
    // If the sample changes and the text is no longer there, the case stops here and shows the
    // text it looked for. Going on would not help: replace() throws when it is given npos as a
    // position.
    ASSERT_NE(at, std::string::npos) << fault.from;
    // The replacement may be longer or shorter than the text it takes the place of. replace()
    // changes the string in place and returns it, so the whole edited document is written back
    // over the copy.
    writeFile(path, text.replace(at, std::string(fault.from).size(), fault.to));
    CommandResult r = check();
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(fault.message), std::string::npos) << r.err;
}

// Some rows break a tie between two places instead of a single value. PagePictureMoved shifts the
// picture in envs.mse from x 248 to 200 while the pieces in the level stay cut for 248.
// MaskTooLarge leaves the texture's id alone and points it at a picture larger than 120 x 120.
// Changes to js_lighthouse.jsw or to that page can therefore require new texts here.
const JigSawFault kJigSawFaults[] = {
    {"UnknownImageInfo", "js_lighthouse.jsw", "imageinfo=\"info1\"", "imageinfo=\"nosuchinfo\"",
     "names no ka:jswimageinfo"},
    {"InfoWithoutMask", "js_lighthouse.jsw", "id=\"info2\" alpha=\"t_ma2\"", "id=\"info2\"", "missing: the piece"},
    {"HugeCutOffset", "js_lighthouse.jsw", "maskxoff=\"0\"", "maskxoff=\"99999\"", "mask offsets lie outside"},
    {"CutOutsideThePicture", "js_lighthouse.jsw", "x=\"248\" y=\"75\"", "x=\"2000\" y=\"75\"",
     "outside the 300 x 300 picture"},
    {"PuzzleOffTheOrigin", "js_lighthouse.jsw", "id=\"jswgamepuzzle\"", "id=\"jswgamepuzzle\" x=\"10\"",
     "stand at the page's origin"},
    {"StrayNodeAmongThePieces", "js_lighthouse.jsw", "<container id=\"pieces\">",
     "<container id=\"pieces\"><container id=\"stray\"/>", "holds only the pieces"},
    {"ShadowOutsideThePieces", "js_lighthouse.jsw", "<container id=\"completed\"/>",
     "<container id=\"completed\"><image id=\"jsh1\" tex=\"t_sh1\"/></container>", "the shadow belongs in"},
    {"PagePictureMoved", "envs.mse",
     "id=\"jigsaw_lighthouse\" flags=\"traverse\" tex=\"t_jigsaw_lighthouse\" x=\"248\"",
     "id=\"jigsaw_lighthouse\" flags=\"traverse\" tex=\"t_jigsaw_lighthouse\" x=\"200\"", "cut from a picture at"},
    {"MaskTooLarge", "js_lighthouse.jsw", "<texture id=\"t_ma1\" uri=\"gfx/jigsaw/mask1.png\"/>",
     "<texture id=\"t_ma1\" uri=\"gfx/menu/glow.png\"/>", "masks are at most 120 x 120"},
};

// The prefix Content is used by other suites as well; the fixture's name keeps the full test names
// apart.
INSTANTIATE_TEST_SUITE_P(Content, ContentJigSawFault, ::testing::ValuesIn(kJigSawFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The word search's level rules, faults planted the same way.
const JigSawFault kWordSearchFaults[] = {
    {"GridTooLarge", "ws_attic.wsg", "rows=\"8\"", "rows=\"21\"", "a grid side is 1 to 20 cells"},
    {"GridOfNoRows", "ws_attic.wsg", "rows=\"8\"", "rows=\"0\"", "a grid side is 1 to 20 cells"},
    {"NoFirstBackground", "ws_attic.wsg", "normal01=\"t_wsn01\"", "", "the first background gives the tile size"},
    {"NoLockedTexture", "ws_attic.wsg", "locked=\"t_wslock\"", "", "the tiles and strokes draw this texture"},
    {"NoLines", "ws_attic.wsg", "<container id=\"lines\" x=\"0\" y=\"0\"/>", "", "container \"lines\""},
    {"NoWords", "ws_attic.wsg", "text=\"@ws_attic\"", "text=\",,\"", "no word to find"},
    {"WordAsLongAsTheGrid", "ws_attic.wsg", "text=\"@ws_attic\"", "text=\"MAP,LANTERNS\"", "is never placed"},
    {"ElevenWords", "ws_attic.wsg", "text=\"@ws_attic\"", "text=\"A,B,C,D,E,F,G,H,I,J,K\"", "more than ten words"},
};

// Runs the word search rows through the jigsaw fixture, since the kind of edit is the same. The
// grid limits are tried on both sides, with 0 and 21 for the range 1 to 20. LANTERNS has 8 letters
// and the grid 8 rows, so a word must be shorter than the grid to be placed. The text ",," holds
// separators but no word, and A to K makes eleven words, one above the limit.
INSTANTIATE_TEST_SUITE_P(WordSearch, ContentJigSawFault, ::testing::ValuesIn(kWordSearchFaults),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// A catalogue of one campaign level; the attributes replace the sample's first level.
std::string catalogue(const std::string& mode, const std::string& levels) {
    // Both arguments go in unchanged, so a case can pass a mode in the wrong case, such as
    // "Unlimited", or an empty string for a catalogue without levels.
    return "<xui><ka:levels mode=\"" + mode + "\">" + levels + "</ka:levels></xui>\n";
}

std::string campaignLevel(const std::string& scenes, const std::string& minigame = "mt_harbour.mtg") {
    // The map background, clue, time and minigame scene are fixed valid values. A case therefore
    // differs from an accepted level only in the scene list or the minigame file it passes.
    return "<ka:level scenes=\"" + scenes + "\" mapbg=\"1\" clue=\"1\" time=\"1500\" minigame=\"" + minigame +
           "\" minigamescene=\"harbour\"/>";
}

// A scene of n plain sets of one piece each, the pieces written before the sets;
// first and last go around the plain sets, objects before the pieces.
std::string sceneSets(int plain, const std::string& first = "", const std::string& objects = "",
                      const std::string& last = "") {
    // For i = 1 this writes the piece obj1 and the set set1 with the text "Thing 1" naming it. The
    // two strings are built side by side but joined one after the other, since a set may name only
    // pieces that stand before it.
    std::string pieces = objects;
    std::string sets = first;
    for (int i = 1; i <= plain; ++i) {
        const std::string n = std::to_string(i);
        // The pieces may all lie at the same place; what matters here is that it is inside the
        // play field.
        pieces += "<ka:eyespyimage id=\"obj" + n + "\" x=\"10\" y=\"40\" w=\"10\" h=\"10\"/>";
        // The rectangle is the same for each set because the checker compares each with the first
        // one.
        sets += "<ka:eyespyset id=\"set" + n + "\" x=\"12\" y=\"514\" w=\"154\" h=\"26\" itemnamelist=\"Thing " + n +
                "\" objects=\"obj" + n + "\"/>";
    }
    // The playlist's id has to be exactly "ka:eyespyplaylist", prefix included; the case
    // PlaylistRenamed shows what happens otherwise. With plain = 9 the result is one set short of
    // the required ten.
    return "<xui><ka:eyespyobjects>" + pieces + "</ka:eyespyobjects><ka:eyespyplaylist id=\"ka:eyespyplaylist\">" +
           sets + last + "</ka:eyespyplaylist></xui>\n";
}

// The start names its end through refers. The end has traverse without render in its flags and so
// starts hidden; the case InteractiveEndShown leaves the flags out and is reported.
const char* kInteractivePair =
    "<ka:interactivestart id=\"obj30\" refers=\"end30\" x=\"10\" y=\"40\" w=\"10\" h=\"10\"/>"
    "<ka:interactiveend id=\"end30\" x=\"10\" y=\"40\" w=\"10\" h=\"10\" flags=\"traverse\"/>";
// Names the start of the pair, obj30, not its end, and has the same rectangle as the plain sets.
// It must be first in the list and raises the minimum of plain sets from 10 to 11.
// InteractiveSetNotFirst therefore has 11 plain sets, so that just the position is wrong, and
// InteractiveSetWithTenPlainSets has the right position but one set too few.
const char* kInteractiveSet =
    "<ka:interactiveset id=\"set00\" x=\"12\" y=\"514\" w=\"154\" h=\"26\" itemnamelist=\"Oil Can\" "
    "objects=\"obj30\"/>";

// Both sides sit inside the container "left", which is how the checker expects them. Objects pair
// by child position, so a case passes the children of each side in the order it wants to test: an
// image and an object against an object and an image gives differing orders.
std::string pictures(const std::string& left, const std::string& right) {
    return "<xui><ka:spotdiffobjects><container id=\"left\"><container id=\"leftside\">" + left +
           "</container><container id=\"rightside\">" + right + "</container></container></ka:spotdiffobjects></xui>\n";
}

// The rules for the files the catalogues name, the scenes, the word jumble and the
// picture games: one small broken document each.
const Fault kLevelFaults[] = {
    {"CatalogueModeInCapitals", "levels3.xui", catalogue("Unlimited", campaignLevel("harbour")),
     "exactly seekfind or unlimited"},
    {"CatalogueWithoutLevels", "levels3.xui", catalogue("seekfind", ""), "needs one ka:level at least"},
    {"LevelWithoutItsMap", "levels3.xui",
     catalogue("seekfind",
               "<ka:level scenes=\"harbour\" clue=\"1\" time=\"1500\" minigame=\"mt_harbour.mtg\" "
               "minigamescene=\"harbour\"/>"),
     "missing: every level writes mapbg"},
    {"LevelOfNineScenes", "levels3.xui",
     catalogue("seekfind", campaignLevel("harbour,harbour,harbour,harbour,harbour,harbour,harbour,harbour,harbour")),
     "9 scenes: a campaign level has at most 8"},
    {"LevelFileMissing", "levels3.xui", catalogue("seekfind", campaignLevel("harbour", "mt_nowhere.mtg")),
     "no such archive entry (names are exact"},
    {"LevelClosingWithThePlaceGame", "levels3.xui",
     catalogue("seekfind", campaignLevel("harbour", "place_harbour.pog")), "a level closing with it never ends"},
    {"SceneFilesMissing", "levels3.xui", catalogue("seekfind", campaignLevel("harbor")),
     "the scene \"harbor\" has no scene_harbor.msl, scene_harbor.xml, place_harbor.pog, spot_harbor.std"},
    {"SceneNameInCapitals", "levels3.xui", catalogue("seekfind", campaignLevel("Harbour")), "lower-case letters only"},
    {"SceneNameReserved", "levels3.xui", catalogue("seekfind", campaignLevel("pickedlist")),
     "neither pickedlist nor unlimitedpickedlist"},
    {"SceneNameBeginningAnother", "levels3.xui", catalogue("seekfind", campaignLevel("harbours")),
     "the scene names \"harbour\" and \"harbours\" begin alike"},
    {"LocationWithoutSets", "unlimited.xui",
     catalogue("unlimited", "<ka:level location=\"harbour\" stdobjects=\"6\"/>"), "every location writes sets above 0"},
    {"LocationWithoutAName", "unlimited.xui", catalogue("unlimited", "<ka:level sets=\"3\" stdobjects=\"6\"/>"),
     "every location names its scene"},
    {"GameDocumentMissing", "case.xui", document(""), "finalpuzzle.msl: missing: the game opens it by name",
     "finalpuzzle.msl"},
    {"MusicTableSceneUnknown", "loose/music.txt", "harbor=eyespy1\n", "no scene \"harbor\""},
    {"FormatNobodyFills", "strings.xml",
     "<strings><section name=\"main\"><text id=\"btn_ok\">OK %d</text></section></strings>\n", "no code fills it"},
    {"FormatFilledWithNothing", "strings.xml",
     "<strings><section name=\"main\"><text id=\"win_lastclue\">Page %d</text></section></strings>\n",
     "is filled with nothing"},
    {"SceneBackgroundOfTheWrongSize", "gfx/scenes/harbour/bg.jpg", testing_support::jpegBytes(8, 8, {90, 60, 40}),
     "the picture is 8 x 8, where the layout takes 800 x 466"},
    {"ScenePieceTooLarge", "gfx/scenes/harbour/obj15.png", testing_support::jpegBytes(120, 40, {90, 60, 40}),
     "the picture is 120 x 40, where the layout takes 24 x 24 to 96 x 96"},
    // Hidden-object scenes
    {"SceneOfNineSets", "scene_test.msl", sceneSets(9), "at least 10 plain sets (it has 9)"},
    {"PieceAfterItsSet", "scene_test.msl",
     "<xui><ka:eyespyplaylist id=\"ka:eyespyplaylist\"><ka:eyespyset itemnamelist=\"Late\" objects=\"obj01\"/>"
     "</ka:eyespyplaylist><ka:eyespyobjects><ka:eyespyimage id=\"obj01\" x=\"10\" y=\"40\" w=\"10\" h=\"10\"/>"
     "</ka:eyespyobjects></xui>\n",
     "pieces come before the sets that name them"},
    {"SetNamingNoPiece", "scene_test.msl", sceneSets(10, "<ka:eyespyset itemnamelist=\"Ghost\" objects=\"obj99\"/>"),
     "\"obj99\" names no <ka:eyespyimage>"},
    {"InteractiveSetNotFirst", "scene_test.msl", sceneSets(11, "", kInteractivePair, kInteractiveSet),
     "comes first in the list"},
    {"InteractiveSetWithTenPlainSets", "scene_test.msl", sceneSets(10, kInteractiveSet, kInteractivePair),
     "at least 11 plain sets (it has 10; the first fill skips"},
    {"InteractiveEndShown", "scene_test.msl",
     "<xui><ka:eyespyobjects><ka:interactiveend id=\"end30\" x=\"10\" y=\"40\" w=\"10\" h=\"10\"/>"
     "</ka:eyespyobjects></xui>\n",
     "the end of an interactive pair starts hidden"},
    {"PlainKeyInAScene", "scene_test.msl", "<xui><ka:eyespyobjects><ka:key/></ka:eyespyobjects></xui>\n",
     "a plain key gets no area"},
    // Word jumble
    {"JumbleWithoutPhrases", "wj_test.wjg", "<xui><ka:wordjumblegametiles/></xui>\n", "container \"phrases\""},
    // Picture games
    {"SpotPairsFewerThanTen", "spot_test.std",
     pictures("<ka:spotdiffobject x=\"170\" w=\"40\" side=\"left\"/>", "<ka:spotdiffobject x=\"494\" side=\"right\"/>"),
     "exactly 10 object pairs (they have 1)"},
    {"SpotChildOrdersDiffer", "spot_test.std",
     pictures("<image/><ka:spotdiffobject x=\"170\"/>", "<ka:spotdiffobject x=\"494\"/><image/>"),
     "both pictures have the same child order"},
    {"SpotPicturesOfUnequalLength", "spot_test.std", pictures("<image/><image/>", "<image/>"),
     "rightside holds 1 children, leftside 2"},
};

// The second table for ContentFault; the prefix Levels keeps its tests apart from the first. Where
// a row breaks a count, its other values fit: in SpotPairsFewerThanTen the right object stands at
// 494, which is 170 + 324, the required offset, so the number of pairs is what remains wrong.
// LevelOfNineScenes is one above the limit of 8. SceneNameBeginningAnother adds "harbours", which
// begins with the sample's scene name "harbour".
INSTANTIATE_TEST_SUITE_P(Levels, ContentFault, ::testing::ValuesIn(kLevelFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The same rules, faults planted in the sample's own files.
const JigSawFault kSampleFaults[] = {
    {"SetRectangleDiffers", "scene_harbour.msl", "id=\"set05\" x=\"12\"", "id=\"set05\" x=\"14\"",
     "every set has the first set's rectangle"},
    {"LockIdTwice", "scene_harbour.msl", "<ka:lock id=\"lock2\"", "<ka:lock id=\"lock1\"",
     "every lock has an id of its own in the scene"},
    {"MatchOneAnimationMissing", "envs.mse", "<ka:eyespyanimation id=\"tileanim\"", "<ka:eyespyanimation id=\"anim\"",
     "<ka:eyespyanimation id=\"tileanim\">, played over a matched tile"},
    {"PieceIdWithoutObj", "scene_harbour.msl", "<ka:eyespyimage id=\"obj15\"", "<ka:eyespyimage id=\"thing15\"",
     "piece ids begin with \"obj\""},
    {"PieceUnderTheBar", "scene_harbour.msl", "x=\"735\" y=\"455\"", "x=\"735\" y=\"480\"",
     "a piece lies inside the play field"},
    {"PieceLeftOfTheField", "scene_harbour.msl", "x=\"40\" y=\"420\"", "x=\"-4\" y=\"420\"",
     "a piece lies inside the play field"},
    {"ObjectsOffTheOrigin", "scene_harbour.msl", "<ka:eyespyobjects id=\"objects\">",
     "<ka:eyespyobjects id=\"objects\" x=\"10\">", "the objects container stands at 0,0"},
    {"PlaylistRenamed", "scene_harbour.msl", "<ka:eyespyplaylist id=\"ka:eyespyplaylist\">",
     "<ka:eyespyplaylist id=\"playlist\">", "exactly \"ka:eyespyplaylist\""},
    {"LockOutsideTheObjects", "scene_harbour.msl", "</ka:eyespyobjects>",
     "</ka:eyespyobjects><ka:lock id=\"lock3\" tex=\"t_lock1\" x=\"20\" y=\"40\"/>",
     "a lock belongs directly under the objects container"},
    {"FewerTextsThanPieces", "scene_harbour.xml", "3 Oyster Shells,2 Oyster Shells,1 Oyster Shell",
     "3 Oyster Shells,2 Oyster Shells", "a set of 3 pieces has as many texts (it has 2)"},
    {"TextTwice", "scene_harbour.xml", ">Starfish<", ">Anchor<", "\"Anchor\" is also a text of <ka:eyespyset>"},
    {"TextTooWide", "scene_harbour.xml", ">Starfish<", ">Starfish of the Far Northern Isles<",
     "fits 125 px in none of the list fonts"},
    {"TextWithRecordMarks", "scene_harbour.xml", ">Starfish<", ">Starfish']<", "holds \"['obj\" or \"']\""},
    {"JumbleWordRepeatingALetter", "wj_workshop.wjg", "phrase=\"@wj_workshop1\"", "phrase=\"GREEN LAMP\"",
     "\"GREEN\" repeats a letter"},
    {"JumbleInSmallLetters", "wj_workshop.wjg", "phrase=\"@wj_workshop1\"", "phrase=\"Light\"",
     "a phrase is capitals and spaces only"},
    {"JumbleWordWiderThanThePicture", "wj_workshop.wjg", "phrase=\"@wj_workshop1\"", "phrase=\"ABCDEFGHIJKLM\"",
     "wider than the 560 px picture at 48 px a tile"},
    {"SpotTwinOffset", "spot_harbour.std", "x=\"494\" y=\"90\"", "x=\"500\" y=\"90\"", "324 px right of its left"},
    {"SpotObjectOffItsPicture", "spot_harbour.std", "id=\"sl01\" tex=\"t_thing01\" x=\"170\"",
     "id=\"sl01\" tex=\"t_thing01\" x=\"100\"", "inside x 152..476"},
    {"MatchThreeBoardOfFourRows", "mt_harbour.mtg", "rows=\"5\" cols=\"6\"", "rows=\"4\" cols=\"6\"",
     "5 rows by 4 columns at least"},
    {"MatchThreeTileOffTheGrid", "mt_harbour.mtg", "<ka:matchthreegametile x=\"308\" y=\"77\"",
     "<ka:matchthreegametile x=\"310\" y=\"77\"", "on its own cell of the 58 px grid"},
    {"MatchThreeHole", "mt_harbour.mtg", "<ka:matchthreegametile x=\"308\" y=\"77\" w=\"58\" h=\"58\"/>", "",
     "29 tiles for 5 x 6 cells"},
    {"WordSearchLabelMissing", "envs.mse",
     "<label x=\"440\" y=\"84\" w=\"300\" h=\"30\" font=\"fnt_heading\" halign=\"left\" valign=\"middle\" "
     "caption=\"\"/>",
     "", "10 words for the page's 9 labels"},
    {"BonusLevelMissing", "envs.mse", "numbonuslevels=\"2\"", "numbonuslevels=\"3\"", "no matchthree03.mtg"},
};

// The numbers in these rows follow from the sample. Taking one tile from a board of 5 x 6 leaves
// 29 for 30 cells. ABCDEFGHIJKLM has 13 letters, and 13 x 48 px is 624 px, more than the 560 px
// picture. A left object moved to x 100 falls outside 152 to 476. Removing one label leaves 9 for
// the 10 words, and asking for 3 bonus levels makes the checker look for matchthree03.mtg.
INSTANTIATE_TEST_SUITE_P(Sample, ContentJigSawFault, ::testing::ValuesIn(kSampleFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
