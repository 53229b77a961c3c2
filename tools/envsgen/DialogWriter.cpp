/*
 * Writes a table row as XML for the main document, straight to the output stream in document
 * order. write emits the dimming frame and the overlay, unless the row or its fragment supplies
 * them, and ends with the dialog element that refers to both by id. Inside the overlay the panel
 * comes first, then the buttons and the fragment, whose order include decides. Panel contents use
 * coordinates relative to the panel, while the buttons are its siblings and use screen
 * coordinates. Nothing is buffered, so an exception leaves the elements written so far in the
 * stream.
 */
#include "DialogWriter.h"

#include <stdexcept>

#include "Fragment.h"

namespace envsgen {

namespace {

// The panel's layout, in pixels.
constexpr int kButtonW = 150, kButtonH = 42, kButtonGap = 16, kColumnStep = 50;
// The body starts at 66, which is the title's 20 plus its height of 36 plus a gap of 10.
constexpr int kMargin = 36, kBottom = 26, kTitleY = 20, kTitleH = 36, kBodyY = 66;
constexpr int kPictureW = 260, kPictureH = 180, kPictureGap = 20, kBlockGap = 10;

// The leading space lets calls be chained directly after an element name.
std::string attribute(const std::string& name, const std::string& value) {
    return " " + name + "=\"" + escape(value) + "\"";
}

std::string attribute(const std::string& name, int value) { return attribute(name, std::to_string(value)); }

std::string rect(int x, int y, int w, int h) {
    return attribute("x", x) + attribute("y", y) + attribute("w", w) + attribute("h", h);
}

// A text is SUFFIX (its text id is ID_SUFFIX) or SUFFIX=TEXT-ID; the label is ID_SUFFIX.
std::string suffixOf(const std::string& text) { return text.substr(0, text.find('=')); }

// For a dialog "quit", "text2" gives "@quit_text2", while "title=np_title" gives "@np_title".
std::string captionOf(const Dialog& dialog, const std::string& text) {
    size_t equals = text.find('=');
    return "@" + (equals == std::string::npos ? dialog.id + "_" + text : text.substr(equals + 1));
}

bool hasTitle(const Dialog& dialog) { return !dialog.texts.empty() && suffixOf(dialog.texts.front()) == "title"; }

}  // namespace

void DialogWriter::write(const Dialog& dialog) {
    out_ << "  <!-- " << dialog.id << " -->\n";
    // Here the fragment stands for the whole overlay, so include gets no dialog and a buttons mark
    // in it is dropped. No frame is written on this path either, although writeLeaveDialog still
    // refers to ID_frame when the row names no frame.
    if (!dialog.overlay.empty()) {
        if (!include("dialogs/" + dialog.id + ".xml", "  "))
            throw std::runtime_error(dialog.id + ": overlay=" + dialog.overlay + " needs dialogs/" + dialog.id +
                                     ".xml");
    } else {
        if (dialog.frame.empty()) {
            out_ << "  <frame" << attribute("id", dialog.id + "_frame") << attribute("flags", "traverse")
                 << rect(0, 0, 800, 600) << attribute("color", "rgba(16,12,32,150)") << "/>\n";
        }
        writeOverlay(dialog);
    }
    writeLeaveDialog(dialog);
}

void DialogWriter::writeOverlay(const Dialog& dialog) {
    out_ << "  <container" << attribute("id", dialog.id + "_ov") << attribute("flags", "traverse")
         << rect(0, 0, 800, 600) << ">\n";
    if (dialog.floor) out_ << "    <button" << attribute("id", dialog.id + "_floor") << rect(0, 0, 800, 600) << "/>\n";
    writePanel(dialog);
    // When the fragment exists include has already placed the buttons; they are written here only
    // when it doesn't.
    if (!include("dialogs/" + dialog.id + ".xml", "    ", &dialog)) writeButtons(dialog);
    out_ << "  </container>\n";
}

void DialogWriter::writePanel(const Dialog& dialog) {
    out_ << "    <container" << attribute("id", dialog.id + "_panel") << rect(dialog.x, dialog.y, dialog.w, dialog.h)
         << ">\n";
    out_ << "      <ka:dialogimg" << rect(0, 0, dialog.w, dialog.h) << "/>\n";
    writeTexts(dialog);
    include("dialogs/" + dialog.id + ".panel.xml", "      ");
    out_ << "    </container>\n";
}

// The title across the top; the text blocks share the room between it and the
// buttons, the first one beside the picture when there is one.
void DialogWriter::writeTexts(const Dialog& dialog) {
    const std::string& id = dialog.id;
    size_t first = 0;
    if (hasTitle(dialog)) {
        out_ << "      <label" << attribute("id", id + "_title") << rect(0, kTitleY, dialog.w, kTitleH)
             << attribute("font", "fnt_title") << attribute("halign", "center") << attribute("valign", "middle")
             << attribute("caption", captionOf(dialog, dialog.texts.front())) << "/>\n";
        first = 1;
    }
    size_t blocks = dialog.texts.size() - first;
    // A button column starts at kBodyY, the same height as the text below a title, so the two
    // would overlap.
    if (blocks > 0 && dialog.column) throw std::runtime_error(id + ": a column of buttons leaves no room for text");
    int top = hasTitle(dialog) ? kBodyY : kMargin;
    // Buttons take 78 pixels off the bottom (26 + 42 + 10): a panel 300 high has its text end at
    // 222, or at 264 without buttons.
    int bottom = dialog.h - (dialog.buttons.empty() ? kMargin : kBottom + kButtonH + kBlockGap);
    int width = dialog.w - 2 * kMargin;
    std::string halign = dialog.picture.empty() ? "center" : "left";
    if (!dialog.picture.empty()) {
        out_ << "      <image" << attribute("id", id + "_picture") << attribute("tex", dialog.picture)
             << attribute("x", kMargin) << attribute("y", top) << "/>\n";
    }
    for (size_t i = 0; i < blocks; ++i) {
        int x = kMargin, y = top, w = width, h = 0;
        // The block beside the picture starts at x 316 (36 + 260 + 20) and has the picture's
        // height. It takes no part in the sharing below.
        if (!dialog.picture.empty() && i == 0) {
            x += kPictureW + kPictureGap;
            w -= kPictureW + kPictureGap;
            h = kPictureH;
        } else {
            size_t below = dialog.picture.empty() ? 0 : 1;
            int start = below ? top + kPictureH + kBlockGap : top;
            int count = static_cast<int>(blocks - below);
            // The remaining blocks split the height equally after the gaps are taken out. With a
            // title, buttons, no picture and a panel 300 high, two blocks get (222 - 66 - 10) / 2
            // = 73 pixels each, at y 66 and 149. The division by count is never by zero: with a
            // picture this branch is reached only from the second block on.
            int share = (bottom - start - (count - 1) * kBlockGap) / count;
            y = start + static_cast<int>(i - below) * (share + kBlockGap);
            h = share;
        }
        // Too many blocks for the panel make the share zero or negative, which stops the run
        // instead of writing unusable labels.
        if (h <= 0) throw std::runtime_error(id + ": the panel is too small for its texts");
        const std::string& text = dialog.texts[first + i];
        std::string valign = blocks == 1 && dialog.picture.empty() ? "middle" : "top";
        out_ << "      <label" << attribute("id", id + "_" + suffixOf(text)) << rect(x, y, w, h)
             << attribute("font", "fnt_body") << attribute("halign", halign) << attribute("valign", valign)
             << attribute("caption", captionOf(dialog, text)) << "/>\n";
    }
}

// Command buttons in absolute coordinates (the overlay sits at the origin):
// a centred row along the panel's bottom, or a column under its title.
void DialogWriter::writeButtons(const Dialog& dialog) {
    const int count = static_cast<int>(dialog.buttons.size());
    // Two buttons make a row of 316 pixels; in a panel at x 200 and 400 wide they stand at 242 and
    // 408. Without buttons the width is meaningless, but the loop doesn't run.
    const int rowWidth = count * kButtonW + (count - 1) * kButtonGap;
    for (int i = 0; i < count; ++i) {
        const Button& button = dialog.buttons[i];
        int x = dialog.x + (dialog.w - rowWidth) / 2 + i * (kButtonW + kButtonGap);
        int y = dialog.y + dialog.h - kBottom - kButtonH;
        if (dialog.column) {
            x = dialog.x + (dialog.w - kButtonW) / 2;
            // The step of 50 leaves 8 pixels between buttons 42 high.
            y = dialog.y + kBodyY + i * kColumnStep;
        }
        out_ << "    <ka:allbutton" << attribute("id", button.value) << attribute("value", button.value)
             << rect(x, y, kButtonW, kButtonH)
             << " texnormal=\"t_dbtn_normal\" texhover=\"t_dbtn_hover\" texpushed=\"t_dbtn_pushed\""
                " texdisabled=\"t_dbtn_disabled\" font=\"fnt_button\" fontdisabled=\"fnt_buttondis\""
                " sfx=\"sfx_click\" sfxrollover=\"sfx_hover\" captionoffsety=\"1\""
             << attribute("caption", "@" + button.caption) << "/>\n";
    }
}

// The default ids must match those given in write and writeOverlay; change them together.
void DialogWriter::writeLeaveDialog(const Dialog& dialog) {
    std::string frame = dialog.frame.empty() ? dialog.id + "_frame" : dialog.frame;
    std::string overlay = dialog.overlay.empty() ? dialog.id + "_ov" : dialog.overlay;
    out_ << "  <ka:leavedialog" << attribute("id", dialog.id) << attribute("frame", frame)
         << attribute("overlay", overlay);
    if (!dialog.underlay.empty()) out_ << attribute("underlay", dialog.underlay);
    out_ << attribute("opendialogsfx", "sfx_dlgopen") << attribute("closedialogsfx", "sfx_dlgclose");
    // Written in table order and with the key as it stands; only the value is escaped.
    for (const Setting& setting : dialog.attributes) out_ << attribute(setting.key, setting.value);
    out_ << "/>\n";
}

bool DialogWriter::include(const std::string& name, const std::string& indent, const Dialog* buttonsOf) {
    auto lines = readFragment(fragments_ + "/" + name);
    if (!lines) return false;
    auto isPlace = [](const std::string& line) { return line.find("<?buttons?>") != std::string::npos; };
    bool placed = false;
    // The mark has to be looked for before any output, because without one the buttons go ahead of
    // the first fragment line.
    for (const std::string& line : *lines) placed = placed || isPlace(line);
    if (buttonsOf && !placed) writeButtons(*buttonsOf);
    for (const std::string& line : *lines) {
        if (isPlace(line)) {
            // The line with the mark is replaced as a whole, so other text on it is lost.
            if (buttonsOf) writeButtons(*buttonsOf);
        } else if (!line.empty()) {
            out_ << indent << line << "\n";
        }
    }
    return true;
}

}  // namespace envsgen
