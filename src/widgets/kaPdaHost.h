#pragma once
// What the heads-up display asks of the application: the page shown and the
// notice that a collected lock has arrived on the panel. The application
// implements it and hands itself over at binding.
namespace lum {

class kaPdaHost {
public:
    virtual ~kaPdaHost() = default;

    virtual int getPage() = 0;
    virtual void showLockFound() = 0;
};

}  // namespace lum
