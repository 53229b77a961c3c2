/*
 * Edits one line of text: input changes the state at once or leaves a command, which the next
 * drawing carries out because placing the caret by mouse needs text widths from the render
 * context. One command waits at a time, so a second one before the next drawing replaces the
 * first. Typing and backspace change the text directly. The caret index is the scroll offset plus
 * the column, and a negative anchor means that nothing is selected.
 */
#include "widgets/kaEditBox.h"

#include <algorithm>

#include "Clipboard.h"
#include "application/kaNodeKinds.h"
#include "controls/xuiCursor.h"
#include "controls/xuiLabel.h"
#include "render/RenderContext.h"
#include "render/xuiTexture.h"
#include "widgets/kaButtonHost.h"
#include "widgets/kaKeys.h"

namespace lum {

namespace {

// Space to 'z': a line break (10) and '{' (123) both fall outside.
constexpr int kFirstAccepted = 32;
constexpr int kLastAccepted = 122;
// The caret texture's offset right of the text before it.
constexpr int kCaretAtStart = 3;
constexpr int kCaretInside = 2;
constexpr int kCaretAtEnd = 4;
constexpr int kCaretTop = 4;
constexpr int kTextInset = 2;

// Everything outside this range is refused, which also keeps out every
// character XML cannot hold in a save file.
bool accepted(wchar_t c) { return c >= kFirstAccepted && c <= kLastAccepted; }

int widthOf(RenderContext& ctx, const std::wstring& text) { return ctx.getTextWidth(text.c_str()); }

}  // namespace

kaEditBox::kaEditBox() : xuiControl(kKindEditBox), clipboard_(&platform::processClipboard()) {}

bool kaEditBox::isKindOf(int kind) const { return kind == kKindEditBox || kind == kNodeControl; }

// Puts the caret at the start and drops the selection. The text is taken unfiltered; if it is too
// wide, render shortens it.
void kaEditBox::setText(const std::wstring& text) {
    text_ = text;
    anchor_ = -1;
    scrollOffset_ = 0;
    caretColumn_ = 0;
    invalidate();
}

bool kaEditBox::applyCursor(xuiCursor* cursor) {
    if (cursor != nullptr) cursor->setShape(L"ibeam");
    return true;
}

void kaEditBox::update(float dt) {
    // Render sets this flag while the text is too wide; the redraw asked for here lets it drop the
    // next character.
    if (trimming_) {
        trimming_ = false;
        invalidate();
    }
    if (blinkInterval_ <= 0.0f) return;
    blinkElapsed_ += dt;
    if (blinkElapsed_ < blinkInterval_) return;
    // The excess is dropped, so an interval of 0.5 with steps of 0.3 toggles at 0.6, and a long
    // step toggles once.
    blinkElapsed_ = 0.0f;
    caretVisible_ = !caretVisible_;
    invalidate();
}

bool kaEditBox::handleEvent(const InputEvent& event) {
    bool handled = false;
    if (event.type == kInputKeyDown) {
        // Keys count only in the editing state, so they are ignored while a drag is selecting.
        if (focus_ == kEditing) handled = handleKey(event.key);
    } else {
        handled = handleMouse(event);
    }
    // The redraw also runs the command that the handler may have left.
    if (handled) invalidate();
    return handled;
}

bool kaEditBox::handleKey(const InputKey& key) {
    const int modifiers = withoutLocks(key.modifiers);
    Modifier modifier = kPlain;
    // Whole values are compared, so Shift held together with Control matches neither test and
    // counts as plain.
    if (modifiers == kModLeftShift || modifiers == kModRightShift) modifier = kShift;
    if (modifiers == kModLeftControl || modifiers == kModRightControl) modifier = kControl;
    if (modifier == kControl) return handleControlKey(key.key);
    if (key.key == kKeyReturn || key.key == kKeyPadEnter) {
        if (host_ != nullptr) host_->onButton(L"newPlayerOkBtn");
        return true;
    }
    if (modifier == kShift ? handleShiftKey(key.key) : handlePlainKey(key.key)) return true;
    if (key.key == kKeyUp || key.key == kKeyDown) return false;
    wchar_t c = key.character;
    // Keypad digits come from the key code, whatever character the event carries: kKeyPad0 + 7
    // gives '7'.
    if (key.key >= kKeyPad0 && key.key <= kKeyPad9) c = static_cast<wchar_t>(L'0' + key.key - kKeyPad0);
    if (!accepted(c)) return false;
    insert(c);
    return true;
}

int kaEditBox::caretCommand(int key) {
    switch (key) {
    case kKeyLeft: return kCaretLeft;
    case kKeyRight: return kCaretRight;
    case kKeyHome: return kCaretStart;
    case kKeyEnd: return kCaretEnd;
    default: return kNoCommand;
    }
}

bool kaEditBox::handlePlainKey(int key) {
    // The test relies on kNoCommand being zero; other keys fall through to the checks below.
    if (const int command = caretCommand(key)) {
        command_ = command;
        anchor_ = -1;
        return true;
    }
    if (key == kKeyDelete)
        command_ = kDeleteForward;
    else if (key == kKeyBackspace)
        backspace();
    else
        return false;
    return true;
}

bool kaEditBox::handleShiftKey(int key) {
    if (const int command = caretCommand(key)) {
        // The anchor is set before the command moves the caret, so it marks where the selection
        // began.
        anchorAtCaret();
        command_ = command;
        return true;
    }
    if (key != kKeyDown) return false;
    if (anchor_ < 0 && caretColumn_ > 0) anchor_ = caretColumn_;
    command_ = kCaretLeft;
    return true;
}

// An unknown key returns false here and never reaches the typing code, so Control with a letter
// inserts nothing.
bool kaEditBox::handleControlKey(int key) {
    switch (key) {
    case 'v': command_ = kPaste; return true;
    case 'c': command_ = kCopy; return true;
    case 'x': command_ = kCut; return true;
    default: return false;
    }
}

bool kaEditBox::handleMouse(const InputEvent& event) {
    const Rect r = getRect(false);
    if (event.type == kInputButtonDown && event.button.button == 1) {
        if (r.contains(event.button.x, event.button.y)) {
            focus_ = kEditing;
            anchor_ = -1;
            mouseX_ = event.button.x;
            mouseY_ = event.button.y;
            command_ = kCaretToMouse;
            return true;
        }
        // A press elsewhere only takes the focus away: it belongs to whatever was hit.
        if (focus_ != kUnfocused) {
            focus_ = kUnfocused;
            anchor_ = -1;
            invalidate();
        }
        return false;
    }
    // Dragging needs a held button and a focused box. Outside the rect the selection stays as it
    // was last set.
    if (event.type == kInputMouseMotion && event.motion.state != 0 && focus_ != kUnfocused &&
        r.contains(event.motion.x, event.motion.y)) {
        focus_ = kSelecting;
        mouseX_ = event.motion.x;
        mouseY_ = event.motion.y;
        command_ = kSelectToMouse;
        return true;
    }
    if (event.type == kInputButtonUp && event.button.button == 1 && focus_ == kSelecting) {
        // The anchor is kept, so the selection outlives the release; letting go outside the box
        // also gives up the focus.
        focus_ = r.contains(event.button.x, event.button.y) ? kEditing : kUnfocused;
        return true;
    }
    return false;
}

void kaEditBox::insert(wchar_t c) {
    if (static_cast<int>(text_.size()) >= kMaxLength) return;
    // The selection goes first because its removal moves the caret to the place where the
    // character belongs.
    deleteSelection();
    const int at = std::min(getCaret(), static_cast<int>(text_.size()));
    text_.insert(text_.begin() + at, c);
    setCaret(at + 1);
    anchor_ = -1;
}

void kaEditBox::backspace() {
    if (anchor_ >= 0 || getCaret() <= 0) return;
    // The caret may lie past the end if render has not clamped it yet.
    const int at = std::min(getCaret(), static_cast<int>(text_.size()));
    if (at > 0) text_.erase(text_.begin() + at - 1);
    if (caretColumn_ > 0) {
        --caretColumn_;
    } else if (scrollOffset_ >= 4) {
        // Scroll back so a few characters show before the caret.
        caretColumn_ = 3;
        scrollOffset_ -= 4;
    } else {
        // The column is 0 and the caret above 0, so the offset is 1 to 3 here: offset 2 becomes
        // column 1, offset 0, one place back.
        caretColumn_ = scrollOffset_ - 1;
        scrollOffset_ = 0;
    }
}

void kaEditBox::render(RenderContext& ctx) {
    const Rect r = getRect(false);
    ctx.setFont(font_);
    // At most one character is dropped per drawing. shownText_ is left alone meanwhile, so the
    // earlier text stays in view until the new one fits.
    const bool trimmed = font_ != nullptr && !text_.empty() && widthOf(ctx, text_) > r.w - kTextInset;
    if (trimmed) {
        text_.pop_back();
    } else {
        shownText_ = text_;
    }
    runCommand(ctx);
    // Cleared so that a redraw for the blinking caret does not repeat the command.
    command_ = kNoCommand;
    // An over-wide text draws again next frame, to lose another character
    // or to show what is left.
    trimming_ = trimmed || (font_ != nullptr && widthOf(ctx, text_) > r.w - kTextInset);
    const int length = static_cast<int>(text_.size());
    // Trimming and commands can leave the caret past the end. The offset is clamped first because
    // the column's limit depends on it.
    scrollOffset_ = std::clamp(scrollOffset_, 0, length);
    caretColumn_ = std::clamp(caretColumn_, 0, length - scrollOffset_);

    xuiLabel label;
    label.setFont(font_);
    label.setHAlign(kAlignLeft);
    label.setVAlign(kAlignMiddle);
    label.assignCaption(shownText_);
    label.setRect(r.x + kTextInset, r.y + kTextInset, r.w, r.h, false);
    Region area;
    area.addRect(label.getRect(false));
    label.addToUpdateRegion(area);
    label.renderUpdateRegion(ctx);
    drawCaret(ctx, r);
}

void kaEditBox::drawCaret(RenderContext& ctx, const Rect& r) {
    if (caretTexture_ == nullptr || focus_ != kEditing || !caretVisible_) return;
    // Measured in the text on screen, which differs from text_ while trimming.
    const int caret = std::min(getCaret(), static_cast<int>(shownText_.size()));
    int w = 0;
    int h = 0;
    if (font_ != nullptr && caret > 0) ctx.getTextExtent(shownText_.substr(0, caret).c_str(), &w, &h);
    int offset = kCaretInside;
    // Tested before the end, so an empty box, where both hold, takes the start offset.
    if (caret == 0)
        offset = kCaretAtStart;
    else if (caret == static_cast<int>(shownText_.size()))
        offset = kCaretAtEnd;
    ctx.drawTexture(Rect{0, 0, caretTexture_->getWidth(), caretTexture_->getHeight()}, caretTexture_, r.x + w + offset,
                    r.y + kCaretTop);
}

void kaEditBox::runCommand(RenderContext& ctx) {
    const int length = static_cast<int>(text_.size());
    switch (command_) {
    case kCaretToMouse:
        setCaret(caretAtMouse(ctx));
        anchor_ = -1;
        break;
    case kSelectToMouse:
        setCaret(caretAtMouse(ctx));
        // The press cleared the anchor, so the first drag drawn sets it; later ones move only the
        // caret.
        anchorAtCaret();
        break;
    case kCaretLeft:
        if (caretColumn_ > 0)
            --caretColumn_;
        else if (scrollOffset_ > 0)
            --scrollOffset_;
        break;
    case kCaretRight:
        // The column may step past the end of a short text; render clamps it back.
        if (caretColumn_ < kVisibleColumns)
            ++caretColumn_;
        else if (getCaret() < length)
            ++scrollOffset_;
        break;
    case kCaretStart: setCaret(0); break;
    case kCaretEnd: setCaret(length); break;
    case kDeleteForward:
        if (hasSelection())
            deleteSelection();
        else if (getCaret() < length)
            text_.erase(text_.begin() + getCaret());
        anchor_ = -1;
        break;
    case kPaste: paste(); break;
    case kCopy:
        // Without a selection the clipboard keeps what it holds.
        if (hasSelection()) clipboard_->setText(selectedText());
        break;
    case kCut:
        if (hasSelection()) {
            clipboard_->setText(selectedText());
            deleteSelection();
        }
        break;
    default: break;
    }
}

// Finds the first prefix that reaches the mouse and puts the caret before its last character. With
// characters 10 wide, left 100 and mouse 115, the second prefix ends at 120, so the result is 1.
int kaEditBox::caretAtMouse(RenderContext& ctx) {
    const int length = static_cast<int>(text_.size());
    if (length == 0 || font_ == nullptr) return 0;
    const int left = getRect(false).x;
    if (mouseX_ > left + widthOf(ctx, text_)) return length;
    for (int n = 1; n <= length; ++n)
        if (left + widthOf(ctx, text_.substr(0, n)) >= mouseX_) return n - 1;
    return length;
}

// Scrolls just enough to keep the column within 0..kVisibleColumns: from offset 0, an index 3 past
// that limit gives offset 3 and the column at the limit. The upper end is not checked against the
// text.
void kaEditBox::setCaret(int index) {
    index = std::max(index, 0);
    if (index < scrollOffset_) scrollOffset_ = index;
    if (index - scrollOffset_ > kVisibleColumns) scrollOffset_ = index - kVisibleColumns;
    caretColumn_ = index - scrollOffset_;
}

void kaEditBox::anchorAtCaret() {
    if (anchor_ < 0) anchor_ = getCaret();
}

std::wstring kaEditBox::selectedText() const {
    const int length = static_cast<int>(text_.size());
    // The anchor may lie on either side of the caret. An anchor of -1 would clamp to 0 and select
    // everything before the caret, so callers test hasSelection first.
    const int from = std::clamp(std::min(anchor_, getCaret()), 0, length);
    const int to = std::clamp(std::max(anchor_, getCaret()), 0, length);
    return text_.substr(from, to - from);
}

void kaEditBox::deleteSelection() {
    if (!hasSelection()) {
        anchor_ = -1;
        return;
    }
    const int length = static_cast<int>(text_.size());
    const int from = std::clamp(std::min(anchor_, getCaret()), 0, length);
    const int to = std::clamp(std::max(anchor_, getCaret()), 0, length);
    text_.erase(from, to - from);
    // Both ends are computed before this, since moving the caret changes what getCaret returns.
    setCaret(from);
    anchor_ = -1;
}

void kaEditBox::paste() {
    std::wstring pasted;
    // A failed read leaves the text and the selection untouched.
    if (!clipboard_->getText(pasted)) return;
    // Done before counting, so the removed characters make room for pasted ones. Refused
    // characters are skipped, and what exceeds kMaxLength is cut off.
    deleteSelection();
    std::wstring kept;
    for (wchar_t c : pasted)
        if (accepted(c) && static_cast<int>(text_.size() + kept.size()) < kMaxLength) kept.push_back(c);
    const int at = std::min(getCaret(), static_cast<int>(text_.size()));
    text_.insert(at, kept);
    setCaret(at + static_cast<int>(kept.size()));
}

}  // namespace lum
