/*
 * Walks a PNG's chunks by their lengths alone, from the signature to IEND, and reads the declared
 * size from the fixed place that IHDR then has. Chunk data and CRCs are not examined, nor is
 * anything after IEND. The size reader checks no bounds and relies on the walk having passed.
 */
#include "driver/PngChunks.h"

#include <cstring>

namespace lum {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kChunkFrame = 12;  // length, type, CRC
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;
constexpr uint32_t kHeaderLength = 13;
// 8 signature bytes, then IHDR's length and type, put the width at byte 16 and the height at 20.
constexpr size_t kWidthAt = sizeof kSignature + 8;  // IHDR: width, height, ...

uint32_t bigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace

bool hasPngSignature(const unsigned char* bytes, size_t size) {
    return bytes != nullptr && size >= sizeof kSignature && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

std::string pngChunkProblem(const unsigned char* bytes, size_t size) {
    if (!hasPngSignature(bytes, size)) return "not a PNG file";
    size_t at = sizeof kSignature;
    for (bool first = true;; first = false) {
        if (at == size) return "cut short: no IEND chunk";
        if (size - at < kChunkFrame) return "cut short: a chunk runs past the end of the file";
        uint32_t length = bigEndian32(bytes + at);
        const unsigned char* type = bytes + at + 4;
        if (length > kMaxChunkLength) return "damaged: a chunk length beyond 2^31 - 1";
        // Subtracting from the bytes left, already known to be at least 12, cannot wrap, whereas
        // adding length to at could where size_t is 32 bits.
        if (size - at - kChunkFrame < length) return "cut short: a chunk runs past the end of the file";
        if (first && (std::memcmp(type, "IHDR", 4) != 0 || length != kHeaderLength)) {
            return "damaged: the first chunk is not a 13-byte IHDR";
        }
        if (std::memcmp(type, "IEND", 4) == 0) return "";
        // A 13-byte IHDR at 8 leads to 8 + 12 + 13 = 33. The checks above keep at from passing
        // size.
        at += kChunkFrame + length;
    }
}

void pngDeclaredSize(const unsigned char* bytes, uint32_t& w, uint32_t& h) {
    w = bigEndian32(bytes + kWidthAt);
    h = bigEndian32(bytes + kWidthAt + 4);
}

}  // namespace lum
