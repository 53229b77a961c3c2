#pragma once
// The pictures of the three hardware cursors, as text images: a header line
// (width, height, colours, characters per pixel), three colour lines ("X"
// black, "." white, blank transparent), 32 rows of 32 characters and a last
// line with the hot spot as "x,y".
namespace lum {

constexpr int kCursorImageLines = 37;
constexpr int kCursorImageFirstRow = 4;
constexpr int kCursorImageSize = 32;
constexpr int kCursorImageHotSpotLine = 36;

extern const char* const kArrowCursorImage[kCursorImageLines];
extern const char* const kHandCursorImage[kCursorImageLines];
extern const char* const kIBeamCursorImage[kCursorImageLines];

}  // namespace lum
