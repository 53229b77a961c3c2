#pragma once
// Unicode text that the game's text fields copy and paste. This is the
// in-process clipboard: text copied here is seen by this process only.
// Sharing it with other programs through the X11 selection is still to come.
#include <string>

namespace platform {

class Clipboard {
public:
    // False when the clipboard holds no text; text is then left alone.
    bool getText(std::wstring& text) const;
    // Replaces the contents.
    void setText(const std::wstring& text);
    void clear();

private:
    std::wstring text_;
    bool hasText_ = false;
};

// The process's own clipboard, the one the game's widgets use by default.
Clipboard& processClipboard();

}  // namespace platform
