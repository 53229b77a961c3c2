/*
 * Carries the high-score table between the disk and its control. Loading takes the rows from the
 * player's saved file, or from the archive's table if that file gives none, and moves them into
 * the control; from then on the control's rows are the one source. Saving adds the profile's
 * result to them and rewrites the whole file as XML. Loading should come before saving, or the new
 * file would lack the earlier rows.
 */
#include <algorithm>
#include <cstdio>
#include <memory>

#include "Text.h"
#include "application/kaApplication.h"
#include "application/kaSaveFileText.h"
#include "application/kaNodeKinds.h"
#include "application/kaPlayerProfile.h"
#include "base/Exception.h"
#include "base/vynPath.h"
#include "tree/xuiDocument.h"
#include "vfs/AtomicFile.h"
#include "widgets/kaHScoreRow.h"
#include "widgets/kaHScoreTable.h"

namespace lum {

namespace {

const wchar_t kHighScoresName[] = L"highscore.mse";

const char* genderAttribute(int gender) {
    // Each text ends in a space because the row's closing "/>" follows directly. An unknown value
    // leaves the attribute out.
    switch (gender) {
    case 0: return "gender=\"generic\" ";
    case 1: return "gender=\"male\" ";
    case 2: return "gender=\"female\" ";
    default: return "";
    }
}

std::string rowLine(const kaHScoreRow& row) {
    char numbers[160];
    // Begins with the quote that closes the name attribute, which rowLine opens just before it.
    // The name is free text and therefore escaped.
    std::snprintf(numbers, sizeof numbers, "\" score=\"%d\" time=\"%f\" locks=\"%d\"", row.getScore(),
                  static_cast<double>(row.getTime()), row.getLocks());
    return "\t<ka:hscorerow x=\"0\" y=\"0\" w=\"800\" h=\"50\" name=\"" + escapeXml(row.getName()) + numbers +
           " string=\"@ID_HSCORE_DATA\" " + genderAttribute(row.getGender()) + "/>\n";
}

int countRows(xuiDocument& document) {
    int rows = 0;
    for (int i = 0; i < document.getChildCount(); ++i) rows += document.getChild(i)->isKindOf(kKindHighScoreRow);
    return rows;
}

}  // namespace

// No data folder: the archive's table, never written.
std::wstring kaApplication::highScoresPath() { return dataFolderPath(kHighScoresName); }

std::unique_ptr<xuiDocument> kaApplication::loadSavedHighScores(const std::wstring& path) {
    std::unique_ptr<xuiDocument> document = loadSaveDocument(path);
    // A file without a single row would leave a table that never takes a score.
    if (document && countRows(*document) == 0) return nullptr;
    return document;
}

void kaApplication::loadHighScores() {
    if (highScoreTable_ == nullptr) return;
    // 1. and 2. The data folder's table, else the archive's, written out.
    const std::wstring path = highScoresPath();
    std::unique_ptr<xuiDocument> document = loadSavedHighScores(path);
    // Noted before the archive's table fills document, since afterwards the two sources look the
    // same.
    const bool writeCopy = !document;
    if (!document) document = loadDocument(kHighScoresName);
    if (!document) {
        std::fprintf(stderr, "high scores: %s is missing or malformed\n", platform::toUtf8(kHighScoresName).c_str());
        return;
    }
    // 3. The rows move over in order; anything else stays behind.
    for (int i = 0; i < document->getChildCount();) {
        xuiNode* child = document->getChild(i);
        if (!child->isKindOf(kKindHighScoreRow) || !moveNode(child, highScoreTable_)) ++i;
    }
    highScoreTable_->scrollBy(0);
    highScoreTable_->setFont(highScoreTable_->getFont());
    document.reset();
    root_.invalidateAll();
    // 4.
    if (writeCopy) writeHighScoresFile();
}

bool kaApplication::saveHighScores() {
    if (profile_ == nullptr) return false;
    // The best total is raised even when there is no table to take the score.
    profile_->besttotalscore = std::max(profile_->besttotalscore, profile_->score);
    if (highScoreTable_ == nullptr) return false;
    highScoreTable_->addScore(*profile_);
    return writeHighScoresFile();
}

bool kaApplication::writeHighScoresFile() {
    const std::wstring path = highScoresPath();
    if (path.empty()) return false;
    const FileWriteResult result = writeFileAtomically(path, writeHighScores());
    if (!result.ok()) std::fprintf(stderr, "high scores not saved: %s\n", result.message.c_str());
    return result.ok();
}

std::string kaApplication::writeHighScores() const {
    std::string text = saveFileStart(optionsVersionComment);
    // Without a table the text is a document with no rows, which loadSavedHighScores turns down in
    // favour of the archive's.
    if (highScoreTable_ != nullptr) {
        for (int i = 0; i < highScoreTable_->getChildCount(); ++i) {
            if (const kaHScoreRow* row = highScoreTable_->getRow(i)) text += rowLine(*row);
        }
    }
    text += "</xui>\n";
    return text;
}

}  // namespace lum
