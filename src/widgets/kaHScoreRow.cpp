/*
 * Formats one result and draws it across the columns of the parent table. A single label is reused
 * for all four texts: drawColumn gives it a caption and a rect, draws it at once and moves on, so
 * nothing may rely on its caption between calls. Outside a kaHScoreTable the row draws nothing.
 */
#include "widgets/kaHScoreRow.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "application/kaNodeKinds.h"
#include "base/ContentText.h"
#include "base/Numbers.h"
#include "render/RenderContext.h"
#include "widgets/kaHScoreTable.h"

namespace lum {

int kaHScoreRow::wholeSeconds(float seconds) {
    // NaN has to be caught before the cast, as converting it to int is undefined. The cap of 2.0e9
    // lies below the largest int, and the cast drops fractions: 59.9 gives 59.
    if (std::isnan(seconds) || seconds < 0.0f) return 0;
    return static_cast<int>(std::min(seconds, 2.0e9f));
}

kaHScoreRow::kaHScoreRow() : xuiControl(kKindHighScoreRow) {
    label_.setHAlign(kAlignCentre);
    label_.setVAlign(kAlignCentre);
}

bool kaHScoreRow::isKindOf(int kind) const { return kind == kKindHighScoreRow || kind == kNodeControl; }

// Leaves gender and locks format alone; they have setters of their own.
void kaHScoreRow::setValues(const std::wstring& name, int score, int seconds, int locks) {
    name_ = name;
    score_ = score;
    time_ = static_cast<float>(seconds);
    locks_ = locks;
}

std::wstring kaHScoreRow::scoreText() const { return formatNumber(score_); }

std::wstring kaHScoreRow::timeText() const {
    const int s = wholeSeconds(time_);
    wchar_t text[32];
    // 3725 seconds give 01:02:05. Hours do not wrap, so 360000 seconds give 100:00:00.
    std::swprintf(text, sizeof text / sizeof text[0], L"%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return text;
}

std::wstring kaHScoreRow::locksText() const { return formatContentText(locksFormat_, {locks_}); }

void kaHScoreRow::drawColumn(RenderContext& ctx, xuiControl* column, const std::wstring& text, const Rect& row) {
    if (column == nullptr) return;
    const Rect c = column->getRect(false);
    label_.assignCaption(text);
    // The column supplies x, width and height, the row only y.
    label_.setRect(c.x, row.y, c.w, c.h, false);
    Region area;
    area.addRect(label_.getRect(false));
    label_.addToUpdateRegion(area);
    label_.renderUpdateRegion(ctx);
}

void kaHScoreRow::render(RenderContext& ctx) {
    const auto* table = dynamic_cast<const kaHScoreTable*>(getParent());
    if (table == nullptr) return;
    const Rect r = getRect(false);
    const int icon = gender_ == 1 ? 0 : gender_ == 2 ? 1 : 2;
    if (xuiTexture* texture = table->getIcon(icon)) ctx.drawTexture(Rect{1, 1, 21, 22}, texture, r.x + 63, r.y);
    drawColumn(ctx, table->getColumn(kaHScoreTable::kNameColumn), name_, r);
    drawColumn(ctx, table->getColumn(kaHScoreTable::kScoreColumn), scoreText(), r);
    drawColumn(ctx, table->getColumn(kaHScoreTable::kTimeColumn), timeText(), r);
    drawColumn(ctx, table->getColumn(kaHScoreTable::kLocksColumn), locksText(), r);
}

}  // namespace lum
