#pragma once
// The one-line text field of the new-player dialog. Events only record what
// to do (typing and Backspace act at once); the caret moves, selections,
// deletes and clipboard work run in the next drawing, which measures the
// text with the box's font. Only characters 32..122 enter the text, at most
// kMaxLength of them, by typing or pasting.
#include <string>

#include "controls/xuiControl.h"

namespace platform {
class Clipboard;
}

namespace lum {

class kaButtonHost;
class xuiCursor;
class xuiFont;
class xuiTexture;

class kaEditBox : public xuiControl {
public:
    static constexpr int kMaxLength = 12;
    static constexpr int kVisibleColumns = 300;
    static constexpr float kBlinkInterval = 0.55f;
    enum Focus : int { kUnfocused = 0, kEditing = 2, kSelecting = 3 };

    kaEditBox();

    bool isKindOf(int kind) const override;

    // Enter asks the host for the dialog's OK command.
    void setHost(kaButtonHost* host) { host_ = host; }
    // The process clipboard unless replaced.
    void setClipboard(platform::Clipboard* clipboard) { clipboard_ = clipboard; }
    void setFont(xuiFont* font) { font_ = font; }
    xuiFont* getFont() const { return font_; }
    void setCaretTexture(xuiTexture* texture) { caretTexture_ = texture; }
    xuiTexture* getCaretTexture() const { return caretTexture_; }

    const std::wstring& getText() const { return text_; }
    // Replaces the text as given (the width rule trims it while drawing),
    // puts the caret at the start and redraws.
    void setText(const std::wstring& text);
    const std::wstring& getShownText() const { return shownText_; }

    int getFocus() const { return focus_; }
    int getCaret() const { return scrollOffset_ + caretColumn_; }
    // -1 without a selection.
    int getAnchor() const { return anchor_; }
    bool isCaretVisible() const { return caretVisible_; }

    void update(float dt) override;
    bool handleEvent(const InputEvent& event) override;
    void render(RenderContext& ctx) override;
    // The text cursor over the box.
    bool applyCursor(xuiCursor* cursor);

private:
    enum Command : int {
        kNoCommand = 0,
        kCaretToMouse,
        kSelectToMouse,
        kCaretLeft,
        kCaretRight,
        kCaretStart,
        kCaretEnd,
        kDeleteForward,
        kPaste,
        kCopy,
        kCut,
    };
    enum Modifier { kPlain, kShift, kControl };

    void invalidate() { invalidateRect(getRect(false)); }
    bool handleKey(const InputKey& key);
    // The caret command of an arrow, Home or End key; kNoCommand for others.
    static int caretCommand(int key);
    bool handlePlainKey(int key);
    bool handleShiftKey(int key);
    bool handleControlKey(int key);
    bool handleMouse(const InputEvent& event);
    void insert(wchar_t c);
    void backspace();

    void runCommand(RenderContext& ctx);
    int caretAtMouse(RenderContext& ctx);
    void setCaret(int index);
    void anchorAtCaret();
    bool hasSelection() const { return anchor_ >= 0 && anchor_ != getCaret(); }
    std::wstring selectedText() const;
    void deleteSelection();
    void paste();
    void drawCaret(RenderContext& ctx, const Rect& r);

    kaButtonHost* host_ = nullptr;
    platform::Clipboard* clipboard_;
    xuiFont* font_ = nullptr;
    xuiTexture* caretTexture_ = nullptr;
    std::wstring text_;
    std::wstring shownText_;
    int focus_ = kEditing;
    float blinkInterval_ = kBlinkInterval;
    float blinkElapsed_ = 0.0f;
    bool caretVisible_ = false;
    int command_ = kNoCommand;
    int mouseX_ = 0;
    int mouseY_ = 0;
    int anchor_ = -1;
    int scrollOffset_ = 0;
    int caretColumn_ = 0;
    bool trimming_ = false;
};

}  // namespace lum
