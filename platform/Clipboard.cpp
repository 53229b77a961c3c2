/*
 * Keeps an in-process copy of the text beside the optional display selection. Writes go to both;
 * reads ask the selection first and use the copy only when that connection is broken.
 */
#include "Clipboard.h"

#include "XSelection.h"

namespace platform {

Clipboard::Clipboard() = default;
Clipboard::~Clipboard() = default;

bool Clipboard::shareThroughDisplay(const char* displayName) {
    shared_ = XSelection::open(displayName);
    // Text set before sharing is offered to the display at once.
    if (shared_ && hasText_) shared_->own(text_);
    return shared_ != nullptr;
}

bool Clipboard::isShared() const { return shared_ && shared_->usable(); }

bool Clipboard::getText(std::wstring& text) const {
    if (shared_) {
        const XSelection::Read read = shared_->read(text);
        // An intact selection without text returns false, even if text_ still holds something.
        if (read != XSelection::Read::kBroken) return read == XSelection::Read::kText;
    }
    if (!hasText_) return false;
    text = text_;
    return true;
}

void Clipboard::setText(const std::wstring& text) {
    text_ = text;
    hasText_ = true;
    if (shared_) shared_->own(text);
}

void Clipboard::clear() {
    text_.clear();
    hasText_ = false;
    if (shared_) shared_->disown();
}

Clipboard& processClipboard() {
    static Clipboard clipboard;
    return clipboard;
}

}  // namespace platform
