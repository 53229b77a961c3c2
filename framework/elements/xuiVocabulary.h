#pragma once
// The engine's element vocabulary as data: each unprefixed element, the node
// kind it creates, the pass its attributes are read in and the attributes it
// reads, each with the type it is read as. The engine's extension creates
// its nodes from this table and reads each element in the pass it gives; the
// content checker and the dumper use it rather than keeping copies of their
// own. Kind tests are the engine's one table (engineIsKindOf): kind 6 (dialog)
// holds no engine type, not even 6.
//
// The loader's own attributes (id and flags for every node; x, y, w, h and
// clip for controls and containers) are in loaderAttributes(), not in each
// element's list.
#include <string_view>
#include <vector>

#include "tree/xuiNode.h"

namespace lum {

enum class AttributeType {
    kText,        // as written, "@id" resolved
    kInt,         // decimal integer, clamped to int
    kPosition,    // decimal integer within -kLargestPosition..kLargestPosition
    kSize,        // decimal integer within 0..kLargestSize
    kFloat,       // decimal real
    kBool,        // on only for exactly "true"
    kHAlign,      // left, center, right
    kVAlign,      // top, middle, bottom
    kPlayType,    // repeat, bounce, singleshot
    kPlayCount,   // infinite or a count
    kSliderType,  // smooth or discrete
    kColour,      // rgba(r, g, b, a)
    kFlags,       // flag words
    kFrame,       // -1 (a random frame) or a frame number
    kChar,        // one character, of which 8 bits are read
    kUri,         // an archive entry
    kRef,         // the id of another node of the document
};

struct AttributeInfo {
    const char* name;
    AttributeType type;
    int refKind = 0;           // kRef: the kind the named node must answer
    bool readInPass0 = false;  // kRef: read while loading, so the node must come earlier
};

struct ElementInfo {
    const char* name;
    int kind;  // the created node's type; kNodeClock for the skipped clock
    int pass;  // the pass its attributes are read in; -1 when it has none of its own
    std::vector<AttributeInfo> attributes;
};

// In the order the engine compares element names.
const std::vector<ElementInfo>& engineElements();
// The element of that name (compared exactly), or null.
const ElementInfo* findEngineElement(std::string_view name);
const ElementInfo* findEngineElement(std::wstring_view name);
// The attribute of that name in a list, or null.
const AttributeInfo* findAttribute(const std::vector<AttributeInfo>& attributes, std::string_view name);
// id and flags for every node, then x, y, w, h and clip for controls and containers.
const std::vector<AttributeInfo>& loaderAttributes();
// True for the element names the engine skips without a node (clock).
inline bool createsNoNode(const ElementInfo& element) { return element.kind == kNodeClock; }

// An element's name for an engine kind ("button" for 3, "control" for 2,
// "dialog" for 6), "game" for a game kind, "" for anything else.
const char* kindName(int kind);

}  // namespace lum
