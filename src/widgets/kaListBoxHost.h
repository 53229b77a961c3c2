#pragma once
// What the player list asks of the application: the first row stands for a
// new player, and clicking it opens the new-player dialog.
namespace lum {

class kaListBoxHost {
public:
    virtual ~kaListBoxHost() = default;

    virtual void showNewPlayerDialog(bool show) = 0;
};

}  // namespace lum
