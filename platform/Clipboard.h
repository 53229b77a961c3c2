#pragma once
// Unicode text that the game's text fields copy and paste. It starts out
// in-process; once shared through an X display it is that display's
// CLIPBOARD selection, seen by every program there. It falls back to its
// in-process text when the display can't be reached or the connection fails.
#include <memory>
#include <string>

namespace platform {

class XSelection;

class Clipboard {
public:
    Clipboard();
    ~Clipboard();
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    // Shares the clipboard with the other programs on the display (null: the
    // one $DISPLAY names). False, leaving it in-process, when there is none.
    bool shareThroughDisplay(const char* displayName = nullptr);
    bool isShared() const;

    // False when the clipboard holds no text; text is then left alone.
    bool getText(std::wstring& text) const;
    // Replaces the contents.
    void setText(const std::wstring& text);
    void clear();

private:
    std::wstring text_;
    bool hasText_ = false;
    std::unique_ptr<XSelection> shared_;
};

// The process's own clipboard, the one the game's widgets use by default.
Clipboard& processClipboard();

}  // namespace platform
