#pragma once
// What the hint button asks of the application: the page shown now (whose
// game gives the hint) and whether the unlimited-hints option is on.
namespace lum {

class kaHintHost {
public:
    virtual ~kaHintHost() = default;

    virtual int getPage() = 0;
    virtual bool hasUnlimitedHints() = 0;
};

}  // namespace lum
