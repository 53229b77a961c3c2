/*
 * Holds the size check that both decoders apply, and judges a whole file by really decoding it and
 * dropping the surface.
 */
#include "driver/PictureFile.h"

#include "driver/PictureDecoder.h"

namespace lum {

bool pictureSizeAllowed(double w, double h) {
    // NaN fails the comparisons. Both limits count: 16384 x 1024 is exactly the pixel maximum and
    // passes, 16384 x 1025 does not.
    return w >= 0 && h >= 0 && w <= kMaxPictureSide && h <= kMaxPictureSide && w * h <= kMaxPicturePixels;
}

std::string declaredSizeProblem(double w, double h) {
    if (w < 1 || h < 1) return "declares no pixels";
    if (pictureSizeAllowed(w, h)) return "";
    return "declares " + std::to_string(static_cast<long long>(w)) + " x " + std::to_string(static_cast<long long>(h)) +
           " pixels, more than the engine makes a picture of (at most " +
           std::to_string(static_cast<int>(kMaxPictureSide)) + " a side and " +
           std::to_string(static_cast<long long>(kMaxPicturePixels)) + " in all)";
}

std::string pictureProblem(const unsigned char* bytes, size_t size) { return decodePicture(bytes, size).problem; }

}  // namespace lum
