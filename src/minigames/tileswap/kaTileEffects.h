#pragma once
// The small effects the tile games share: timed alpha fades, the pulse of a
// selection ring, the picture and thumbnail of a scene, and the game's two
// sounds.
#include <string>

#include "base/Rect.h"

namespace lum {

class xuiContainer;
class xuiImage;
class xuiNode;
class xuiSFX;

// A fade from the image's current alpha to target over seconds, at once
// (no delay).
void startFade(xuiImage& image, float target, float seconds);
// Stops any fade and sets the alpha.
void setAlphaStill(xuiImage& image, float alpha);
// Pulses between low and 1.0: at 1.0 or more a fade down starts, at low or
// less a fade up, each over seconds.
void pulse(xuiImage& image, float low, float seconds);
// Null-safe.
void playSound(xuiSFX* sound);
// A node of the kind by id under the game's first child; null without one.
xuiNode* findInFirstChild(xuiContainer& game, const std::wstring& id, int kind);

// A game's picture and its thumbnail for one scene at a time. A picture keeps
// the alpha the document gave it while it is the game's, and gets it back when
// another scene's picture takes its place.
class kaTilePicture {
public:
    // Hides the previous thumbnail and picture (its alpha back), then finds
    // prefix + scene and thumbPrefix + scene under the game's first child and
    // shows them; the picture's alpha is remembered and held still.
    void select(xuiContainer& game, const std::wstring& prefix, const std::wstring& thumbPrefix,
                const std::wstring& scene);
    xuiImage* picture() const { return picture_; }
    xuiImage* thumbnail() const { return thumbnail_; }
    float documentAlpha() const { return alpha_; }
    // The picture's frame, clipped to its texture's pixels, in the picture's
    // own coordinates; empty without a picture or pixels.
    Rect cutArea() const;

private:
    xuiImage* picture_ = nullptr;
    xuiImage* thumbnail_ = nullptr;
    float alpha_ = 1.0f;
};

}  // namespace lum
