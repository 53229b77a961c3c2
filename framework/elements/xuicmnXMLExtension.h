#pragma once
// The engine's element vocabulary: the extension registered under the empty
// prefix, so it builds the node of every unprefixed element of a document
// and reads that element's own attributes. As the base-prefix extension it
// also reads the engine part of every game node ("ka" elements), before the
// game's extension reads the rest.
//
// Elements (names compared exactly), their kinds, passes and attributes are
// the table of elements/xuiVocabulary.h; the unprefixed clock is skipped.
//
// Passes: labels, fonts and textures are read in pass 0, as soon as the
// element is met, so a label finds only a font written before it and a font
// only a texture written before it. Everything else is read in pass 1 over
// the finished tree, where every id of the document resolves; but a node
// the loader leaves unlinked (a resource written inside a container) gets no
// pass 1 at all. Containers, groups and documents have no attributes here.
//
// Reading: a missing attribute reads as the empty text; integers and floats
// are decimal prefixes (0 without digits, saturating at the type's range);
// a flag is on only for exactly "true"; a reference is an id in the load's
// node cache, accepted only when that node is of the kind the element needs,
// otherwise null. Nothing here raises an error of its own: the node works
// without what didn't resolve. A missing archive entry named by a texture or
// sound passes through as the file system's IOException.
//
// Cursor shapes join the cursor, and music tracks the music player, written
// last before them in the document (in pass-1 order); one written before
// any cursor or player joins nothing. Neither carries over into the next
// document loaded with the same parser.
#include <memory>
#include <string>

#include "controls/xuiFrame.h"
#include "xml/xuiXMLExtension.h"

namespace lum {

class xmlAttributeList;
class xuiControl;
class xuiCursor;
class xuiMusicPlayer;
class xuiNode;
class xuiXMLNodeCache;
class xuiXMLParser;

class xuicmnXMLExtension : public xuiXMLExtension {
public:
    xuicmnXMLExtension() : xuiXMLExtension(L"") {}

    std::unique_ptr<xuiNode> createNode(const std::wstring& localName) override;
    void initNode(xuiNode* parent, xuiNode* node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache,
                  int pass) override;
    // The kind an element name creates (1 for the skipped clock), 0 when unknown.
    int getTypeId(const std::wstring& prefix, const std::wstring& localName) override;

    // "rgba(r, g, b, a)" or "rgb(r, g, b)" with blanks allowed around every
    // part; each number read is stored as it is read, so numbers not found
    // keep the colour's values (the rgb form keeps alpha). Then each part is
    // clamped to 0..255.
    static void parseColor(const std::wstring& text, FrameColour& colour);
    // "center" 1, "right" 2, anything else 0 (left).
    static int parseHAlign(const std::wstring& text);
    // "middle" 1, "bottom" 2, anything else 0 (top).
    static int parseVAlign(const std::wstring& text);

    xuiCursor* getCurrentCursor() const { return currentCursor_; }
    xuiMusicPlayer* getCurrentMusicPlayer() const { return currentMusicPlayer_; }

private:
    struct Element;
    using Reader = void (xuicmnXMLExtension::*)(const Element&);
    struct ReaderEntry {
        int kind;
        Reader read;
    };
    static const ReaderEntry kReaders[];

    void readTexture(const Element& e);
    void readFont(const Element& e);
    void readLabel(const Element& e);
    void readKern(const Element& e);
    void readButton(const Element& e);
    void readCheckbox(const Element& e);
    void readImage(const Element& e);
    void readSlider(const Element& e);
    void readFrame(const Element& e);
    void readCursor(const Element& e);
    void readCursorShape(const Element& e);
    void readSFX(const Element& e);
    void readAudioStream(const Element& e);
    void readMusicPlayer(const Element& e);
    void readMusicTrack(const Element& e);
    void readUse(const Element& e);

    xuiCursor* currentCursor_ = nullptr;
    xuiMusicPlayer* currentMusicPlayer_ = nullptr;
};

// Registers the engine's vocabulary with a parser (which owns it from then
// on). The engine's loaders and the game's call it once per parser, before
// registering their own extensions.
void registerEngineVocabulary(xuiXMLParser& parser);

}  // namespace lum
