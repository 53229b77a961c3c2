/*
 * Copies one score row's attributes onto its node in pass 1; nothing here refers to another node,
 * so the cache stays unused.
 */
#include "factory/kaHScoreRowReader.h"

#include <cmath>

#include "widgets/kaHScoreRow.h"
#include "xml/xmlAttributeList.h"

namespace lum {

namespace {

// Exact, case-sensitive match: "Male" gives 0, like any other text.
int genderOf(const std::wstring& text) {
    if (text == L"male") return 1;
    if (text == L"female") return 2;
    return 0;
}

}  // namespace

void readHScoreRow(kaHScoreRow& node, const xmlAttributeList& attributes, xuiXMLNodeCache& cache, int pass) {
    (void)cache;
    if (pass != 1) return;
    node.setName(attributes.getRaw(L"name"));
    node.setScore(attributes.getInt(L"score"));
    const float time = attributes.getFloat(L"time");
    // A negative, infinite or not-a-number time is stored as 0: -3.5 becomes 0, while 12.5 stays.
    node.setTime(std::isfinite(time) && time > 0.0f ? time : 0.0f);
    node.setLocks(attributes.getInt(L"locks"));
    node.setGender(genderOf(attributes.get(L"gender")));
    node.setLocksFormat(attributes.get(L"string"));
}

}  // namespace lum
