#pragma once
// What the loader and the two element vocabularies make of each element: the
// node kind an element creates, the kinds that node answers, and the
// attributes it reads, with their value types and the kind an id-valued
// attribute must name. The engine's elements come from the engine itself
// (elements/xuiVocabulary.h). The game's ("ka:") are kept here whole, since
// the game builds its classes one at a time and the content is written for
// all of them; of their attributes only some node references are described
// (dialogs, command and pause buttons, the scorekeeper, clock and pop-ups).
#include <string>
#include <vector>

#include "elements/xuiVocabulary.h"

namespace contentcheck {

using ValueType = lum::AttributeType;
using AttributeRule = lum::AttributeInfo;
using ElementRule = lum::ElementInfo;

enum Kind {
    kNoNode = 0,
    kAnyKind = 0,  // as a reference's kind: any node will do
    kControl = lum::kNodeControl,
    kContainer = lum::kNodeContainer,
    kGroup = lum::kNodeGroup,
};

struct GameElement {
    const char* name;          // the local name after "ka:", compared exactly
    int kind;                  // the type the node stores
    std::vector<int> answers;  // every kind isKindOf answers true for
};

// The rule of an unprefixed element, or null for a name the engine doesn't know.
const ElementRule* engineElement(const std::string& name);
// The game element of a "ka:" name, or null for an unknown one (the loader skips it).
const GameElement* gameElement(const std::string& qualifiedName);
// The node references a game element reads, all in pass 1; empty for most.
const std::vector<AttributeRule>& gameReferences(const std::string& qualifiedName);
// The node kind an element creates: kNoNode when no extension makes one.
int elementKind(const std::string& qualifiedName);
// Whether the node an element creates answers isKindOf(asked); false when it creates none.
bool answers(const std::string& qualifiedName, int asked);
// Every kind the element's node answers, in increasing order.
const std::vector<int>& answeredKinds(const std::string& qualifiedName);
// Resources, kerns and cursor shapes: never linked inside a container.
bool isResource(const std::string& qualifiedName);
const char* kindName(int kind);

}  // namespace contentcheck
