#pragma once
// Writes one dialog of the table as the main document's three siblings: its
// dimming frame, its overlay (an event floor, the panel with its texts, the
// command buttons and what the dialog's fragments add) and its empty dialog
// element. The fragments, both optional, live in the fragment folder:
//   dialogs/ID.xml        nodes of the overlay after the buttons; a line
//                         "<?buttons?>" in it places the buttons there instead;
//                         with overlay=ID it is the whole overlay
//   dialogs/ID.panel.xml  nodes of the panel after its texts
#include <ostream>
#include <string>

#include "DialogTable.h"

namespace envsgen {

class DialogWriter {
public:
    DialogWriter(std::ostream& out, std::string fragments) : out_(out), fragments_(std::move(fragments)) {}

    void write(const Dialog& dialog);

private:
    void writeOverlay(const Dialog& dialog);
    void writePanel(const Dialog& dialog);
    void writeTexts(const Dialog& dialog);
    void writeButtons(const Dialog& dialog);
    void writeLeaveDialog(const Dialog& dialog);
    // The fragment's lines, indented; false when there is none.
    bool include(const std::string& name, const std::string& indent, const Dialog* buttonsOf = nullptr);

    std::ostream& out_;
    std::string fragments_;
};

}  // namespace envsgen
