/*
 * Builds list entries and answers kind queries; a copy starts with a freshly built control base
 * and takes over only the four data fields.
 */
#include "application/kaPlayerOnList.h"

#include "application/kaNodeKinds.h"

namespace lum {

kaPlayerOnList::kaPlayerOnList() : xuiControl(kKindPlayerOnList) {}

kaPlayerOnList::kaPlayerOnList(const kaPlayerOnList& other)
    : xuiControl(kKindPlayerOnList),
      name(other.name),
      file(other.file),
      isDefault(other.isDefault),
      gender(other.gender) {}

bool kaPlayerOnList::isKindOf(int kind) const {
    return kind == kKindPlayerOnList || engineIsKindOf(kNodeControl, kind);
}

}  // namespace lum
