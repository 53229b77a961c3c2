#pragma once
// The options dialog's volume slider: while the options are attached, every
// move sets the audio layer's global music (kind 1) or effects volume (any
// other kind, which becomes 2 at the first move) to the slider's value, at
// once for everything playing. Before the options are attached (while the
// document loads and the first value is set) it changes nothing.
#include "controls/xuiSlider.h"

namespace lum {

class kaOptions;

class kaSlider : public xuiSlider {
public:
    static constexpr int kMusic = 1;
    static constexpr int kEffects = 2;

    kaSlider();

    bool isKindOf(int kind) const override;

    // Only whether options are attached matters here; they belong to the application.
    void setOptions(kaOptions* options) { options_ = options; }
    kaOptions* getOptions() const { return options_; }
    void setKind(int kind) { kind_ = kind; }
    int getKind() const { return kind_; }

    void onValueChanged() override;

private:
    kaOptions* options_ = nullptr;
    int kind_ = 0;
};

}  // namespace lum
