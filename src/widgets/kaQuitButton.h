#pragma once
// The main menu's quit button: a click sets the application's quit flag, and
// the main loop ends at its next wake-up. Nothing is saved here. It asks for
// the hand cursor even while disabled.
#include "controls/xuiButton.h"

namespace lum {

class xuiApplicationHost;

class kaQuitButton : public xuiButton {
public:
    kaQuitButton();

    bool isKindOf(int kind) const override;

    void setApplication(xuiApplicationHost* application) { application_ = application; }
    xuiApplicationHost* getApplication() const { return application_; }

    void onClick() override;
    bool applyCursor(xuiCursor* cursor) override;

private:
    xuiApplicationHost* application_ = nullptr;
};

}  // namespace lum
