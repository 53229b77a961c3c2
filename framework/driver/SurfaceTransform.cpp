/*
 * Makes one turned or zoomed copy per call in three steps: check the resulting size, bring the
 * source into unkeyed ARGB, then let SDL_gfx draw. The size check comes first, so a refused
 * request costs no conversion.
 */
#include "driver/SurfaceTransform.h"

#include <SDL/SDL_rotozoom.h>

#include <cmath>

#include "driver/PictureFile.h"
#include "driver/SurfaceFormat.h"

namespace lum {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMargin = 2;  // SDL_gfx's rounding of a turned size

// The copy's size, worked out in floating point before SDL_gfx works it out
// in int (which overflows for huge zooms).
bool copySizeAllowed(const SDL_Surface* source, double degrees, double zoomX, double zoomY) {
    if (!std::isfinite(degrees) || !std::isfinite(zoomX) || !std::isfinite(zoomY)) return false;
    const double w = std::fabs(zoomX) * source->w, h = std::fabs(zoomY) * source->h;
    const double radians = std::fmod(degrees, 360.0) * kPi / 180.0;
    const double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    if (degrees == 0) return pictureSizeAllowed(w, h);
    // The box around the turned picture: 100 by 50 at 90 degrees has c near 0 and s = 1, so 52 by
    // 102 is checked with the margin.
    return pictureSizeAllowed(w * c + h * s + kMargin, w * s + h * c + kMargin);
}

}  // namespace

SdlSurfacePtr transformedCopy(SDL_Surface* source, double degrees, double zoomX, double zoomY, bool smooth) {
    if (!source || !copySizeAllowed(source, degrees, zoomX, zoomY)) return nullptr;
    SdlSurfacePtr argb;
    if (!isArgb(source) || (source->flags & SDL_SRCCOLORKEY)) {
        argb = argbCopy(source);
        if (!argb) return nullptr;
        // The temporary stays owned by argb until the return, so source remains valid through the
        // SDL_gfx call.
        source = argb.get();
    }
    const int smoothing = smooth ? SMOOTHING_ON : SMOOTHING_OFF;
    SdlSurfacePtr copy(degrees == 0 ? zoomSurface(source, zoomX, zoomY, smoothing)
                                    : rotozoomSurfaceXY(source, degrees, zoomX, zoomY, smoothing));
    if (copy) plainFlags(copy.get());
    return copy;
}

}  // namespace lum
