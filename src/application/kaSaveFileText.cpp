/*
 * Produces the opening lines of a save file and the escaped text for its attribute values.
 * Escaping works on wide characters and converts to UTF-8 once at the end.
 */
#include "application/kaSaveFileText.h"

#include "Text.h"

namespace lum {

namespace {

// The Char production of XML 1.0.
bool isXmlChar(wchar_t c) {
    const auto code = static_cast<unsigned long>(c);
    if (code < 0x20) return code == 0x9 || code == 0xA || code == 0xD;
    if (code <= 0xD7FF) return true;
    // Refuses the surrogate range 0xD800 to 0xDFFF; the next test leaves out 0xFFFE and 0xFFFF.
    if (code < 0xE000) return false;
    if (code <= 0xFFFD) return true;
    return code >= 0x10000 && code <= 0x10FFFF;
}

}  // namespace

std::string escapeXml(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        switch (c) {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'\'': out += L"&apos;"; break;
        case L'"': out += L"&quot;"; break;
        case L'\t': out += L"&#9;"; break;
        case L'\n': out += L"&#10;"; break;
        case L'\r': out += L"&#13;"; break;
        default:
            if (isXmlChar(c)) out += c;
        }
    }
    return platform::toUtf8(out);
}

// The version text goes in unescaped, so it must not contain "--", which XML forbids inside a
// comment. The caller has to write the closing "</xui>".
std::string saveFileStart(const std::wstring& versionText) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- " + platform::toUtf8(versionText) + " -->\n<xui>\n";
}

}  // namespace lum
