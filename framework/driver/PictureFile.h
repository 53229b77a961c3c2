#pragma once
// The picture files the driver loads (PNG and JPEG) and the largest pictures
// it makes, loaded or transformed. The content tools ask the same questions,
// so content the engine would leave empty fails the build.
#include <cstddef>
#include <string>

namespace lum {

// No picture the driver makes is wider or taller than this, nor holds more
// pixels (64 MB at 32 bits): a larger one is refused, as undecodable.
constexpr double kMaxPictureSide = 16384;
constexpr double kMaxPicturePixels = 4096.0 * 4096.0;

// False for a size beyond the limits, or not a number.
bool pictureSizeAllowed(double w, double h);
// Empty for an allowed size of a picture file, else what is wrong with it.
std::string declaredSizeProblem(double w, double h);

// Empty when loadImage makes a picture of these file bytes; otherwise why it
// would leave the picture empty.
std::string pictureProblem(const unsigned char* bytes, size_t size);

}  // namespace lum
