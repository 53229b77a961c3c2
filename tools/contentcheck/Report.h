#pragma once
// The checker's findings: one line per problem, "where: what", on standard error.
#include <string>

namespace contentcheck {

struct Element;

class Report {
public:
    void problem(const std::string& where, const std::string& message);
    // "doc.xui:12: <label id="x"> font="f": message"
    void problem(const std::string& document, const Element& element, const std::string& attribute,
                 const std::string& message);
    int problems() const { return problems_; }

private:
    int problems_ = 0;
};

// "<label id="x">", for messages.
std::string describe(const Element& element);

}  // namespace contentcheck
