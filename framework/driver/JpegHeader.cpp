/*
 * Steps from marker to marker through a JPEG in memory, so that a caller can judge its size and
 * components without decoding it. The signature check guards the walk, each segment is skipped by
 * its stored length, and the first frame header fills the caller's struct. On failure that struct
 * is left untouched.
 */
#include "driver/JpegHeader.h"

namespace lum {
namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;

int bigEndian16(const unsigned char* p) { return p[0] << 8 | p[1]; }

// SOF0 to SOF15, without DHT (C4), JPG (C8) and DAC (CC), which share the range.
bool isFrameHeader(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers without a length: TEM and the restart markers.
bool standsAlone(unsigned char marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

}  // namespace

bool hasJpegSignature(const unsigned char* bytes, size_t size) {
    return bytes != nullptr && size >= 3 && bytes[0] == kMarker && bytes[1] == kStartOfImage && bytes[2] == kMarker;
}

bool readJpegFrame(const unsigned char* bytes, size_t size, JpegFrame& frame) {
    if (!hasJpegSignature(bytes, size)) return false;
    size_t at = 2;
    while (at < size) {
        if (bytes[at] != kMarker) return false;
        while (at < size && bytes[at] == kMarker) ++at;  // fill bytes
        if (at == size) return false;
        unsigned char marker = bytes[at++];
        if (standsAlone(marker)) continue;
        if (marker == kEndOfImage || marker == kStartOfScan || size - at < 2) return false;
        size_t length = static_cast<size_t>(bigEndian16(bytes + at));
        // The length counts its own two bytes but not the marker: after FF E0 00 10, at stands on
        // the 00 and moves on by 16.
        if (length < 2 || size - at < length) return false;
        if (isFrameHeader(marker)) {
            // Length (2), precision (1), height (2), width (2) and component count (1) make 8
            // bytes, so the read at + 7 stays inside the segment.
            if (length < 8) return false;
            frame.height = bigEndian16(bytes + at + 3);
            frame.width = bigEndian16(bytes + at + 5);
            frame.components = bytes[at + 7];
            return true;
        }
        at += length;
    }
    return false;
}

}  // namespace lum
