#pragma once
// What the scorekeeper asks of the application: the current profile, the
// unlimited-hints option, the random-click warning and the perfect-search
// dialog. The application implements it and hands itself over at binding.
namespace lum {

class kaPlayerProfile;

class kaScoreHost {
public:
    virtual ~kaScoreHost() = default;

    // Null when no player is chosen.
    virtual kaPlayerProfile* getCurrentProfile() = 0;
    virtual bool hasUnlimitedHints() = 0;
    // False while the warning is still to be seen (it is shown now): the
    // click goes unpunished.
    virtual bool checkRandomClickWarning() = 0;
    virtual void showPerfectSearchBonus() = 0;
};

}  // namespace lum
