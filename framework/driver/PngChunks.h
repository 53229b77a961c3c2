#pragma once
// The chunk structure of a PNG file, walked before any decoder sees it: the
// decoders read on past the end of a file cut short inside a chunk, for ever.
#include <cstddef>
#include <cstdint>
#include <string>

namespace lum {

bool hasPngSignature(const unsigned char* bytes, size_t size);

// Empty when, after the signature, an IHDR chunk of 13 bytes comes first and
// every chunk up to IEND fits in the bytes left; otherwise what is wrong.
std::string pngChunkProblem(const unsigned char* bytes, size_t size);

// The width and height in IHDR, of bytes whose chunks passed the check.
void pngDeclaredSize(const unsigned char* bytes, uint32_t& w, uint32_t& h);

}  // namespace lum
