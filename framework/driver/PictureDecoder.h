#pragma once
// Picture files decoded into the driver's ARGB format (SurfaceFormat.h):
// PNG through libpng after its chunk structure is checked, JPEG (grey or RGB)
// through SDL_image after its frame header is read. Anything else, a damaged
// file, a CMYK JPEG or a size beyond the picture limits gives no surface and
// the reason.
#include <cstddef>
#include <string>

#include "driver/SdlPtr.h"

namespace lum {

struct DecodedPicture {
    SdlSurfacePtr surface;  // ARGB; null when the picture is refused
    std::string problem;    // why it is refused; empty with a surface
};

DecodedPicture decodePicture(const unsigned char* bytes, size_t size);

// The PNG part: bytes whose chunk structure passed pngChunkProblem.
SdlSurfacePtr decodePng(const unsigned char* bytes, size_t size, std::string& problem);

}  // namespace lum
