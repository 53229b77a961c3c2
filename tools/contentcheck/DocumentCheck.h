#pragma once
// The rules for one .xui-format document, each named after the fault it keeps
// out of the game:
//   vocabulary   every element is one the loader knows; every attribute one its
//                element reads, with a value of the type it is read as; leave
//                dialogs and high-score tables are written empty
//   linking      resources sit directly under xui or in a group there (inside a
//                container they are never linked, get no pass 1 and are never
//                freed); every control is reachable from the document
//   references   an id-valued attribute names a node of the right kind in the
//                same document, earlier when it is read in pass 0; a music track
//                follows a music player, a cursor shape a cursor
//   flags        flag words separated by blanks, all known, with "traverse"
//   names        every uri names an entry: a PNG or JPEG texture (of the size the
//                layout fixes, PictureSizes.h), a WAV sound effect, a WAV or Ogg
//                Vorbis stream
//   fonts        strips are RGBA with one glyph per character; captions drawn
//                with a font use only characters it has
//   animations   frame grids fit their texture, animations have frames, a frame
//                time and their size; faded images own their texture
//   strings      "@id" values resolve in the section the document is loaded with
//   lookups      the nodes the code finds by id exist with their element
//   match-three  a board has enough item types for its fill to end, and blast
//                animations long enough to reach its farthest cell; a level's
//                board is 5 x 4 at least with a tile on every cell of its grid
//   jigsaw       puzzles stand at the page's origin; "pieces" holds only pieces
//                and shadows; every piece names a complete image info whose cut
//                starts inside the picture and whose mask is small enough to
//                scatter clear of it;
//                the page's pictures stand where the levels are cut from
//   tile games   a tile swap grid has two tiles or more, one overlay and one
//                shadow per tile; a tile rotation grid has a highlight per
//                tile and a mask as large as a cell, and the main document's
//                pictures leave the 2 px border its cut starts with
//   board games  the match-one and memory level files' rules (BoardGameRules.h)
//   finale       the final silhouette puzzle brings exactly 8 objects and the
//                final puzzle's stage 2 exactly 9 (its end counts them), with
//                the named nodes each stage looks up
//   word search  a level's grid is 1 to 20 cells a side; its first background
//                (the tile size) and its selected, locked and stroke textures
//                are set; it has "tiles" and "lines"; every word is shorter than
//                the grid's longer side and no more than ten, nor more than the
//                page has labels, are listed
//   word jumble  phrases are capitals and spaces, no word repeats a letter (the
//                jumble would loop) and every word fits the picture's width
//   scenes       the objects container at 0,0 holding the pieces and locks; piece
//                ids begin "obj", pieces lie in the play field, come before the
//                sets naming them, the interactive end starts hidden; ten plain
//                sets at least (eleven beside an interactive set, which comes
//                first), all of one rectangle, with one text per piece, unique in
//                the scene and fitting 125 px in one of the list fonts
//   picture pairs  both pictures of a place or spot level have one child order
//                and ten object pairs, each right object where its game looks
//   catalogues   the mode is exact; every level writes its six attributes, at
//                most eight scenes and a mini-game file that exists; every
//                location its sets; every scene named has its four files; the
//                bonus game's levels exist
//   main         the main document's own rules (MainDocumentCheck.h)
// Every rule takes time in proportion to the document's size: what depends on
// ancestors or on other elements is worked out once, in document order.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Content.h"
#include "Vocabulary.h"
#include "XmlTree.h"

namespace contentcheck {

class DocumentCheck {
public:
    DocumentCheck(Content& content, const std::string& name, const XmlDocument& document);
    void run();

private:
    void checkVocabulary(const Element& e);
    void checkValue(const Element& e, const std::string& attribute, ValueType type);
    void checkLinking(const Element& e);
    void checkReferences(const Element& e);
    void checkFlags(const Element& e);
    void checkUri(const Element& e);
    void checkFont(const Element& e);
    void checkCaptions(const Element& e);
    void checkAnimation(const Element& e);
    void checkOwnTextures();
    void checkStringReferences(const Element& e);
    void checkLookups();
    void checkMatchThreeBoard(const Element& e);
    // A level's board: its size and its tiles on the grid.
    void checkMatchThreeGrid(const Element& e);
    void checkJigSawPuzzle(const Element& e);
    void checkJigSawPiece(const Element& piece, const Element& pieces, bool level);
    void checkJigSawPicture(const Element& e);
    void checkTileSwapLevel(const Element& e);
    void checkTileRotationLevel(const Element& e);
    // Rows and columns from 1 to the reader's largest; false when out of range (reported).
    bool checkGridSize(const Element& e, int& rows, int& columns);
    // The image children of the child container with that id; -1 without it (reported).
    int countImages(const Element& level, const std::string& id);
    void collectTileRotPictures();
    void checkBoardGames(const Element& e);
    void checkFinalPuzzle(const Element& e);
    // Picture games: the two pictures' objects pair by child index; the silhouettes stand in the first child.
    void checkPicturePairs(const Element& e);
    void checkPicturePair(const Element& left, const Element& right, bool place);
    void checkSilhouettes(const Element& e);
    void checkLevelTime(const Element& e);
    void checkWordSearchLevel(const Element& e);
    void checkWordJumbleLevel(const Element& e);
    // Hidden-object scenes (SceneRules.cpp).
    void checkScene(const Element& e);
    void checkScenePiece(const Element& e);
    void checkSceneSets(const Element& list);
    // The line texts of a set; texts holds those of the sets before it.
    void checkSetTexts(const Element& set, std::map<std::string, const Element*>& texts);
    void checkLineFits(const Element& set, const std::string& line);
    void collectListFonts();
    void collectWordSearchLabels();
    // Catalogues (CatalogueRules.cpp).
    void checkCatalogue(const Element& e);
    void checkCampaignLevel(const Element& level);
    void checkUnlimitedLevel(const Element& level);
    void checkSceneFiles(const Element& level, const std::string& attribute, const std::string& scene);
    void checkBonusLevels(const Element& e);
    // Frames of an image's grid, when its texture's picture is known.
    std::optional<int> imageFrames(const Element& image) const;

    void findLinks();
    // True when an element of this name comes before e.
    bool follows(const Element& e, const std::string& name) const;
    const std::set<char32_t>& fontCharacters(const Element& font);

    // The node the loader links e into (nearest container or group), or null.
    const Element* linkParent(const Element& e) const;
    bool reachable(const Element& e) const;
    // The element an id names as the node cache would give it to e: the last one
    // earlier in the document for pass 0, the last one of all for pass 1.
    const Element* resolve(const std::string& id, const Element& from, bool pass0) const;
    std::optional<content::PictureInfo> texturePicture(const std::string& textureId, const Element& from) const;
    std::string resolvedText(const std::string& value) const;
    void problem(const Element& e, const std::string& attribute, const std::string& message);

    Content& content_;
    std::string name_;
    const XmlDocument& document_;
    std::optional<std::string> section_;
    std::map<std::string, std::vector<const Element*>> ids_;  // in document order
    std::map<std::string, int> firstOrder_;                   // element name -> first order
    std::vector<const Element*> linkParents_;                 // by order
    std::vector<bool> reachable_;                             // by order
    std::map<const Element*, std::set<char32_t>> fontCharacters_;
};

}  // namespace contentcheck
