#pragma once
// The frame header of a JPEG file (its size and number of colour components),
// found by walking the markers before the first scan.
#include <cstddef>

namespace lum {

struct JpegFrame {
    int width = 0;
    int height = 0;
    int components = 0;  // 1 grey, 3 colour, 4 CMYK or YCCK
};

bool hasJpegSignature(const unsigned char* bytes, size_t size);

// False when the markers are damaged or no frame header comes before the
// first scan or the end.
bool readJpegFrame(const unsigned char* bytes, size_t size, JpegFrame& frame);

}  // namespace lum
