#include "Vocabulary.h"

namespace contentcheck {

const ElementRule* engineElement(const std::string& name) { return lum::findEngineElement(std::string_view(name)); }

int elementKind(const std::string& qualifiedName) {
    if (qualifiedName.rfind("ka:", 0) == 0) return kGameElement;
    const ElementRule* rule = engineElement(qualifiedName);
    return rule && !lum::createsNoNode(*rule) ? rule->kind : kNoNode;
}

bool isKindOf(int kind, int asked) { return kind == kGameElement || lum::engineIsKindOf(kind, asked); }

bool isResourceKind(int kind) {
    return kind != kNoNode && kind != kGameElement && !isKindOf(kind, kControl) && !isKindOf(kind, kContainer) &&
           !isKindOf(kind, kGroup);
}

const char* kindName(int kind) {
    const char* name = lum::kindName(kind);
    return *name ? name : "node of the right kind";
}

}  // namespace contentcheck
