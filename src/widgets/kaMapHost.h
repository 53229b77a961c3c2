#pragma once
// What the map asks of the application: the finish dialog of an unlimited
// mode, once the last page has faded in after that mode was finished.
namespace lum {

class kaMapHost {
public:
    virtual ~kaMapHost() = default;

    virtual void showFinishUnlimited() = 0;
};

}  // namespace lum
