/*
 * Narrows attribute text to character codes and hands the finished pair to the font, so the
 * setters must run before applyToFont.
 */
#include "render/xuiKern.h"

#include <cstdint>

#include "render/xuiFont.h"

namespace lum {

xuiKern::xuiKern() : xuiNode(kNodeKern) {}

short xuiKern::characterFromAttribute(const std::wstring& value) {
    if (value.empty()) return 0;
    // é (0xE9, 233) gives -23; U+0141 keeps only 0x41, giving 65.
    return static_cast<int8_t>(static_cast<uint8_t>(value[0] & 0xFF));
}

void xuiKern::applyToFont() {
    if (font_ != nullptr) font_->addKerningPair(first_, second_, adjustment_);
}

}  // namespace lum
