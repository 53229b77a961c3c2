#pragma once
// What the level clock asks of the application: the current profile, whether
// the unlimited level set is loaded, and the warnings and the time-up event.
// The application implements it and hands itself over at binding.
namespace lum {

class kaPlayerProfile;

class kaClockHost {
public:
    virtual ~kaClockHost() = default;

    // Null when no player is chosen.
    virtual kaPlayerProfile* getCurrentProfile() = 0;
    virtual bool isUnlimitedLevelSet() = 0;
    // 3: three minutes left (the warning dialog); 2, 1 and 4: the warning
    // dialog's sounds at two minutes, one minute and ten seconds.
    virtual void onClockWarning(int kind) = 0;
    virtual void onTimeUp() = 0;
};

}  // namespace lum
