#pragma once
// What the picture games (place the objects, silhouette, spot the difference)
// tell the application: each object placed or found, and their ends.
namespace lum {

class kaPictureGameHost {
public:
    virtual ~kaPictureGameHost() = default;

    // One object back in its place (the items-left counter).
    virtual void onPictureObjectPlaced() = 0;
    // One silhouette or difference found (the items-left counter).
    virtual void onPictureObjectFound() = 0;
    // Every object of the place game is back.
    virtual void onPlaceGameDone() = 0;
    // The last difference is found: the panel's buttons go off at once.
    virtual void onSpotDiffComplete() = 0;
    // A silhouette or spot-the-difference game is over and its effects have ended.
    virtual void onPictureGameDone() = 0;
};

}  // namespace lum
