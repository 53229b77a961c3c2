#pragma once
// What the mission dialog tells the application: the player has clicked it
// away. The application implements it and hands itself over at binding.
namespace lum {

class kaMissionDialogHost {
public:
    virtual ~kaMissionDialogHost() = default;

    virtual void onMissionDialogDone() = 0;
};

}  // namespace lum
