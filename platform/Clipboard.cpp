#include "Clipboard.h"

namespace platform {

bool Clipboard::getText(std::wstring& text) const {
    if (!hasText_) return false;
    text = text_;
    return true;
}

void Clipboard::setText(const std::wstring& text) {
    text_ = text;
    hasText_ = true;
}

void Clipboard::clear() {
    text_.clear();
    hasText_ = false;
}

Clipboard& processClipboard() {
    static Clipboard clipboard;
    return clipboard;
}

}  // namespace platform
