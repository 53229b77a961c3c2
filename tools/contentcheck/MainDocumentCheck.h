#pragma once
// The rules of the main document (envs.mse) beyond those of every document,
// each named after the fault it keeps out of the game:
//   unique     of the kinds the binding takes the first of, there is one node
//   lookups    the ids the code finds exist with their kind: every dialog, each
//              naming its frame and its overlay
//   pages      every page is there and starts hidden (a visible page paints over the title)
//   pause      the pause overlay is a ka:container after the pause button
//   commands   every command has a button, and no button carries an unknown command
//   structure  newPlayerDlg's children 6 and 7 are labels; the memory board and
//              the final puzzles' containers start empty
//   match-one  the page holds the wanted tiles and the animation a match plays
//   music      the tracks the game asks for are there
//   scores     highscore.mse is there for the high-score table
// Ids and kinds are indexed once, so the rules take time in proportion to the document.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Content.h"
#include "XmlTree.h"

namespace contentcheck {

// The music tracks the game asks for by name.
const std::set<std::string>& gameTracks();

class MainDocumentCheck {
public:
    using IdIndex = std::map<std::string, std::vector<const Element*>>;  // in document order
    MainDocumentCheck(Content& content, const std::string& name, const XmlDocument& document, const IdIndex& ids);
    void run();

private:
    void checkUniqueKinds();
    void checkLookups();
    void checkDialogs();
    void checkPages();
    void checkPauseOverlay();
    void checkCommands();
    void checkNewPlayerDialog();
    void checkStartEmpty();
    void checkMusicTracks();
    void checkMatchOnePage();

    // The first element answering kind, or null.
    const Element* firstOfKind(int kind) const;
    // The first element with id that answers kind, or null.
    const Element* byId(const std::string& id, int kind) const;
    const Element* firstById(const std::string& id) const;
    void problem(const Element& e, const std::string& attribute, const std::string& message);
    void problem(const std::string& message);

    Content& content_;
    std::string name_;
    const XmlDocument& document_;
    const IdIndex& ids_;
    std::map<int, const Element*> firstOfKind_;
};

}  // namespace contentcheck
