#pragma once
// The dialogs of the main document, one line each in a tab-separated table:
//   ID  PANEL  UNDERLAY  TEXTS  BUTTONS  SETTINGS
// PANEL is WxH (centred on the screen) or X,Y,W,H; UNDERLAY an id or "-";
// TEXTS the suffixes of the panel's text ids ("title text text2" gives
// "@ID_title", "@ID_text", "@ID_text2"; "title=np_title" names the text id
// itself); BUTTONS the row of command buttons,
// VALUE:CAPTION-ID each; SETTINGS key=value words. The generator's own
// settings are picture=TEXTURE (an illustration beside the first text block),
// buttons=column, floor=no (a toast: a panel-only overlay), frame=ID and
// overlay=ID (the overlay is written whole by the dialog's fragment); every
// other setting is written on the dialog element itself ("time=2.5").
// Empty fields are written "-"; "#" starts a comment line.
#include <string>
#include <vector>

namespace envsgen {

struct Button {
    std::string value;
    std::string caption;  // a text id
};

struct Setting {
    std::string key;
    std::string value;
};

struct Dialog {
    std::string id;
    bool centred = true;
    int x = 0, y = 0, w = 0, h = 0;
    std::string underlay;
    std::vector<std::string> texts;
    std::vector<Button> buttons;
    std::string picture;
    bool column = false;
    bool floor = true;
    std::string frame;    // empty: ID_frame, written by the generator
    std::string overlay;  // empty: ID_ov, written by the generator
    std::vector<Setting> attributes;
    int line = 0;
};

// Throws naming the table's line on a malformed line.
std::vector<Dialog> readDialogTable(const std::string& path);

}  // namespace envsgen
