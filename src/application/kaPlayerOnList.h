#pragma once
// One entry of the player list (players.mse): the name as typed, the
// profile's file in the data folder, whether this player was chosen last,
// and the gender (0 generic, 1 male, 2 female). It draws nothing.
#include <string>

#include "controls/xuiControl.h"

namespace lum {

class kaPlayerOnList : public xuiControl {
public:
    kaPlayerOnList();
    kaPlayerOnList(const kaPlayerOnList& other);
    kaPlayerOnList& operator=(const kaPlayerOnList&) = delete;
    ~kaPlayerOnList() override = default;

    bool isKindOf(int kind) const override;

    std::wstring name;
    std::wstring file;
    bool isDefault = false;
    int gender = 0;
};

}  // namespace lum
