#pragma once
// What the loader and the engine's element vocabulary make of each element,
// as the engine itself declares it (elements/xuiVocabulary.h): the node kind
// an element creates and the attributes it reads, with their value types and
// the kind an id-valued attribute must name. Game elements ("ka:") are not
// described yet: they are taken as valid controls and containers, and their
// attributes go unchecked until their rules join the engine's table.
#include <string>

#include "elements/xuiVocabulary.h"

namespace contentcheck {

using ValueType = lum::AttributeType;
using AttributeRule = lum::AttributeInfo;
using ElementRule = lum::ElementInfo;

enum Kind {
    kNoNode = 0,
    kControl = lum::kNodeControl,
    kContainer = lum::kNodeContainer,
    kGroup = lum::kNodeGroup,
    kGameElement = -1  // a "ka:" element not described here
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
