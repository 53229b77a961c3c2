/*
 * Keeps rows with one selection and a pixel scroll offset, and draws and hit-tests the rows that
 * reach into the box. Keys, scroll and select put a step in command_ and call scrollToSelection,
 * which moves the selection, brings it into view and renews the items' selected flags. A click
 * sets the selection itself and calls the same method without a step. Drawing and clicking share
 * rowTop and rowBottom, so changes to the row layout belong there.
 */
#include "widgets/kaListBox.h"

#include <algorithm>

#include "application/kaNodeKinds.h"
#include "controls/xuiLabel.h"
#include "render/RenderContext.h"
#include "render/xuiTexture.h"
#include "widgets/kaKeys.h"
#include "widgets/kaListBoxHost.h"

namespace lum {

namespace {

// A band is 22 pixels high in a pitch of 28: at offset 0, row 0 spans 6 to 28 and row 1 spans 34
// to 56, with a gap of 6 between them.
constexpr int kRowTop = 6;      // the first row's top below the box's top
constexpr int kRowBottom = 28;  // the first row's bottom below the box's top
constexpr int kBottomMargin = 4;
constexpr int kBandInset = 2;
constexpr int kTextLeft = 4;
constexpr int kTextLeftWithIcon = 30;
constexpr int kHighlightGap = 2;

// The bottom of the visible rows.
int limitOf(const Rect& r) { return r.y + r.h - kBottomMargin; }

// The texture is dereferenced here, so callers test it for null first.
void drawAtOwnSize(RenderContext& ctx, xuiTexture* texture, int x, int y) {
    ctx.drawTexture(Rect{0, 0, texture->getWidth(), texture->getHeight()}, texture, x, y);
}

}  // namespace

kaListBox::kaListBox() : xuiControl(kKindListBox) {}

bool kaListBox::isKindOf(int kind) const { return kind == kKindListBox || kind == kNodeControl; }

void kaListBox::setGenderIcon(int gender, xuiTexture* texture) {
    if (gender >= 0 && gender < kGenders) genderIcons_[gender] = texture;
}

xuiTexture* kaListBox::getGenderIcon(int gender) const {
    return gender >= 0 && gender < kGenders ? genderIcons_[gender] : nullptr;
}

void kaListBox::addItem(const wchar_t* name, int value, int gender) {
    items_.push_back(kaListBoxItem{name != nullptr ? name : L"", value, false, gender});
}

void kaListBox::removeItem(int i) {
    if (i < 0 || i >= itemCount()) return;
    // The selection is settled before the erase, while the indexes still match. With row 2
    // selected, removing row 1 makes it row 1, and removing row 2 selects row 1; removing a
    // selected row 0 leaves no selection.
    if (i == selected_) {
        if (i > 0) {
            select(i - 1);
        } else {
            selected_ = -1;
        }
    } else if (i < selected_) {
        --selected_;  // the same item stays selected
    }
    items_.erase(items_.begin() + i);
    invalidate();
}

int kaListBox::findItem(const wchar_t* name) const {
    if (name == nullptr) return -1;
    for (int i = 0; i < itemCount(); ++i)
        if (items_[i].name == name) return i;
    return -1;
}

std::wstring kaListBox::getSelectedName() const {
    return selected_ >= 0 && selected_ < itemCount() ? items_[selected_].name : std::wstring();
}

void kaListBox::select(int i) {
    if (i < 0 || i >= itemCount()) return;
    offset_ = 0;
    selected_ = 0;
    command_ = kNoScroll;
    scrollToSelection();
    // Ends because i is below itemCount(), so the clamp in scrollToSelection cannot hold selected_
    // back before it gets there.
    while (selected_ < i) {
        command_ = kScrollDown;
        scrollToSelection();
    }
    command_ = kNoScroll;
    markSelected();
}

void kaListBox::scroll(int command) {
    focus_ = 1;
    command_ = command;
    scrollToSelection();
    invalidate();
    command_ = kNoScroll;
}

void kaListBox::scrollToSelection() {
    // The step is taken on each call while command_ holds it, which is why select, scroll and
    // click reset it.
    if (command_ == kScrollUp) --selected_;
    if (command_ == kScrollDown) ++selected_;
    if (selected_ < 0) selected_ = 0;
    // An empty list ends with -1 here, hence the tests for selected_ >= 0 below.
    if (selected_ >= itemCount()) selected_ = itemCount() - 1;

    // A selected row above the view, even in part, comes to the top.
    if (selected_ >= 0 && selected_ * kRowHeight < offset_) offset_ = selected_ * kRowHeight;
    clampOffset();
    markSelected();

    // One below the view scrolls up so that it ends on the bottom.
    const Rect r = getRect(false);
    if (selected_ >= 0) {
        const int bottom = rowBottom(r, selected_);
        // In a box 100 high the limit is 96 below its top; at offset 0 row 3 ends at 112, so the
        // offset grows by 16.
        if (bottom > limitOf(r)) offset_ += bottom - limitOf(r);
    }
    clampOffset();
}

int kaListBox::rowTop(const Rect& r, int row) const { return r.y + kRowTop + kRowHeight * row - offset_; }

int kaListBox::rowBottom(const Rect& r, int row) const { return r.y + kRowBottom + kRowHeight * row - offset_; }

void kaListBox::clampOffset() {
    if (offset_ < 0) offset_ = 0;
    // Sends an offset beyond the last row back to the top: with 3 items, 84 / 28 = 3 gives 0.
    if (offset_ / kRowHeight >= itemCount()) offset_ = 0;
}

void kaListBox::markSelected() {
    for (int i = 0; i < itemCount(); ++i) items_[i].selected = i == selected_;
}

bool kaListBox::handleEvent(const InputEvent& event) {
    if (event.type == kInputKeyDown && focus_ == 1) {
        const int key = event.key.key;
        if (key != kKeyUp && key != kKeyDown) return false;
        command_ = key == kKeyUp ? kScrollUp : kScrollDown;
        scrollToSelection();
        invalidate();
        return true;
    }
    // Any key release ends the pending step and is consumed, while presses other than up and down
    // are passed on.
    if (event.type == kInputKeyUp && focus_ == 1) {
        command_ = kNoScroll;
        return true;
    }
    if (event.type == kInputButtonDown && event.button.button == 1) {
        if (!getRect(false).contains(event.button.x, event.button.y)) return false;
        focus_ = 1;
        click(event.button.x, event.button.y);
        return true;
    }
    return false;
}

int kaListBox::rowAt(int x, int y) {
    const Rect r = getRect(false);
    if (x < r.x + kBandInset || x > r.x + r.w - kBandInset) return -1;
    const int limit = limitOf(r);
    const int first = offset_ / kRowHeight;
    for (int row = first; row < itemCount(); ++row) {
        // The first row's own top may be scrolled out of the box, so its clickable area starts at
        // the inset. For later rows, a point in the gap between bands matches none.
        const int top = row == first ? r.y + kBandInset : rowTop(r, row);
        const int bottom = rowBottom(r, row);
        if (y >= top && y <= std::min(bottom, limit)) return row;
        if (bottom >= limit) break;
    }
    return -1;
}

void kaListBox::click(int x, int y) {
    const int row = rowAt(x, y);
    if (row < 0) return;
    selected_ = row;
    // A held arrow key leaves its step in command_; without this reset the selection would move on
    // from the clicked row.
    command_ = kNoScroll;
    scrollToSelection();
    invalidate();
    if (row == 0 && host_ != nullptr) host_->showNewPlayerDialog(true);
}

void kaListBox::render(RenderContext& ctx) {
    const Rect r = getRect(false);
    const int limit = limitOf(r);
    for (int row = offset_ / kRowHeight; row < itemCount(); ++row) {
        const int bottom = rowBottom(r, row);
        drawRow(ctx, row, rowTop(r, row), std::min(bottom, limit), r);
        if (bottom >= limit) break;
    }
}

void kaListBox::drawRow(RenderContext& ctx, int row, int top, int bottom, const Rect& r) {
    const kaListBoxItem& entry = items_[row];
    int highlightX = r.x + kTextLeft;
    if (row > 0) {
        if (xuiTexture* icon = getGenderIcon(entry.gender)) {
            drawAtOwnSize(ctx, icon, r.x + kTextLeft, top);
            // With an icon 20 wide the highlight starts at 4 + 20 + 2 = 26 from the box's left;
            // without an icon it starts at 4.
            highlightX = r.x + kTextLeft + icon->getWidth() + kHighlightGap;
        }
    }
    if (entry.selected && highlight_ != nullptr) drawAtOwnSize(ctx, highlight_, highlightX, top);

    xuiLabel label;
    label.setFont(font_);
    label.setHAlign(kAlignLeft);
    label.setVAlign(kAlignMiddle);
    label.setClip(false);
    label.assignCaption(entry.name);
    label.setRect(row > 0 ? r.x + kTextLeftWithIcon : r.x + kTextLeft, top, r.w, bottom - top, false);
    // The label lives only for this call, so it gets its own rect as update region before
    // renderUpdateRegion draws it.
    Region area;
    area.addRect(label.getRect(false));
    label.addToUpdateRegion(area);
    label.renderUpdateRegion(ctx);
}

}  // namespace lum
