/*
 * Counts each problem and prints it to standard error at once; the form for elements builds the
 * place from document, line and tag and hands it to the plain form, which does the counting.
 */
#include "Report.h"

#include <cstdio>

#include "XmlTree.h"

namespace contentcheck {

void Report::problem(const std::string& where, const std::string& message) {
    ++problems_;
    fprintf(stderr, "%s: %s\n", where.c_str(), message.c_str());
}

void Report::problem(const std::string& document, const Element& element, const std::string& attribute,
                     const std::string& message) {
    std::string where = document + ":" + std::to_string(element.line) + ": " + describe(element);
    // An empty attribute leaves the place at the tag, for problems of the whole element.
    if (!attribute.empty()) where += " " + attribute + "=\"" + element.get(attribute) + "\"";
    problem(where, message);
}

std::string describe(const Element& element) {
    std::string id = element.get("id");
    return "<" + element.name + (id.empty() ? "" : " id=\"" + id + "\"") + ">";
}

}  // namespace contentcheck
