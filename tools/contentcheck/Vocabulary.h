#pragma once
// What the loader and the engine's element vocabulary make of each element:
// the node kind it creates and the attributes it reads, with their value
// types and the kind an id-valued attribute must name. Game elements ("ka:")
// are not described yet: they are taken as valid controls and containers,
// and their attributes go unchecked until their rules join this table.
#include <string>
#include <vector>

namespace contentcheck {

enum class ValueType {
    kText, kInt, kFloat, kBool, kHAlign, kVAlign, kPlayType, kPlayCount, kSliderType, kColour, kFlags,
    kFrame, kChar, kUri, kRef
};

enum Kind {
    kNoNode = 0, kControl = 2, kButton = 3, kCheckbox = 4, kContainer = 5, kFrameKind = 7, kImage = 8,
    kLabel = 9, kSlider = 10, kUse = 11, kCursor = 12, kCursorShape = 13, kGroup = 14, kDocument = 15,
    kKern = 16, kResource = 17, kAudioStream = 18, kFont = 19, kMusicPlayer = 20, kMusicTrack = 21,
    kSfx = 22, kTexture = 23,
    kGameElement = -1  // a "ka:" element not described here
};

struct AttributeRule {
    std::string name;
    ValueType type;
    int refKind = kNoNode;        // for kRef: the kind the named node must answer
    bool readInPass0 = false;     // for kRef: the node must come earlier in the document
};

struct ElementRule {
    std::string name;
    int kind;
    std::vector<AttributeRule> attributes;  // besides id and flags (and x, y, w, h, clip for controls)
};

// The rule of an unprefixed element, or null for a name the engine doesn't know.
const ElementRule* engineElement(const std::string& name);
// The node kind an element creates: kNoNode when no extension makes one.
int elementKind(const std::string& qualifiedName);
// The engine's fixed kind table; a game element answers every kind.
bool isKindOf(int kind, int asked);
bool isResourceKind(int kind);  // resources, kerns and cursor shapes: never linked inside a container
const char* kindName(int kind);

}  // namespace contentcheck
